#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane::platform {

struct FileText {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;
};

// The whole file as bytes; Missing when nothing is at path, Unreadable for a folder or a read failure.
FileText ReadFileText(const std::filesystem::path& path);

// Replaces the file's content by writing a temporary file in the same folder and renaming it over the
// target: readers see the old or the new content, never a part, and a failure leaves the old file as
// it was. Returns an empty text on success, otherwise what went wrong (without the path, which the
// caller names in its own words).
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace tolvane::platform
