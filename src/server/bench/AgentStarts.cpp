#include "server/bench/AgentStarts.h"

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/WindowSystem.h"
#include "platform/win32/Owned.h"
#include "server/ComActivation.h"
#include "server/TypeLibrary.h"
#include "server/bench/BenchWindowClass.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "sim/com/SimComponentObjects.h"

namespace tolvane::bench {

namespace {

using platform::win32::OwnedHandle;

// A wait for a window or a process that has no reason to take this long.
constexpr double TimeLimitSeconds = 60;

double Seconds() {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The processes running the program `exe`.
std::vector<DWORD> ProcessesOf(const wchar_t* exe) {
    std::vector<DWORD> found;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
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
        return FALSE;
    }
    return TRUE;
}

bool HasVisibleWindow(std::vector<DWORD> processes) {
    WindowSearch search{std::move(processes)};
    EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls `done` (every millisecond, pumping this thread's messages) until it holds.
void WaitFor(const std::function<bool()>& done, const char* what) {
    const double limit = Seconds() + TimeLimitSeconds;
    while (!done()) {
        if (Seconds() > limit)
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        forms::CurrentWindowSystem().DoEvents();
        Sleep(1);
    }
}

// The simulated host of this process, its components served to the server.
struct ServedHost {
    ServedHost()
        : host(
              sim::DefaultWorld(),
              [](std::function<void()> task) { forms::CurrentWindowSystem().Post(std::move(task)); },
              std::filesystem::temp_directory_path()) {
        host.RegisterComponents();
    }

    // Creates the agent and initialises it: its dialog opens.
    ObjectRef Start(const char* progId) {
        ObjectRef agent = com::CreateComObject(progId);
        host.SetAgent(agent);
        Variant args[] = {Variant(host.Context()), Variant("")};
        if (!CBool(agent->Invoke("Initialize", InvokeKind::Method, args)))
            throw std::runtime_error(std::string(progId) + ": Initialize returned False");
        return agent;
    }
    void End(ObjectRef& agent) {
        agent->Call("Terminate");
        host.SetAgent(nullptr);
        agent.Reset();
    }

    sim::SimHost host;
    const simhost::SimComponentObjects served{server::ExecutablePath()};
};

// Beside this program, as the server is.
std::wstring BareWindowProgram() {
    const std::wstring self = server::ExecutablePath();
    return self.substr(0, self.find_last_of(L"\\/") + 1) + L"tolvane-bench-window.exe";
}

double StartBareWindow() {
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
    const double elapsed = Seconds() - start;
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
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    ~BareComServer() { RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str()); }
    BareComServer(const BareComServer&) = delete;
    BareComServer& operator=(const BareComServer&) = delete;

    // From CoCreateInstance of the bare program's object (which starts the program) to its window visible.
    double Start() const {
        WaitFor([] { return ProcessesOf(L"tolvane-bench-window.exe").empty(); },
                "the previous bare program to end");
        const double start = Seconds();
        IUnknown* object = nullptr;
        if (FAILED(CoCreateInstance(BenchWindowClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&object))))
            throw std::runtime_error("COM cannot start the bare program");
        WaitFor([] { return HasVisibleWindow(ProcessesOf(L"tolvane-bench-window.exe")); },
                "the bare program's window");
        const double elapsed = Seconds() - start;
        object->Release();
        return elapsed;
    }

private:
    static std::wstring ClassKey() {
        wchar_t text[40] = {};
        StringFromGUID2(BenchWindowClass, text, 40);
        return std::wstring(L"CLSID\\") + text;
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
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
        served.End(agent);
        bareStarts.push_back(StartBareWindow());
        bareComStarts.push_back(bareCom.Start());
        std::printf("start_to_window_ms round %d agent %.1f bare %.1f bare_through_com %.1f\n", round + 1,
                    agentStarts.back() * 1e3, bareStarts.back() * 1e3, bareComStarts.back() * 1e3);
        std::fflush(stdout);
    }
    const double agent = Median(agentStarts);
    const double bare = Median(bareStarts);
    const double bareThroughCom = Median(bareComStarts);
    std::printf(
        "start_to_window_ms median agent %.1f bare %.1f ratio %.2f bare_through_com %.1f ratio %.2f\n",
        agent * 1e3, bare * 1e3, agent / bare, bareThroughCom * 1e3, agent / bareThroughCom);
    std::fflush(stdout);
}

void MeasureAgentsInSequence(int count) {
    ServedHost served;
    // Keeps the server process alive between the agents, so that one process serves all of them.
    ObjectRef keeper = com::CreateComObject("Tolvane.TotalRunoutAgent");
    const std::vector<DWORD> running = ServerProcesses();
    if (running.size() != 1)
        throw std::runtime_error("expected exactly one server process");
    const OwnedHandle serverProcess(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, running[0]));
    if (!serverProcess)
        throw std::runtime_error("the server process cannot be opened");
    for (int i = 1; i <= count; ++i) {
        ObjectRef agent = served.Start("Tolvane.TotalRunoutAgent");
        agent->Call("PostDisable");
        agent->Call("PostEnable");
        served.End(agent);
        forms::CurrentWindowSystem().DoEvents();
        if (i <= 5 || i % 10 == 0) {
            PROCESS_MEMORY_COUNTERS memory{};
            memory.cb = sizeof memory;
            GetProcessMemoryInfo(serverProcess.get(), &memory, sizeof memory);
            std::printf("after_agents %d working_set_kb %llu gdi_objects %lu user_objects %lu\n", i,
                        static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                        GetGuiResources(serverProcess.get(), GR_GDIOBJECTS),
                        GetGuiResources(serverProcess.get(), GR_USEROBJECTS));
            std::fflush(stdout);
        }
    }
    keeper.Reset();
}

} // namespace tolvane::bench
