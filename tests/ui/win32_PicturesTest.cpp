// The Win32 window system loads the product's pictures by key, through the lookup the programs install.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "UiTestServices.h"
#include "forms/Controls.h"
#include "forms/PictureFiles.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/Win32WindowSystem.h"
#include "ui/PictureResolver.h"
#include "ui/Pictures.h"

using namespace tolvane;

namespace {

// Test form holding one Image control, sized and placed through Move.
class PictureForm : public forms::Form {
public:
    PictureForm() : Form("frmPictures"), imgIcon(Add<forms::Image>("imgIcon")) {
        Move(600, 600, 3000, 2000);
        imgIcon.Move(120, 120, 480, 480);
    }
    forms::Image& imgIcon;
};

// Asks the control's native window for its bitmap with STM_GETIMAGE; the result is null when the
// control shows no bitmap.
HBITMAP BitmapOf(const forms::Control& control) {
    HWND window = forms::win32::Win32WindowSystem::WindowOf(control)->Handle();
    return reinterpret_cast<HBITMAP>(SendMessageW(window, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// Returns 0 by 0 when there is no bitmap or GetObjectW fails, so a width of 0 means no picture is
// shown.
SIZE BitmapSize(const forms::Control& control) {
    HBITMAP bitmap = BitmapOf(control);
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

TEST(Win32PicturesTest, AnImageShowsTheBitmapOfItsKeyOnTheDialogColour) {
    const test::TestSystemScope system(TOLVANE_UI_RESOURCE_DIR);
    // Keeps the installed resolver so it can be restored at the end, then clears it before
    // UsePictureFiles installs the file lookup.
    forms::PictureResolver previous = forms::SetPictureResolver({});
    pictures::UsePictureFiles();
    forms::win32::Win32WindowSystem windows;
    forms::WindowSystemScope scope(windows);
    {
        PictureForm form;
        form.LoadForm();
        // Every key in AllKeys must resolve to a 32 by 32 bitmap.
        for (std::string_view key : pictures::AllKeys) {
            SCOPED_TRACE(std::string(key));
            form.imgIcon.SetPicture(std::string(key));
            const SIZE size = BitmapSize(form.imgIcon);
            EXPECT_EQ(size.cx, 32);
            EXPECT_EQ(size.cy, 32);
        }
        // The pictures' magenta background shows the dialog colour.
        form.imgIcon.SetPicture(std::string(pictures::Critical));
        // Reads the bitmap's corner pixel through a memory DC, restoring the DC's previous bitmap
        // before deleting it.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previousBitmap = SelectObject(dc, BitmapOf(form.imgIcon));
        EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
        SelectObject(dc, previousBitmap);
        DeleteDC(dc);
        // An unknown key and an empty key must both leave the control with no bitmap.
        form.imgIcon.SetPicture("NoSuchPicture");
        EXPECT_EQ(BitmapSize(form.imgIcon).cx, 0);
        form.imgIcon.SetPicture("");
        EXPECT_EQ(BitmapSize(form.imgIcon).cx, 0);
        form.UnloadForm();
    }
    // Puts the saved resolver back once the form is unloaded.
    forms::SetPictureResolver(std::move(previous));
}

} // namespace
