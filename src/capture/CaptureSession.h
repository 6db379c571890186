#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "capture/CaptureSettings.h"
#include "capture/HostRecord.h"
#include "capture/ScriptRecord.h"

namespace tolvane::capture {

// One agent session being captured: what the host answered, the operator's script and the transcript
// of everything that crossed between the host and the server, written out when the host releases the
// agent.
class CaptureSession {
public:
    CaptureSession(CaptureSettings settings, std::string progId);

    HostRecord& Host() noexcept { return mHost; }
    ScriptRecord& Script() noexcept { return mScript; }
    // One transcript line, in the simulated host's words.
    void Transcript(std::string line) { mTranscript.push_back(std::move(line)); }
    const std::vector<std::string>& TranscriptLines() const noexcept { return mTranscript; }
    const std::string& ProgId() const noexcept { return mProgId; }

    // Writes the capture folder; failures go to the diagnostic log (the session itself is not
    // disturbed). Returns the folder, or an empty path when it could not be written.
    std::filesystem::path Write() const;

private:
    CaptureSettings mSettings;
    std::string mProgId;
    std::string mStarted; // UTC time of the start, as the folder name begins
    HostRecord mHost;
    ScriptRecord mScript;
    std::vector<std::string> mTranscript;
};

} // namespace tolvane::capture
