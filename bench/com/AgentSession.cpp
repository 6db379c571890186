/*
 * Helpers for the COM benchmarks. They find processes by executable name, poll a condition while
 * pumping this thread's messages, serve a simulated host's components to the server, route the
 * server's diagnostic log to a per-run file through the environment, and sample a server process's
 * memory, handles and GDI/USER objects. AgentSession ties these together: an agent created when it
 * is built keeps one server process running, a ServerProbe opened on that process samples it, and
 * RunAgent cycles further agents through the ServedHost in the same process.
 */
#include "bench/com/AgentSession.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "automation/Conversions.h"
#include "com/ComActivation.h"
#include "forms/WindowSystem.h"
#include "platform/ExecutablePath.h"
#include "sim/WorldLoader.h"

namespace tolvane::bench {

namespace {

using platform::win32::OwnedHandle;

// A wait for a window or a process that has no reason to take this long.
constexpr DWORD TimeLimitMs = 60'000;

// NtQuerySystemInformation returns this status when the buffer is too small, and the loop below
// keeps growing the buffer while it sees it.
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

// The handles process `id` holds, counted in the system's handle table, for where GetProcessHandleCount
// gives 0 for another process (wine). The table names a process by its id (on Windows in the low 16 bits,
// enough for the server started by the test).
DWORD HandlesInSystemTable(DWORD id) {
    // The buffer starts at 64 KiB and then doubles, or jumps to `needed` when that is larger: 64
    // KiB, 128 KiB, 256 KiB and so on. No call is made once the size passes 1 << 28 (256 MiB).
    std::vector<std::byte> buffer(1 << 16);
    ULONG needed = 0;
    NTSTATUS status = kInfoLengthMismatch;
    while (status == kInfoLengthMismatch && buffer.size() <= (1u << 28)) {
        status = NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                                          static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch)
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
    }
    // Any failure, including giving up on the size, returns 0, the same figure as a process that
    // holds nothing.
    if (status != 0)
        return 0;
    const auto& table = *reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    const SYSTEM_HANDLE_ENTRY* entries = table.Handle;
    DWORD count = 0;
    // Owner ids are compared in their low 16 bits only, so id 0x10034 matches an owner recorded as
    // 0x0034.
    for (ULONG i = 0; i < table.Count; ++i)
        if ((entries[i].OwnerPid & 0xFFFF) == (id & 0xFFFF))
            ++count;
    return count;
}

} // namespace

// Walks a toolhelp snapshot of every process and compares file names case-insensitively. It
// returns an empty list when the snapshot cannot be taken. The OwnedHandle closes the snapshot on
// return.
std::vector<DWORD> ProcessesOf(const wchar_t* exe) {
    std::vector<DWORD> found;
    const HANDLE snapshotHandle = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshotHandle == INVALID_HANDLE_VALUE)
        return found;
    const OwnedHandle snapshot(snapshotHandle);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry))
        if (_wcsicmp(entry.szExeFile, exe) == 0)
            found.push_back(entry.th32ProcessID);
    return found;
}

std::vector<DWORD> ServerProcesses() {
    return ProcessesOf(L"Tolvane.exe");
}

// `done` is checked first, so a condition that already holds returns without pumping. Each later
// pass runs the current window system's pending events, which lets tasks posted to this thread
// run, and then sleeps 1 ms.
void WaitFor(const std::function<bool()>& done, const char* what) {
    const ULONGLONG limit = GetTickCount64() + TimeLimitMs;
    while (!done()) {
        if (GetTickCount64() > limit)
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        forms::CurrentWindowSystem().DoEvents();
        Sleep(1);
    }
}

// Host tasks are posted to whichever window system is current when they are posted, so they run
// only on the thread that pumps it, as WaitFor and DoEvents do. Components are registered after
// both members exist.
ServedHost::ServedHost()
    : mHost(
          sim::DefaultWorld(),
          [](std::function<void()> task) { forms::CurrentWindowSystem().Post(std::move(task)); },
          std::filesystem::temp_directory_path()),
      mServed(platform::ExecutablePath().wstring()) {
    mHost.RegisterComponents();
}

// The agent is handed to the host before Initialize, which receives the host's context. A result
// that converts to false throws.
ObjectRef ServedHost::Start(std::string_view progId) {
    ObjectRef agent = com::CreateComObject(progId);
    mHost.SetAgent(agent);
    Variant args[] = {Variant(mHost.Context()), Variant("")};
    if (!CBool(agent->Invoke("Initialize", InvokeKind::Method, args)))
        throw std::runtime_error(std::string(progId) + ": Initialize returned False");
    return agent;
}

// Calls Terminate while the host still knows the agent, then detaches it and drops this reference,
// the reverse of Start.
void ServedHost::End(ObjectRef& agent) {
    agent->Call("Terminate");
    mHost.SetAgent(nullptr);
    agent.Reset();
}

// The file name carries this process's id, so runs side by side keep separate logs. A stale file
// is removed before the variable points servers started afterwards at it.
ServerLog::ServerLog()
    : mPath(std::filesystem::temp_directory_path() /
            ("tolvane-server-" + std::to_string(GetCurrentProcessId()) + ".log")) {
    Clear();
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", mPath.wstring().c_str());
}

// Unsets the variable before deleting the file, so servers started later stop naming it.
ServerLog::~ServerLog() {
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", nullptr);
    Clear();
}

// Errors such as a missing file are ignored.
void ServerLog::Clear() const {
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
}

// Returns an empty list when the file does not exist yet, because the stream fails and getline
// reads nothing.
std::vector<std::string> ServerLog::Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(mPath);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Query and VM-read rights are the ones the memory and handle queries in Sample need.
ServerProbe::ServerProbe(DWORD id)
    : mId(id), mProcess(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id)) {
    if (!mProcess)
        throw std::runtime_error("the server process cannot be opened");
}

// The memory call's result is not checked; on failure the zero-initialised counters give 0 KB.
ServerSample ServerProbe::Sample() const {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(mProcess.get(), &memory, sizeof memory);
    ServerSample sample;
    sample.workingSetKb = memory.WorkingSetSize / 1024;
    // Falls back to the system handle table when the count fails or reports 0.
    if (!GetProcessHandleCount(mProcess.get(), &sample.handles) || sample.handles == 0)
        sample.handles = HandlesInSystemTable(mId);
    sample.gdiObjects = GetGuiResources(mProcess.get(), GR_GDIOBJECTS);
    sample.userObjects = GetGuiResources(mProcess.get(), GR_USEROBJECTS);
    return sample;
}

// Members initialise in declaration order: mServed, then mKeeper, whose agent starts the server,
// so the process count below sees that server.
AgentSession::AgentSession() : mKeeper(com::CreateComObject("Tolvane.TotalRunoutAgent")) {
    const std::vector<DWORD> running = ServerProcesses();
    if (running.size() != 1)
        throw std::runtime_error("expected exactly one server process");
    mServer.emplace(running[0]);
}

// DoEvents runs the host tasks posted during the cycle before the caller samples.
void AgentSession::RunAgent(std::string_view progId) {
    ObjectRef agent = mServed.Start(progId);
    agent->Call("PostDisable");
    agent->Call("PostEnable");
    mServed.End(agent);
    forms::CurrentWindowSystem().DoEvents();
}

ServerSample AgentSession::Sample() const {
    return mServer->Sample();
}

// mServer keeps its process handle, so Sample still queries the process after this call.
void AgentSession::Close() {
    mKeeper.Reset();
}

} // namespace tolvane::bench
