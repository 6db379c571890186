/*
 * Names and writes one capture session. The constructor fixes the folder stem from the UTC time
 * plus a process-wide serial. Write joins the transcript lines, one per line ending, and passes
 * world, script and transcript to WriteCapture. Write never throws: a failure is reported through
 * Diagnose, and the result is an empty path.
 */
#include "capture/CaptureSession.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "capture/CaptureFolder.h"
#include "platform/Diagnostics.h"

namespace tolvane::capture {

namespace {

// "20261213-144501-123": sortable, so the oldest capture comes first.
std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto day = floor<days>(now);
    const year_month_day date(day);
    // Time of day is now minus the start of the UTC day, truncated to milliseconds. hh_mm_ss then
    // splits it, so subseconds runs from 0 to 999.
    const hh_mm_ss time(floor<milliseconds>(now - day));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d-%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

// The serial follows the stamp, so two sessions started in the same millisecond still get distinct
// folder names.
int NextSerial() {
    static int serial = 0;
    return ++serial;
}

} // namespace

CaptureSession::CaptureSession(CaptureSettings settings, std::string progId)
    : mSettings(std::move(settings)), mProgId(std::move(progId)),
      mStarted(UtcStamp() + "-" + std::to_string(NextSerial())) {}

std::filesystem::path CaptureSession::Write() const {
    std::string transcript;
    for (const std::string& line : mTranscript)
        transcript += line + "\n";
    try {
        return WriteCapture(mSettings, mStarted + "-" + mProgId,
                            {mHost.WorldJson(), mScript.Text(), transcript});
    } catch (const std::exception& e) {
        platform::Diagnose("Capture", e.what());
        return {};
    }
}

} // namespace tolvane::capture
