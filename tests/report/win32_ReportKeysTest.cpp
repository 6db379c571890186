// The report's scroll keys and Enter on real windows, pressed as the keyboard sends them: posted to the
// focused window, so that the dialog manager sees each key first and handles Enter itself (it clicks
// the default button and leaves the focus where it is).
#include <windows.h>

#include <string>

#include "ReportKeyScenarios.h"
#include "forms/headless/KeyNames.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"

namespace tolvane::test {

using forms::win32::Win32WindowSystem;

template <> struct Keyboard<Win32WindowSystem> {
    static void Press(forms::OperatorScript& script, std::string_view key) {
        const auto code = static_cast<WPARAM>(forms::headless::KeyCodeByName(key));
        script.Do("press " + std::string(key) + " on the keyboard", [code](forms::OperatorDriver& d) {
            // The keyboard's keys go to the focused window of the active form.
            forms::Form& form = d.ActiveForm();
            HWND target = GetFocus();
            if (!target || !IsChild(Win32WindowSystem::WindowOf(form)->Handle(), target)) {
                ASSERT_NE(form.ActiveControl(), nullptr);
                target = Win32WindowSystem::WindowOf(*form.ActiveControl())->InputHandle();
            }
            PostMessageW(target, WM_KEYDOWN, code, 1);
            PostMessageW(target, WM_KEYUP, code, 0xC0000001);
        });
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ReportKeys, ::testing::Types<Win32WindowSystem>);

} // namespace tolvane::test
