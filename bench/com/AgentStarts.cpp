/*
 * Measures the server's start-up, its linger and its resource use over agents run in sequence.
 * Every time is read on the start-up trace's clock, so the server's logged moments and the
 * client's measurements compare directly. MeasureStartToWindow alternates a cold agent start, a
 * warm one, a directly started bare program and the same program started by COM, each timed until
 * a visible window of the relevant process appears. LingerForRun holds the registry linger value
 * for the run and restores it at the end.
 */
#include "bench/com/AgentStarts.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/com/AgentSession.h"
#include "bench/com/BenchWindowClass.h"
#include "forms/WindowSystem.h"
#include "platform/ExecutablePath.h"
#include "platform/StartupTrace.h"
#include "platform/win32/Owned.h"
#include "platform/win32/Win32Registry.h"
#include "server/LingerSetting.h"
#include "support/RegEntry.h"

namespace tolvane::bench {

namespace {

using platform::win32::OwnedHandle;

// The start-up trace's clock, shared by every process of the machine: the server's moments and this
// program's stand on one time line.
double Seconds() {
    // Converts the clock's microseconds to seconds: 2,500,000 µs gives 2.5.
    return static_cast<double>(platform::StartupClockMicroseconds()) / 1e6;
}

// The state carried through EnumWindows' LPARAM: the processes to look for and whether one of them
// owns a visible window.
struct WindowSearch {
    std::vector<DWORD> processes;
    bool found = false;
};

// Returning FALSE stops the enumeration at the first visible window of a listed process.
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

// An empty list never matches, so a wait on the server's window keeps polling until the process
// exists.
bool HasVisibleWindow(std::vector<DWORD> processes) {
    WindowSearch search{std::move(processes)};
    EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Beside this program, as the server is.
std::wstring BareWindowProgram() {
    // Keeps the path up to its last separator, so C:\b\bench.exe gives
    // C:\b\tolvane-bench-window.exe. With no separator, npos + 1 wraps to 0 and the bare file name
    // remains.
    const std::wstring self = platform::ExecutablePath().wstring();
    return self.substr(0, self.find_last_of(L"\\/") + 1) + L"tolvane-bench-window.exe";
}

// The timer starts just before CreateProcessW and stops when any visible window of the new process
// appears.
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
    // WM_QUIT goes to the program's main thread and ends its GetMessage loop. If the program is
    // still running after 10 s, it is terminated.
    PostThreadMessageW(info.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process.get(), 10'000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return elapsed;
}

// The bare program registered as the local server of its class for as long as this object lives.
class BareComServer {
public:
    // Writes the quoted program path as the default value of the class's LocalServer32 key. The
    // byte count includes the terminating null.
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
    // Deletes the whole CLSID key tree, not only LocalServer32.
    ~BareComServer() { RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str()); }
    BareComServer(const BareComServer&) = delete;
    BareComServer& operator=(const BareComServer&) = delete;

    // From CoCreateInstance of the bare program's object (which starts the program) to its window visible.
    double Start() const {
        // The window test below matches by file name, so an earlier instance still running would
        // otherwise satisfy it at once.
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
        // The last Release makes the program post WM_CLOSE to its window, which ends it.
        object->Release();
        return elapsed;
    }

private:
    // 40 characters hold the braced GUID text of 38 characters plus its terminator.
    static std::wstring ClassKey() {
        wchar_t text[40] = {};
        StringFromGUID2(BenchWindowClass, text, 40);
        return std::wstring(L"CLSID\\") + text;
    }
};

// Takes a copy so the caller's order stays. For an even count this is the upper middle: {3,1,2,4}
// sorts to {1,2,3,4}, and index 2 gives 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Creates the key if it is absent.
std::unique_ptr<platform::RegistryKey> LingerKey() {
    return platform::win32::Win32Registry().CreateKey(RegEntry().DefaultRoot() + "\\" +
                                                      std::string(server::kLingerKey));
}

// The moments of the server's start-up trace in `log`, in milliseconds after `startSeconds` on the
// trace's clock.
std::map<std::string, double> StartupMoments(const ServerLog& log, double startSeconds) {
    // Lines that do not parse are skipped, and a repeated name keeps its last moment. A moment at
    // 12,345,678 µs with a start of 12.3 s gives 12345.678 − 12300 = 45.678 ms.
    std::map<std::string, double> moments;
    for (const std::string& line : log.Lines())
        if (const auto moment = platform::ParseStartupLine(line))
            moments[moment->name] = static_cast<double>(moment->clockUs) / 1e3 - startSeconds * 1e3;
    return moments;
}

// The client's own cold time is stored under this name beside the server's moments, so it joins
// the per-round lines and the medians.
constexpr std::string_view kClientSeesWindow = "client-sees-window";

} // namespace

// The previous value is read before being overwritten. An absent value is recorded as an empty
// optional, so the destructor deletes the value instead of restoring one.
LingerForRun::LingerForRun(uint32_t milliseconds) : mPrevious(LingerKey()->GetString(server::kLingerValue)) {
    Set(milliseconds);
}

LingerForRun::~LingerForRun() {
    const auto key = LingerKey();
    if (mPrevious)
        key->SetString(server::kLingerValue, *mPrevious);
    else
        key->DeleteValue(server::kLingerValue);
}

// Stored as decimal text: 2000 becomes "2000".
void LingerForRun::Set(uint32_t milliseconds) {
    LingerKey()->SetString(server::kLingerValue, std::to_string(milliseconds));
}

// From creating the agent to its dialog visible, in seconds.
double AgentToWindow(ServedHost& served) {
    // The time covers creation and Initialize inside Start, then polling until a server process
    // shows a visible window. End runs after the measurement.
    const double start = Seconds();
    ObjectRef agent = served.Start("Tolvane.TotalRunoutAgent");
    WaitFor([] { return HasVisibleWindow(ServerProcesses()); }, "the dialog window");
    const double elapsed = Seconds() - start;
    served.End(agent);
    return elapsed;
}

void MeasureStartToWindow(int rounds) {
    // The log is created first, so its environment variable is set before any server of this
    // function starts. The bare class stays registered for every round.
    const ServerLog log;
    ServedHost served;
    const BareComServer bareCom;
    std::vector<double> agentStarts;
    std::vector<double> warmStarts;
    std::vector<double> bareStarts;
    std::vector<double> bareComStarts;
    std::map<std::string, std::vector<double>> phases;
    for (int round = 0; round < rounds; ++round) {
        // Every cold agent start starts the server: wait until the last one has ended (it lingers).
        WaitFor([] { return ServerProcesses().empty(); }, "the previous server to end");
        // Removes the previous round's trace, so the moments read below come from this round's
        // server only.
        log.Clear();
        const double start = Seconds();
        agentStarts.push_back(AgentToWindow(served));
        std::map<std::string, double> moments = StartupMoments(log, start);
        // The client's cold time is converted to ms: 0.8421 s becomes 842.1.
        moments[std::string(kClientSeesWindow)] = agentStarts.back() * 1e3;
        // The server lingers: the next agent finds it running.
        warmStarts.push_back(AgentToWindow(served));
        bareStarts.push_back(StartBareWindow());
        bareComStarts.push_back(bareCom.Start());
        std::printf("start_to_window_ms round %d agent %.1f warm %.1f bare %.1f bare_through_com %.1f\n",
                    round + 1, agentStarts.back() * 1e3, warmStarts.back() * 1e3, bareStarts.back() * 1e3,
                    bareComStarts.back() * 1e3);
        std::printf("start_phases_ms round %d", round + 1);
        for (const auto& [name, ms] : moments) {
            std::printf(" %s %.1f", name.c_str(), ms);
            // Collects each name's values across rounds for the medians printed after the loop.
            phases[name].push_back(ms);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    // The phases in the order of a start, each the median of the rounds, in ms after CoCreateInstance.
    std::printf("start_phases_ms median");
    // Only phases the server logged are printed, in StartupPhases' order, and the client's moment
    // follows them.
    for (const auto& phase : platform::StartupPhases())
        if (const auto found = phases.find(std::string(phase.name)); found != phases.end())
            std::printf(" %s %.1f", found->first.c_str(), Median(found->second));
    std::printf(" %s %.1f\n", kClientSeesWindow.data(), Median(phases[std::string(kClientSeesWindow)]));
    const double agent = Median(agentStarts);
    const double bare = Median(bareStarts);
    const double bareThroughCom = Median(bareComStarts);
    // Each ratio divides agent time by bare time: 900 ms over 300 ms prints 3.00.
    std::printf("start_to_window_ms median agent %.1f warm %.1f bare %.1f ratio %.2f bare_through_com %.1f "
                "ratio %.2f\n",
                agent * 1e3, Median(warmStarts) * 1e3, bare * 1e3, agent / bare, bareThroughCom * 1e3,
                agent / bareThroughCom);
    std::fflush(stdout);
}

void MeasureLinger(int seconds) {
    ServedHost served;
    // The probe is opened while this agent still holds the server, so it finds the process
    // running.
    ObjectRef agent = served.Start("Tolvane.TotalRunoutAgent");
    const std::vector<DWORD> running = ServerProcesses();
    if (running.size() != 1)
        throw std::runtime_error("expected exactly one server process");
    const ServerProbe probe(running[0]);
    served.End(agent);
    // Waits until the dialog is gone, so both samples reflect the server idling in its linger.
    WaitFor([] { return !HasVisibleWindow(ServerProcesses()); }, "the dialog to close");
    const auto print = [&probe](const char* marker) {
        const ServerSample sample = probe.Sample();
        std::printf("%s working_set_kb %llu handles %lu\n", marker, sample.workingSetKb, sample.handles);
        std::fflush(stdout);
    };
    print("linger_start");
    // Asleep, not polling: what the system does meanwhile is the lingering server's alone.
    Sleep(static_cast<DWORD>(seconds) * 1000);
    print("linger_end");
    // Equal id lists mean the same single server survived the whole window rather than ending and
    // another starting.
    if (ServerProcesses() != running)
        throw std::runtime_error("the server did not linger through the window");
}

void MeasureAgentsInSequence(int count) {
    AgentSession session;
    for (int i = 1; i <= count; ++i) {
        session.RunAgent("Tolvane.TotalRunoutAgent");
        // Samples after each of the first five agents, then after every tenth: a count of 100
        // prints at 1–5 and at 10, 20, …, 100, which is 15 lines.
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
