#pragma once

#include <windows.h>

#include <objbase.h>
#include <string>
#include <string_view>
#include <vector>

#include "bench/com/AgentSession.h"
#include "platform/win32/Owned.h"

namespace tolvane::servertest {

// Tolvane.exe beside this test program.
std::wstring ServerPath();
// Runs `program` (beside this test program) with `arguments` and returns its exit code (or -1 when it
// did not end in time; it is then ended).
DWORD RunProgram(const std::wstring& program, const std::wstring& arguments);
// Runs `program` like RunProgram in `folder`, with its standard output and error written to the files
// `out` and `err`.
DWORD RunProgramIn(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                   const std::wstring& out, const std::wstring& err);
// Runs the client script `script` with the system's console script host (cscript), its output written
// to the file `out`, and returns the host's exit code.
DWORD RunClientScript(const std::wstring& script, const std::wstring& out);
// Runs the server with `arguments`.
DWORD RunServer(const std::wstring& arguments);
// Process ids of the running Tolvane.exe processes.
using bench::ServerProcesses;
// Waits (bounded) until no Tolvane.exe runs; false when one is still running.
bool WaitForNoServer();
// The server's linger after its last release, in milliseconds (its registry value): a test that waits
// for its server to end sets "0". ClearServerLinger removes the setting.
void SetServerLinger(std::string_view milliseconds);
void ClearServerLinger();

using platform::win32::OwnedHandle;
// Waits (bounded) for the process to end; true when it ended.
bool WaitForExit(HANDLE process);

} // namespace tolvane::servertest
