#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/win32/Owned.h"

namespace tolvane::forms::win32 {

// The handles the window system creates have the platform's owners.
using platform::win32::OwnedBitmap;
using platform::win32::OwnedBrush;
using platform::win32::OwnedDc;
using platform::win32::OwnedFont;
using platform::win32::OwnedImageList;
using platform::win32::OwnedWindow;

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
