#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "ReportSession.h"
#include "forms/TabStrip.h"
#include "forms/TextFit.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "sim/runner/RegistryText.h"
#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
#include "platform/win32/Win32Screen.h"
#endif

// Every dialog, in English and German, at normal and at large format: each text a person sees fits its
// control, no control covers another unless it lies inside it, every control lies inside what holds it,
// and every form lies inside the work area of its monitor. Built for real windows, the same program
// runs under wine at each display scaling (tests/dialogs/win32_DisplayScaling.cmake).
using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

using forms::OperatorScript;

#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
constexpr bool RealWindows = true;
#else
constexpr bool RealWindows = false;
#endif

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

std::string Text(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
    return out.str();
}

#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
// The form's window and the work area of its monitor, in pixels, as the system reports them.
std::pair<Rect, Rect> PlaceOnScreen(forms::Form& form) {
    const auto window = reinterpret_cast<HWND>(forms::CurrentWindowSystem().WindowHandle(form));
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return {{frame.left, frame.top, frame.right, frame.bottom},
            {work.left, work.top, work.right, work.bottom}};
}
#else
// The form and the screen in twips: the headless screen has no task bar.
std::pair<Rect, Rect> PlaceOnScreen(forms::Form& form) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    return {{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()},
            {0, 0, screen.WidthTwips(), screen.HeightTwips()}};
}
#endif

bool Measured(const forms::Control& c) {
    return c.Kind() != forms::ControlKind::Timer && c.Kind() != forms::ControlKind::ImageList;
}

// What a person would see cut off, covered or off the screen on `form` as it is shown now, one line per
// fault.
std::vector<std::string> LayoutFaults(forms::Form& form) {
    std::vector<std::string> faults;
    if (const auto [placed, work] = PlaceOnScreen(form); !Inside(placed, work))
        faults.push_back(form.Name() + " lies outside the work area: " + Text(placed) + " in " + Text(work));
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

using RegistryScope = std::optional<platform::ScopedService<platform::Registry>>;

// The example world with the operator's report defaults, in the language and format given; `registry`
// holds the world's registry.
sim::World ReportWorld(const Format& format, RegistryScope& registry) {
    sim::World world = sim::LoadWorldFile(TOLVANE_REPORT_WORLD);
    world.language = format.language;
    world.largeFormat = Variant(format.large);
    registry.reset();
    registry.emplace(sim::RegistryFromText(world.registry, "world.registry"));
    return world;
}

// The operator's way to the distance report: LN2 and the first other feature, OK.
void OpenDistanceReport(OperatorScript& script) {
    script.Click("cmdFeature(0)").Pick("lvFeatures", "LN2").Click("cmdOK").Click("cmdOK");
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

    sim::World World() { return ReportWorld(GetParam(), registry); }

    RegistryScope registry;
#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
    // The forms place themselves on the real screen.
    platform::ScopedService<platform::Screen> screen{std::make_unique<platform::win32::Win32Screen>()};
#endif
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
         OpenDistanceReport(s);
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
        // The select feature dialog is one form whoever opens it: on real windows, where every form
        // costs seconds, the first relation's visit stands for the others.
        if (!RealWindows || &dialog == &Dialogs[0])
            SelectFeatureViews(script, name, dialog.referenceSlot);
        if (dialog.moreViews)
            dialog.moreViews(script);
        Run();
        EXPECT_EQ(windows.PendingActions(), 0u);
        windows.ClearScript();
        EndAgent();
        for (const test::ShownMessage& m : messages)
            ADD_FAILURE() << name << " showed " << m.title << ": " << m.text;
        messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DialogLayoutTest,
                         ::testing::Values(Format{1033, false}, Format{1031, false}, Format{1033, true},
                                           Format{1031, true}),
                         [](const auto& format) { return FormatName(format.param); });

#ifndef TOLVANE_DIALOGS_ON_REAL_WINDOWS
class SmallWorkAreaTest : public ReportSession {
protected:
    void TearDown() override {
        ReportSession::TearDown();
        registry.reset();
    }
    RegistryScope registry;
};

// A work area too small for the German report at large format (a task bar beside a small screen; 700 x
// 553 pixels, where the report needs 796 x 571 at large format and 627 x 537 at the normal sizes): the
// report takes the normal sizes, lies inside the work area with every text fitting, and the
// operator reaches its buttons.
TEST_F(SmallWorkAreaTest, AReportTooLargeForTheWorkAreaAtLargeFormatTakesTheNormalSizes) {
    const sim::World world = ReportWorld(Format{1031, true}, registry);
    constexpr forms::ScreenArea Work{900, 300, 10500, 8300};
    windows.SetWorkArea(Work);
    ASSERT_EQ(Start("Tolvane.DistanceAgent", world), VbTrue);
    OperatorScript script = windows.Script();
    OpenDistanceReport(script);
    script.Do("report", [&](forms::OperatorDriver& d) {
        forms::Form& report = d.ActiveForm();
        ASSERT_EQ(report.Name(), "FormInspectionRpt");
        const Rect placed = {report.Left(), report.Top(), report.Left() + report.Width(),
                             report.Top() + report.Height()};
        EXPECT_TRUE(Inside(placed, {Work.Left, Work.Top, Work.Left + Work.Width, Work.Top + Work.Height}))
            << Text(placed);
        EXPECT_EQ(report.Control("cmdOK").Font().Size, 8);
        for (const std::string& fault : LayoutFaults(report))
            ADD_FAILURE() << fault;
    });
    script.Click("cmdCancel");
    Run();
    EXPECT_TRUE(messages.empty());
}
#endif

#ifndef TOLVANE_DIALOGS_ON_REAL_WINDOWS
// The checker itself, on headless forms: a form off the screen, a text cut off, a control covering
// another, a control reaching out of its frame.
TEST(DialogLayoutFaults, AFormOffTheScreenACutTextAnOverlapAndAControlOutsideItsFrameAreFound) {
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
    form.SetLeft(12000);
    const std::vector<std::string> faults = LayoutFaults(form);
    const std::vector<std::string> expected = {
        "FormProbe lies outside the work area: (12000, 0) - (18120, 3450) in (0, 0) - (15360, 11520)",
        "FormProbe.lblInFrame cuts off \"A caption far too long for its label\": needs 3564 x 198, has 1500 "
        "x 300",
        "FormProbe.lblInFrame reaches out of fraBox",
        "FormProbe.cmdLeft overlaps cmdRight",
    };
    EXPECT_EQ(faults, expected);
}
#endif

#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
// The run's display scaling took effect: the system reports the DPI that the run set (TOLVANE_DPI), so
// that a prefix which ignored the setting cannot pass for it.
TEST(DisplayScaling, TheSystemRunsAtTheDpiOfTheRun) {
    const char* dpi = std::getenv("TOLVANE_DPI");
    ASSERT_NE(dpi, nullptr) << "the run names no DPI";
    const auto screen = forms::win32::GetScreenDc();
    EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), std::atoi(dpi));
}
#endif
