#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/win32/Owned.h"

namespace tolvane::forms::win32 {

// The handles the window system creates and the device contexts it draws with have the platform's
// owners.
using platform::win32::GetScreenDc;
using platform::win32::OwnedBitmap;
using platform::win32::OwnedBrush;
using platform::win32::OwnedDc;
using platform::win32::OwnedFont;
using platform::win32::OwnedImageList;
using platform::win32::OwnedScreenDc;
using platform::win32::OwnedSelection;
using platform::win32::OwnedWindow;
using platform::win32::SelectInto;

} // namespace tolvane::forms::win32
