// Texts on real windows: captions beyond ASCII reach the windows as they are, and a control grown to
// its text holds the text as the window itself measures it in its own font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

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

// A form's load sets its controls' fonts and places several times over while its window is hidden; they
// reach the windows when it is shown, also when it is hidden, changed and shown again, and a control of a
// shown form takes a change at once.
TEST(Win32TextFit, FontsAndPlacesSetWhileHiddenReachTheWindowsWhenShown) {
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Form form("frmHidden");
    form.Move(300, 300, 6000, 4000);
    auto& lbl = form.Add<Label>("lblTitle");
    auto& fra = form.Add<Frame>("fraPlane");
    auto& opt = form.Add<OptionButton>("optNone");
    form.EndDesign();
    opt.SetContainer(&fra);
    const auto pixels = [&ws](int32_t twips) { return ws.Graphics().Pixels(twips); };
    // The window's place inside the form's client area, and its font's height and face.
    const auto place = [&form](const Control& control) {
        RECT rect{};
        GetWindowRect(WindowOf(control), &rect);
        MapWindowPoints(nullptr, win32::Win32WindowSystem::WindowOf(form)->Handle(),
                        reinterpret_cast<POINT*>(&rect), 2);
        return std::make_tuple(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    };
    const auto font = [](const Control& control) {
        LOGFONTW logFont{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(WindowOf(control), WM_GETFONT, 0, 0)), sizeof logFont,
                   &logFont);
        return std::make_pair(std::abs(logFont.lfHeight), std::wstring(logFont.lfFaceName));
    };
    const auto expectWindowsFollow = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(place(lbl), std::make_tuple(pixels(lbl.Left()), pixels(lbl.Top()), pixels(lbl.Width()),
                                              pixels(lbl.Height())));
        EXPECT_EQ(place(opt), std::make_tuple(pixels(fra.Left() + opt.Left()), pixels(fra.Top() + opt.Top()),
                                              pixels(opt.Width()), pixels(opt.Height())));
        EXPECT_EQ(font(lbl).second, L"Tahoma");
        EXPECT_EQ(font(lbl).first, MulDiv(static_cast<int>(lbl.Font().Size), ws.Graphics().Dpi(), 72));
    };

    form.LoadForm();
    for (int round = 1; round <= 3; ++round) { // as a load does: font name, size, place, again
        lbl.SetFontName(round == 2 ? "Terminal" : "Tahoma");
        lbl.SetFontSize(8 + 2 * round);
        lbl.Move(120 * round, 240 * round, 1500 + 300 * round, 300 * round);
        fra.Move(60 * round, 1500, 3000, 1500);
        opt.Move(120, 240 * round, 2000, 300);
    }
    form.Show();
    expectWindowsFollow("after the first show");

    form.Hide();
    lbl.SetFontSize(16);
    fra.Move(600, 1800, 3000, 1500);
    form.Show();
    expectWindowsFollow("shown again");

    lbl.Move(240, 120, 4000, 600);
    opt.SetTop(600);
    expectWindowsFollow("changed while shown");
    form.UnloadForm();
}
