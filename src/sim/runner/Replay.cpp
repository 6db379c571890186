/*
 * Replays a capture folder and finds where its transcript departs from the captured one.
 * ReplayCapture loads the world, script and transcript files, runs the script in a ScriptRunner
 * writing to a string, and compares the two texts line by line.
 */
#include "sim/runner/Replay.h"

#include <sstream>
#include <vector>

#include "sim/FileText.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

namespace tolvane::sim {

namespace {

// getline splits at each newline, so a final newline does not add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

ReplayResult ReplayCapture(const std::filesystem::path& folder, const std::filesystem::path& workingFolder) {
    World world = LoadWorldFile(folder / "world.json");
    const std::string script = ReadFileText(folder / "script.txt");
    const std::string captured = ReadFileText(folder / "transcript.txt");
    std::vector<operatorline::ScriptAction> actions;
    try {
        actions = ParseScript(script);
    } catch (const ScriptError& e) {
        // Parse errors are rethrown with the script's path in front.
        throw ScriptError((folder / "script.txt").string() + ": " + e.what());
    }
    ReplayResult result;
    std::ostringstream transcript;
    {
        ScriptRunner runner(std::move(world), transcript, workingFolder);
        result.ran = runner.Run(actions);
        result.failure = runner.Failure();
    }
    result.transcript = transcript.str();
    const std::vector<std::string> before = Lines(captured);
    const std::vector<std::string> after = Lines(result.transcript);
    // A captured text of 3 lines and a replay of 4 whose first 3 match stop at i = 3, giving
    // differsAt 4, captured "" and the replay's fourth line.
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string was = i < before.size() ? before[i] : "";
        const std::string is = i < after.size() ? after[i] : "";
        if (i >= before.size() || i >= after.size() || was != is) {
            result.differsAt = i + 1;
            result.captured = was;
            result.replayed = is;
            break;
        }
    }
    return result;
}

} // namespace tolvane::sim
