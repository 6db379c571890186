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
// turns the window's notifications and keys into the control's entry points.
class ControlWindow : public Peer {
public:
    ControlWindow(FormWindow& form, Control& control);
    ~ControlWindow() override;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    void PropertyChanged(Property property) override;

    HWND Handle() const noexcept { return mWindow.get(); }
    // The window that takes typed characters: the edit inside a drop-down combo, else the window.
    HWND InputHandle() const noexcept;
    Control& Model() const noexcept { return mControl; }
    int Id() const noexcept { return mId; }

    // Messages that the form received for this control.
    void OnCommand(WORD id, WORD code);
    LRESULT OnNotify(const NMHDR& header);
    void OnScroll(WORD code, int position);
    // Colours for WM_CTLCOLOR*; nullptr: the default.
    HBRUSH OnColor(HDC dc);
    // Tooltip text of a toolbar button by command id; empty when this is no toolbar or no such button.
    std::wstring ToolTipOf(UINT_PTR commandId) const;
    HWND ToolTips() const noexcept;
    // First command id of a toolbar's buttons.
    static constexpr int FirstButtonId = 1000;

    void Place();
    void ApplyEnabled();
    void ApplyVisible();

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT Input(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool DialogKey(WPARAM key);
    void Create();
    void ApplyText();
    void ApplyValue();
    void ApplyItems();
    void ApplySelection();
    void ApplyStyle();
    void ApplyFont();
    void ApplyColors();
    void ClickButton(Control& button);
    HIMAGELIST ImagesOf(const std::string& imageListName, int size);

    FormWindow& mForm;
    Control& mControl;
    int mId;
    UniqueWindow mWindow;
    UniqueImageList mImages;
    std::string mImagesLoaded; // the image list's name, size, keys and pictures that mImages shows
    UniqueBitmap mBitmap;
    bool mPushing = false;
    bool mSwallowChar = false;
    bool mSwallowKeyUp = false;
    int mChangedRow = -1;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace tolvane::forms::win32
