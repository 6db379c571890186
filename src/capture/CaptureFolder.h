#pragma once

#include <filesystem>
#include <string>

#include "capture/CaptureSettings.h"

namespace tolvane::capture {

struct CaptureFiles {
    std::string world;      // world.json
    std::string script;     // script.txt
    std::string transcript; // transcript.txt
};

// Writes one session's folder below the capture root: the files go into a folder of their own that is
// renamed into place when all are written, so a reader sees a whole capture or none. Then the oldest
// sessions are removed until the root holds no more than the limit (the new one always stays).
// Returns the session's folder; throws std::runtime_error when it cannot be written.
std::filesystem::path WriteCapture(const CaptureSettings& settings, const std::string& name,
                                   const CaptureFiles& files);

// Removes whole session folders, oldest first (their names begin with the time), until the total size
// of the root's session folders is at most `limitBytes`; `keep` is never removed.
void TrimCaptures(const std::filesystem::path& root, uint64_t limitBytes, const std::filesystem::path& keep);

} // namespace tolvane::capture
