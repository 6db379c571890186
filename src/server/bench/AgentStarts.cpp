/*
 * Measures server start times and resource use for the bench program. Each round times an agent
 * start from CoCreateInstance to a visible dialog, then a direct start of a bare window program,
 * then a start of the same program through COM. Windows are detected by enumerating top-level
 * windows and matching their process IDs. Every round first waits until earlier processes have
 * ended, so each start is a new process. BareComServer registers the bare program as a local
 * server for the whole run and deletes its class key afterwards.
 */
#include "server/bench/AgentStarts.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/WindowSystem.h"
#include "platform/win32/Owned.h"
#include "server/TypeLibrary.h"
#include "server/bench/AgentSession.h"
#include "server/bench/BenchWindowClass.h"

namespace tolvane::bench {

namespace {

using platform::win32::OwnedHandle;

double Seconds() {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // The counter divided by its frequency gives seconds from an arbitrary origin, so only
    // differences between two calls are meaningful.
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct WindowSearch {
    std::vector<DWORD> processes;
    bool found = false;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) &&
        std::find(search.processes.begin(), search.processes.end(), process) != search.processes.end()) {
        search.found = true;
        // Returning FALSE stops EnumWindows at the first visible window of a listed process.
        return FALSE;
    }
    return TRUE;
}

bool HasVisibleWindow(std::vector<DWORD> processes) {
    WindowSearch search{std::move(processes)};
    // Only top-level windows are enumerated; child windows are not visited.
    EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Beside this program, as the server is.
std::wstring BareWindowProgram() {
    const std::wstring self = server::ExecutablePath();
    // If there is no separator, npos + 1 wraps to 0 and the bare file name is used. Otherwise
    // "C:\b\x.exe" gives "C:\b\tolvane-bench-window.exe".
    return self.substr(0, self.find_last_of(L"\\/") + 1) + L"tolvane-bench-window.exe";
}

double StartBareWindow() {
    // The path is quoted so spaces survive, and the string is passed as a writable buffer because
    // CreateProcessW may modify it.
    std::wstring commandLine = L"\"" + BareWindowProgram() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const double start = Seconds();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        throw std::runtime_error("tolvane-bench-window.exe cannot be started");
    const OwnedHandle thread(info.hThread);
    const OwnedHandle process(info.hProcess);
    WaitFor([&] { return HasVisibleWindow({info.dwProcessId}); }, "the bare program's window");
    // The clock stops when the window is visible, before the quit request, so shutdown is not
    // measured.
    const double elapsed = Seconds() - start;
    // WM_QUIT ends the program's GetMessage loop; a program still running after 10 s is terminated
    // so the next round starts with none.
    PostThreadMessageW(info.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process.get(), 10'000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return elapsed;
}

// The bare program registered as the local server of its class for as long as this object lives.
class BareComServer {
public:
    BareComServer() {
        const std::wstring command = L"\"" + BareWindowProgram() + L"\"";
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, (ClassKey() + L"\\LocalServer32").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("the bare program's class cannot be registered");
        // Only the LocalServer32 default value is written; the destructor removes the whole CLSID
        // key with it.
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    ~BareComServer() { RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str()); }
    BareComServer(const BareComServer&) = delete;
    BareComServer& operator=(const BareComServer&) = delete;

    // From CoCreateInstance of the bare program's object (which starts the program) to its window visible.
    double Start() const {
        // Waiting for every earlier instance to end makes the timed start a new process.
        WaitFor([] { return ProcessesOf(L"tolvane-bench-window.exe").empty(); },
                "the previous bare program to end");
        const double start = Seconds();
        IUnknown* object = nullptr;
        if (FAILED(CoCreateInstance(BenchWindowClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&object))))
            throw std::runtime_error("COM cannot start the bare program");
        // CoCreateInstance does not give the started process's ID, so the window is looked for by
        // process name.
        WaitFor([] { return HasVisibleWindow(ProcessesOf(L"tolvane-bench-window.exe")); },
                "the bare program's window");
        const double elapsed = Seconds() - start;
        object->Release();
        return elapsed;
    }

private:
    static std::wstring ClassKey() {
        wchar_t text[40] = {};
        // 40 characters hold the 38 of a braced GUID plus the terminating null.
        StringFromGUID2(BenchWindowClass, text, 40);
        return std::wstring(L"CLSID\\") + text;
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // This needs at least one value; with an even count it takes the upper middle, so {1,2,3,4}
    // gives 3.
    return values[values.size() / 2];
}

} // namespace

void MeasureStartToWindow(int rounds) {
    ServedHost served;
    const BareComServer bareCom;
    std::vector<double> agentStarts;
    std::vector<double> bareStarts;
    std::vector<double> bareComStarts;
    for (int round = 0; round < rounds; ++round) {
        // Every agent start starts the server: wait until the last one has ended (it lingers).
        WaitFor([] { return ServerProcesses().empty(); }, "the previous server to end");
        const double start = Seconds();
        ObjectRef agent = served.Start("Tolvane.TotalRunoutAgent");
        WaitFor([] { return HasVisibleWindow(ServerProcesses()); }, "the dialog window");
        agentStarts.push_back(Seconds() - start);
        // The agent is ended before the bare measurements, so the server can wind down while they
        // run.
        served.End(agent);
        bareStarts.push_back(StartBareWindow());
        bareComStarts.push_back(bareCom.Start());
        // Seconds are multiplied by 1e3 to print milliseconds.
        std::printf("start_to_window_ms round %d agent %.1f bare %.1f bare_through_com %.1f\n", round + 1,
                    agentStarts.back() * 1e3, bareStarts.back() * 1e3, bareComStarts.back() * 1e3);
        std::fflush(stdout);
    }
    const double agent = Median(agentStarts);
    const double bare = Median(bareStarts);
    const double bareThroughCom = Median(bareComStarts);
    // A ratio above 1 means the agent took longer to show its window than the bare program.
    std::printf(
        "start_to_window_ms median agent %.1f bare %.1f ratio %.2f bare_through_com %.1f ratio %.2f\n",
        agent * 1e3, bare * 1e3, agent / bare, bareThroughCom * 1e3, agent / bareThroughCom);
    std::fflush(stdout);
}

void MeasureAgentsInSequence(int count) {
    AgentSession session;
    for (int i = 1; i <= count; ++i) {
        session.RunAgent("Tolvane.TotalRunoutAgent");
        // Samples after each of the first five agents and then after every tenth: with 25 agents,
        // after 1 to 5, 10 and 20.
        if (i <= 5 || i % 10 == 0) {
            const ServerSample sample = session.Sample();
            std::printf("after_agents %d working_set_kb %llu handles %lu gdi_objects %lu user_objects %lu\n",
                        i, sample.workingSetKb, sample.handles, sample.gdiObjects, sample.userObjects);
            std::fflush(stdout);
        }
    }
    session.Close();
}

} // namespace tolvane::bench
