/*
 * Keeps one process-wide log behind a mutex. Diagnose builds a "where: what" line, adds it to
 * every live DiagnosticCapture and appends it to the target. The target is read from the
 * environment on first use unless SetDiagnosticsTarget set it earlier. Captures register on
 * construction and leave on destruction, and their lines are read under the same mutex.
 */
#include "platform/Diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace tolvane::platform {

namespace {

struct Log {
    std::mutex mutex;
    std::optional<std::string> target; // unset: read from the environment on first use
    std::vector<DiagnosticCapture*> captures;
};

Log& TheLog() {
    // A function-local static is built on first use.
    static Log log;
    return log;
}

// Caller holds the mutex.
const std::string& Target(Log& log) {
    if (!log.target) {
        const char* env = std::getenv("TOLVANE_DIAGNOSTICS");
        log.target = env ? env : "";
    }
    return *log.target;
}

void Write(const std::string& target, const std::string& line) {
    if (target == "stderr") {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    // Binary: the log holds the same bytes on every platform ("\n" ends a line).
    if (std::FILE* file = std::fopen(target.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

} // namespace

void Diagnose(std::string_view where, std::string_view what) {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    const std::string& target = Target(log);
    // Nothing is built when the log is off and nothing captures.
    if (target.empty() && log.captures.empty())
        return;
    std::string line;
    line.reserve(where.size() + what.size() + 2);
    line.append(where).append(": ").append(what);
    for (DiagnosticCapture* capture : log.captures)
        capture->mLines.push_back(line);
    if (!target.empty())
        Write(target, line);
}

bool DiagnosticsEnabled() {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    return !Target(log).empty();
}

void SetDiagnosticsTarget(std::string target) {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.target = std::move(target);
}

DiagnosticCapture::DiagnosticCapture() {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.captures.push_back(this);
}

DiagnosticCapture::~DiagnosticCapture() {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.captures.erase(std::remove(log.captures.begin(), log.captures.end(), this), log.captures.end());
}

std::vector<std::string> DiagnosticCapture::Lines() const {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    return mLines;
}

} // namespace tolvane::platform
