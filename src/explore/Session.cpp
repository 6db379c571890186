/*
 * Plays one explorer session end to end. It loads the world, makes the session folder the working
 * folder, builds a ScriptRunner with an Oracle attached, and lets the runner pull lines through a
 * callback. Each pull first lets the oracle check the settled state, then fetches, parses, numbers
 * and shows the next line to the oracle. After the run, the oracle's end checks come first, and
 * runner failures are then sorted into findings or a plain stop.
 */
#include "explore/Session.h"

#include <sstream>
#include <string_view>

#include "forms/UncaughtError.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

namespace tolvane::explore {

namespace {

// Failures of the run that are the product's: the host's teardown or the operator's way out of the
// forms left something waiting.
constexpr std::string_view TeardownFailure = "the host's teardown ended";
constexpr std::string_view NoWayOut = "the script ended";

} // namespace

SessionOutcome PlaySession(const std::string& world, const LineSource& next,
                           const std::function<void(const std::string&)>& heard,
                           const std::filesystem::path& folder) {
    // Emptying the folder keeps files from an earlier session from changing this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    SessionOutcome outcome;
    {
        sim::World hostWorld = sim::LoadWorld(world);
        const std::filesystem::path information = folder / hostWorld.informationFile.path;
        std::ostringstream transcript;
        sim::ScriptRunner runner(std::move(hostWorld), transcript, folder);
        Oracle oracle(runner, information);
        // While this scope lives, errors that escape to an event boundary are recorded by the
        // oracle.
        const forms::UncaughtErrorHandlerScope uncaught(
            [&oracle](const std::string& description) { oracle.Uncaught(description); });
        int number = 0;
        const auto nextLine = [&]() -> std::optional<operatorline::ScriptAction> {
            // Settled runs before every fetch, including the one that finds no more lines, so the
            // last line's state is checked too; a FindingStop thrown here ends the run.
            oracle.Settled();
            std::optional<std::string> text = next(runner.Operated().ActiveForm(), runner.AgentRunning());
            if (!text)
                return std::nullopt;
            heard(*text);
            outcome.lines.push_back(*text);
            std::vector<operatorline::ScriptAction> parsed;
            try {
                parsed = sim::ParseScript(*text);
            } catch (const std::exception& e) {
                throw operatorline::RunStopped(std::string("the explorer wrote a line it cannot read: ") +
                                               e.what());
            }
            // Each text from the source must parse to exactly one action.
            if (parsed.size() != 1)
                throw operatorline::RunStopped("the explorer wrote no line: " + *text);
            // Lines are numbered from 1 in the order they run.
            parsed[0].line = ++number;
            oracle.Before(parsed[0]);
            return parsed[0];
        };
        const bool ran = runner.Run(nextLine);
        // A finding from AtEnd takes precedence over any runner failure.
        outcome.finding = oracle.AtEnd();
        if (!outcome.finding && !ran) {
            const std::string& failure = runner.Failure();
            // Failures are classified by their text prefix; anything else is not the product's
            // fault and is reported as stopped.
            if (failure.starts_with(TeardownFailure))
                outcome.finding = Finding{"teardown", failure};
            else if (failure.starts_with(NoWayOut))
                outcome.finding = Finding{"no way out", failure};
            else
                outcome.stopped = failure;
        }
    }
    std::filesystem::current_path(previous);
    return outcome;
}

} // namespace tolvane::explore
