/*
 * Tests the Win32 registry service against the live HKEY_LOCAL_MACHINE hive, using raw Win32
 * registry calls as an independent check. Each test works under a key named by its process id and
 * creates or reads values through the service and through raw calls in the 32-bit view. Teardown
 * deletes the key through the service and then confirms that it is gone both through the service
 * and through a raw open in the 32-bit view. The tests cover line breaks, how each registry value
 * type written by another program reads back, which type a rewrite stores, and that the service's
 * keys exist only in the 32-bit view.
 */
#include "platform/PlatformError.h"
#include "platform/win32/Owned.h"
#include "platform/win32/Win32Registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace tolvane::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using win32::OwnedKey;
using win32::Win32Registry;

// Wide form of the test root, used to build mRootWide for the raw calls; it must match the narrow
// prefix in mRoot.
constexpr const wchar_t* kTestRootWide = L"SOFTWARE\\Kestrand\\Test";

// Opens the path read-only in the given view; OwnedKey closes the handle on return, so the check
// leaves no handle behind, and only a successful open counts as existing.
bool ExistsInView(const std::wstring& path, REGSAM view) {
    OwnedKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, key.receive()) ==
           ERROR_SUCCESS;
}

// A 64-bit system keeps the 32-bit view apart, whether this program is 32-bit (WOW64) or 64-bit.
bool HasTwoViews() {
    // A 64-bit build only runs on a 64-bit system, so it always has two views, and if constexpr
    // drops the WOW64 query from that build.
    if constexpr (sizeof(void*) == 8)
        return true;
    BOOL wow64 = FALSE;
    // In a 32-bit build, IsWow64Process tells whether the process runs under WOW64, that is, on a
    // 64-bit system; if the call fails, the function reports one view.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// Every test works below its own key, SOFTWARE\Kestrand\Test\<process id>, and deletes it at the end.
class Win32RegistryTest : public ::testing::Test {
protected:
    // The raw 32-bit check after the service's own check catches a delete that removed the key in
    // some view other than the one where the service created it.
    void TearDown() override {
        mRegistry.DeleteKey(mRoot);
        EXPECT_FALSE(mRegistry.KeyExists(mRoot));
        EXPECT_FALSE(ExistsInView(mRootWide, KEY_WOW64_32KEY));
    }

    // Writes a value the way another program would, in the 32-bit view.
    void WriteRaw(const std::string& keyPath, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        OwnedKey key;
        // The path is widened char by char, which keeps it intact only for ASCII paths, and every
        // path used here is ASCII.
        const std::wstring path(keyPath.begin(), keyPath.end());
        // Creates the key and any missing parent keys in the 32-bit view, or opens the key if it
        // already exists; a failing ASSERT returns from this helper only.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                  KEY_WRITE | KEY_WOW64_32KEY, nullptr, key.receive(), nullptr),
                  ERROR_SUCCESS);
        // The caller passes the size in bytes, so the caller decides whether a terminating NUL is
        // stored.
        ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }

    // Asks only for the stored type, with no data buffer, and returns REG_NONE when the key cannot
    // be opened.
    DWORD RawType(const std::string& keyPath, const wchar_t* name) {
        OwnedKey key;
        const std::wstring path(keyPath.begin(), keyPath.end());
        DWORD type = REG_NONE;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, key.receive()) ==
            ERROR_SUCCESS) {
            RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, nullptr);
        }
        return type;
    }

    // Declared before mRoot and mRootWide, which are built from it during member initialisation;
    // the process id keeps the keys of test processes running at the same time apart.
    const std::string mId = std::to_string(GetCurrentProcessId());
    const std::string mRoot = "SOFTWARE\\Kestrand\\Test\\" + mId;
    const std::wstring mRootWide = std::wstring(kTestRootWide) + L"\\" + std::wstring(mId.begin(), mId.end());
    Win32Registry mRegistry;
};

// The Windows registry carries line breaks, which the portable store's file cannot.
TEST_F(Win32RegistryTest, LineBreaksRoundTrip) {
    // The read uses the lower-case name "lines", so the check also shows that value names match
    // regardless of case.
    mRegistry.CreateKey(mRoot)->SetString("Lines", "one\r\ntwo\nthree");
    EXPECT_EQ(mRegistry.OpenKey(mRoot)->GetString("lines"), "one\r\ntwo\nthree");
}

TEST_F(Win32RegistryTest, ValuesWrittenByOtherProgramsReadBackTheSame) {
    const std::string path = mRoot + "\\Installed";
    const wchar_t withNul[] = L"C:\\Kestrand\\Bin";
    // No terminating NUL: sizeof covers exactly four wide chars, so the read must not depend on a
    // stored terminator.
    const wchar_t withoutNul[] = {L'1', L'0', L'3', L'1'};
    const wchar_t expand[] = L"%ProgramFiles%\\Kestrand";
    // The literal is split in two so that the 'e' is not read as a further hex digit of the \x00DF
    // escape.
    const wchar_t umlauts[] = L"Gr\x00FC\x00DF"
                              L"e";
    // The literal adds its own terminator, so the stored data is a, NUL, b, NUL, NUL.
    const wchar_t multi[] = L"a\0b\0";
    const DWORD number = 16;
    const BYTE binary[] = {1, 2, 3};
    WriteRaw(path, L"Folder", REG_SZ, withNul, sizeof withNul);
    WriteRaw(path, L"Language", REG_SZ, withoutNul, sizeof withoutNul);
    WriteRaw(path, L"Expand", REG_EXPAND_SZ, expand, sizeof expand);
    WriteRaw(path, L"Umlauts", REG_SZ, umlauts, sizeof umlauts);
    WriteRaw(path, L"Multi", REG_MULTI_SZ, multi, sizeof multi);
    WriteRaw(path, L"Number", REG_DWORD, &number, sizeof number);
    WriteRaw(path, L"Binary", REG_BINARY, binary, sizeof binary);
    // Three narrow bytes stored as REG_SZ: on little-endian Windows the first two bytes form L'A'
    // and the odd third byte is dropped, so the value reads as "A".
    WriteRaw(path, L"Odd", REG_SZ, "A\0B", 3);

    auto key = mRegistry.OpenKey(path);
    ASSERT_NE(key, nullptr);
    // A nullopt entry means GetString yields no text; this holds for the multi-string, DWORD and
    // binary types.
    const struct {
        const char* name;
        std::optional<std::string> expected;
    } cases[] = {
        {"Folder", "C:\\Kestrand\\Bin"},
        {"Language", "1031"},
        {"Expand", "%ProgramFiles%\\Kestrand"},
        {"Umlauts", "Grüße"},
        {"Multi", std::nullopt},
        {"Number", std::nullopt},
        {"Binary", std::nullopt},
        {"Odd", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key->GetString(c.name), c.expected);
    }
    // Values lists only the five values that GetString reads as text; the multi-string, DWORD and
    // binary values are left out.
    EXPECT_THAT(key->Values(),
                UnorderedElementsAre(RegistryValue{"Folder", "C:\\Kestrand\\Bin"},
                                     RegistryValue{"Language", "1031"},
                                     RegistryValue{"Expand", "%ProgramFiles%\\Kestrand"},
                                     RegistryValue{"Umlauts", "Grüße"}, RegistryValue{"Odd", "A"}));

    // Rewriting keeps an expandable value expandable; a new value is plain text.
    key->SetString("Expand", "%SystemRoot%\\Kestrand");
    // Number held a REG_DWORD; SetString stores text over it as REG_SZ, as checked below.
    key->SetString("Number", "17");
    key->SetString("Fresh", "x");
    EXPECT_EQ(RawType(path, L"Expand"), static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(RawType(path, L"Number"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(RawType(path, L"Fresh"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key->GetString("Expand"), "%SystemRoot%\\Kestrand");
    EXPECT_EQ(key->GetString("Number"), "17");
}

TEST_F(Win32RegistryTest, KeysLiveInThe32BitView) {
    mRegistry.CreateKey(mRoot + "\\Common")->SetString("a", "1");
    const std::wstring common = mRootWide + L"\\Common";
    // The service wrote Common without a view flag of its own in this test, yet a raw open in the
    // 32-bit view finds it.
    EXPECT_TRUE(ExistsInView(common, KEY_WOW64_32KEY));
    // On a 64-bit system the 64-bit view is a different tree; on a 32-bit one there is only one view.
    EXPECT_EQ(ExistsInView(common, KEY_WOW64_64KEY), !HasTwoViews());

    if (HasTwoViews()) {
        const std::wstring only64 = mRootWide + L"\\Only64";
        {
            OwnedKey key;
            // The inner block closes the created key before the tree is deleted.
            ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, only64.c_str(), 0, nullptr, 0,
                                      KEY_WRITE | KEY_WOW64_64KEY, nullptr, key.receive(), nullptr),
                      ERROR_SUCCESS);
        }
        // A key that exists only in the 64-bit view must be invisible to the service, both to
        // KeyExists and to OpenKey.
        EXPECT_FALSE(mRegistry.KeyExists(mRoot + "\\Only64"));
        EXPECT_EQ(mRegistry.OpenKey(mRoot + "\\Only64"), nullptr);
        {
            OwnedKey key;
            ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, mRootWide.c_str(), 0,
                                    KEY_ALL_ACCESS | KEY_WOW64_64KEY, key.receive()),
                      ERROR_SUCCESS);
            // With a null subkey, RegDeleteTreeW removes everything below the opened root in the
            // 64-bit view but keeps the root key itself.
            EXPECT_EQ(RegDeleteTreeW(key.get(), nullptr), ERROR_SUCCESS);
        }
        // RegDeleteKeyExW only removes a key that has no subkeys, so the emptied 64-bit root can
        // be deleted now.
        EXPECT_EQ(RegDeleteKeyExW(HKEY_LOCAL_MACHINE, mRootWide.c_str(), KEY_WOW64_64KEY, 0), ERROR_SUCCESS);
        // The 32-bit tree must survive the deletion of its 64-bit namesake.
        EXPECT_TRUE(mRegistry.KeyExists(mRoot + "\\Common"))
            << "the 64-bit view's delete reached the 32-bit view";
    }
}

} // namespace
} // namespace tolvane::platform
