#pragma once

// The implementations a platform test runs against: the Windows ones where the test target defines
// TOLVANE_TEST_WIN32_PLATFORM, the portable ones otherwise. A test file compiled both ways holds the
// cases on which the two must agree.

#include <string>

#ifdef TOLVANE_TEST_WIN32_PLATFORM
#include "platform/win32/Win32ProfileFiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32System.h"
#else
#include "platform/portable/PortableProfileFiles.h"
#include "platform/portable/PortableRegistry.h"
#include "platform/portable/PortableSystem.h"
#endif

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace tolvane::platform::test {

#ifdef TOLVANE_TEST_WIN32_PLATFORM
using RegistryUnderTest = win32::Win32Registry;
using ProfileFilesUnderTest = win32::Win32ProfileFiles;
using SystemUnderTest = win32::Win32System;
#else
using RegistryUnderTest = portable::PortableRegistry;
using ProfileFilesUnderTest = portable::PortableProfileFiles;
using SystemUnderTest = portable::PortableSystem;
#endif

// Names a test's own registry key, so that parallel runs never share one.
inline std::string ProcessId() {
#ifdef _WIN32
    return std::to_string(_getpid());
#else
    return std::to_string(getpid());
#endif
}

} // namespace tolvane::platform::test
