// tolvane-sim: runs operator scripts against the simulated host and prints the transcript.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include "com/Apartment.h"
#include "sim/com/ComScriptRunner.h"
#endif

#include "dialogs/RegisterRelationDialogs.h"
#include "platform/CommandLine.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/FilePaths.h"
#include "sim/FileText.h"
#include "sim/WorldLoader.h"
#include "sim/app/HelpText.h"
#include "sim/runner/DemoScript.h"
#include "sim/runner/Replay.h"
#include "sim/runner/RunnerWindows.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"
#include "ui/MessageBox.h"
#include "ui/PictureResolver.h"

namespace {

// Besides 0, main returns RunFailed when a run or replay stops or a replayed transcript differs.
// It returns CannotStart for any exception that reaches main, every UsageError included.
constexpr int RunFailed = 1;
constexpr int CannotStart = 2;

// A host failure given on the command line: it replaces the world's value of the same key.
struct FaultOption {
    std::string_view name;
    // Points to the int32_t member of Faults that the option sets. Run applies it with .* to the
    // loaded world's faults, so one table entry both names the option and picks its field.
    int32_t tolvane::sim::Faults::*field;
};
constexpr FaultOption FaultOptions[] = {
    {"--fail-call", &tolvane::sim::Faults::failCall},
    {"--terminate-at-wait", &tolvane::sim::Faults::terminateAtWait},
    {"--release-at-wait", &tolvane::sim::Faults::releaseAtWait},
};

struct Options {
    std::optional<std::filesystem::path> world;
    std::optional<std::filesystem::path> script;
    std::optional<tolvane::sim::WindowChoice> windows;
    std::optional<int32_t> language; // --language: the host's language in place of the world's
    bool com = false;                // --windows com: the agent in Tolvane.exe through real COM
    // Holds each fault option in command-line order with its number. The same option may appear
    // more than once, and because Run assigns the options in this order, the last one wins.
    std::vector<std::pair<const FaultOption*, int32_t>> faults;
    bool counts = false; // --counts: the run's host calls and waits go to standard error
};

// Thrown for a command line, world or script that cannot be used.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const FaultOption* FindFaultOption(std::string_view name) {
    for (const FaultOption& option : FaultOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

// A whole number from `lowest` to `highest` written in decimal digits, or nothing.
std::optional<int32_t> WholeNumber(const std::string& value, int32_t lowest, int32_t highest) {
    int32_t number = 0;
    // from_chars accepts a leading minus but no plus sign or leading space, and it reports
    // result_out_of_range beyond int32_t. With the end check, "12x" or an empty string yields
    // nothing, "007" yields 7, and "-5" parses but then fails the range check.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// The number of a call or wait: a whole number from 1.
int32_t Ordinal(const std::string& name, const std::string& value) {
    const std::optional<int32_t> number = WholeNumber(value, 1, INT32_MAX);
    if (!number)
        throw UsageError(name + " takes a whole number from 1, not \"" + value + "\"");
    return *number;
}

// Reads the arguments after "run" as name and value pairs, except --counts, which stands alone.
// Each of --world, --script, --windows and --language may appear once, and fault options may
// appear any number of times. Throws UsageError for anything it cannot use.
Options ParseArguments(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "run")
        throw UsageError("expected \"run\", \"replay\" or \"--help\" (see tolvane-sim --help)");
    Options options;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (name == "--counts") {
            options.counts = true;
            // Stepping back one makes the loop's i += 2 advance by one. For example, with run
            // --counts --world w.json, i is 1 for --counts, then 2 for --world, whose value is at
            // 3.
            --i;
            continue;
        }
        const FaultOption* fault = FindFaultOption(name);
        if (!fault && name != "--world" && name != "--script" && name != "--windows" && name != "--language")
            throw UsageError("unknown argument \"" + name + "\" (see tolvane-sim --help)");
        if (i + 1 == args.size())
            throw UsageError(name + (name == "--windows"    ? " needs headless, win32 or com"
                                     : name == "--language" ? " needs a language identifier (LCID)"
                                     : fault                ? " needs a number from 1"
                                                            : " needs a file name"));
        const std::string& value = args[i + 1];
        if (fault) {
            options.faults.emplace_back(fault, Ordinal(name, value));
            continue;
        }
        if (name == "--language") {
            if (options.language)
                throw UsageError(name + " is given twice");
            // Accepts 1 to 0xFFFF (65535); zero, a larger number or text leaves nothing and throws
            // just below.
            options.language = WholeNumber(value, 1, 0xFFFF);
            if (!options.language)
                throw UsageError("--language takes a language identifier such as 1031, not \"" + value +
                                 "\"");
            continue;
        }
        if (name == "--windows") {
            if (options.windows || options.com)
                throw UsageError(name + " is given twice");
            // "com" sets the com flag, and WindowChoiceNamed gives the window choice for the other
            // names. The value is refused only when it yields neither, and a second --windows is
            // refused whichever of the two the first one set.
            options.com = value == "com";
            options.windows = tolvane::sim::WindowChoiceNamed(value);
            if (!options.windows && !options.com)
                throw UsageError("--windows takes headless, win32 or com, not \"" + value + "\"");
#ifndef _WIN32
            if (options.com)
                throw UsageError("--windows com needs the Windows build (the agent runs in Tolvane.exe)");
#endif
            continue;
        }
        // Only --world and --script reach this point, so the reference picks the field to fill.
        // The value is read as UTF-8 text and turned into a path.
        auto& target = name == "--world" ? options.world : options.script;
        if (target)
            throw UsageError(name + " is given twice");
        target = tolvane::sim::PathFromUtf8(value);
    }
    // --counts prints the in-process host's call and wait counters, which a run through COM never
    // prints, so the pair is refused before any run starts.
    if (options.counts && options.com)
        throw UsageError("--counts needs a run in this process (headless or win32)");
    return options;
}

#ifdef _WIN32
// The agent in Tolvane.exe, started and reached through COM; this process is the host.
int RunThroughCom(tolvane::sim::World world, const std::vector<tolvane::operatorline::ScriptAction>& script) {
    const tolvane::com::Apartment apartment;
    tolvane::sim::ComScriptRunner runner(std::move(world), std::cout, std::filesystem::current_path());
    if (runner.Run(script))
        return 0;
    std::cerr << "tolvane-sim: " << runner.Failure() << '\n';
    return RunFailed;
}
#endif

void RegisterProduct() {
    tolvane::RegisterRelationDialogs();
    tolvane::FormInspectionRpt::Register();
}

int Run(const Options& options) {
    using namespace tolvane::sim;
    // Command-line settings are applied after the world is loaded, so --language and the fault
    // options override the values of the world file or the default world.
    World world = options.world ? LoadWorldFile(*options.world) : DefaultWorld();
    if (options.language)
        world.language = *options.language;
    for (const auto& [option, number] : options.faults)
        world.faults.*(option->field) = number;
    std::vector<tolvane::operatorline::ScriptAction> script;
    try {
        // Parse errors are rethrown as UsageError, prefixed with the script's path or "demo
        // script", so main reports them with exit status 2.
        script = options.script ? ParseScript(ReadFileText(*options.script)) : ParseScript(DemoScript());
    } catch (const ScriptError& e) {
        throw UsageError((options.script ? options.script->string() : std::string("demo script")) + ": " +
                         e.what());
    }
#ifdef _WIN32
    // The COM run returns here, before RegisterProduct and UsePictureFiles, which only the
    // in-process run calls.
    if (options.com)
        return RunThroughCom(std::move(world), script);
#endif
    RegisterProduct();
    // Real windows draw the pictures the forms name by key.
    tolvane::pictures::UsePictureFiles();
    ScriptRunner runner(std::move(world), std::cout, std::filesystem::current_path(),
                        options.windows.value_or(WindowChoice::Headless));
    const bool ran = runner.Run(script);
    if (!ran)
        std::cerr << "tolvane-sim: " << runner.Failure() << '\n';
    // Printed whether or not the run finished, so the counts give the ranges of K for --fail-call
    // and the wait options, for the same world and script.
    if (options.counts)
        std::cerr << "host calls " << runner.Host().HostCalls() << ", waits " << runner.Host().Waits()
                  << '\n';
    return ran ? 0 : RunFailed;
}

// Replays a capture folder and tells whether the transcript is the captured one.
int Replay(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw UsageError("replay needs one capture folder (see tolvane-sim --help)");
    RegisterProduct();
    const tolvane::sim::ReplayResult result =
        tolvane::sim::ReplayCapture(tolvane::sim::PathFromUtf8(args[1]), std::filesystem::current_path());
    // The replayed transcript goes to standard output in full even when it differs. The exit
    // status is 0 only when the run reached its end and no line differs.
    std::cout << result.transcript;
    if (!result.ran)
        std::cerr << "tolvane-sim: " << result.failure << '\n';
    if (!result.differsAt) {
        std::cerr << "tolvane-sim: the transcript equals the captured one\n";
        return result.ran ? 0 : RunFailed;
    }
    std::cerr << "tolvane-sim: the transcript differs from the captured one at line " << *result.differsAt
              << "\n  captured: " << result.captured << "\n  replayed: " << result.replayed << '\n';
    return RunFailed;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = tolvane::platform::CommandLineArguments(argc, argv);
    // Help is given only when the flag is the sole argument; "-h" works too, although the text
    // names only --help.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << tolvane::sim::HelpText();
        return 0;
    }
    // An error that reaches an event boundary is shown to the operator, as the server shows it.
    tolvane::modMessageBox::ShowUncaughtErrors();
    try {
        // replay is tested before ParseArguments, which accepts only "run" as the first word and
        // throws for anything else, an empty command line included.
        if (!args.empty() && args[0] == "replay")
            return Replay(args);
        return Run(ParseArguments(args));
    } catch (const std::exception& e) {
        std::cerr << "tolvane-sim: " << e.what() << '\n';
        return CannotStart;
    }
}
