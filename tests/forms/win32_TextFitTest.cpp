// Texts on real windows: captions beyond ASCII reach the windows as they are, and a control grown to
// its text holds the text as the window itself measures it in its own font.
#include <gtest/gtest.h>

#include <string>

#include "forms/Controls.h"
#include "forms/GrowToText.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms;

namespace {

std::wstring WindowText(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

HWND WindowOf(const Control& control) {
    return win32::Win32WindowSystem::WindowOf(control)->Handle();
}

// Width in pixels of the control's text in the font its window draws with.
int TextPixels(const Control& control, const std::wstring& text) {
    HWND window = WindowOf(control);
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

// The room for the text: an edit window's own formatting rectangle, else the window's width.
int RoomPixels(const Control& control) {
    RECT rect{};
    if (control.Kind() == ControlKind::TextBox) {
        SendMessageW(WindowOf(control), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return rect.right - rect.left;
    }
    GetWindowRect(WindowOf(control), &rect);
    return rect.right - rect.left;
}

} // namespace

TEST(Win32TextFit, CaptionsBeyondAsciiReachTheWindowsAsTheyAre) {
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Form form("frmReport");
    form.Move(300, 300, 6000, 3000);
    auto& chkColHead = form.Add<CheckBox>("chkColHead");
    chkColHead.Move(120, 120, 3000, 315);
    form.EndDesign();
    form.SetCaption("Pr\xC3\xBC"
                    "fbericht");
    chkColHead.SetCaption("Spalten\xC3\xBC"
                          "berschriften");
    form.Show();
    EXPECT_EQ(WindowText(win32::Win32WindowSystem::WindowOf(form)->Handle()), L"Pr\u00FCfbericht");
    EXPECT_EQ(WindowText(WindowOf(chkColHead)), L"Spalten\u00FCberschriften");
    form.UnloadForm();
}

TEST(Win32TextFit, AControlGrownToItsTextHoldsItAsItsWindowMeasuresIt) {
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Form form("frmLarge");
    form.Move(300, 300, 6000, 3000);
    auto& chk = form.Add<CheckBox>("chkSeqNum");
    auto& opt = form.Add<OptionButton>("optNone");
    auto& cmd = form.Add<CommandButton>("cmdCancel");
    auto& lbl = form.Add<Label>("lblHeading");
    auto& txt = form.Add<TextBox>("txtTitle");
    form.EndDesign();
    // Each designed too narrow for its text at a large font. The box of a check box or an option
    // button and the edges of a button come on top of the text; a text box's own formatting rectangle
    // holds it.
    const struct {
        Control* control;
        const wchar_t* text;
        int around;
    } cases[] = {
        {&chk, L"Laufende Nummer", GetSystemMetrics(SM_CXMENUCHECK)},
        {&opt, L"Keine (3-D)", GetSystemMetrics(SM_CXMENUCHECK)},
        {&cmd, L"Abbrechen", 2 * GetSystemMetrics(SM_CXEDGE)},
        {&lbl, L"Geben Sie die Sollwerte ein", 0},
        {&txt, L"Minus-Tol.", 0},
    };
    int32_t top = 120;
    for (const auto& c : cases) {
        c.control->Move(120, top, 600, 300);
        c.control->SetFontSize(12);
        top += 600;
    }
    chk.SetCaption("Laufende Nummer");
    opt.SetCaption("Keine (3-D)");
    cmd.SetCaption("Abbrechen");
    lbl.SetCaption("Geben Sie die Sollwerte ein");
    txt.SetText("Minus-Tol.");
    GrowToText(form);
    form.Show();
    for (const auto& c : cases)
        EXPECT_GE(RoomPixels(*c.control), TextPixels(*c.control, c.text) + c.around) << c.control->Name();
    form.UnloadForm();
}
