/*
 * Tests for the Select Feature dialog's layout, help and drawing. They build the dialog in both
 * formats and check the button row, the form size and the screen position. They also check that
 * the gallery gets its final height only once the dialog is on screen, that the Help button asks
 * the help viewer for the dialog's topic, and that the two SVG drawings hold the expected text.
 * Each test drives the dialog through a script and reads the value Invoke returns: 2 after Cancel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SelectFeatureFixture.h"
#include "forms/headless/SvgDrawing.h"
#include "platform/HelpViewer.h"
#include "platform/Screen.h"
#include "platform/portable/PortableScreen.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;

// A help viewer that records what it was asked to show.
class RecordingHelpViewer final : public platform::HelpViewer {
public:
    // Keeps a reference to the caller's vector, so the vector must outlive the viewer.
    explicit RecordingHelpViewer(std::vector<uint32_t>& shown) : mShown(shown) {}
    // Records only the context id and ignores the file, command and window arguments; returning
    // true reports the help as shown.
    bool ShowHelp(const std::string&, platform::HelpCommand, uint32_t contextId, std::uintptr_t) override {
        mShown.push_back(contextId);
        return true;
    }

private:
    std::vector<uint32_t>& mShown;
};

// Runs the same layout checks for the desk layout and the large format, and builds a fresh dialog
// for each pass.
TEST_F(SelectFeatureTest, ButtonsLineUpAtTheTabStripsRightEdgeAndTheFormFitsAroundThem) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large format" : "desk");
        dlg = FormSelectFeature::Create();
        dlg->Initialize(large);
        const FormSelectFeature& f = *dlg;
        const int32_t right = f.TabStrip1.Left() + f.TabStrip1.Width();
        EXPECT_EQ(f.cmdHelp.Left() + f.cmdHelp.Width(), right);
        // Buttons sit 120 twips apart, right to left from the strip's right edge. In the large
        // format the OK button is 1320 wide, so OK's right edge plus 120 lands on Cancel's left
        // edge.
        EXPECT_EQ(f.cmdCancel.Left() + f.cmdCancel.Width() + 120, f.cmdHelp.Left());
        EXPECT_EQ(f.cmdOK.Left() + f.cmdOK.Width() + 120, f.cmdCancel.Left());
        EXPECT_EQ(f.cmdOK.Width(), large ? 1320 : 1200);
        EXPECT_EQ(f.cmdOK.Height(), large ? 864 : 360);
        // The strip's left margin is repeated on the right, so the inner width is twice the left
        // offset plus the strip width.
        EXPECT_EQ(f.ScaleWidth(), 2 * f.TabStrip1.Left() + f.TabStrip1.Width());
        // The form leaves a 120-twip margin under the Help button.
        EXPECT_EQ(f.ScaleHeight(), f.cmdHelp.Top() + f.cmdHelp.Height() + 120);
        const platform::Screen& screen = platform::Service<platform::Screen>();
        // The form is centred on the screen; the integer division drops any odd twip.
        EXPECT_EQ(f.Left(), (screen.WidthTwips() - f.Width()) / 2);
        EXPECT_EQ(f.Top(), (screen.HeightTwips() - f.Height()) / 2);
        // Both feature pictures share one position, so one stacks over the other.
        EXPECT_EQ(f.picSelectFeature(1).Left(), f.picSelectFeature(0).Left());
        EXPECT_EQ(f.picSelectFeature(1).Top(), f.picSelectFeature(0).Top());
        EXPECT_EQ(f.HelpContextID(), 7009);
        EXPECT_EQ(f.Caption(), "Select Feature");
        EXPECT_EQ(f.optRefFrame(6).Caption(), "ZX Plane");
        EXPECT_EQ(f.tbMeasure.Button(8).ToolTipText(), "Measure a step cylinder");
    }
}

// At load the gallery keeps its designed height. The Check lambda runs once the dialog is showing,
// after the posted re-layout has set GalleryHeight.
TEST_F(SelectFeatureTest, ThePostedReLayoutWrapsTheGalleryOnceTheDialogIsOnScreen) {
    const int32_t designed = dlg->tbMeasure.Height();
    EXPECT_LT(designed, FormSelectFeature::GalleryHeight) << "the load step only posts the re-layout";
    Check([&] { EXPECT_EQ(dlg->tbMeasure.Height(), FormSelectFeature::GalleryHeight); }).Click("cmdCancel");
    // Cancel ends the dialog, so Invoke returns 2.
    EXPECT_EQ(Invoke(), 2);
}

TEST_F(SelectFeatureTest, HelpOpensTopic7009) {
    std::vector<uint32_t> shown;
    // Installs the recording viewer as the HelpViewer service, so the Help click lands in shown.
    platform::ScopedService<platform::HelpViewer> viewer{std::make_unique<RecordingHelpViewer>(shown)};
    // A help file is set so that the Help click has something to open.
    modUtilities::SetHelpFile("C:\\Tolvane\\Bin\\ENUQX.chm");
    Script().Click("cmdHelp").Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    // Clears the help file again so that later tests start without one.
    modUtilities::SetHelpFile("");
    // Exactly one request was made, carrying the dialog's context id 7009.
    EXPECT_EQ(shown, std::vector<uint32_t>{7009});
}

// Draws both pages for a person to review (features_select_feature_*.svg in the test's build folder).
TEST_F(SelectFeatureTest, TheDrawingShowsTheListTheGalleryAndTheReferenceFrame) {
    // Query rows are name and type code pairs; code 30 has no listed kind and is drawn as "Unknown
    // Type".
    parent->query = {{"PL1", 2}, {"CIR2", 5}, {"CYL3", 10}, {"SCN4", 30}};
    Variant datum(FeatureTable({{"CIR2", 5}}));
    std::string features;
    std::string frame;
    Check([&] { features = forms::headless::DrawSvg(*dlg); })
        .Pick("TabStrip1", "Reference Frame")
        .Do("draw", [&](forms::OperatorDriver&) { frame = forms::headless::DrawSvg(*dlg); })
        .Click("cmdCancel");
    // Passes CIR2 as the preselected datum and leaves the first argument missing, which keeps the
    // single-select mode.
    EXPECT_EQ(Invoke(Variant::Missing(), &datum), 2);
    // The leading ">" ties each match to the start of an SVG text node, not to attribute values.
    for (const char* text : {"Select Feature", "Feature Name", "Feature Type", "CIR2", "Inner Cylinder",
                             "Unknown Type", "Measure", "Cylinder", "OK", "Cancel", "Help"})
        EXPECT_THAT(features, HasSubstr(std::string(">") + text)) << text;
    // The reference-frame captions are not drawn while the Features tab is shown.
    EXPECT_THAT(features, ::testing::Not(HasSubstr("Datum Point")));
    for (const char* text : {"Point", "Axes", "Planes", "Datum Point", "X Axis", "ZX Plane"})
        EXPECT_THAT(frame, HasSubstr(std::string(">") + text)) << text;
    EXPECT_THAT(frame, ::testing::Not(HasSubstr(">CIR2")));
    // Writes both drawings into the test's drawing folder for a person to inspect.
    std::ofstream(std::string(TOLVANE_FEATURES_DRAWING_DIR) + "/features_select_feature_list.svg")
        << features;
    std::ofstream(std::string(TOLVANE_FEATURES_DRAWING_DIR) + "/features_select_feature_frame.svg") << frame;
}

} // namespace
} // namespace tolvane::test
