#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/Peer.h"
#include "forms/win32/Handles.h"
#include "forms/win32/WindowBase.h"

namespace tolvane::forms {
class Control;
class Form;
} // namespace tolvane::forms

namespace tolvane::forms::win32 {

class ControlWindow;
class Win32WindowSystem;

// The top-level window of a form. Routes the notifications of its child windows to their peers and
// turns the window's own messages (close box, activation, size, dialog keys) into the form's entry points.
class FormWindow : public Peer, public WindowBase<FormWindow> {
public:
    FormWindow(Win32WindowSystem& system, Form& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void PropertyChanged(Property property) override;

    // The DPI of the monitor that shows the window; the form's twips become pixels at it.
    int Dpi() const noexcept { return mDpi; }
    int Pixels(int32_t twips) const noexcept;
    int32_t Twips(int pixels) const noexcept;
    Form& Model() const noexcept { return mForm; }
    Win32WindowSystem& System() const noexcept { return mSystem; }
    // Child windows register so that their notifications reach them; ids start above IDCANCEL.
    int NextId() noexcept { return mNextId++; }
    void Register(HWND window, ControlWindow& control);
    void Unregister(ControlWindow& control) noexcept;
    ControlWindow* ControlAt(HWND child) const noexcept;
    // Re-places, re-stacks and re-enables every control, after a container moved, hid, was disabled or
    // went into another container.
    void RefreshControls();
    // The controls from the top of the windows' z-order down. On each level (the form, a frame, a picture
    // box) the controls that hold none come first, in the order they were added, then each frame or
    // picture box with what it holds above it: a container lies below everything it holds, so its
    // painting (it clips its siblings) never covers them.
    std::vector<Control*> StackingOrder() const;
    // Frames and picture boxes hold other controls.
    static bool HoldsControls(const Control& control) noexcept;
    // The window directly above `control`'s in the stacking order, nullptr: none.
    HWND WindowAbove(const Control& control) const;
    // Makes the real keyboard focus follow the form's active control.
    void FocusActiveControl();
    // While the window is hidden its controls' fonts and places wait for its show: a form's load sets
    // them several times over (system font, scaling, layout to the texts), and each setting costs the
    // window system a round trip. A control whose font or place changed meanwhile says so here;
    // Settle, before the window is shown, gives each waiting control its font and places every control
    // once.
    bool Hidden() const noexcept;
    void Defer(ControlWindow& control, Property property);
    void Settle();

private:
    friend class WindowBase<FormWindow>;
    static constexpr WindowClass Class{L"TolvaneForm", CS_DBLCLKS, true};
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyStyle();
    void ApplyGeometry();
    // The window moved to a monitor of another DPI: it takes the place Windows suggests and every
    // control its pixels, font and pictures at the new DPI.
    void ChangeDpi(int dpi, const RECT& suggested);
    int DefaultId() const;

    Win32WindowSystem& mSystem;
    Form& mForm;
    int mDpi;
    std::map<HWND, ControlWindow*> mControls;
    int mNextId = 100;
    bool mPlacing = false;
    std::vector<ControlWindow*> mFontsDeferred;
    bool mPlacesDeferred = false;
    std::wstring mToolTip;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace tolvane::forms::win32
