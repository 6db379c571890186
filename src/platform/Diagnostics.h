#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::platform {

// The diagnostic log: where an error is trapped and ignored on purpose, it is written here instead of
// vanishing. Off by default; the environment variable TOLVANE_DIAGNOSTICS turns it on ("stderr", or a
// file path the lines are appended to). Each call writes one line "where: what".
void Diagnose(std::string_view where, std::string_view what);
bool DiagnosticsEnabled();

// Sends the log to `target` ("stderr", a file path, or empty: off), overriding the environment.
void SetDiagnosticsTarget(std::string target);

// Records every Diagnose call while alive (whether or not the log is enabled). Captures nest: each
// records the calls made during its own lifetime. Thread-safe.
class DiagnosticCapture {
public:
    DiagnosticCapture();
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    std::vector<std::string> Lines() const;

private:
    friend void Diagnose(std::string_view, std::string_view);
    std::vector<std::string> mLines;
};

} // namespace tolvane::platform
