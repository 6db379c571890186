#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "forms/OperatorBase.h"

namespace tolvane::forms {
class Control;
}

namespace tolvane::forms::win32 {

class Win32WindowSystem;

// The operator on Windows: acts through the same window messages that a mouse and keyboard produce
// (BM_CLICK, key messages, list-view, tab and combo notifications, WM_VSCROLL, WM_CLOSE), so that the
// real event path runs. Refuses what a person could not do, as the headless operator does.
class Win32Operator : public OperatorBase {
public:
    explicit Win32Operator(Win32WindowSystem& system);

    void Click(std::string_view control) override;
    void DoubleClick(std::string_view control) override;
    void Focus(std::string_view control) override;
    void Type(std::string_view control, std::string_view text) override;
    void Press(int16_t keyCode, int16_t shift = 0) override;
    void Press(std::string_view keyName, int16_t shift = 0) override;
    void Pick(std::string_view control, std::string_view text, bool extend = false) override;
    void DoubleClickRow(std::string_view listView, std::string_view text) override;
    void Toggle(std::string_view checkBox) override;
    void ClickToolbarButton(std::string_view toolbar, std::string_view key) override;
    void Scroll(std::string_view scrollBar, int16_t value) override;
    void CloseBox(std::string_view form = {}) override;

protected:
    bool WindowShown(const Form& form) const override;
    bool WindowEnabled(const Form& form) const override;
    bool WindowShown(const Control& control) const override;
    bool WindowEnabled(const Control& control) const override;

private:
    HWND WindowOf(const Control& control) const;
    void FocusWindow(Control& control);
    HWND KeyTarget() const;
    void Stroke(int16_t keyCode, uint32_t character, int16_t shift);
    void SendChar(uint32_t character);

    Win32WindowSystem& mSystem;
};

} // namespace tolvane::forms::win32
