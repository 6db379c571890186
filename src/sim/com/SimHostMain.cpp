// tolvane-sim-host: the simulated host as a real COM client. It serves the host's components to the
// server under their ProgIDs, creates an agent by ProgID (which starts Tolvane.exe), hands it the host
// context, completes posted lines from its own message loop, and when the agent reports that its dialog
// is finished (or --seconds have passed), terminates and releases it and prints the transcript.
// Operator scripts through COM are played by `tolvane-sim run --windows com`.
#include <windows.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "com/Apartment.h"
#include "com/ComActivation.h"
#include "platform/CommandLine.h"
#include "platform/ExecutablePath.h"
#include "sim/FilePaths.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "sim/com/MessageLoopWindowSystem.h"
#include "sim/com/SimComponentObjects.h"

namespace {

using namespace tolvane;

constexpr int AgentFailed = 1;
constexpr int CannotStart = 2;

struct Options {
    std::string agent;
    std::string commandLine;
    std::optional<std::filesystem::path> world;
    int seconds = 0; // 0: wait for the agent without limit
};

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--agent")
            options.agent = args[i + 1];
        else if (args[i] == "--command-line")
            options.commandLine = args[i + 1];
        else if (args[i] == "--seconds")
            options.seconds = std::stoi(args[i + 1]);
        else if (args[i] == "--world")
            options.world = sim::PathFromUtf8(args[i + 1]);
        else
            throw std::invalid_argument("unknown argument " + args[i]);
    }
    if (args.size() % 2 != 0 || options.agent.empty())
        throw std::invalid_argument(
            "usage: tolvane-sim-host --agent PROGID [--command-line TEXT] [--world FILE] [--seconds N]");
    return options;
}

bool AgentFinished(const sim::SimHost& host) {
    const auto& lines = host.GetTranscript().Lines();
    return !lines.empty() && lines.back() == "complete";
}

int Run(const Options& options) {
    com::MessageLoopWindowSystem windows;
    const forms::WindowSystemScope scope(windows);
    sim::SimHost host(options.world ? sim::LoadWorldFile(*options.world) : sim::DefaultWorld(),
                      [](std::function<void()> task) { forms::CurrentWindowSystem().Post(std::move(task)); });
    host.RegisterComponents();
    const sim::SimComponentObjects served(platform::ExecutablePath().wstring());

    ObjectRef agent = com::CreateComObject(options.agent);
    host.SetAgent(agent);
    Variant args[] = {Variant(host.Context()), Variant(options.commandLine)};
    const bool started = CBool(agent->Invoke("Initialize", InvokeKind::Method, args));
    bool timeUp = false;
    if (started && options.seconds > 0)
        windows.StartTimer(options.seconds * 1000, [&] { timeUp = true; });
    if (started)
        windows.Run([&] { return timeUp || AgentFinished(host); });
    if (timeUp)
        std::cerr << "tolvane-sim-host: the agent did not finish within " << options.seconds << " s\n";
    agent->Call("Terminate");
    host.SetAgent(nullptr);
    agent.Reset();
    host.GetTranscript().Print(std::cout);
    return started && !timeUp ? 0 : AgentFailed;
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    try {
        const com::Apartment apartment;
        status = Run(ParseOptions(platform::CommandLineArguments(argc, argv)));
    } catch (const std::exception& e) {
        std::cerr << "tolvane-sim-host: " << e.what() << '\n';
        status = CannotStart;
    }
    return status;
}
