/*
 * Exercises ScreenRes. Initialize derives the pixel width from twips and twips per pixel, picks
 * one of three resolution classes with its scale factor, and switches touch mode on. Touch sizes
 * then follow the class and the X and Y aspects, while desk mode uses fixed sizes. Only the third
 * class asks the host's context server for contexts, and a context that is found lowers the title
 * and label fonts. The fixture's registered context server knows no contexts unless a case
 * registers its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestServices.h"
#include "forms/Controls.h"
#include "ui/ScreenRes.h"

using namespace tolvane;

namespace {

using ScreenResTest = test::UiTest;

// Holds the expected outcome for one screen: pixels is widthTwips / twipsPerPixel, and the sizes
// are that class's touch sizes.
struct ClassCase {
    int32_t widthTwips;
    int16_t twipsPerPixel;
    std::vector<std::string> contexts;
    int32_t pixels;
    float scale;
    int32_t buttonWidth, buttonHeight;
    int32_t picWidth, picHeight;
    int16_t buttonFont, titleFont, labelFont;
};

TEST_F(ScreenResTest, ResolutionClassesGiveTouchSizes) {
    // Sizes are the 640-pixel base times the scale, rounded: 825 x 1.25 = 1031.25 gives 1031, 540
    // x 1.6 gives 864, and 2400 x 1.25 gives 3000. Fonts do not scale but are set per class. 9600
    // twips at 12 per pixel is 800 pixels, so that case lands in the second class, the same as
    // 12000 at 15.
    const ClassCase cases[] = {
        {9600, 15, {}, 640, 1.0f, 825, 540, 2400, 840, 8, 18, 10},
        {12000, 15, {}, 800, 1.25f, 1031, 675, 3000, 1050, 12, 22, 10},
        {15360, 15, {}, 1024, 1.6f, 1320, 864, 3840, 1344, 14, 28, 12},
        {15360, 15, {"Brinlo\\Online"}, 1024, 1.6f, 1320, 864, 3840, 1344, 14, 22, 10},
        {15360, 15, {"Brinlo\\Offline"}, 1024, 1.6f, 1320, 864, 3840, 1344, 14, 22, 10},
        {9600, 12, {}, 800, 1.25f, 1031, 675, 3000, 1050, 12, 22, 10},
        // Wider than 16 bits of twips: the widened argument keeps the screen in the third class.
        {57600, 15, {}, 3840, 1.6f, 1320, 864, 3840, 1344, 14, 28, 12},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.widthTwips) + "/" + std::to_string(c.twipsPerPixel) + " contexts " +
                     std::to_string(c.contexts.size()));
        test::ContextServerScope server(c.contexts);
        ScreenRes res;
        // Touch mode is turned off first so that the TouchScreen check proves Initialize turns it
        // on.
        res.SetTouchScreen(false);
        res.Initialize(c.widthTwips, c.twipsPerPixel);
        EXPECT_TRUE(res.TouchScreen());
        EXPECT_EQ(res.ScreenWidthPix(), c.pixels);
        EXPECT_FLOAT_EQ(res.SCALEFACTOR(), c.scale);
        EXPECT_EQ(res.CmdButtonWidth(), c.buttonWidth);
        EXPECT_EQ(res.CmdButtonHeight(), c.buttonHeight);
        EXPECT_EQ(res.PicButtonWidth(), c.picWidth);
        EXPECT_EQ(res.PicButtonHeight(), c.picHeight);
        EXPECT_EQ(res.CmdButtonFontSize(), c.buttonFont);
        EXPECT_EQ(res.TitleFontSize(), c.titleFont);
        EXPECT_EQ(res.LabelFontSize(), c.labelFont);
        EXPECT_FLOAT_EQ(res.XAspect(), 1.0f);
        EXPECT_FLOAT_EQ(res.YAspect(), 1.0f);

        // The desk sizes are the same fixed values for every class.
        res.SetTouchScreen(false);
        EXPECT_EQ(res.CmdButtonWidth(), 1200);
        EXPECT_EQ(res.CmdButtonHeight(), 360);
        EXPECT_EQ(res.CmdButtonFontSize(), 8);
        EXPECT_EQ(res.LabelFontSize(), 8);
        EXPECT_EQ(res.TitleFontSize(), 10);
        // Picture buttons keep their scaled size in desk mode.
        EXPECT_EQ(res.PicButtonWidth(), c.picWidth);
    }
}

TEST_F(ScreenResTest, ContextServerIsAskedOnlyForTheThirdClass) {
    struct Case {
        int32_t widthTwips;
        std::vector<std::string> contexts;
        std::vector<std::string> asked;
    };
    // A 1024-pixel screen asks for "Brinlo\\Online" first and asks for "Brinlo\\Offline" only when
    // the first is not known. The two smaller screens never create a server.
    const Case cases[] = {
        {9600, {"Brinlo\\Online"}, {}},
        {12000, {"Brinlo\\Online"}, {}},
        {15360, {"Brinlo\\Online"}, {"Brinlo\\Online"}},
        {15360, {"Brinlo\\Offline"}, {"Brinlo\\Online", "Brinlo\\Offline"}},
        {15360, {}, {"Brinlo\\Online", "Brinlo\\Offline"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthTwips);
        test::ContextServerScope server(c.contexts);
        ScreenRes res;
        res.Initialize(c.widthTwips, 15);
        if (c.asked.empty()) {
            EXPECT_EQ(server.Last(), nullptr);
            continue;
        }
        ASSERT_NE(server.Last(), nullptr) << "the server was not created";
        EXPECT_EQ(server.Last()->mAsked, c.asked);
        // Every context asked for is released before Initialize returns; the scope holds the server.
        EXPECT_EQ(server.Last()->RefCount(), 1u);
    }
}

TEST_F(ScreenResTest, MissingContextServerReachesTheCallerWithSizesInPlace) {
    // Removes the fixture's registration, so creating the context server fails.
    UnregisterClassFactory(host::progid::ContextServer);
    ScreenRes res;
    try {
        res.Initialize(15360, 15);
        ADD_FAILURE() << "no error without the context server";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::CannotCreateObject);
    }
    // The third class's sizes and touch mode are already set when the server lookup throws, so the
    // caller still sees them after the error.
    EXPECT_EQ(res.CmdButtonWidth(), 1320);
    EXPECT_EQ(res.CmdButtonHeight(), 864);
    EXPECT_TRUE(res.TouchScreen());
    // The fixed classes never contact the host.
    EXPECT_NO_THROW(res.Initialize(9600, 15));
    // Zero twips per pixel is rejected with an Error.
    EXPECT_THROW(res.Initialize(9600, 0), Error);
}

TEST_F(ScreenResTest, AspectsScaleTouchSizesAndClampAtOne) {
    ScreenRes res;
    res.Initialize(9600, 15);
    // 825 x 1.5 and 825 x 0.5 end in a half: they round to the even neighbour.
    const struct {
        float set, stored;
        int32_t cmdWidth, cmdHeight, picWidth;
    } cases[] = {{-2.0f, 1.0f, 825, 540, 2400},
                 {0.0f, 1.0f, 825, 540, 2400},
                 {1.5f, 1.5f, 1238, 810, 3600},
                 {0.5f, 0.5f, 412, 270, 1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Aspects at or below zero are stored as 1, so the cases -2 and 0 leave the 640-pixel
        // sizes unchanged. For the picture width, 2400 x 1.5 = 3600.
        res.SetXAspect(c.set);
        res.SetYAspect(c.set);
        EXPECT_FLOAT_EQ(res.XAspect(), c.stored);
        EXPECT_FLOAT_EQ(res.YAspect(), c.stored);
        EXPECT_EQ(res.CmdButtonWidth(), c.cmdWidth);
        EXPECT_EQ(res.CmdButtonHeight(), c.cmdHeight);
        EXPECT_EQ(res.PicButtonWidth(), c.picWidth);
    }
}

// Holds one control of each kind that SetAllLabels or SetAllCommands might change. The two command
// buttons start at different sizes to show that both get overwritten.
class SampleForm : public forms::Form {
public:
    SampleForm() : Form("frmSample") {
        Add<forms::Label>("lblName");
        Add<forms::Frame>("fraPlane");
        Add<forms::TextBox>("txtValue");
        Add<forms::ComboBox>("cboKind");
        Add<forms::CheckBox>("chkShow");
        Add<forms::OptionButton>("optNone");
        Add<forms::ListView>("lvFeatures");
        Add<forms::CommandButton>("cmdOK").Move(0, 0, 900, 300);
        Add<forms::CommandButton>("cmdCancel").Move(0, 0, 2000, 500);
    }
};

TEST_F(ScreenResTest, SetAllLabelsAndCommandsTouchTheirKindsOnly) {
    auto form = forms::NewForm<SampleForm>();
    ScreenRes res;
    res.Initialize(15360, 15);
    res.SetAllLabels(*form);
    res.SetAllCommands(*form);
    // Each of these kinds takes the third class's label font, while the list view keeps the
    // default Font size.
    for (const char* name : {"lblName", "fraPlane", "txtValue", "cboKind", "chkShow", "optNone"})
        EXPECT_EQ(form->Control(name).Font().Size, 12) << name;
    EXPECT_EQ(form->Control("lvFeatures").Font().Size, forms::Font{}.Size);
    for (const char* name : {"cmdOK", "cmdCancel"}) {
        SCOPED_TRACE(name);
        const forms::Control& button = form->Control(name);
        EXPECT_EQ(button.Font().Size, 14);
        EXPECT_EQ(button.Width(), 1320);
        EXPECT_EQ(button.Height(), 864);
    }
    // After touch mode is turned off, SetAllCommands applies the desk sizes, and SetLabel on its
    // own still sets the list view's font to the desk label size of 8.
    res.SetTouchScreen(false);
    res.SetAllCommands(*form);
    res.SetLabel(form->Control("lvFeatures"));
    EXPECT_EQ(form->Control("cmdOK").Width(), 1200);
    EXPECT_EQ(form->Control("cmdOK").Height(), 360);
    EXPECT_EQ(form->Control("cmdOK").Font().Size, 8);
    EXPECT_EQ(form->Control("lvFeatures").Font().Size, 8);
}

} // namespace
