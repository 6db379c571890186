/*
 * Creates and drives the top-level window of one Form, converting its twips to pixels at the
 * window's own DPI. Child control windows register their handles here, so ControlAt can route
 * WM_COMMAND, WM_NOTIFY, scrolling and colour messages from any inner window up to its
 * ControlWindow. While the window is hidden, font and placement changes gather through Defer and
 * are applied once by Settle. RefreshControls places every control in the order StackingOrder
 * builds, each directly below the window before it. OnMessage turns close, activation, resizing,
 * DPI changes and dialog-manager keys into calls on the Form, with mPlacing keeping the code's own
 * moves from being reported back as user resizes.
 */
#include "forms/win32/FormWindow.h"

#include <algorithm>
#include <utility>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/Dpi.h"
#include "forms/win32/Win32WindowSystem.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

namespace {
// The window style and extended style, computed together for creation and for ApplyStyle.
struct Styles {
    DWORD Style;
    DWORD ExStyle;
};

// WS_CLIPCHILDREN keeps the form's own painting (WM_ERASEBKGND) off its child windows, and
// WS_EX_CONTROLPARENT lets dialog keyboard navigation descend into child containers.
Styles StylesOf(const Form& form) {
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT | (form.ShowInTaskbar() ? WS_EX_APPWINDOW : 0);
    switch (form.BorderStyle()) {
    case border::None:
        // A borderless form is a captionless popup and gets no system menu below.
        style |= WS_POPUP;
        break;
    case border::FixedSingle:
        style |= WS_CAPTION | WS_BORDER;
        break;
    case border::Sizable:
        style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case border::FixedDialog:
        style |= WS_CAPTION | WS_DLGFRAME;
        exStyle |= WS_EX_DLGMODALFRAME;
        break;
    default: // tool windows, fixed (4) and sizable (5)
        style |= WS_CAPTION | (form.BorderStyle() == 5 ? WS_THICKFRAME : WS_BORDER);
        exStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    // The system menu carries the close box; every bordered style gets it when ControlBox is set.
    if (form.BorderStyle() != border::None && form.ControlBox()) {
        style |= WS_SYSMENU;
        // Dialog and tool frames have no minimise or maximise boxes.
        if (form.BorderStyle() == border::FixedSingle || form.BorderStyle() == border::Sizable) {
            style |= form.MinButton() ? WS_MINIMIZEBOX : 0;
            style |= form.MaxButton() ? WS_MAXIMIZEBOX : 0;
        }
    }
    return Styles{style, exStyle};
}
} // namespace

FormWindow::FormWindow(Win32WindowSystem& system, Form& form)
    : mSystem(system), mForm(form), mDpi(system.Graphics().Dpi()) {
    const Styles styles = StylesOf(form);
    const std::wstring caption = platform::win32::ToWide(form.Caption());
    // An owned window gets no taskbar button, so a form shown in the taskbar is created without an
    // owner, and WS_EX_APPWINDOW above forces the button.
    Create({.style = styles.Style,
            .exStyle = styles.ExStyle,
            .parent = form.ShowInTaskbar() ? nullptr : system.OwnerWindow(),
            .caption = caption.c_str()},
           "the window of " + form.Name());
    // The per-window DPI needs the handle, so mDpi starts at the system's DPI and is replaced once
    // the window exists; geometry is applied afterwards so twips convert at the final DPI: a
    // 6000-twip width becomes 400 pixels at 96 DPI and 600 at 144.
    mDpi = WindowDpi(Handle(), mDpi);
    ApplyGeometry();
    EnableWindow(Handle(), form.Enabled());
}

FormWindow::~FormWindow() {
    mSystem.Forget(*this);
}

// One control may register more than one handle; registering a handle again replaces its control.
void FormWindow::Register(HWND window, ControlWindow& control) {
    mControls[window] = &control;
}

// Also drops the control from the pending font list, so a later Settle never calls a destroyed
// control, and removes every handle that maps to it.
void FormWindow::Unregister(ControlWindow& control) noexcept {
    std::erase(mFontsDeferred, &control);
    std::erase_if(mControls, [&](const auto& entry) { return entry.second == &control; });
}

ControlWindow* FormWindow::ControlAt(HWND child) const noexcept {
    // Walks up from the child through its parents, stopping at the form or a null parent, so a
    // message from a window nested inside a control still finds the registered control; nullptr
    // when none of them is registered.
    for (HWND w = child; w && w != Handle(); w = GetParent(w)) {
        const auto it = mControls.find(w);
        if (it != mControls.end())
            return it->second;
    }
    return nullptr;
}

bool FormWindow::Hidden() const noexcept {
    return !IsWindowVisible(Handle());
}

void FormWindow::Defer(ControlWindow& control, Property property) {
    // Fonts wait per control, each control listed once; any other property only raises one flag,
    // because RefreshControls places all controls together.
    if (property == Property::Font) {
        if (std::find(mFontsDeferred.begin(), mFontsDeferred.end(), &control) == mFontsDeferred.end())
            mFontsDeferred.push_back(&control);
    } else {
        mPlacesDeferred = true;
    }
}

void FormWindow::Settle() {
    // The list is emptied before the loop runs, so a control that defers again during ApplyFont
    // lands in a fresh list, not the one being iterated.
    for (ControlWindow* control : std::exchange(mFontsDeferred, {}))
        control->ApplyFont();
    if (std::exchange(mPlacesDeferred, false))
        RefreshControls();
}

void FormWindow::RefreshControls() {
    // From the top down, each window directly below the one placed before it.
    HWND above = nullptr;
    // A control without a window handle does not move `above`, so the next one goes directly below
    // the last real window.
    for (Control* c : StackingOrder())
        if (ControlWindow* peer = Win32WindowSystem::WindowOf(*c)) {
            peer->Place(above);
            peer->ApplyEnabled();
            peer->ApplyVisible();
            above = peer->Handle() ? peer->Handle() : above;
        }
}

bool FormWindow::HoldsControls(const Control& control) noexcept {
    return control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::PictureBox;
}

std::vector<Control*> FormWindow::StackingOrder() const {
    // Groups the controls by container; operator[] creates an empty group for a container that
    // holds nothing.
    std::map<const Control*, std::vector<Control*>> held; // nullptr: the form
    for (Control* c : mForm.Controls())
        held[c->Container()].push_back(c);
    std::vector<Control*> order;
    // A tab strip lies below its level's containers: its pages are picture boxes laid over it.
    const auto isTabStrip = [](const Control* c) { return c->Kind() == ControlKind::TabStrip; };
    // A recursive lambda, passed itself as `self`. Example: the form holds label L, frame F
    // holding button B, and tab strip T; the order is L, B, F, T, so L is topmost and T lies under
    // everything on its level.
    const auto stack = [&](const auto& self, const Control* level) -> void {
        const std::vector<Control*>& members = held[level];
        for (Control* c : members)
            if (!HoldsControls(*c) && !isTabStrip(c))
                order.push_back(c);
        for (Control* c : members)
            if (HoldsControls(*c)) {
                self(self, c);
                order.push_back(c);
            }
        for (Control* c : members)
            if (isTabStrip(c))
                order.push_back(c);
    };
    stack(stack, nullptr);
    return order;
}

HWND FormWindow::WindowAbove(const Control& control) const {
    // The last window with a handle before `control` in the order; controls without a handle are
    // skipped, so the answer is the nearest real window above.
    HWND above = nullptr;
    for (const Control* c : StackingOrder()) {
        if (c == &control)
            break;
        if (const ControlWindow* peer = Win32WindowSystem::WindowOf(*c); peer && peer->Handle())
            above = peer->Handle();
    }
    return above;
}

void FormWindow::FocusActiveControl() {
    // Focus is left alone while the window is hidden.
    if (!IsWindowVisible(Handle()))
        return;
    if (Control* active = mForm.ActiveControl())
        if (ControlWindow* peer = Win32WindowSystem::WindowOf(*active); peer && peer->Handle())
            if (GetFocus() != peer->InputHandle() && GetFocus() != peer->Handle())
                SetFocus(peer->Handle());
}

void FormWindow::ApplyStyle() {
    const Styles styles = StylesOf(mForm);
    // The current WS_VISIBLE bit is carried over, so re-styling neither shows nor hides the
    // window.
    const auto visible = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(styles.Style | visible));
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(styles.ExStyle));
    // SWP_FRAMECHANGED makes Windows recompute the frame; without it the new caption and border
    // styles would not show.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int FormWindow::Pixels(int32_t twips) const noexcept {
    // Twips are 1/1440 inch: 1500 twips at 144 DPI are 150 pixels.
    return Gdi::PixelsAt(twips, mDpi);
}

int32_t FormWindow::Twips(int pixels) const noexcept {
    return Gdi::TwipsAt(pixels, mDpi);
}

void FormWindow::ApplyGeometry() {
    // Set around MoveWindow so the WM_SIZE it sends is not reported to the form as a user resize.
    // Left, Top, Width and Height cover the whole window, frame included.
    mPlacing = true;
    MoveWindow(Handle(), Pixels(mForm.Left()), Pixels(mForm.Top()), Pixels(mForm.Width()),
               Pixels(mForm.Height()), TRUE);
    mPlacing = false;
}

void FormWindow::ChangeDpi(int dpi, const RECT& suggested) {
    // The new DPI is stored first, so Twips below and each control's Rescale convert at it.
    mDpi = dpi;
    mPlacing = true;
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    mPlacing = false;
    // The form keeps its size in twips; its place is where the window now is, at the new DPI.
    mForm.OnMoved(Twips(suggested.left), Twips(suggested.top));
    // Every control rescales before RefreshControls places them all again at their new pixel
    // sizes.
    for (Control* c : mForm.Controls())
        if (ControlWindow* peer = Win32WindowSystem::WindowOf(*c))
            peer->Rescale();
    RefreshControls();
}

void FormWindow::PropertyChanged(Property property) {
    switch (property) {
    case Property::Text:
        SetWindowTextW(Handle(), platform::win32::ToWide(mForm.Caption()).c_str());
        break;
    case Property::Geometry:
        ApplyGeometry();
        break;
    case Property::Enabled:
        EnableWindow(Handle(), mForm.Enabled());
        break;
    case Property::Visible:
        // Only hiding happens here; Visible turning true does not show the window in this method.
        if (!mForm.Visible())
            ShowWindow(Handle(), SW_HIDE);
        break;
    case Property::Style:
        ApplyStyle();
        break;
    case Property::Colors:
        InvalidateRect(Handle(), nullptr, TRUE);
        break;
    case Property::Focus:
        FocusActiveControl();
        break;
    default:
        break;
    }
}

int FormWindow::DefaultId() const {
    // An active command button is the default while it has focus; otherwise the form's default
    // button, if reachable. 0 reports no default.
    if (Control* active = mForm.ActiveControl(); active && active->Kind() == ControlKind::CommandButton)
        if (ControlWindow* peer = Win32WindowSystem::WindowOf(*active))
            return peer->Id();
    if (CommandButton* button = mForm.DefaultButton(); button && button->IsReachable())
        if (ControlWindow* peer = Win32WindowSystem::WindowOf(*button))
            return peer->Id();
    return 0;
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Handle();
    switch (message) {
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam);
        HWND child = reinterpret_cast<HWND>(lParam);
        // A command from a registered child goes to its control; otherwise the id may be IDOK or
        // IDCANCEL, sent by the dialog manager for Enter or Escape.
        if (ControlWindow* control = child ? ControlAt(child) : nullptr) {
            control->OnCommand(id, HIWORD(wParam));
            return 0;
        }
        // Enter and Escape from the dialog manager.
        CommandButton* button = id == IDCANCEL ? mForm.CancelButton()
                                : id == IDOK   ? mForm.DefaultButton()
                                               : nullptr;
        if (button && button->IsReachable())
            if (ControlWindow* peer = Win32WindowSystem::WindowOf(*button))
                SendMessageW(peer->Handle(), BM_CLICK, 0, 0);
        return 0;
    }
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == TTN_GETDISPINFOW) {
            auto& info = *reinterpret_cast<NMTTDISPINFOW*>(lParam);
            for (Control* c : mForm.ControlsOfKind(ControlKind::Toolbar))
                if (ControlWindow* peer = Win32WindowSystem::WindowOf(*c);
                    peer && peer->ToolTips() == header.hwndFrom) {
                    // Each toolbar's tooltip window is matched by handle. The text is kept in a
                    // member because the tooltip reads lpszText after this handler returns, when a
                    // local string would be gone.
                    mToolTip = peer->ToolTipOf(header.idFrom);
                    info.lpszText = mToolTip.data();
                }
            return 0;
        }
        if (ControlWindow* control = ControlAt(header.hwndFrom))
            return control->OnNotify(header);
        return 0;
    }
    case WM_VSCROLL:
        if (ControlWindow* control = ControlAt(reinterpret_cast<HWND>(lParam)))
            control->OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        // A control that returns no brush leaves the message to DefWindowProc and the default
        // colours.
        if (ControlWindow* control = ControlAt(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = control->OnColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(window, &rect);
        // Paints the whole client area in the form's BackColor with the shared brush; returning 1
        // tells Windows the background is erased.
        FillRect(reinterpret_cast<HDC>(wParam), &rect, mSystem.Graphics().BrushOf(mForm.BackColor()));
        return 1;
    }
    case WM_SETCURSOR:
        // The hourglass stands over every window of the program, its controls' included.
        if (mSystem.ScreenPointer() == Pointer::Hourglass) {
            // DefWindowProc offers a child's WM_SETCURSOR to its parent first, which is how the
            // controls' pointer reaches this handler.
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Returning 0 keeps DefWindowProc from destroying the window; the form decides what a
        // close does.
        mForm.OnCloseBox();
        return 0;
    case WM_ACTIVATE: {
        // The form's activation handler may destroy this window; the weak copy of mAlive expires
        // with it, so nothing of this object is touched afterwards.
        const std::weak_ptr<int> alive = mAlive;
        if (LOWORD(wParam) == WA_INACTIVE) {
            mForm.OnDeactivated();
            return 0;
        }
        mForm.OnActivated();
        if (!alive.expired() && mForm.ActiveControl()) {
            FocusActiveControl();
            // Returning 0 keeps DefWindowProc from setting focus itself over the active control's.
            return 0;
        }
        break;
    }
    case WM_SIZE:
        // Skipped while the code places the window itself, when minimised, and before the form is
        // loaded. The window rectangle is compared because the form's sizes include the frame; a
        // size equal to the form's in pixels (320 for 4800 twips at 96 DPI) is not reported, so
        // rounding does not feed back.
        if (!mPlacing && wParam != SIZE_MINIMIZED && mForm.IsLoaded()) {
            RECT rect;
            GetWindowRect(window, &rect);
            const int width = rect.right - rect.left;
            const int height = rect.bottom - rect.top;
            if (width != Pixels(mForm.Width()) || height != Pixels(mForm.Height()))
                mForm.OnResized(Twips(width), Twips(height));
        }
        return 0;
    case DpiChangedMessage:
        // The low word of wParam is the new DPI, and lParam points to the rectangle Windows
        // suggests.
        ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case DM_GETDEFID: {
        const int id = DefaultId();
        // The default button's id goes back with DC_HASDEFID; 0 means the dialog has no default.
        return id != 0 ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case WM_NEXTDLGCTL:
        // A nonzero low word of lParam means wParam is the handle to focus; otherwise a nonzero
        // wParam asks for the previous control and zero for the next, and the form moves its own
        // focus either way.
        if (LOWORD(lParam) != 0) {
            if (ControlWindow* control = ControlAt(reinterpret_cast<HWND>(wParam)))
                mForm.OnFocus(&control->Model());
        } else {
            mForm.FocusNext(wParam != 0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace tolvane::forms::win32
