// tolvane-explore: plays random operator sessions against the simulated host and checks that what the
// operator sees is what the host gets (docs/reliability.md).
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/RegisterRelationDialogs.h"
#include "explore/Explorer.h"
#include "platform/CommandLine.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/FileText.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvane;

// Exit codes: 0 when nothing is found, Found when a check reports a finding, Usage for bad
// arguments or any other exception caught in main.
constexpr int Found = 1;
constexpr int Usage = 2;
constexpr const char* UsageText = "usage: tolvane-explore [SECONDS [SEED]] [--out FOLDER]\n"
                                  "       tolvane-explore --replay SCRIPT --world WORLD\n";

// Empty lines and lines starting with '#' are dropped, so script files can hold comments.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    return lines;
}

// The whole text must parse: "12x", "" or a negative number for an unsigned type throws
// invalid_argument, which main turns into the usage exit.
template <class Number> Number NumberArgument(const std::string& text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a whole number: " + text);
    return value;
}

fs::path WorkFolder() {
    // One folder per process ID, so runs at the same time do not share work files.
    return fs::temp_directory_path() / ("tolvane-explore-" + std::to_string(getpid()));
}

void PrintFinding(const explore::Finding& finding) {
    std::cout << "finding (" << finding.check << "): " << finding.message << '\n';
}

// Replays one saved script under the checks with a 120 second limit, and removes the work folder
// before reporting.
int ReplayFiles(const fs::path& script, const fs::path& world) {
    const fs::path work = WorkFolder();
    const explore::SessionOutcome outcome = explore::Replay(
        Lines(sim::ReadFileText(script)), sim::ReadFileText(world), work, std::chrono::seconds(120));
    fs::remove_all(work);
    if (outcome.finding) {
        PrintFinding(*outcome.finding);
        return Found;
    }
    // A replay that stopped early names the reason it recorded.
    std::cout << "nothing found in " << outcome.lines.size() << " lines"
              << (outcome.stopped.empty() ? "" : " (stopped: " + outcome.stopped + ")") << '\n';
    return 0;
}

// Runs random sessions for the given time, then writes the shrunk failing script and its world
// into `out` and prints them along with commands to replay them.
int ExploreFor(std::chrono::seconds duration, uint64_t seed, const fs::path& out) {
    explore::ExploreOptions options;
    options.seed = seed;
    options.duration = duration;
    options.work = WorkFolder();
    const explore::ExploreReport report = explore::Explore(options);
    fs::remove_all(options.work);
    std::ostringstream summary;
    summary << report.sessions << " sessions, " << report.actions << " actions in " << std::fixed
            << std::setprecision(0) << report.seconds << " s (" << std::setprecision(1)
            << (report.seconds > 0 ? static_cast<double>(report.actions) / report.seconds : 0.0)
            << " actions/s), seed " << seed;
    if (report.stopped > 0)
        summary << "; " << report.stopped << " sessions stopped at a line the operator could not play";
    if (!report.finding) {
        std::cout << "tolvane-explore: nothing found: " << summary.str() << '\n';
        return 0;
    }
    // The output folder is created only when there is a finding to save.
    fs::create_directories(out);
    {
        std::ofstream script(out / "script.txt", std::ios::binary);
        for (const std::string& line : report.script)
            script << line << '\n';
        std::ofstream(out / "world.json", std::ios::binary) << report.world << '\n';
    }
    // found is the failing session as first played; script is the shrunk version that is written
    // and printed.
    std::cout << "tolvane-explore: found a fault in session " << report.session << " (" << report.found.size()
              << " lines, shrunk to " << report.script.size() << "): " << summary.str() << '\n';
    PrintFinding(*report.finding);
    std::cout << "--- script (" << (out / "script.txt").string() << ") ---\n";
    for (const std::string& line : report.script)
        std::cout << line << '\n';
    std::cout << "--- world (" << (out / "world.json").string() << ") ---\n" << report.world << '\n';
    std::cout << "--- replay ---\n"
              << "tolvane-sim run --world " << (out / "world.json").string() << " --script "
              << (out / "script.txt").string() << '\n'
              << "tolvane-explore --replay " << (out / "script.txt").string() << " --world "
              << (out / "world.json").string() << "   # with the checks\n";
    return Found;
}

} // namespace

int main(int argc, char** argv) {
    // Dialog and report registration runs before any session is played.
    const std::vector<std::string> args = platform::CommandLineArguments(argc, argv);
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    try {
        // --replay must be the first argument, followed by exactly SCRIPT, --world and WORLD.
        if (!args.empty() && args[0] == "--replay") {
            if (args.size() != 4 || args[2] != "--world")
                throw std::invalid_argument("--replay needs SCRIPT --world WORLD");
            return ReplayFiles(args[1], args[3]);
        }
        std::vector<std::string> positional;
        fs::path out = "explore-finding";
        // A trailing --out with no folder after it is kept as a positional argument, so it later
        // fails as a number or as one argument too many.
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--out" && i + 1 < args.size())
                out = args[++i];
            else if (args[i] == "--help" || args[i] == "-h") {
                std::cout << UsageText;
                return 0;
            } else
                positional.push_back(args[i]);
        }
        if (positional.size() > 2)
            throw std::invalid_argument("too many arguments");
        // Without arguments the run lasts 120 seconds.
        const long seconds = positional.empty() ? 120 : NumberArgument<long>(positional[0]);
        // Without a seed one is taken from the system clock; the summary prints it so the run can
        // be repeated.
        const uint64_t seed =
            positional.size() < 2
                ? static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() /
                                        1000000000)
                : NumberArgument<uint64_t>(positional[1]);
        return ExploreFor(std::chrono::seconds(seconds), seed, out);
    } catch (const std::exception& e) {
        std::cerr << "tolvane-explore: " << e.what() << '\n' << UsageText;
        return Usage;
    }
}
