#include <gtest/gtest.h>

#include <array>

#include "forms/Controls.h"
#include "forms/GrowToText.h"
#include "forms/TextFit.h"
#include "forms/headless/HeadlessWindowSystem.h"

// The headless metric at 10 points: 120 twips a character, 240 a line; a check box adds 300 twips
// (20 pixels) for its box, a bordered text box 90 across and 60 down for its border and 133 across for
// the edit margins of a 10-point font.
using namespace tolvane::forms;

namespace {

struct Box {
    int32_t left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};

Box BoxOf(const Control& c) {
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

void Place(Control& c, Box box) {
    c.Move(box.left, box.top, box.width, box.height);
    c.SetFontSize(10);
}

// Two rows of a check box and its value; below them a frame with an option button; right of the frame a
// command button; at the bottom a word-wrapping label above a text box.
class SampleForm : public Form {
public:
    SampleForm()
        : Form("FormSample"), chkName(Add<CheckBox>("chkName")), txtName(Add<TextBox>("txtName")),
          chkNumber(Add<CheckBox>("chkNumber")), lblNumber(Add<Label>("lblNumber")),
          fraPlane(Add<Frame>("fraPlane")), optNone(Add<OptionButton>("optNone", fraPlane)),
          cmdApply(Add<CommandButton>("cmdApply")), lblNote(Add<Label>("lblNote")),
          txtNote(Add<TextBox>("txtNote")) {
        lblNote.SetWordWrap(true);
    }
    CheckBox& chkName;
    TextBox& txtName;
    CheckBox& chkNumber;
    Label& lblNumber;
    Frame& fraPlane;
    OptionButton& optNone;
    CommandButton& cmdApply;
    Label& lblNote;
    TextBox& txtNote;
};

class GrowToTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = NewForm<SampleForm>();
        form->SetScaleWidth(5000);
        form->SetScaleHeight(4000);
        Place(form->chkName, {120, 120, 1200, 300});
        Place(form->txtName, {1440, 120, 1500, 360});
        Place(form->chkNumber, {120, 600, 1200, 300});
        Place(form->lblNumber, {1440, 600, 1500, 300});
        Place(form->fraPlane, {120, 1080, 2000, 720});
        Place(form->optNone, {120, 300, 1200, 300});
        Place(form->cmdApply, {2280, 1200, 1200, 480});
        Place(form->lblNote, {120, 2000, 2400, 480});
        Place(form->txtNote, {120, 2600, 2400, 360});
        form->chkName.SetCaption("Name");
        form->txtName.SetText("DIST5");
        form->chkNumber.SetCaption("Number");
        form->lblNumber.SetCaption("7");
        form->optNone.SetCaption("None");
        form->cmdApply.SetCaption("Apply");
        form->lblNote.SetCaption("Two lines");
        form->txtNote.SetText("1.5");
    }

    std::array<Box, 9> Boxes() const {
        const SampleForm& f = *form;
        return {BoxOf(f.chkName),   BoxOf(f.txtName),  BoxOf(f.chkNumber),
                BoxOf(f.lblNumber), BoxOf(f.fraPlane), BoxOf(f.optNone),
                BoxOf(f.cmdApply),  BoxOf(f.lblNote),  BoxOf(f.txtNote)};
    }

    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
    std::unique_ptr<SampleForm> form;
};

} // namespace

TEST_F(GrowToTextTest, NothingMovesWhenEveryTextFits) {
    const auto before = Boxes();
    GrowToText(*form);
    EXPECT_EQ(Boxes(), before);
    EXPECT_EQ(form->ScaleWidth(), 5000);
    EXPECT_EQ(form->ScaleHeight(), 4000);
}

TEST_F(GrowToTextTest, AWiderCheckBoxMovesItsValueColumnKeepingTheGap) {
    form->chkNumber.SetCaption("Sequence Number"); // 15 characters: 1800 + 300
    GrowToText(*form);
    EXPECT_EQ(BoxOf(form->chkNumber), (Box{120, 600, 2100, 300}));
    // The value right of it and the value above it, which shared its left edge, 120 twips after it.
    EXPECT_EQ(BoxOf(form->lblNumber), (Box{2340, 600, 1500, 300}));
    EXPECT_EQ(BoxOf(form->txtName), (Box{2340, 120, 1500, 360}));
    EXPECT_EQ(BoxOf(form->chkName), (Box{120, 120, 1200, 300}));
    // Below them nothing moved; the form grows by as much as its controls now reach farther right.
    EXPECT_EQ(BoxOf(form->fraPlane), (Box{120, 1080, 2000, 720}));
    EXPECT_EQ(form->ScaleWidth(), 5000 + (2340 + 1500) - (2280 + 1200));
    EXPECT_EQ(form->ScaleHeight(), 4000);
    for (const Control* c : form->Controls())
        EXPECT_TRUE(TextFits(*c)) << c->Name();
}

TEST_F(GrowToTextTest, AFrameGrowsWithItsOptionAndPushesTheButtonBesideIt) {
    form->optNone.SetCaption("Keine (3-D) Projektion"); // 22 characters: 2640 + 300
    GrowToText(*form);
    EXPECT_EQ(BoxOf(form->optNone), (Box{120, 300, 2940, 300}));
    // The frame keeps its right margin beside the option; the button keeps its gap beside the frame.
    const int32_t growth = 2940 - 1200;
    EXPECT_EQ(BoxOf(form->fraPlane), (Box{120, 1080, 2000 + growth, 720}));
    EXPECT_EQ(BoxOf(form->cmdApply), (Box{2280 + growth, 1200, 1200, 480}));
    EXPECT_EQ(form->ScaleWidth(), 5000 + growth);
}

TEST_F(GrowToTextTest, AWrappedLabelGrowsDownAndPushesTheRowBelow) {
    // 20 characters a line in 2400 twips: 45 characters wrap into three lines of 240.
    form->lblNote.SetCaption("The tolerance applies to every feature picked");
    GrowToText(*form);
    EXPECT_EQ(BoxOf(form->lblNote), (Box{120, 2000, 2400, 720}));
    EXPECT_EQ(BoxOf(form->txtNote), (Box{120, 2000 + 720 + 120, 2400, 360}));
    EXPECT_EQ(form->ScaleHeight(), 4000 + 240);
}

TEST_F(GrowToTextTest, TheNeedOfEachKindCountsItsTextAndWhatIsDrawnAroundIt) {
    const struct {
        Control* control;
        TextExtent need;
    } cases[] = {
        {&form->chkName, {4 * 120 + 300, 240}},
        {&form->txtName, {5 * 120 + 90 + 133, 240 + 60}},
        {&form->lblNumber, {120, 240}},
        {&form->cmdApply, {5 * 120 + 120, 240 + 60}},
        {&form->lblNote, {0, 240}},
        {&form->fraPlane, {0, 0}}, // no caption
    };
    for (const auto& c : cases) {
        const TextExtent need = TextNeed(*c.control);
        EXPECT_EQ(need.Width, c.need.Width) << c.control->Name();
        EXPECT_EQ(need.Height, c.need.Height) << c.control->Name();
    }
}
