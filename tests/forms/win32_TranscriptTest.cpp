// The same operator scripts against the headless and the Win32 window system: both must produce the
// same transcript of events, and the transcript must be the one the forms runtime promises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/OperatorScript.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;

namespace {

using Transcript = std::vector<std::string>;

// A fixed dialog whose Yes button is the default, so Enter clicks it, and whose No button is the
// cancel button, so Escape clicks it. Either button logs its click and hides the form, which ends
// a modal Show(true) but leaves the form loaded, so the caller in EntryForm logs "asked".
class AskForm : public Form {
public:
    // The handlers capture `log` by reference, so the transcript must outlive the form.
    explicit AskForm(Transcript& log) : Form("frmAsk") {
        SetCaption("Ask");
        SetBorderStyle(border::FixedDialog);
        Move(600, 600, 3600, 1800);
        auto& yes = Add<CommandButton>("cmdYes");
        auto& no = Add<CommandButton>("cmdNo");
        yes.SetCaption("Yes");
        yes.Move(240, 600, 1200, 375);
        yes.SetDefault(true);
        no.SetCaption("No");
        no.Move(1680, 600, 1200, 375);
        no.SetCancel(true);
        // Logged each time the dialog becomes active; in the Enter and Escape script it appears
        // once for each of the two showings.
        Activate = [&log] { log.push_back("frmAsk Activate"); };
        yes.Click = [this, &log] {
            log.push_back("cmdYes Click");
            Hide();
        };
        no.Click = [this, &log] {
            log.push_back("cmdNo Click");
            Hide();
        };
    }
};

// Every kind of input control, each event logged.
class EntryForm : public Form {
public:
    // Every handler writes to mLog, a reference to the caller's transcript, so the transcript must
    // outlive the form.
    explicit EntryForm(Transcript& log) : Form("frmEntry"), mLog(log) {
        SetCaption("Entry");
        Move(300, 300, 7200, 6000);
        txtValue = &Add<TextBox>("txtValue");
        txtValue->Move(120, 120, 2400, 315);
        fraMode = &Add<Frame>("fraMode");
        fraMode->SetCaption("Mode");
        fraMode->Move(120, 600, 2400, 1300);
        // The three option buttons share the name optMode with indexes 0 to 2 inside fraMode. Each
        // Click captures its own `i`, so picking "Precise" logs "optMode(2) Click".
        for (int16_t i = 0; i < 3; ++i) {
            auto& option = Add<OptionButton>("optMode", i, fraMode);
            option.SetCaption(i == 0 ? "Fast" : i == 1 ? "Normal" : "Precise");
            option.Move(120, 240 + i * 330, 2000, 300);
            option.Click = [this, i] { mLog.push_back("optMode(" + std::to_string(i) + ") Click"); };
        }
        chkShow = &Add<CheckBox>("chkShow");
        chkShow->SetCaption("Show");
        chkShow->Move(120, 2000, 2000, 300);
        cboKind = &Add<ComboBox>("cboKind");
        cboKind->SetStyle(combostyle::DropDownList);
        cboKind->Move(120, 2400, 2400, 315);
        for (const char* k : {"Point", "Plane", "Line"})
            cboKind->AddItem(k);
        lvRows = &Add<ListView>("lvRows");
        lvRows->Move(2700, 120, 4200, 2000);
        lvRows->AddColumn("Name", 1500);
        lvRows->AddColumn("Value", 1500);
        for (const char* n : {"PL1", "CIR2", "LIN3"})
            lvRows->AddItem(n).SetSubItem(1, std::string("v") + n);
        tabSource = &Add<TabStrip>("tabSource");
        tabSource->Move(2700, 2300, 4200, 900);
        tabSource->AddTab("named", "Named");
        tabSource->AddTab("frame", "Frame");
        tabSource->AddTab("locked", "Locked");
        tbTools = &Add<Toolbar>("tbTools");
        tbTools->Move(120, 2900, 2400, 400);
        tbTools->AddButton("Point", "Point").SetToolTipText("Measure a point");
        tbTools->AddButton("Circle", "Circle");
        vsRows = &Add<VScrollBar>("vsRows");
        vsRows->Move(6600, 3400, 255, 1500);
        vsRows->SetMax(100);
        cmdOK = &Add<CommandButton>("cmdOK");
        cmdOK->SetCaption("OK");
        cmdOK->Move(2700, 4900, 1200, 375);
        cmdOK->SetDefault(true);
        cmdCancel = &Add<CommandButton>("cmdCancel");
        cmdCancel->SetCaption("Cancel");
        cmdCancel->Move(4100, 4900, 1200, 375);
        cmdCancel->SetCancel(true);

        txtValue->Change = [this] { mLog.push_back("txtValue Change " + txtValue->Text()); };
        // `key` arrives by reference and the logged value is the one typed, before any rewrite.
        // Typing "axb" logs 97 and then Change "A"; 120 is set to 0, so no Change follows; 98
        // becomes 'B', so Change "AB" follows.
        txtValue->KeyPress = [this](int16_t& key) {
            mLog.push_back("txtValue KeyPress " + std::to_string(key));
            if (key == 'x')
                key = 0; // swallowed
            else if (key >= 'a' && key <= 'z')
                key = static_cast<int16_t>(key - 'a' + 'A');
        };
        txtValue->GotFocus = [this] { mLog.push_back("txtValue GotFocus"); };
        txtValue->LostFocus = [this] { mLog.push_back("txtValue LostFocus"); };
        chkShow->Click = [this] { mLog.push_back("chkShow Click " + std::to_string(chkShow->Value())); };
        cboKind->Click = [this] { mLog.push_back("cboKind Click " + cboKind->Text()); };
        lvRows->ItemClick = [this](ListItem& item) { mLog.push_back("lvRows ItemClick " + item.Text()); };
        lvRows->Click = [this] { mLog.push_back("lvRows Click"); };
        lvRows->DblClick = [this] { mLog.push_back("lvRows DblClick " + lvRows->SelectedItem()->Text()); };
        // A nonzero `cancel` vetoes the tab switch, so while blockTabs is set the transcript shows
        // BeforeClick with no Click after it.
        tabSource->BeforeClick = [this](int16_t& cancel) {
            mLog.push_back("tabSource BeforeClick");
            cancel = Blocked() ? 1 : 0;
        };
        tabSource->Click = [this] { mLog.push_back("tabSource Click " + tabSource->SelectedItem()->Key()); };
        tbTools->ButtonClick = [this](ToolbarButton& b) { mLog.push_back("tbTools ButtonClick " + b.Key()); };
        vsRows->Scroll = [this] { mLog.push_back("vsRows Scroll " + std::to_string(vsRows->Value())); };
        vsRows->Change = [this] { mLog.push_back("vsRows Change " + std::to_string(vsRows->Value())); };
        // Show(true) returns only once the dialog hides or unloads; the line after it records
        // which. `ask` lives only until the handler ends.
        cmdOK->Click = [this] {
            mLog.push_back("cmdOK Click");
            auto ask = NewForm<AskForm>(mLog);
            ask->Show(true);
            mLog.push_back(ask->IsLoaded() ? "asked" : "not asked");
        };
        // Unloading from code reaches QueryUnload with mode 1, as the transcripts show; the close
        // box gives mode 0.
        cmdCancel->Click = [this] {
            mLog.push_back("cmdCancel Click");
            UnloadForm();
        };
        // The cancel argument is never set, so every unload goes through.
        QueryUnload = [this](int16_t&, int16_t mode) {
            mLog.push_back("QueryUnload " + std::to_string(mode));
        };
    }

    // Read at each tab click, so a script step that sets blockTabs mid-run takes effect from the
    // next BeforeClick.
    bool Blocked() const { return blockTabs; }

    // Public pointers to the controls that Add returned, so tests and script steps can reach them
    // after construction.
    TextBox* txtValue;
    Frame* fraMode;
    CheckBox* chkShow;
    ComboBox* cboKind;
    ListView* lvRows;
    TabStrip* tabSource;
    Toolbar* tbTools;
    VScrollBar* vsRows;
    CommandButton* cmdOK;
    CommandButton* cmdCancel;
    bool blockTabs = false;

private:
    Transcript& mLog;
};

// A window system of either kind with its operator.
struct System {
    // Used only to tell the two system factories apart.
    const char* Name;
    // Each call makes a fresh window system, so no state carries from one run to the next.
    std::function<std::unique_ptr<WindowSystem>()> Make;
};

// The dynamic_cast to a reference throws std::bad_cast if the window system does not also derive
// from OperatedSystem.
OperatedSystem& Operated(WindowSystem& ws) {
    return dynamic_cast<OperatedSystem&>(ws);
}

// Runs `script` against the entry form shown modal on `system` and returns the transcript.
Transcript Run(const System& system, const std::function<void(OperatorScript&, EntryForm&)>& script) {
    // The locals are destroyed in reverse order, so the form goes before the scope and the window
    // system it was created under.
    const std::unique_ptr<WindowSystem> ws = system.Make();
    WindowSystemScope scope(*ws);
    Transcript log;
    auto form = NewForm<EntryForm>(log);
    // The script only queues its steps here; they play while the modal Show below runs its loop.
    OperatorScript queued = Operated(*ws).Script();
    script(queued, *form);
    // Returns once the form hides or unloads; the last transcript entry records which.
    form->Show(true);
    log.push_back(form->IsLoaded() ? "still loaded" : "unloaded");
    return log;
}

const System Headless{"headless", [] { return std::make_unique<headless::HeadlessWindowSystem>(); }};
const System Windows{"win32", [] { return std::make_unique<win32::Win32WindowSystem>(); }};

// The transcripts of both systems, checked to be equal.
Transcript Both(const std::function<void(OperatorScript&, EntryForm&)>& script) {
    // Headless runs first. EXPECT_EQ is not fatal, so the Win32 transcript is still returned and
    // the caller's own expectation reports its content too.
    const Transcript headless = Run(Headless, script);
    const Transcript windows = Run(Windows, script);
    EXPECT_EQ(windows, headless) << "the Win32 transcript differs from the headless one";
    return windows;
}

TEST(Win32Transcript, TypingThroughKeyPressThatChangesAndSwallowsCharacters) {
    // Typing first focuses the text box. CloseBox then unloads with QueryUnload mode 0.
    const Transcript log = Both([](OperatorScript& s, EntryForm&) { s.Type("txtValue", "axb").CloseBox(); });
    EXPECT_THAT(log, ElementsAre("txtValue GotFocus", "txtValue KeyPress 97", "txtValue Change A",
                                 "txtValue KeyPress 120", "txtValue KeyPress 98", "txtValue Change AB",
                                 "QueryUnload 0", "unloaded"));
}

// Enter clicks the entry form's default OK, which opens the dialog; Escape clicks its No; Enter
// opens it again; Enter now clicks the dialog's default Yes; the last Escape clicks the entry
// form's Cancel, which unloads it with mode 1.
TEST(Win32Transcript, EnterAndEscapeClickTheDefaultAndCancelButtonsOfNestedModalForms) {
    const Transcript log = Both([](OperatorScript& s, EntryForm&) {
        s.Press("Enter").Press("Escape").Press("Enter").Press("Enter").Press("Escape");
    });
    EXPECT_THAT(log, ElementsAre("txtValue GotFocus", "cmdOK Click", "frmAsk Activate", "cmdNo Click",
                                 "asked", "cmdOK Click", "frmAsk Activate", "cmdYes Click", "asked",
                                 "cmdCancel Click", "QueryUnload 1", "unloaded"));
}

// The first Pick moves focus off the text box, hence the LostFocus. Picking the same list row
// twice fires ItemClick and Click both times. The double-click fires ItemClick, Click and then
// DblClick. Once the tabs are blocked, only BeforeClick is logged for "Locked". Scrolling to 40
// fires Scroll and then Change.
TEST(Win32Transcript, OptionsCheckBoxComboListTabsToolbarAndScrollBar) {
    const Transcript log = Both([](OperatorScript& s, EntryForm& form) {
        s.Pick("optMode", "Precise")
            .Toggle("chkShow")
            .Toggle("chkShow")
            .Pick("cboKind", "Plane")
            .Pick("lvRows", "CIR2")
            .Pick("lvRows", "CIR2")
            .DoubleClickRow("lvRows", "LIN3")
            .Pick("tabSource", "Frame")
            .Do("block the tabs", [&form](OperatorDriver&) { form.blockTabs = true; })
            .Pick("tabSource", "Locked")
            .ClickToolbarButton("tbTools", "Circle")
            .Scroll("vsRows", 40)
            .Click("cmdCancel");
    });
    EXPECT_THAT(log,
                ElementsAre("txtValue GotFocus", "txtValue LostFocus", "optMode(2) Click", "chkShow Click 1",
                            "chkShow Click 0", "cboKind Click Plane", "lvRows ItemClick CIR2", "lvRows Click",
                            "lvRows ItemClick CIR2", "lvRows Click", "lvRows ItemClick LIN3", "lvRows Click",
                            "lvRows DblClick LIN3", "tabSource BeforeClick", "tabSource Click frame",
                            "tabSource BeforeClick", "tbTools ButtonClick Circle", "vsRows Scroll 40",
                            "vsRows Change 40", "cmdCancel Click", "QueryUnload 1", "unloaded"));
}

// The second SetText with an equal value must not fire Change again, so the log holds a single
// Change. GetWindowTextW then checks that the edit window shows the text.
TEST(Win32Transcript, SettingTextFromCodeFiresChangeOnceAndTheWindowShowsIt) {
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Transcript log;
    auto form = NewForm<EntryForm>(log);
    form->Show();
    form->txtValue->SetText("12.5");
    form->txtValue->SetText("12.5");
    EXPECT_THAT(log, ElementsAre("txtValue GotFocus", "txtValue Change 12.5"));
    HWND edit = win32::Win32WindowSystem::WindowOf(*form->txtValue)->Handle();
    wchar_t shown[32] = {};
    GetWindowTextW(edit, shown, 32);
    EXPECT_STREQ(shown, L"12.5");
    // Index 2 is "Line", the third item added; CB_GETCURSEL checks the combo window's own
    // selection.
    form->cboKind->SetListIndex(2);
    HWND combo = win32::Win32WindowSystem::WindowOf(*form->cboKind)->Handle();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    form->UnloadForm();
}

// The timer is added after construction. On its third tick, about 10 ms apart, it unloads the
// form, which ends the modal Show. The posted callback runs through the same loop, after the focus
// event and before the unload.
TEST(Win32Transcript, TimersTickThroughTheMessageLoop) {
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Transcript log;
    auto form = NewForm<EntryForm>(log);
    auto& timer = form->Add<forms::Timer>("tmrPoll");
    timer.SetInterval(10);
    int ticks = 0;
    timer.Tick = [&] {
        if (++ticks == 3)
            form->UnloadForm();
    };
    ws.Post([&] { log.push_back("posted"); });
    form->Show(true);
    EXPECT_EQ(ticks, 3);
    EXPECT_THAT(log, ElementsAre("txtValue GotFocus", "posted", "QueryUnload 1"));
}

// A gallery narrower than its buttons in one row: the buttons wrap into rows, each inside the toolbar,
// also when the toolbar grows after it is shown (as the select feature dialog's measure gallery does).
TEST(Win32Toolbar, ButtonsWrapIntoRowsInsideANarrowToolbar) {
    // The gallery is 1260 twips wide with 630-twip buttons, so two fit in a row, and eleven
    // buttons need ceil(11 / 2) = 6 rows. The height is raised to 3480 twips only after Show, room
    // for six 570-twip rows (3420), so the rewrapping must follow a resize.
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Transcript log;
    auto form = NewForm<EntryForm>(log);
    auto& gallery = form->Add<Toolbar>("tbGallery");
    gallery.Move(240, 2400, 1260, 570);
    gallery.SetButtonSize(630, 570);
    constexpr int Buttons = 11;
    for (int b = 1; b <= Buttons; ++b)
        gallery.AddButton("b" + std::to_string(b), std::to_string(b));
    form->Show();
    gallery.SetHeight(3480);
    // Lets the window handle the resize before its buttons are measured.
    ws.DoEvents();
    const HWND bar = win32::Win32WindowSystem::WindowOf(gallery)->Handle();
    RECT client{};
    GetClientRect(bar, &client);
    std::set<LONG> lefts, tops;
    for (int b = 0; b < Buttons; ++b) {
        RECT button{};
        // TB_GETITEMRECT returns zero when it fails; ASSERT then ends the test rather than
        // comparing an empty rectangle.
        ASSERT_TRUE(
            SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(b), reinterpret_cast<LPARAM>(&button)));
        EXPECT_TRUE(button.left >= client.left && button.right <= client.right && button.top >= client.top &&
                    button.bottom <= client.bottom)
            << "button " << b + 1 << " lies at (" << button.left << ", " << button.top << ")-("
            << button.right << ", " << button.bottom << ") outside the toolbar's (" << client.right << " x "
            << client.bottom << ")";
        // The distinct left edges count the columns and the distinct top edges count the rows.
        lefts.insert(button.left);
        tops.insert(button.top);
    }
    EXPECT_EQ(lefts.size(), 2u) << "two buttons fit in a row";
    EXPECT_EQ(tops.size(), 6u) << "eleven buttons make six rows";
    form->UnloadForm();
}

// Position of each child window of `parent`, from the top of the z-order down.
std::map<HWND, int> ZOrder(HWND parent) {
    // GW_CHILD gives the topmost child and GW_HWNDNEXT steps downward, so index 0 is the top and a
    // smaller index lies above. order.size() before emplace is the next index.
    std::map<HWND, int> order;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        order.emplace(w, static_cast<int>(order.size()));
    return order;
}

// A picture box that clips its siblings paints over every window below it: each control's window must
// lie above the windows of its frame and picture box, also for a frame inside a picture box, for a
// control added after the picture box on the form, and after a control moves into another container.
// A tab strip paints its whole page area: the picture boxes that are its pages, and what they hold,
// lie above it.
TEST(Win32Stacking, EveryControlLiesAboveItsContainers) {
    // The check uses order.at on every control window, which throws std::out_of_range unless each
    // one, including those in picture boxes and frames, is a direct child of the form's window.
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Form form("frmStack");
    form.Move(300, 300, 6000, 4000);
    auto& tabPages = form.Add<TabStrip>("tabPages");
    tabPages.Move(60, 60, 5200, 3200);
    tabPages.AddTab("main", "Main");
    auto& picMain = form.Add<PictureBox>("picMain");
    picMain.Move(120, 120, 5000, 3000);
    // Passing the picture box by reference makes it the label's container; the option buttons
    // below name their frame through a pointer with an index.
    auto& lblFeature = form.Add<Label>("lblFeature", picMain);
    lblFeature.SetBorderStyle(border::FixedSingle);
    lblFeature.Move(120, 120, 1500, 300);
    auto& fraPlane = form.Add<Frame>("fraPlane", picMain);
    fraPlane.SetCaption("Viewing Plane");
    fraPlane.Move(120, 600, 4000, 800);
    form.Add<OptionButton>("optPlane", 0, &fraPlane).Move(120, 240, 1200, 300);
    form.Add<OptionButton>("optPlane", 1, &fraPlane).Move(1500, 240, 1200, 300);
    auto& picOther = form.Add<PictureBox>("picOther");
    picOther.Move(120, 3200, 5000, 600);
    // A label straight on the form, added after the picture boxes; it has no container and is not
    // a picture box, so only the container walk applies to it.
    form.Add<Label>("lblInstruct").Move(5200, 120, 700, 300);
    // For each control, the walk climbs every enclosing container, so an option button is checked
    // against both fraPlane and picMain. The second loop requires every contained control and
    // every picture box to lie above the tab strip; the tab strip and lblInstruct are exempt.
    const auto check = [&form, &tabPages](const std::string& when) {
        const std::map<HWND, int> order = ZOrder(win32::Win32WindowSystem::WindowOf(form)->Handle());
        for (Control* c : form.Controls())
            for (Control* k = c->Container(); k; k = k->Container())
                EXPECT_LT(order.at(win32::Win32WindowSystem::WindowOf(*c)->Handle()),
                          order.at(win32::Win32WindowSystem::WindowOf(*k)->Handle()))
                    << c->DisplayName() << " lies below " << k->DisplayName() << " " << when;
        const int tabStrip = order.at(win32::Win32WindowSystem::WindowOf(tabPages)->Handle());
        for (Control* c : form.Controls()) {
            if (c->Container() || c->Kind() == ControlKind::PictureBox) {
                EXPECT_LT(order.at(win32::Win32WindowSystem::WindowOf(*c)->Handle()), tabStrip)
                    << c->DisplayName() << " lies below the tab strip " << when;
            }
        }
    };
    form.EndDesign();
    form.Show();
    check("when shown");
    // Moving the frame between containers while shown must restack it and its option buttons above
    // picOther.
    fraPlane.SetContainer(&picOther);
    check("after the frame moved into another picture box");
    form.UnloadForm();
}

// A modal form that hides gives the activation back to the form below at once, as a dialog's end
// does, both when it hides and when it unloads: the modal loop returns only later, and an operator's
// next action, run when the queue is empty, may come first and find no active form. The form below is
// modeless here, as a relation dialog is below the select feature dialog.
TEST(Win32Modal, TheFormBelowIsActiveAndStaysActiveWhenTheModalFormHidesOrUnloads) {
    // Runs once with Hide and once with UnloadForm. Each round builds its own window system and
    // forms.
    for (const bool unload : {false, true}) {
        win32::Win32WindowSystem ws;
        WindowSystemScope scope(ws);
        Transcript log;
        auto below = NewForm<EntryForm>(log);
        // Both Win32's active window and the runtime's ActiveForm must name the form below.
        const auto belowIsActive = [&ws, &below] {
            return GetActiveWindow() == win32::Win32WindowSystem::WindowOf(*below)->Handle() &&
                   ws.ActiveForm() == below.get();
        };
        std::vector<std::string> seen;
        // Replaces EntryForm's own OK handler, so no "cmdOK Click" or "asked" is logged here.
        below->cmdOK->Click = [&] {
            auto above = NewForm<AskForm>(log);
            // Replaces AskForm's own Yes handler. The raw pointer stays valid because the handler
            // runs while `above->Show(true)` is still on the stack of the enclosing handler.
            above->Control("cmdYes").Click = [&, form = above.get()] {
                if (unload)
                    form->UnloadForm();
                else
                    form->Hide();
                // Recorded right after the hide or unload, before the modal loop has returned.
                seen.push_back(belowIsActive() ? "active at once" : "inactive at once");
            };
            above->Show(true);
        };
        const auto settled = [&](OperatorDriver&) {
            // Pumps events for about 500 ms in 10 ms sleeps, so the activation and focus messages
            // are handled before the second check.
            const DWORD until = GetTickCount() + 500;
            while (GetTickCount() < until) {
                ws.DoEvents();
                Sleep(10);
            }
            seen.push_back(belowIsActive() ? "active after the focus events"
                                           : "inactive after the focus events");
        };
        // Click OK opens the dialog; Yes hides or unloads it ("active at once"); the settle step
        // checks again; OK opens it once more; Enter clicks its default Yes (the second "active at
        // once"); CloseBox unloads the form below.
        ws.Script()
            .Click("cmdOK")
            .Click("cmdYes")
            .Do("settle", settled)
            .Click("cmdOK")
            .Press("Enter")
            .CloseBox();
        // Modeless, so Show returns at once. WaitUntil then runs the queued script until the form
        // below unloads.
        below->Show();
        ws.WaitUntil([&below] { return !below->IsLoaded(); });
        EXPECT_THAT(seen, ElementsAre("active at once", "active after the focus events", "active at once"))
            << (unload ? "unloaded" : "hidden");
    }
}

} // namespace
