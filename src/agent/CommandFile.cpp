/*
 * Builds the command file's text in memory, then hands it to an atomic write. An empty path, or a
 * write that reports a failure text, becomes an error raised under the agent's method name.
 */
#include "agent/CommandFile.h"

#include "automation/Conversions.h"
#include "platform/Encoding.h"
#include "platform/FileAccess.h"
#include "support/Paths.h"

namespace tolvane {

namespace {

constexpr const char* kSource = "RelationAgent.CommandsToCADPath";

[[noreturn]] void RaiseWriteFailure(const std::string& path, const std::string& reason) {
    std::string description = "The command file ";
    description.append(path).append(" could not be written: ").append(reason);
    Raise(err::PathFileAccess, kSource, std::move(description));
}

} // namespace

void WriteCommandFile(const std::string& path, const SafeArray& lines) {
    if (path.empty())
        RaiseWriteFailure(path, "no file name");
    std::string content;
    // Starting one past LBound skips the first element, so an array of one element writes an empty
    // file.
    for (int32_t i = lines.LBound() + 1; i <= lines.UBound(); ++i)
        content.append(1, '"').append(platform::Utf8ToAnsi(CStr(lines.Get(i)))).append("\"\r\n");

    // Readers, and a failure, see the old file or the new one, never a part.
    const std::string failure = platform::WriteFileAtomically(ToNativePath(path), content);
    if (!failure.empty())
        RaiseWriteFailure(path, failure);
}

} // namespace tolvane
