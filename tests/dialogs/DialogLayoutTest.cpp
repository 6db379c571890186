#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "ReportSession.h"
#include "forms/TabStrip.h"
#include "forms/TextFit.h"
#include "platform/Registry.h"
#include "sim/runner/RegistryText.h"

// Every dialog, in English and German, at normal and at large format: each text a person sees fits its
// control, no control covers another unless it lies inside it, and every control lies inside what holds
// it.
using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

using forms::OperatorScript;

struct Rect {
    int32_t left, top, right, bottom;
};

Rect RectOf(const forms::Control& c) {
    return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
}

// Two controls that share a border (the datum's button reaches 2 pixels into the plane code beside it)
// hide nothing of each other: a cover is more than 2 pixels across both ways.
bool Covers(const Rect& a, const Rect& b) {
    constexpr int32_t SharedBorder = 2 * 15;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > SharedBorder &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > SharedBorder;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Measured(const forms::Control& c) {
    return c.Kind() != forms::ControlKind::Timer && c.Kind() != forms::ControlKind::ImageList;
}

// What a person would see cut off or covered on `form` as it is shown now, one line per fault.
std::vector<std::string> LayoutFaults(const forms::Form& form) {
    std::vector<std::string> faults;
    std::vector<const forms::Control*> shown;
    for (const forms::Control* c : form.Controls())
        if (Measured(*c) && c->IsShown())
            shown.push_back(c);
    for (const forms::Control* c : shown) {
        const std::string where = form.Name() + "." + c->DisplayName();
        if (!forms::TextFits(*c)) {
            const forms::TextExtent need = forms::TextNeed(*c);
            std::ostringstream out;
            out << where << " cuts off \"" << c->DisplayText() << "\": needs " << need.Width << " x "
                << need.Height << ", has " << c->Width() << " x " << c->Height();
            faults.push_back(out.str());
        }
        const Rect room = c->Container() ? Rect{0, 0, c->Container()->Width(), c->Container()->Height()}
                                         : Rect{0, 0, form.ScaleWidth(), form.ScaleHeight()};
        if (!Inside(RectOf(*c), room))
            faults.push_back(where + " reaches out of " +
                             (c->Container() ? c->Container()->DisplayName() : std::string("the form")));
        for (const forms::Control* other : shown) {
            if (other <= c || other->Container() != c->Container())
                continue;
            const Rect a = RectOf(*c), b = RectOf(*other);
            if (Covers(a, b) && !Inside(a, b) && !Inside(b, a))
                faults.push_back(where + " overlaps " + other->DisplayName());
        }
    }
    return faults;
}

// A step that looks at the form the operator faces; `view` names it in a failure.
std::function<void(forms::OperatorDriver&)> Look(std::string view) {
    return [view = std::move(view)](forms::OperatorDriver& d) {
        for (const std::string& fault : LayoutFaults(d.ActiveForm()))
            ADD_FAILURE() << view << ": " << fault;
    };
}

struct Format {
    int32_t language;
    bool large;
};

std::string FormatName(const Format& format) {
    return std::string(format.language == 1031 ? "German" : "English") + (format.large ? "Large" : "Normal");
}

// One dialog: the slot whose select feature dialog offers the reference frame's elements on a second
// page (none: the relation picks no reference-frame element), and how to reach the views of it that
// show other controls, after its start.
struct DialogCase {
    std::string_view progId;
    std::optional<int16_t> referenceSlot;
    std::function<void(OperatorScript&)> moreViews;
};

class DialogLayoutTest : public ReportSession, public ::testing::WithParamInterface<Format> {
protected:
    void TearDown() override {
        ReportSession::TearDown();
        registry.reset();
    }

    // The example world with the operator's report defaults, in the language and format of the case.
    sim::World World() {
        sim::World world = sim::LoadWorldFile(TOLVANE_REPORT_WORLD);
        world.language = GetParam().language;
        world.largeFormat = Variant(GetParam().large);
        registry.reset();
        registry.emplace(sim::RegistryFromText(world.registry, "world.registry"));
        return world;
    }

    std::optional<platform::ScopedService<platform::Registry>> registry;
};

// The select feature dialog of the first slot, and the one of the slot that offers the reference frame
// on each of its pages, each then closed.
void SelectFeatureViews(OperatorScript& script, const std::string& name,
                        std::optional<int16_t> referenceSlot) {
    script.Click("cmdFeature(0)").Do("select feature", Look(name + " select feature")).Click("cmdCancel");
    if (!referenceSlot)
        return;
    const std::string slot = std::to_string(*referenceSlot);
    script.Click("cmdFeature(" + slot + ")")
        .Do("select feature", Look(name + " select feature of slot " + slot));
    script.Do("second page", [name, slot](forms::OperatorDriver& d) {
        const auto& strip = dynamic_cast<const forms::TabStrip&>(d.ActiveForm().Control("TabStrip1"));
        ASSERT_GE(strip.TabCount(), 2) << name << ": slot " << slot << " offers no reference frame page";
        d.Pick("TabStrip1", strip.GetTab(2).Caption());
        Look(name + " select feature of slot " + slot + ", second page")(d);
    });
    script.Click("cmdCancel");
}

const DialogCase Dialogs[] = {
    {"Tolvane.TotalRunoutAgent", 1, {}},
    {"Tolvane.CircularRunoutAgent", 1, {}},
    {"Tolvane.AngularityAgent", 1, {}},
    {"Tolvane.AngleAgent", 1, {}},
    {"Tolvane.ConcCoaxAgent", 1,
     [](OperatorScript& s) { s.Click("optViewingPlane(0)").Do("in space", Look("concentricity in space")); }},
    {"Tolvane.PositionAgent", std::nullopt,
     [](OperatorScript& s) {
         s.Click("optViewingPlane(0)").Click("cmdFeature(0)").Pick("lvFeatures", "CY1").Click("cmdOK");
         s.Do("cylinder in space", Look("position of a cylinder in space"));
     }},
    {"Tolvane.ParallelismAgent", 1,
     [](OperatorScript& s) { s.Click("optZone").Do("zone", Look("parallelism zone")); }},
    {"Tolvane.PerpendicularityAgent", 1,
     [](OperatorScript& s) { s.Click("optZone").Do("zone", Look("perpendicularity zone")); }},
    {"Tolvane.DistanceAgent", 1,
     [](OperatorScript& s) {
         s.Click("cmdFeature(0)").Pick("lvFeatures", "LN2").Click("cmdOK").Click("cmdOK");
         s.Do("report format page", Look("report, format page"));
         s.Do("report nominals page", [](forms::OperatorDriver& d) {
             d.Pick("tabReport", modStringRes::ResString(121073));
             Look("report, nominals page")(d);
         });
         s.Click("cmdCancel");
     }},
};

} // namespace

TEST_P(DialogLayoutTest, EveryTextFitsAndNoControlCoversAnother) {
    for (const DialogCase& dialog : Dialogs) {
        const std::string name(dialog.progId);
        SCOPED_TRACE(name);
        ASSERT_EQ(Start(dialog.progId, World()), VbTrue);
        ASSERT_NE(windows.ActiveForm(), nullptr);
        for (const std::string& fault : LayoutFaults(*windows.ActiveForm()))
            ADD_FAILURE() << name << ": " << fault;
        OperatorScript script = windows.Script();
        SelectFeatureViews(script, name, dialog.referenceSlot);
        if (dialog.moreViews)
            dialog.moreViews(script);
        Run();
        EXPECT_EQ(windows.PendingActions(), 0u);
        windows.ClearScript();
        EndAgent();
        for (const Message& m : messages)
            ADD_FAILURE() << name << " showed " << m.title << ": " << m.text;
        messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DialogLayoutTest,
                         ::testing::Values(Format{1033, false}, Format{1031, false}, Format{1033, true},
                                           Format{1031, true}),
                         [](const auto& format) { return FormatName(format.param); });

// The checker itself: a text cut off, a control covering another, a control reaching out of its frame.
TEST(DialogLayoutFaults, ACutTextAnOverlapAndAControlOutsideItsFrameAreFound) {
    forms::headless::HeadlessWindowSystem windows;
    forms::WindowSystemScope scope(windows);
    forms::Form form("FormProbe");
    auto& frame = form.Add<forms::Frame>("fraBox");
    auto& inFrame = form.Add<forms::Label>("lblInFrame", frame);
    auto& left = form.Add<forms::CommandButton>("cmdLeft");
    auto& right = form.Add<forms::CommandButton>("cmdRight");
    form.EndDesign();
    form.SetScaleWidth(6000);
    form.SetScaleHeight(3000);
    frame.Move(0, 0, 3000, 1000);
    inFrame.Move(120, 240, 1500, 300);
    inFrame.SetCaption("Short");
    left.Move(0, 1200, 1200, 360);
    left.SetCaption("OK");
    right.Move(1500, 1200, 1200, 360);
    right.SetCaption("Help");
    EXPECT_TRUE(LayoutFaults(form).empty());

    inFrame.SetCaption("A caption far too long for its label");
    inFrame.SetLeft(2000);
    right.SetLeft(1100);
    const std::vector<std::string> faults = LayoutFaults(form);
    const std::vector<std::string> expected = {
        "FormProbe.lblInFrame cuts off \"A caption far too long for its label\": needs 3564 x 198, has 1500 "
        "x 300",
        "FormProbe.lblInFrame reaches out of fraBox",
        "FormProbe.cmdLeft overlaps cmdRight",
    };
    EXPECT_EQ(faults, expected);
}
