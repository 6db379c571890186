#include "ServerTestSupport.h"

#include <tlhelp32.h>

namespace tolvane::servertest {

namespace {
// Generous bounds: a server ends within a second or two; these only keep a broken test from hanging.
constexpr DWORD kProcessWaitMs = 60'000;
} // namespace

namespace {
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

bool ProcessHandle::WaitForExit() const {
    return WaitForSingleObject(mHandle, kProcessWaitMs) == WAIT_OBJECT_0;
}

DWORD RunServer(const std::wstring& arguments) {
    return RunProgram(L"Tolvane.exe", arguments);
}

namespace {
DWORD Run(const std::wstring& program, const std::wstring& arguments, const wchar_t* folder,
          STARTUPINFOW& startup, BOOL inheritHandles) {
    std::wstring commandLine = L"\"" + ProgramPath(program) + L"\" " + arguments;
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles, 0, nullptr, folder,
                        &startup, &info))
        return static_cast<DWORD>(-1);
    CloseHandle(info.hThread);
    const ProcessHandle process(info.hProcess);
    if (!process.WaitForExit()) {
        TerminateProcess(process.Get(), static_cast<UINT>(-1)); // a hung program must not outlive the test
        return static_cast<DWORD>(-1);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return code;
}

HANDLE InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
} // namespace

DWORD RunProgram(const std::wstring& program, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    return Run(program, arguments, nullptr, startup, FALSE);
}

DWORD RunProgramIn(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                   const std::wstring& out, const std::wstring& err) {
    const ProcessHandle outFile(InheritableFile(out));
    const ProcessHandle errFile(InheritableFile(err));
    if (outFile.Get() == INVALID_HANDLE_VALUE || errFile.Get() == INVALID_HANDLE_VALUE)
        return static_cast<DWORD>(-1);
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile.Get();
    startup.hStdError = errFile.Get();
    return Run(program, arguments, folder.c_str(), startup, TRUE);
}

std::vector<DWORD> ServerProcesses() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, L"Tolvane.exe") == 0)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

bool WaitForNoServer() {
    for (DWORD id : ServerProcesses()) {
        const ProcessHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
        if (process.Get() && !process.WaitForExit())
            return false;
    }
    return ServerProcesses().empty();
}

} // namespace tolvane::servertest
