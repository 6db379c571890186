#pragma once

#include <windows.h>

namespace tolvane::bench {

// The class that tolvane-bench-window serves when COM starts it (-Embedding): creating its one object
// shows the program's window. The benchmark registers it for its run only.
inline constexpr CLSID BenchWindowClass = {
    0x5d0b7f31, 0x8c2e, 0x4a57, {0x9e, 0x61, 0x2f, 0x43, 0xb8, 0x0c, 0x71, 0xd6}};

} // namespace tolvane::bench
