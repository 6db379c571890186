/*
 * Tests headless::DrawSvg, which renders a shown form as SVG with one <g data-control="name">
 * group per drawn control. Positions in twips are converted to pixels relative to the client
 * origin. Captions are XML-escaped, and invisible controls and timers are left out. Disabled
 * controls are marked with an attribute and a grey text fill, the focused control with a dashed
 * stroke, and a selected list row with a blue fill.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/SvgDrawing.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class DrawnForm : public Form {
public:
    // The caption holds <, & and > to test escaping. optPlane(1) sits inside fraPlane, so its
    // drawn position adds the frame's offset. The timer and the hidden label must not show up in
    // the drawing.
    DrawnForm() : Form("frmDrawn") {
        SetCaption("Distance <A&B>");
        Move(0, 0, 6000, 4500);
        auto& frame = Add<Frame>("fraPlane");
        frame.SetCaption("Viewing plane");
        frame.Move(300, 1500, 3000, 1200);
        auto& option = Add<OptionButton>("optPlane", 1, &frame);
        option.SetCaption("XY");
        option.Move(150, 300, 1500, 300);
        auto& ok = Add<CommandButton>("cmdOK");
        ok.SetCaption("OK");
        ok.Move(1500, 3000, 1200, 375);
        ok.SetEnabled(false);
        auto& text = Add<TextBox>("txtTol");
        text.SetText("0.05");
        text.Move(300, 300, 1500, 330);
        auto& list = Add<ListView>("lvRows");
        list.Move(3600, 300, 2100, 1500);
        list.AddColumn("Name", 1000);
        list.AddItem("PL1").SetSelected(true);
        Add<Timer>("tmrHidden");
        auto& hidden = Add<Label>("lblHidden");
        hidden.SetCaption("secret");
        hidden.SetVisible(false);
    }
};

class SvgTest : public ::testing::Test {
protected:
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
};

// The group of one control, from its opening tag to its closing tag.
std::string GroupOf(const std::string& svg, const std::string& control) {
    // Returns an empty string if the control has no group. If no closing tag follows, substr takes
    // the rest of the SVG.
    const size_t start = svg.find("<g data-control=\"" + control + "\"");
    if (start == std::string::npos)
        return {};
    // Stops at the first </g> after the opening tag, which for a container may belong to a nested
    // control's group.
    return svg.substr(start, svg.find("</g>", start) - start);
}

TEST_F(SvgTest, ControlsAppearWithTheirTextsAtTheirTwipsPositions) {
    auto form = NewForm<DrawnForm>();
    form->Show();
    const std::string svg = headless::DrawSvg(*form);
    EXPECT_THAT(svg, HasSubstr("Distance &lt;A&amp;B&gt;"));
    // Client origin: 60 twips of frame, 330 of title bar; 15 twips to the pixel.
    struct Case {
        const char* control;
        const char* rect; // the control's own box
        const char* text;
    };
    // Pixels are (twips + offset) / 15, with an x offset of 60 and a y offset of 390. cmdOK at
    // (1500, 3000) gives x = 1560 / 15 = 104 and y = 3390 / 15 = 226, and its 1200 x 375 size
    // gives 80 x 25. The empty rect for fraPlane matches any group, so only its caption is
    // checked.
    const Case cases[] = {
        {"cmdOK", "x=\"104\" y=\"226\" width=\"80\" height=\"25\"", ">OK</text>"},
        {"txtTol", "x=\"24\" y=\"46\" width=\"100\" height=\"22\"", ">0.05</text>"},
        {"fraPlane", "", ">Viewing plane</text>"},
        // The option sits inside the frame: frame (300, 1500) plus its own (150, 300).
        {"optPlane(1)", "x=\"34\"", ">XY</text>"},
        {"lvRows", "x=\"244\" y=\"46\" width=\"140\" height=\"100\"", ">PL1</text>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string group = GroupOf(svg, c.control);
        ASSERT_FALSE(group.empty());
        EXPECT_THAT(group, HasSubstr(c.rect));
        EXPECT_THAT(group, HasSubstr(c.text));
    }
    EXPECT_THAT(svg, Not(HasSubstr("secret")));
    EXPECT_THAT(svg, Not(HasSubstr("tmrHidden")));
}

TEST_F(SvgTest, DisabledControlsAreGreyAndTheFocusIsMarked) {
    auto form = NewForm<DrawnForm>();
    form->Show();
    form->Control("txtTol").SetFocus();
    const std::string svg = headless::DrawSvg(*form);
    const std::string ok = GroupOf(svg, "cmdOK");
    EXPECT_THAT(ok, HasSubstr("data-disabled=\"true\""));
    EXPECT_THAT(ok, HasSubstr("fill=\"#808080\">OK"));
    EXPECT_THAT(GroupOf(svg, "txtTol"), HasSubstr("stroke-dasharray"));
    EXPECT_THAT(ok, Not(HasSubstr("stroke-dasharray")));
    // lvRows has one row, PL1, which was selected at design time.
    EXPECT_THAT(GroupOf(svg, "lvRows"), HasSubstr("fill=\"#3399ff\"")); // the selected row
}

} // namespace
