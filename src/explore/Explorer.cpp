/*
 * Runs the exploration loop and builds the line sources that feed each session. Each session index
 * gets its own seed, draws a start and plays lines in an isolated child process, and the report
 * tallies sessions, lines and stops. A LineSource is a closure called once per line with the
 * facing form and whether the agent runs. Drawn and replayed sources both end with WayOut. The
 * first finding ends the loop and is shrunk by replaying candidate scripts until only lines that
 * still raise the same check remain.
 */
#include "explore/Explorer.h"

#include "explore/ActionDraw.h"
#include "explore/Isolated.h"
#include "explore/Shrink.h"
#include "forms/Form.h"
#include "forms/WindowSystem.h"

namespace tolvane::explore {

namespace {

// The drawn action budget is from 1 to this many lines.
constexpr int MostActions = 150;
// Bounds the lines a source spends leaving modal forms, so a form that never closes cannot keep a
// session going.
constexpr int MostWayOutLines = 30;

// The operator's way out of the modal forms left open, so that the host can end the session; the
// agent's own dialog stays for the host's Terminate. Nothing once no modal form is open or the way out
// has taken its lines.
std::optional<std::string> WayOut(Random& random, forms::Form* facing, bool agentRunning, int& lines) {
    // `lines` counts only calls that face a modal form, because the first two tests short-circuit
    // it. The 31st such call returns nothing.
    if (!facing || forms::CurrentWindowSystem().ModalDepth() == 0 || lines++ >= MostWayOutLines)
        return std::nullopt;
    // A disabled form cannot be operated while the agent runs, so the host is asked to enable it.
    if (!facing->Enabled() && agentRunning)
        return std::string("host postenable");
    return DrawWayOut(random, facing);
}

} // namespace

// `random` is held by reference and must outlive the closure. Explore keeps it alive for the whole
// synchronous PlayIsolated call. `played` starts at -1, so the first call returns `start` and
// calls 1 to budget draw actions.
LineSource Drawing(Random& random, std::string start) {
    const int budget = random.Between(1, MostActions);
    return [&random, start = std::move(start), budget, played = -1,
            wayOut = 0](forms::Form* facing, bool agentRunning) mutable -> std::optional<std::string> {
        if (played++ < 0)
            return start;
        // A drawn action that yields nothing falls through to the way out for that call.
        if (played <= budget)
            if (std::optional<std::string> line = DrawAction(random, facing, agentRunning))
                return line;
        return WayOut(random, facing, agentRunning, wayOut);
    };
}

LineSource Replaying(std::vector<std::string> script) {
    // A fixed seed of 0 makes the way-out lines the same on every replay of a script.
    return [script = std::move(script), next = size_t{0}, random = Random(0),
            wayOut = 0](forms::Form* facing, bool agentRunning) mutable -> std::optional<std::string> {
        if (next < script.size())
            return script[next++];
        return WayOut(random, facing, agentRunning, wayOut);
    };
}

SessionOutcome Replay(const std::vector<std::string>& script, const std::string& world,
                      const std::filesystem::path& work, std::chrono::seconds quiet) {
    // Uses the same session folder and error file as Explore, so each replay overwrites them.
    return PlayIsolated(
        [&](const std::function<void(const std::string&)>& heard) {
            return PlaySession(world, Replaying(script), heard, work / "session");
        },
        quiet, work / "errors.txt");
}

ExploreReport Explore(const ExploreOptions& options) {
    const auto begin = std::chrono::steady_clock::now();
    const auto end = begin + options.duration;
    ExploreReport report;
    for (long index = 0;; ++index) {
        if (std::chrono::steady_clock::now() >= end || (options.maxSessions && index >= *options.maxSessions))
            break;
        // Each session's seed depends only on the option seed and its index, so session n can be
        // drawn again alone.
        Random random(SessionSeed(options.seed, static_cast<uint64_t>(index)));
        const SessionStart start = options.draw(random);
        const SessionOutcome outcome = PlayIsolated(
            [&](const std::function<void(const std::string&)>& heard) {
                return PlaySession(start.world, Drawing(random, start.startLine), heard,
                                   options.work / "session");
            },
            options.quiet, options.work / "errors.txt");
        ++report.sessions;
        report.actions += static_cast<long>(outcome.lines.size());
        report.stopped += outcome.stopped.empty() ? 0 : 1;
        if (!outcome.finding)
            continue;
        report.finding = outcome.finding;
        report.session = index;
        report.found = outcome.lines;
        report.world = start.world;
        const std::string check = outcome.finding->check;
        // A candidate is kept only when its replay finds the same check. The replay's own lines
        // are kept, including any way-out lines it added.
        report.script = Shrink(
            outcome.lines,
            [&](const std::vector<std::string>& script) -> std::optional<std::vector<std::string>> {
                const SessionOutcome replayed = Replay(script, start.world, options.work, options.quiet);
                if (replayed.finding && replayed.finding->check == check)
                    return replayed.lines;
                return std::nullopt;
            },
            std::chrono::steady_clock::now() + options.shrinkTime);
        // The shrunk script's own finding: the same check, perhaps seen at another value.
        if (const SessionOutcome last = Replay(report.script, start.world, options.work, options.quiet);
            last.finding)
            report.finding = last.finding;
        // Only the first finding is reported; later sessions are not played.
        break;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return report;
}

} // namespace tolvane::explore
