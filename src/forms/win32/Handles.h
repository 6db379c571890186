#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace tolvane::forms::win32 {

// Owners of the handles the window system creates; each releases its handle the Win32 way.
struct WindowDeleter {
    void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
struct GdiDeleter {
    void operator()(void* object) const noexcept { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct ImageListDeleter {
    void operator()(HIMAGELIST list) const noexcept { ImageList_Destroy(list); }
};

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

// A screen device context for measuring, released on scope exit.
class ScreenDc {
public:
    ScreenDc() : mDc(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, mDc); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const noexcept { return mDc; }

private:
    HDC mDc;
};

// Selects a GDI object into a DC for the scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : mDc(dc), mOld(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(mDc, mOld); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC mDc;
    HGDIOBJ mOld;
};

} // namespace tolvane::forms::win32
