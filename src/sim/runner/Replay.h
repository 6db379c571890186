#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvane::sim {

// What replaying a capture folder (world.json, script.txt, transcript.txt) gave.
struct ReplayResult {
    bool ran = false;       // the script ran to its end
    std::string failure;    // why it stopped, when it did not
    std::string transcript; // the replay's transcript
    // The first line (1-based) where the replay's transcript differs from the captured one, with both
    // lines ("" past the end); nothing when they are equal.
    std::optional<size_t> differsAt;
    std::string captured;
    std::string replayed;
};

// Runs the capture's script in its world on the headless window system, with `workingFolder` as the
// host's working folder. Throws WorldError, ScriptError or std::runtime_error when a file cannot be used.
ReplayResult ReplayCapture(const std::filesystem::path& folder, const std::filesystem::path& workingFolder);

} // namespace tolvane::sim
