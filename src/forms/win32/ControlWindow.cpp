/*
 * Implements the base of every control's window: it creates the window as a subclassed child of
 * the form's window, pushes each property group into it through the kind's Write hooks, and turns
 * the window's input messages into the control's events. Create runs every Apply step once in a
 * fixed order. Afterwards PropertyChanged runs only the step for the group that changed, and while
 * the form's window is hidden, fonts and places wait for its show. Writes of text, items and
 * selection raise mPushing so that the kinds can ignore the notifications those writes cause.
 * Input runs under RunGuarded in Subclass and, after each handler, checks whether the window still
 * exists before touching it again.
 */
#include "forms/win32/ControlWindow.h"

#include <algorithm>

#include "forms/Controls.h"
#include "forms/UncaughtError.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"
#include "forms/win32/WindowBase.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

namespace {
// GetKeyState reports the keyboard as of the message being handled rather than the physical keys
// now; a negative value means the key is down.
int16_t ShiftState() {
    return static_cast<int16_t>((GetKeyState(VK_SHIFT) < 0 ? shift::Shift : 0) |
                                (GetKeyState(VK_CONTROL) < 0 ? shift::Ctrl : 0) |
                                (GetKeyState(VK_MENU) < 0 ? shift::Alt : 0));
}
} // namespace

ControlWindow::ControlWindow(FormWindow& form, Control& control)
    : mControl(control), mForm(form), mId(form.NextId()) {}

ControlWindow::~ControlWindow() {
    if (!mWindow)
        return;
    // The subclasses come off in the body, while mWindow destroys the window only afterwards as a
    // member. As a result, no message sent during that destruction reaches this object.
    RemoveWindowSubclass(mWindow.get(), Subclass, 0);
    if (mInput)
        RemoveWindowSubclass(mInput, Subclass, 0);
    // The form forgets the handle, so it routes nothing more here.
    mForm.Unregister(*this);
}

void ControlWindow::Create() {
    const WindowClass windowClass = Class();
    // Timers and image lists have no class name and so get no window; PropertyChanged and Rescale
    // then return at once.
    if (!windowClass.Name)
        return;
    // WS_VISIBLE is not added here, so the window stays hidden until ApplyVisible runs at the end.
    HWND window = CreateWindowOrRaise({.className = windowClass.Name,
                                       .style = WS_CHILD | windowClass.Style,
                                       .exStyle = windowClass.ExStyle,
                                       .parent = mForm.Handle(),
                                       .menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(mId))},
                                      "the window of " + mControl.DisplayName());
    mWindow.reset(window);
    mForm.Register(window, *this);
    // The reference data is this object, which Subclass turns back into a ControlWindow pointer.
    SetWindowSubclass(window, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    // The input window, when there is one, gets the same subclass, so keys typed into it also
    // reach Input.
    mInput = FindInputWindow();
    if (mInput)
        SetWindowSubclass(mInput, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    // Created runs before the first Apply step, so a kind can set up what its Write hooks rely on.
    Created();
    if (!WaitsForShow(Property::Font))
        ApplyFont();
    ApplyStyle();
    // Items come before text, value and selection, which may name an entry. Enabled and Visible
    // come last, so the window shows only once it is filled and placed.
    ApplyItems();
    ApplyText();
    ApplyValue();
    ApplySelection();
    ApplyColors();
    if (!WaitsForShow(Property::Geometry))
        Place();
    ApplyEnabled();
    ApplyVisible();
}

std::wstring ControlWindow::ToolTipOf(UINT_PTR) const {
    return {};
}

void ControlWindow::PropertyChanged(Property property) {
    if (!mWindow)
        return;
    if (WaitsForShow(property))
        return;
    switch (property) {
    case Property::Text:
        ApplyText();
        break;
    case Property::Enabled:
        ApplyEnabled();
        break;
    case Property::Visible:
        ApplyVisible();
        break;
    case Property::Geometry:
        Place();
        break;
    case Property::Font:
        ApplyFont();
        break;
    case Property::Colors:
        ApplyColors();
        break;
    case Property::Value:
        ApplyValue();
        break;
    case Property::Items:
        ApplyItems();
        break;
    case Property::Selection:
        ApplySelection();
        break;
    case Property::Style:
        ApplyStyle();
        break;
    case Property::Focus:
        break;
    }
    // The windows of contained controls sit directly on the form's window, yet their place and
    // enabled state depend on their container. A container's geometry, visibility or enabled
    // change therefore makes the form refresh all of them.
    if (FormWindow::HoldsControls(mControl) &&
        (property == Property::Geometry || property == Property::Visible || property == Property::Enabled))
        mForm.RefreshControls();
}

bool ControlWindow::WaitsForShow(Property property) {
    // The common controls that lay out what they hold to their size (a toolbar's rows of buttons, a
    // list's columns, a tab strip's tabs) take each change at once.
    const ControlKind kind = mControl.Kind();
    if (kind == ControlKind::Toolbar || kind == ControlKind::ListView || kind == ControlKind::TabStrip)
        return false;
    if ((property != Property::Font && property != Property::Geometry) || !mForm.Hidden())
        return false;
    // Returning true tells PropertyChanged and Create not to apply the change now; the form holds
    // the property for this window.
    mForm.Defer(*this, property);
    return true;
}

void ControlWindow::Place() {
    Place(mForm.WindowAbove(mControl));
}

void ControlWindow::Place(HWND windowAbove) {
    if (!mWindow)
        return;
    int32_t left = mControl.Left();
    int32_t top = mControl.Top();
    // Every window is a child of the form's window, not of its container, so the offsets of every
    // enclosing container are added. For example, Left 120 inside a frame at Left 240 is placed at
    // 360 before conversion to pixels.
    for (const Control* c = mControl.Container(); c; c = c->Container()) {
        left += c->Left();
        top += c->Top();
    }
    // ExtraHeight is already in pixels and is added after the conversion. SWP_NOACTIVATE keeps the
    // move from activating the window.
    SetWindowPos(mWindow.get(), windowAbove ? windowAbove : HWND_TOP, mForm.Pixels(left), mForm.Pixels(top),
                 mForm.Pixels(mControl.Width()), mForm.Pixels(mControl.Height()) + ExtraHeight(),
                 SWP_NOACTIVATE);
}

void ControlWindow::Rescale() {
    if (!mWindow)
        return;
    // Items and value are written again along with the font because they may hold pictures drawn
    // for one DPI.
    ApplyFont();
    ApplyItems();
    ApplyValue();
}

void ControlWindow::ApplyEnabled() {
    bool enabled = true;
    // A control counts as enabled only when it and every container above it are enabled. For
    // example, an enabled button inside a disabled frame is disabled.
    for (const Control* c = &mControl; c; c = c->Container())
        enabled = enabled && c->Enabled();
    // IsWindowEnabled may return any nonzero BOOL, so it is compared against FALSE. EnableWindow
    // runs only on a real difference.
    if (mWindow && (IsWindowEnabled(mWindow.get()) != FALSE) != enabled)
        EnableWindow(mWindow.get(), enabled);
}

void ControlWindow::ApplyVisible() {
    if (mWindow)
        ShowWindow(mWindow.get(), mControl.IsShown() ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::ApplyFont() {
    // The font comes from the system's graphics for the form's current DPI; TRUE makes the window
    // redraw with it.
    SendMessageW(mWindow.get(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(mForm.System().Graphics().FontOf(mControl.Font(), mForm.Dpi())),
                 TRUE);
}

void ControlWindow::ApplyColors() {
    WriteColors();
    // Invalidating the whole window with erase makes it repaint, and OnColor then supplies the new
    // colours.
    InvalidateRect(mWindow.get(), nullptr, TRUE);
}

HBRUSH ControlWindow::OnColor(HDC dc) {
    SetTextColor(dc, Gdi::ColorOf(mControl.ForeColor()));
    SetBkColor(dc, Gdi::ColorOf(mControl.BackColor()));
    return mForm.System().Graphics().BrushOf(mControl.BackColor());
}

void ControlWindow::ApplyText() {
    // mPushing brackets the write, so the kind recognises the notifications it provokes as its own
    // echo rather than operator input.
    mPushing = true;
    WriteText();
    mPushing = false;
}

void ControlWindow::ApplyValue() {
    WriteValue();
}

void ControlWindow::ApplyItems() {
    mPushing = true;
    WriteItems();
    mPushing = false;
    // New items can drop or move the selection, so the selection is written again after them.
    ApplySelection();
}

void ControlWindow::ApplySelection() {
    mPushing = true;
    WriteSelection();
    mPushing = false;
}

void ControlWindow::ApplyStyle() {
    WriteStyle();
}

std::wstring ControlWindow::TextOf(HWND window) {
    // One more than the length leaves room for the terminator. The string is then cut to the count
    // actually copied, which may be shorter.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void ControlWindow::SetTextIfDiffers(const std::string& text) {
    const std::wstring wide = platform::win32::ToWide(text);
    // Setting equal text again would reset an edit's caret and selection, so only a different text
    // is written.
    if (TextOf(mWindow.get()) != wide)
        SetWindowTextW(mWindow.get(), wide.c_str());
}

void ControlWindow::OnCommand(WORD, WORD) {}

LRESULT ControlWindow::OnNotify(const NMHDR&) {
    return 0;
}

void ControlWindow::OnScroll(WORD, int) {}

// Routing the message through the form's window gives the click the same path as a real one, to
// the peer's OnCommand. A control without a window gets nothing.
void ControlWindow::ClickButton(Control& button) {
    // What the dialog manager does for Enter and Escape: the button's click notification, without a
    // mouse press or a focus change.
    if (ControlWindow* peer = Win32WindowSystem::WindowOf(button))
        SendMessageW(mForm.Handle(), WM_COMMAND, MAKEWPARAM(peer->Id(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(peer->Handle()));
}

bool ControlWindow::DialogKey(WPARAM key) {
    forms::Form& form = mControl.Parent();
    if (key == VK_RETURN) {
        // Enter on a focused command button clicks that button, even when another button is the
        // default.
        Control* active = form.ActiveControl();
        if (active && active->Kind() == ControlKind::CommandButton) {
            ClickButton(*active);
            return true;
        }
        // A default or cancel button that is not reachable is passed over, and the key goes on to
        // the window.
        if (CommandButton* button = form.DefaultButton(); button && button->IsReachable()) {
            ClickButton(*button);
            return true;
        }
    } else if (key == VK_ESCAPE) {
        if (CommandButton* button = form.CancelButton(); button && button->IsReachable()) {
            ClickButton(*button);
            return true;
        }
    } else if (key == VK_TAB) {
        // Tab moves focus in the form's own order, backwards while Shift is held.
        form.FocusNext(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // False lets Input pass the key on to the control's KeyDown and then to the window.
    return false;
}

LRESULT CALLBACK ControlWindow::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* control = reinterpret_cast<ControlWindow*>(self);
    bool handled = false;
    // failed starts true and turns false only when Input returns. After a caught error, the
    // fallback 0 is returned and DefSubclassProc is skipped.
    bool failed = true;
    // An event handler's error stops here; the message it interrupted counts as handled.
    const LRESULT result = RunGuarded(
        [&] {
            const LRESULT r = control->Input(window, message, wParam, lParam, handled);
            failed = false;
            return r;
        },
        LRESULT{0});
    // Messages that Input leaves unhandled go to the window's own procedure.
    return handled || failed ? result : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT ControlWindow::Input(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The weak copy outlives this object: when destruction frees mAlive it expires, which is how
    // gone tells that a handler destroyed the window.
    const std::weak_ptr<int> alive = mAlive;
    forms::Form& form = mControl.Parent();
    // After an event handler unloaded the form, the window is gone: nothing more may reach it.
    const auto gone = [&] { return alive.expired() || !form.IsLoaded(); };
    switch (message) {
    case WM_ERASEBKGND:
        // Returning 1 tells the window the background is erased; when the kind returns false, the
        // default erase runs.
        handled = EraseBackground(window, reinterpret_cast<HDC>(wParam));
        return handled ? 1 : 0;
    case WM_SETFOCUS:
        if (mControl.IsFocusable())
            form.OnFocus(&mControl);
        // The window still gets its own focus handling unless a handler unloaded the form.
        handled = gone();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        // Focus moves before MouseDown, so the control's focus events come first, as with a real
        // click.
        InputBegins();
        if (mControl.IsFocusable() && !mControl.HasFocus())
            form.OnFocus(&mControl);
        if (gone())
            break;
        // Only Shift and Ctrl come with the mouse message, so Alt is not reported for a press.
        const auto shift = static_cast<int16_t>(((wParam & MK_SHIFT) ? shift::Shift : 0) |
                                                ((wParam & MK_CONTROL) ? shift::Ctrl : 0));
        // LOWORD and HIWORD pass through short, so a point left of or above the window stays
        // negative, before conversion to twips.
        mControl.OnMouseDown(message == WM_LBUTTONDOWN ? LeftButton : 2, shift,
                             mForm.Twips(static_cast<short>(LOWORD(lParam))),
                             mForm.Twips(static_cast<short>(HIWORD(lParam))));
        handled = gone();
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        mControl.OnDblClick();
        // For buttons, the second press of a double click would report another click, so it stops
        // here.
        handled = gone() || OwnsDoubleClick();
        return 0;
    case WM_KEYDOWN: {
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) {
            if (DialogKey(wParam)) {
                if (!gone()) {
                    // These flags are set only while this object still stands. They drop the
                    // WM_CHAR and WM_KEYUP of the same key, so the window does not also type or
                    // handle the Enter, Escape or Tab.
                    mSwallowChar = true;
                    mSwallowKeyUp = true;
                }
                handled = true;
                return 0;
            }
        }
        // The handler sees the key as code. If code is 0 after the handler, the key stops here;
        // otherwise the window gets code in place of wParam.
        auto code = static_cast<int16_t>(wParam);
        mControl.OnKeyDown(code, ShiftState());
        handled = gone() || code == 0;
        if (!handled)
            return DefSubclassProc(window, message, static_cast<WPARAM>(code), lParam);
        handled = true;
        return 0;
    }
    case WM_CHAR: {
        // Enter, Escape and Tab arrive as characters with the same values as their key codes,
        // which is why the same test works here.
        if (mSwallowChar && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            mSwallowChar = false;
            handled = true;
            return 0;
        }
        // Character codes above 0x7FFF are clamped to fit int16_t. For example, 0x9000 reaches
        // KeyPress as 0x7FFF.
        auto ascii = static_cast<int16_t>(std::min<WPARAM>(wParam, 0x7FFF));
        mControl.OnKeyPress(ascii);
        handled = true;
        // A character is always marked handled. The window receives it only through the call
        // below, with the value KeyPress left, and 0 drops it.
        if (gone() || ascii == 0)
            return 0;
        return DefSubclassProc(window, message, static_cast<WPARAM>(static_cast<uint16_t>(ascii)), lParam);
    }
    case WM_KEYUP: {
        if (mSwallowKeyUp && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            mSwallowKeyUp = false;
            handled = true;
            return 0;
        }
        // A key release, like a mouse press, lets the kind drop state kept from the previous input
        // before KeyUp runs.
        InputBegins();
        auto code = static_cast<int16_t>(wParam);
        mControl.OnKeyUp(code, ShiftState());
        handled = gone() || code == 0;
        if (!handled)
            return DefSubclassProc(window, message, static_cast<WPARAM>(code), lParam);
        handled = true;
        return 0;
    }
    default:
        break;
    }
    // Unhandled messages leave handled false, so Subclass hands them to the window.
    return 0;
}

} // namespace tolvane::forms::win32
