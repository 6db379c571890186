/*
 * Launches programs that sit beside this test executable, waits a bounded time and returns their
 * exit codes, optionally sending their standard output and error to files. Every launch goes
 * through Run, which ends a child still running after the bound and reports -1, the same value it
 * gives for a failed start. It also writes and removes the server's linger value under the
 * registry's default root, and waits until no server process remains.
 */
#include "ServerTestSupport.h"

#include "platform/win32/Win32Registry.h"
#include "server/LingerSetting.h"
#include "support/RegEntry.h"

namespace tolvane::servertest {

namespace {
// Generous bounds: a server ends within a second or two; these only keep a broken test from hanging.
constexpr DWORD kProcessWaitMs = 60'000;
} // namespace

namespace {
// Keeps this executable's folder up to and including its last slash or backslash, then appends
// program. With no separator, npos+1 wraps to 0, so program is returned alone.
std::wstring ProgramPath(const std::wstring& program) {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + program;
}
} // namespace

std::wstring ServerPath() {
    return ProgramPath(L"Tolvane.exe");
}

bool WaitForExit(HANDLE process) {
    return WaitForSingleObject(process, kProcessWaitMs) == WAIT_OBJECT_0;
}

DWORD RunServer(const std::wstring& arguments) {
    return RunProgram(L"Tolvane.exe", arguments);
}

namespace {
// commandLine is taken by value because CreateProcessW may write into its buffer. Both returned
// handles are owned so they close on every path.
DWORD Run(std::wstring commandLine, const wchar_t* folder, STARTUPINFOW& startup, BOOL inheritHandles) {
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles, 0, nullptr, folder,
                        &startup, &info))
        return static_cast<DWORD>(-1);
    const OwnedHandle thread(info.hThread);
    const OwnedHandle process(info.hProcess);
    if (!WaitForExit(process.get())) {
        TerminateProcess(process.get(), static_cast<UINT>(-1)); // a hung program must not outlive the test
        return static_cast<DWORD>(-1);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

// Inheritable, so a child started with inheritHandles TRUE can write to it. A failed open is
// returned as nullptr, not INVALID_HANDLE_VALUE.
HANDLE InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}
} // namespace

DWORD RunProgram(const std::wstring& program, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    return Run(L"\"" + ProgramPath(program) + L"\" " + arguments, nullptr, startup, FALSE);
}

namespace {
// Runs `commandLine` with its standard output and error written to the files `out` and `err`.
DWORD RunRedirected(std::wstring commandLine, const wchar_t* folder, const std::wstring& out,
                    const std::wstring& err) {
    const OwnedHandle outFile(InheritableFile(out));
    const OwnedHandle errFile(InheritableFile(err));
    if (!outFile || !errFile)
        return static_cast<DWORD>(-1);
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES makes the child use all three fields, so standard input is passed on
    // from this process.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile.get();
    startup.hStdError = errFile.get();
    return Run(std::move(commandLine), folder, startup, TRUE);
}
} // namespace

DWORD RunProgramIn(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                   const std::wstring& out, const std::wstring& err) {
    return RunRedirected(L"\"" + ProgramPath(program) + L"\" " + arguments, folder.c_str(), out, err);
}

DWORD RunClientScript(const std::wstring& script, const std::wstring& out) {
    // The script's error stream goes to a sibling file named out plus ".err".
    return RunRedirected(L"cscript.exe //NoLogo \"" + script + L"\"", nullptr, out, out + L".err");
}

namespace {
std::string LingerKey() {
    return RegEntry().DefaultRoot() + "\\" + std::string(server::kLingerKey);
}
} // namespace

void SetServerLinger(std::string_view milliseconds) {
    platform::win32::Win32Registry().CreateKey(LingerKey())->SetString(server::kLingerValue, milliseconds);
}

void ClearServerLinger() {
    platform::win32::Win32Registry().DeleteKey(LingerKey());
}

// Waits on each server seen at the start, skipping any that cannot be opened. The second listing
// fails if a skipped server or a newly started one is still running.
bool WaitForNoServer() {
    for (DWORD id : ServerProcesses()) {
        const OwnedHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
        if (process && !WaitForExit(process.get()))
            return false;
    }
    return ServerProcesses().empty();
}

} // namespace tolvane::servertest
