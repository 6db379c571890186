#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "forms/Peer.h"
#include "forms/win32/Handles.h"

namespace tolvane::forms {
class Control;
class Form;
} // namespace tolvane::forms

namespace tolvane::forms::win32 {

class ControlWindow;
class Win32WindowSystem;

// The top-level window of a form. Routes the notifications of its child windows to their peers and
// turns the window's own messages (close box, activation, size, dialog keys) into the form's entry points.
class FormWindow : public Peer {
public:
    FormWindow(Win32WindowSystem& system, Form& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void PropertyChanged(Property property) override;

    HWND Handle() const noexcept { return mWindow.get(); }
    Form& Model() const noexcept { return mForm; }
    Win32WindowSystem& System() const noexcept { return mSystem; }
    // Child windows register so that their notifications reach them; ids start above IDCANCEL.
    int NextId() noexcept { return mNextId++; }
    void Register(HWND window, ControlWindow& control);
    void Unregister(ControlWindow& control) noexcept;
    ControlWindow* ControlAt(HWND child) const noexcept;
    // Re-places and re-enables every control, after a container moved, hid or was disabled.
    void RefreshControls();
    // Makes the real keyboard focus follow the form's active control.
    void FocusActiveControl();

    static void RegisterClass();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyStyle();
    void ApplyGeometry();
    int DefaultId() const;

    Win32WindowSystem& mSystem;
    Form& mForm;
    OwnedWindow mWindow;
    std::map<HWND, ControlWindow*> mControls;
    int mNextId = 100;
    bool mPlacing = false;
    std::wstring mToolTip;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace tolvane::forms::win32
