// tolvane-sim: runs operator scripts against the simulated host and prints the transcript.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include "server/Apartment.h"
#include "sim/com/ComScriptRunner.h"
#endif

#include "dialogs/RegisterRelationDialogs.h"
#include "platform/CommandLine.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/FilePaths.h"
#include "sim/WorldLoader.h"
#include "sim/app/HelpText.h"
#include "sim/runner/DemoScript.h"
#include "sim/runner/RunnerWindows.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"
#include "ui/MessageBox.h"
#include "ui/PictureResolver.h"

namespace {

constexpr int RunFailed = 1;
constexpr int CannotStart = 2;

struct Options {
    std::optional<std::filesystem::path> world;
    std::optional<std::filesystem::path> script;
    std::optional<tolvane::sim::WindowChoice> windows;
    std::optional<int32_t> language; // --language: the host's language in place of the world's
    bool com = false;                // --windows com: the agent in Tolvane.exe through real COM
};

// Thrown for a command line, world or script that cannot be used.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseArguments(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "run")
        throw UsageError("expected \"run\" or \"--help\" (see tolvane-sim --help)");
    Options options;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (name != "--world" && name != "--script" && name != "--windows" && name != "--language")
            throw UsageError("unknown argument \"" + name + "\" (see tolvane-sim --help)");
        if (i + 1 == args.size())
            throw UsageError(name + (name == "--windows"    ? " needs headless, win32 or com"
                                     : name == "--language" ? " needs a language identifier (LCID)"
                                                            : " needs a file name"));
        const std::string& value = args[i + 1];
        if (name == "--language") {
            if (options.language)
                throw UsageError(name + " is given twice");
            int32_t lcid = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), lcid);
            if (ec != std::errc() || end != value.data() + value.size() || lcid <= 0 || lcid > 0xFFFF)
                throw UsageError("--language takes a language identifier such as 1031, not \"" + value +
                                 "\"");
            options.language = lcid;
            continue;
        }
        if (name == "--windows") {
            if (options.windows || options.com)
                throw UsageError(name + " is given twice");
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
        auto& target = name == "--world" ? options.world : options.script;
        if (target)
            throw UsageError(name + " is given twice");
        target = tolvane::sim::PathFromUtf8(value);
    }
    return options;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw UsageError("cannot read " + file.string());
    return text.str();
}

#ifdef _WIN32
// The agent in Tolvane.exe, started and reached through COM; this process is the host.
int RunThroughCom(tolvane::sim::World world, const std::vector<tolvane::operatorline::ScriptAction>& script) {
    const tolvane::com::Apartment apartment;
    tolvane::simhost::ComScriptRunner runner(std::move(world), std::cout, std::filesystem::current_path());
    if (runner.Run(script))
        return 0;
    std::cerr << "tolvane-sim: " << runner.Failure() << '\n';
    return RunFailed;
}
#endif

int Run(const Options& options) {
    using namespace tolvane::sim;
    World world = options.world ? LoadWorldFile(*options.world) : DefaultWorld();
    if (options.language)
        world.language = *options.language;
    std::vector<tolvane::operatorline::ScriptAction> script;
    try {
        script = options.script ? ParseScript(ReadText(*options.script)) : ParseScript(DemoScript());
    } catch (const ScriptError& e) {
        throw UsageError((options.script ? options.script->string() : std::string("demo script")) + ": " +
                         e.what());
    }
#ifdef _WIN32
    if (options.com)
        return RunThroughCom(std::move(world), script);
#endif
    tolvane::RegisterRelationDialogs();
    tolvane::FormInspectionRpt::Register();
    // Real windows draw the pictures the forms name by key.
    tolvane::pictures::UsePictureFiles();
    ScriptRunner runner(std::move(world), std::cout, std::filesystem::current_path(),
                        options.windows.value_or(WindowChoice::Headless));
    if (runner.Run(script))
        return 0;
    std::cerr << "tolvane-sim: " << runner.Failure() << '\n';
    return RunFailed;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = tolvane::platform::CommandLineArguments(argc, argv);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << tolvane::sim::HelpText();
        return 0;
    }
    // An error that reaches an event boundary is shown to the operator, as the server shows it.
    tolvane::modMessageBox::ShowUncaughtErrors();
    try {
        return Run(ParseArguments(args));
    } catch (const std::exception& e) {
        std::cerr << "tolvane-sim: " << e.what() << '\n';
        return CannotStart;
    }
}
