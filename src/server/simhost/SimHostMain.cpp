// tolvane-sim-host: the simulated host as a real COM client. It serves the host's components to the
// server under their ProgIDs, creates an agent by ProgID (which starts Tolvane.exe), hands it the host
// context and completes posted lines from its own message loop. With --script it plays an operator
// script on the server's real windows and prints the transcript as it goes; with --agent it waits until
// the agent reports that its dialog is finished (or --seconds have passed), terminates and releases it
// and prints the transcript.
#include <windows.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <objbase.h>
#include <optional>
#include <shellapi.h>
#include <sstream>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "platform/win32/WideText.h"
#include "server/ComActivation.h"
#include "server/MessageLoopWindowSystem.h"
#include "server/TypeLibrary.h"
#include "server/simhost/ComScriptRunner.h"
#include "server/simhost/SimComponentObjects.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"

namespace {

using namespace tolvane;

// Exit statuses: kAgentFailed when the script fails, Initialize returns false or the time runs
// out; kCannotStart when COM cannot start or any std::exception escapes option parsing, file
// reading or setup.
constexpr int kAgentFailed = 1;
constexpr int kCannotStart = 2;

// Exactly one of agent and script is set once ParseOptions returns.
struct Options {
    std::string agent;
    std::optional<std::filesystem::path> script;
    std::string commandLine;
    std::optional<std::filesystem::path> world;
    int seconds = 0; // 0: wait for the agent without limit
};

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    // Arguments are read as flag and value pairs; a trailing flag without a value is left unread
    // here and rejected by the odd-count test below.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        // A non-numeric --seconds value makes std::stoi throw, which main reports as kCannotStart.
        if (args[i] == "--agent")
            options.agent = args[i + 1];
        else if (args[i] == "--command-line")
            options.commandLine = args[i + 1];
        else if (args[i] == "--seconds")
            options.seconds = std::stoi(args[i + 1]);
        else if (args[i] == "--script")
            options.script = std::filesystem::path(platform::win32::ToWide(args[i + 1]));
        else if (args[i] == "--world")
            options.world = std::filesystem::path(platform::win32::ToWide(args[i + 1]));
        else
            throw std::invalid_argument("unknown argument " + args[i]);
    }
    // The comparison is true when both or neither of --agent and --script are given; e.g.
    // "--script f --agent X" makes both sides false, which is equal, so the usage text is thrown.
    if (args.size() % 2 != 0 || options.agent.empty() == !options.script)
        throw std::invalid_argument(
            "usage: tolvane-sim-host --script FILE [--world FILE]\n"
            "       tolvane-sim-host --agent PROGID [--command-line TEXT] [--world FILE] "
            "[--seconds N]");
    return options;
}

// Skips argv[0], the program path, and converts each remaining argument to UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(platform::win32::ToUtf8(list[i]));
    LocalFree(list);
    return args;
}

// AgentComplete on the context appends "complete", so the agent counts as finished only while that
// is the last transcript line; any later entry makes this false again.
bool AgentFinished(const sim::SimHost& host) {
    const auto& lines = host.GetTranscript().Lines();
    return !lines.empty() && lines.back() == "complete";
}

// A file that cannot be opened leaves `in` failed, so the check after the copy throws.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::invalid_argument("cannot read " + platform::win32::ToUtf8(file.wstring()));
    return text.str();
}

// The script is parsed before the runner is built, so a bad script throws before any window
// exists; the transcript goes to standard output as the runner plays it.
int RunScript(const Options& options) {
    const std::vector<sim::ScriptAction> script = sim::ParseScript(ReadText(*options.script));
    simhost::ComScriptRunner runner(options.world ? sim::LoadWorldFile(*options.world) : sim::DefaultWorld(),
                                    std::cout, std::filesystem::current_path());
    if (runner.Run(script))
        return 0;
    std::cerr << "tolvane-sim-host: " << runner.Failure() << '\n';
    return kAgentFailed;
}

// The window system scope comes first because the host's Poster posts to the current window
// system; the host's components are registered and served before the agent is created and handed
// the context.
int RunAgent(const Options& options) {
    com::MessageLoopWindowSystem windows;
    const forms::WindowSystemScope scope(windows);
    sim::SimHost host(options.world ? sim::LoadWorldFile(*options.world) : sim::DefaultWorld(),
                      [](std::function<void()> task) { forms::CurrentWindowSystem().Post(std::move(task)); });
    host.RegisterComponents();
    const simhost::SimComponentObjects served(server::ExecutablePath());

    ObjectRef agent = com::CreateComObject(options.agent);
    host.SetAgent(agent);
    Variant args[] = {Variant(host.Context()), Variant(options.commandLine)};
    // A false result skips the wait, but Terminate is still called below.
    const bool started = CBool(agent->Invoke("Initialize", InvokeKind::Method, args));
    bool timeUp = false;
    // The timer takes milliseconds; e.g. --seconds 30 gives 30000, and its callback only sets the
    // flag that the loop's predicate reads.
    if (started && options.seconds > 0)
        windows.StartTimer(options.seconds * 1000, [&] { timeUp = true; });
    if (started)
        windows.Run([&] { return timeUp || AgentFinished(host); });
    if (timeUp)
        std::cerr << "tolvane-sim-host: the agent did not finish within " << options.seconds << " s\n";
    // Terminate is called first, then the host drops its reference and the local one goes, and
    // only then is the transcript printed, so it includes any entries those steps add.
    agent->Call("Terminate");
    host.SetAgent(nullptr);
    agent.Reset();
    host.GetTranscript().Print(std::cout);
    // 0 only when Initialize succeeded and the timer did not fire.
    return started && !timeUp ? 0 : kAgentFailed;
}

} // namespace

int main() {
    // A single-threaded apartment; if COM cannot start, nothing else runs.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return kCannotStart;
    int status = 0;
    try {
        const Options options = ParseOptions(Arguments());
        status = options.script ? RunScript(options) : RunAgent(options);
    } catch (const std::exception& e) {
        std::cerr << "tolvane-sim-host: " << e.what() << '\n';
        status = kCannotStart;
    }
    // Every COM object lives inside RunScript or RunAgent, so all are gone before COM is shut
    // down.
    CoUninitialize();
    return status;
}
