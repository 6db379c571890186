#pragma once

#include <memory>

#include "forms/win32/Win32WindowSystem.h"

namespace tolvane::server {

// The window system the server's dialogs run on; the one place where the server chooses it.
std::unique_ptr<forms::win32::Win32WindowSystem> CreateServerWindowSystem();

} // namespace tolvane::server
