#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Object.h"
#include "platform/win32/Owned.h"
#include "sim/SimHost.h"
#include "sim/com/SimComponentObjects.h"

namespace tolvane::bench {

// Process ids of the processes running the program `exe` (a file name such as L"Tolvane.exe").
std::vector<DWORD> ProcessesOf(const wchar_t* exe);
// Process ids of the running Tolvane.exe processes.
std::vector<DWORD> ServerProcesses();

// Polls `done` (every millisecond, pumping this thread's messages) until it holds; std::runtime_error
// naming `what` after a minute.
void WaitFor(const std::function<bool()>& done, const char* what);

// The simulated host of this process, its components served to the server.
class ServedHost {
public:
    ServedHost();
    // Creates the agent and initialises it: its dialog opens.
    ObjectRef Start(std::string_view progId);
    // Terminates and releases it.
    void End(ObjectRef& agent);

private:
    sim::SimHost mHost;
    const sim::SimComponentObjects mServed;
};

// The server started by this program writes its diagnostic log to a file of this run while this lives
// (the server inherits this program's environment where the COM runtime starts it from the client, as
// wine's does).
class ServerLog {
public:
    ServerLog();
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    void Clear() const;
    std::vector<std::string> Lines() const;

private:
    std::filesystem::path mPath;
};

// What the server process holds at one moment. GDI and USER objects are 0 where the system does not
// count them per process (wine).
struct ServerSample {
    unsigned long long workingSetKb = 0;
    DWORD handles = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

// The server process `id`, opened to sample what it holds.
class ServerProbe {
public:
    // std::runtime_error when the process cannot be opened.
    explicit ServerProbe(DWORD id);
    ServerSample Sample() const;

private:
    DWORD mId;
    platform::win32::OwnedHandle mProcess;
};

// Agents run one after another in one server process, kept alive meanwhile by an agent created first.
class AgentSession {
public:
    // Starts the server; std::runtime_error unless exactly one server process runs then.
    AgentSession();
    // The agent of `progId` created, initialised (dialog shown), disabled and enabled, terminated and
    // released; then this thread's messages are processed.
    void RunAgent(std::string_view progId);
    ServerSample Sample() const;
    // Releases the agent that keeps the server alive: the server may end.
    void Close();

private:
    ServedHost mServed;
    ObjectRef mKeeper;
    std::optional<ServerProbe> mServer;
};

} // namespace tolvane::bench
