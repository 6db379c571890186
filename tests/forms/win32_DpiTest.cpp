// Display scaling on real windows: the programs ask to be per-monitor aware, and a form that moves to a
// monitor of another DPI takes the place Windows suggests and draws everything at that monitor's DPI.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "forms/Controls.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms;

namespace {

// A 24-bit picture of `size` x `size` pixels in one colour.
void WritePicture(const std::filesystem::path& file, int size) {
    const int rowBytes = (size * 3 + 3) / 4 * 4;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = size;
    info.biHeight = size;
    info.biPlanes = 1;
    info.biBitCount = 24;
    BITMAPFILEHEADER head{};
    head.bfType = 0x4D42; // "BM"
    head.bfOffBits = sizeof(head) + sizeof(info);
    head.bfSize = head.bfOffBits + static_cast<DWORD>(rowBytes * size);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&head), sizeof(head));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    const std::vector<char> row(static_cast<size_t>(rowBytes), '\x60');
    for (int y = 0; y < size; ++y)
        out.write(row.data(), rowBytes);
}

HWND WindowOf(const Control& control) {
    return win32::Win32WindowSystem::WindowOf(control)->Handle();
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The window's left edge in its form's client area.
int ClientLeft(HWND window) {
    RECT rect = WindowRect(window);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

int FontPixels(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

int PictureWidth(HWND window) {
    BITMAP bitmap{};
    GetObjectW(reinterpret_cast<HBITMAP>(SendMessageW(window, STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof(bitmap),
               &bitmap);
    return bitmap.bmWidth;
}

int IconWidth(HWND list) {
    int width = 0, height = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
                          &width, &height);
    return width;
}

// The manifest embedded in this program: the one that every program showing forms links.
std::string EmbeddedManifest() {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* text = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return text ? std::string(text, SizeofResource(nullptr, found)) : std::string();
}

} // namespace

// Per monitor (v2) from Windows 10 version 1703, per monitor on Windows 8.1 (wine reports a per-monitor
// awareness whatever the manifest says, so the manifest itself is read).
TEST(Win32Dpi, TheManifestAsksForPerMonitorAwareness) {
    const std::string manifest = EmbeddedManifest();
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
}

TEST(Win32Dpi, AFormMovedToAMonitorOfTwiceTheDpiTakesTheSuggestedPlaceAndScalesWhatItShows) {
    const test::TempFolder folder("tolvane-dpi");
    WritePicture(folder / "square.bmp", 32);
    win32::Win32WindowSystem ws;
    WindowSystemScope scope(ws);
    Form form("frmScaled");
    form.Move(1500, 1500, 6000, 4500);
    auto& button = form.Add<CommandButton>("cmdOK");
    button.Move(300, 300, 1200, 360);
    auto& picture = form.Add<Image>("imgSquare");
    picture.Move(300, 900, 480, 480);
    auto& icons = form.Add<ImageList>("imlIcons");
    auto& list = form.Add<ListView>("lvFeatures");
    list.Move(300, 1500, 3000, 1500);
    form.EndDesign();
    button.SetCaption("OK");
    picture.SetPicture((folder / "square.bmp").string());
    icons.AddImage("G1", (folder / "square.bmp").string());
    list.SetSmallIcons("imlIcons");
    list.AddItem("PT1", "", "G1");
    form.Show();
    const int dpi = win32::Win32WindowSystem::WindowOf(form)->Dpi();
    ASSERT_GT(dpi, 0);
    const RECT buttonBefore = WindowRect(WindowOf(button));
    const int leftBefore = ClientLeft(WindowOf(button));
    const int fontBefore = FontPixels(WindowOf(button));
    EXPECT_EQ(PictureWidth(WindowOf(picture)), MulDiv(32, dpi, 96));
    EXPECT_EQ(IconWidth(WindowOf(list)), MulDiv(16, dpi, 96));

    // As Windows sends it when the window has moved onto the other monitor.
    const HWND window = win32::Win32WindowSystem::WindowOf(form)->Handle();
    const RECT formBefore = WindowRect(window);
    RECT suggested{formBefore.left + 40, formBefore.top + 20,
                   formBefore.left + 40 + 2 * (formBefore.right - formBefore.left),
                   formBefore.top + 20 + 2 * (formBefore.bottom - formBefore.top)};
    SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(2 * dpi, 2 * dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    ws.DoEvents();

    const RECT formAfter = WindowRect(window);
    EXPECT_EQ(formAfter.left, suggested.left);
    EXPECT_EQ(formAfter.top, suggested.top);
    EXPECT_EQ(formAfter.right, suggested.right);
    EXPECT_EQ(formAfter.bottom, suggested.bottom);
    // The form keeps its size in twips and knows its new place, so that the next change does not move
    // it back.
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(form.Left(), MulDiv(suggested.left, 1440, 2 * dpi));
    EXPECT_EQ(form.Top(), MulDiv(suggested.top, 1440, 2 * dpi));
    const RECT buttonAfter = WindowRect(WindowOf(button));
    EXPECT_NEAR(buttonAfter.right - buttonAfter.left, 2 * (buttonBefore.right - buttonBefore.left), 1);
    EXPECT_NEAR(buttonAfter.bottom - buttonAfter.top, 2 * (buttonBefore.bottom - buttonBefore.top), 1);
    EXPECT_NEAR(ClientLeft(WindowOf(button)), 2 * leftBefore, 1);
    EXPECT_NEAR(FontPixels(WindowOf(button)), 2 * fontBefore, 1);
    EXPECT_EQ(PictureWidth(WindowOf(picture)), MulDiv(32, 2 * dpi, 96));
    EXPECT_EQ(IconWidth(WindowOf(list)), MulDiv(16, 2 * dpi, 96));

    // A later change of the form's size keeps it where it now is.
    form.SetHeight(form.Height() + 300);
    EXPECT_NEAR(WindowRect(window).left, suggested.left, 1);
    form.UnloadForm();
}
