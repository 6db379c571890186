/*
 * Tests the Win32 pieces behind the platform services: how help calls are planned and made, twips
 * per pixel and screen size, how locale separators map to single characters, how the user's locale
 * is read, UTF-8 and UTF-16 conversion, and installation of every Win32 service. Pure functions
 * are checked through case tables. The user-locale test changes the user's own separators only
 * through an RAII guard that puts the previous ones back. The install test removes each service
 * again at the end, so later tests in the process start without them.
 */
#include "TempFolder.h"
#include "platform/HelpViewer.h"
#include "platform/Locale.h"
#include "platform/ProfileFiles.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/StringTables.h"
#include "platform/System.h"
#include "platform/win32/InstallWin32Services.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32ProfileFiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Screen.h"
#include "platform/win32/Win32StringTables.h"
#include "platform/win32/Win32System.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

namespace tolvane::platform {
namespace {

using namespace win32;

// A .chm file with HtmlHelpContext plans a CompiledHtml call, and a .hlp file with ClassicContext
// plans a Classic call with HELP_CONTEXT. The UTF-8 path comes out as UTF-16 text. A context of
// 4000000000, above the int32 range, and the owner handle both pass through unchanged.
TEST(Win32HelpViewerTest, EachCommandGoesToItsViewer) {
    const struct {
        const char* file;
        HelpCommand command;
        uint32_t context;
        std::uintptr_t owner;
        HelpCall expected;
    } cases[] = {
        {"C:\\App\\ENUQX.chm",
         HelpCommand::HtmlHelpContext,
         12000,
         0x1234,
         {HelpProgram::CompiledHtml, L"C:\\App\\ENUQX.chm", 15, 12000, 0x1234}},
        {"C:\\App\\ENUQX.hlp",
         HelpCommand::ClassicContext,
         7,
         0,
         {HelpProgram::Classic, L"C:\\App\\ENUQX.hlp", HELP_CONTEXT, 7, 0}},
        {"C:\\Hilfe\\DEUQX Grüße.chm",
         HelpCommand::HtmlHelpContext,
         4000000000u,
         0,
         {HelpProgram::CompiledHtml,
          L"C:\\Hilfe\\DEUQX Gr\x00FC\x00DF"
          L"e.chm",
          15, 4000000000u, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PlanHelpCall(c.file, c.command, c.context, c.owner), c.expected);
    }
}

TEST(Win32HelpViewerTest, ShowHelpMakesThePlannedCallAndReportsItsResult) {
    std::vector<HelpCall> calls;
    bool accept = true;
    // The callback stands in for the real viewer call: it records each call and returns accept, so
    // the test sees both the call that was made and that ShowHelp passes on the callback's result.
    Win32HelpViewer viewer([&](const HelpCall& call) {
        calls.push_back(call);
        return accept;
    });
    EXPECT_TRUE(viewer.ShowHelp("C:\\App\\ENUQX.chm", HelpCommand::HtmlHelpContext, 12000, 0x1234));
    accept = false;
    EXPECT_FALSE(viewer.ShowHelp("C:\\App\\ENUQX.hlp", HelpCommand::ClassicContext, 7, 0x10));
    // The recorded calls must equal what PlanHelpCall returns for the same arguments, so ShowHelp
    // makes exactly the planned call and nothing else.
    EXPECT_THAT(calls, ::testing::ElementsAre(
                           PlanHelpCall("C:\\App\\ENUQX.chm", HelpCommand::HtmlHelpContext, 12000, 0x1234),
                           PlanHelpCall("C:\\App\\ENUQX.hlp", HelpCommand::ClassicContext, 7, 0x10)));
}

TEST(Win32ScreenTest, TwipsPerPixelFollowTheDpi) {
    const struct {
        int dpi;
        // An inch has 1440 twips, so 96 DPI gives 1440/96 = 15, 144 gives 10 and 192 gives 7.5,
        // truncated to 7. Zero, negative and overly large DPI values, where 1440/5000 would be 0,
        // all fall back to 15.
        int twips;
    } cases[] = {{96, 15}, {120, 12}, {144, 10}, {192, 7}, {72, 20}, {0, 15}, {-5, 15}, {5000, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsPerPixelForDpi(c.dpi), c.twips) << c.dpi;
    }
}

TEST(Win32ScreenTest, SizeIsTheScreenInPixelsTimesTwipsPerPixel) {
    // The Windows tests run in a virtual display of 1280 x 1024 pixels at 96 DPI (scripts/test.sh).
    if (GetSystemMetrics(SM_CXSCREEN) != 1280 || GetSystemMetrics(SM_CYSCREEN) != 1024)
        GTEST_SKIP() << "needs the tests' 1280 x 1024 display";
    // At 15 twips per pixel the screen measures 1280 × 15 = 19200 by 1024 × 15 = 15360 twips.
    const Win32Screen screen;
    EXPECT_EQ(screen.TwipsPerPixelX(), 15);
    EXPECT_EQ(screen.TwipsPerPixelY(), 15);
    EXPECT_EQ(screen.WidthTwips(), 19200);
    EXPECT_EQ(screen.HeightTwips(), 15360);
}

TEST(Win32LocaleTest, SeparatorCharacters) {
    const struct {
        std::wstring text;
        char expected;
    } cases[] = {
        {L".", '.'},      {L",", ','}, {L"'", '\''}, {L"\x00A0", ' '}, {L"\x202F", ' '},
        {L"\x2009", ' '}, {L"", '?'},  {L",,", '?'}, {L"\x066B", '?'}, {std::wstring(1, L'\0'), '?'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeparatorCharacter(c.text, '?'), c.expected) << ToUtf8(c.text);
    }
}

// Sets the user's own separators for its lifetime (as the control panel does) and puts the previous
// ones back.
class UserSeparators {
public:
    // The member initialisers read the current values before the body overwrites them, so the
    // destructor can restore exactly what was there.
    UserSeparators(const wchar_t* decimal, const wchar_t* thousands)
        : mDecimal(Read(LOCALE_SDECIMAL)), mThousands(Read(LOCALE_STHOUSAND)) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands);
    }
    ~UserSeparators() {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mDecimal.c_str());
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, mThousands.c_str());
    }
    // Copying is disabled so that two guards can never both restore the same settings.
    UserSeparators(const UserSeparators&) = delete;
    UserSeparators& operator=(const UserSeparators&) = delete;

private:
    // The buffer is zero-filled, so if GetLocaleInfoW fails the result is empty text rather than
    // garbage.
    static std::wstring Read(LCTYPE type) {
        wchar_t text[16] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
        return text;
    }
    std::wstring mDecimal;
    std::wstring mThousands;
};

// ReadUserLocale must report the user's default LCID together with the user's own separators,
// mapped as SeparatorCharacter maps them, so a no-break thousands separator comes back as ' '.
TEST(Win32LocaleTest, UserLocaleIsTheDefaultLocaleWithTheUsersSeparators) {
    const struct {
        const wchar_t* decimal;
        const wchar_t* thousands;
        char expectedDecimal;
        char expectedThousands;
    } cases[] = {
        {L",", L".", ',', '.'}, {L".", L",", '.', ','}, {L",", L"\x00A0", ',', ' '}, {L".", L"'", '.', '\''}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.decimal) + " " + ToUtf8(c.thousands));
        // Scoped to one loop pass, so each case's separators are restored before the next case
        // sets its own.
        const UserSeparators separators(c.decimal, c.thousands);
        const LocaleSettings settings = ReadUserLocale();
        EXPECT_EQ(settings.lcid, GetUserDefaultLCID());
        EXPECT_EQ(settings.decimalSeparator, c.expectedDecimal);
        EXPECT_EQ(settings.thousandsSeparator, c.expectedThousands);
    }
}

// A surrogate pair must convert to and from its four UTF-8 bytes, and an embedded NUL survives
// because both strings carry explicit lengths.
TEST(WideTextTest, ConvertsBothWays) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"Ab", L"Ab"},
        {"Grüße €", L"Gr\x00FC\x00DF"
                    L"e \x20AC"},
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(ToWide(c.utf8), c.wide);
        EXPECT_EQ(ToUtf8(c.wide), c.utf8);
    }
    // An invalid UTF-8 byte becomes U+FFFD, and a lone high surrogate becomes the UTF-8 encoding
    // of U+FFFD.
    EXPECT_EQ(ToWide("a\xFF"), L"a\xFFFD");
    EXPECT_EQ(ToUtf8(L"\xD83D"), "\xEF\xBF\xBD");
}

TEST(InstallWin32ServicesTest, InstallsEveryServiceAndTheUserLocale) {
    // The ScopedLocale spans the whole test, including InstallWin32Services, which leaves
    // CurrentLocale equal to the user's settings, as checked below.
    const ScopedLocale keepLocale(LocaleForLcid(1031));
    InstallWin32Services();
    // dynamic_cast yields null unless the installed service is the Win32 implementation.
    EXPECT_NE(dynamic_cast<Win32Registry*>(&Service<Registry>()), nullptr);
    EXPECT_NE(dynamic_cast<Win32ProfileFiles*>(&Service<ProfileFiles>()), nullptr);
    EXPECT_NE(dynamic_cast<Win32StringTables*>(&Service<StringTables>()), nullptr);
    EXPECT_NE(dynamic_cast<Win32Screen*>(&Service<Screen>()), nullptr);
    EXPECT_NE(dynamic_cast<Win32System*>(&Service<System>()), nullptr);
    EXPECT_NE(dynamic_cast<Win32HelpViewer*>(&Service<HelpViewer>()), nullptr);
    const LocaleSettings user = ReadUserLocale();
    EXPECT_EQ(CurrentLocale().lcid, user.lcid);
    EXPECT_EQ(CurrentLocale().decimalSeparator, user.decimalSeparator);
    EXPECT_EQ(CurrentLocale().thousandsSeparator, user.thousandsSeparator);

    // Installs null for each service, undoing the install above so later tests in the same process
    // do not find the Win32 services.
    InstallService<Registry>(nullptr);
    InstallService<ProfileFiles>(nullptr);
    InstallService<StringTables>(nullptr);
    InstallService<Screen>(nullptr);
    InstallService<System>(nullptr);
    InstallService<HelpViewer>(nullptr);
}

} // namespace
} // namespace tolvane::platform
