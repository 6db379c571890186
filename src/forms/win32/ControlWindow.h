#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "forms/Peer.h"
#include "forms/win32/Handles.h"

namespace tolvane::forms {
class Control;
}

namespace tolvane::forms::win32 {

class FormWindow;

// The child window of one control (none for timers and image lists). Pushes the control's properties
// into the window, compares before it writes so that no change echoes back as operator input, and
// turns the window's keys, mouse presses and focus into the control's entry points. What differs by
// control kind (window class, what a property change writes, which notifications mean what) lives in
// one subclass per kind (ControlWindows.h).
class ControlWindow : public Peer {
public:
    // The window of `control` on `form`, of the control's kind.
    static std::unique_ptr<ControlWindow> Make(FormWindow& form, Control& control);

    // Make creates the window once the kind's object is complete.
    ControlWindow(FormWindow& form, Control& control);

    ~ControlWindow() override;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    void PropertyChanged(Property property) override;

    HWND Handle() const noexcept { return mWindow.get(); }
    // The window that takes typed characters: the edit inside a drop-down combo, else the window.
    HWND InputHandle() const noexcept { return mInput ? mInput : mWindow.get(); }
    Control& Model() const noexcept { return mControl; }
    int Id() const noexcept { return mId; }

    // Messages that the form received for this control.
    virtual void OnCommand(WORD id, WORD code);
    virtual LRESULT OnNotify(const NMHDR& header);
    virtual void OnScroll(WORD code, int position);
    // Colours for WM_CTLCOLOR*; nullptr: the default.
    HBRUSH OnColor(HDC dc);
    // A toolbar's tooltip window and the tip of a button by command id; none for other kinds.
    virtual HWND ToolTips() const noexcept { return nullptr; }
    virtual std::wstring ToolTipOf(UINT_PTR commandId) const;

    // Moves the window to the control's place and into its stacking order (FormWindow::StackingOrder):
    // directly below `windowAbove`, or on top when that is nullptr.
    void Place();
    void Place(HWND windowAbove);
    void ApplyEnabled();
    void ApplyVisible();
    void ApplyFont();
    // The form's window changed its DPI: font, pictures and image lists again (Place follows).
    void Rescale();

protected:
    struct WindowClass {
        const wchar_t* Name = nullptr; // none: the control has no window
        DWORD Style = 0;
        DWORD ExStyle = 0;
    };
    // Style constants mix int and long; one conversion point keeps the kinds' tables readable.
    static WindowClass ClassOf(const wchar_t* name, long style, long exStyle = 0) {
        return WindowClass{name, static_cast<DWORD>(style), static_cast<DWORD>(exStyle)};
    }

    // What each kind writes when a property group changes; nothing by default.
    virtual WindowClass Class() const { return {}; }
    virtual void Created() {}
    virtual void WriteText() {}
    virtual void WriteValue() {}
    virtual void WriteItems() {}
    virtual void WriteSelection() {}
    virtual void WriteStyle() {}
    virtual void WriteColors() {}
    // The child window that takes typed characters, when it is not the control's window.
    virtual HWND FindInputWindow() const { return nullptr; }
    // Pixels below the control's height that its window needs (a combo box's dropped list).
    virtual int ExtraHeight() const { return 0; }
    // Whether a double click's second press must not reach the window as another click.
    virtual bool OwnsDoubleClick() const { return false; }
    // Paints the background on WM_ERASEBKGND; false: the window paints its own.
    virtual bool EraseBackground(HWND, HDC) { return false; }
    // A mouse press or key release begins: a list forgets the row its last selection change named.
    virtual void InputBegins() {}

    void ApplyText();
    void ApplySelection();
    void SetTextIfDiffers(const std::string& text);
    static std::wstring TextOf(HWND window);
    FormWindow& Owner() const noexcept { return mForm; }
    bool Pushing() const noexcept { return mPushing; }
    std::weak_ptr<int> Alive() const noexcept { return mAlive; }

    Control& mControl;

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT Input(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool DialogKey(WPARAM key);
    void Create();
    // While the form's window is hidden a font or a place waits for its show (FormWindow::Settle), except
    // for the kinds that lay out their contents to them.
    bool WaitsForShow(Property property);
    void ApplyValue();
    void ApplyItems();
    void ApplyStyle();
    void ApplyColors();
    void ClickButton(Control& button);

    FormWindow& mForm;
    int mId;
    OwnedWindow mWindow;
    HWND mInput = nullptr;
    bool mPushing = false;
    bool mSwallowChar = false;
    bool mSwallowKeyUp = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace tolvane::forms::win32
