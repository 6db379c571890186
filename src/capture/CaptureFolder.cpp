/*
 * Stores captures on disk. WriteCapture builds a session's three files in a ".partial" folder,
 * renames the folder into place, then calls TrimCaptures to bring the root back under the byte
 * limit. Sizing and trimming ignore filesystem errors instead of throwing.
 */
#include "capture/CaptureFolder.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/ScopeExit.h"

namespace tolvane::capture {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PartialSuffix = ".partial";

uint64_t FolderSize(const fs::path& folder) {
    uint64_t total = 0;
    std::error_code error;
    // Walks the folder at every depth and counts regular files only.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            total += entry.file_size(error);
    return total;
}

void Write(const fs::path& file, const std::string& content) {
    const std::string problem = platform::WriteFileAtomically(file, content);
    if (!problem.empty())
        throw std::runtime_error("cannot write " + file.string() + ": " + problem);
}

} // namespace

fs::path WriteCapture(const CaptureSettings& settings, const std::string& name, const CaptureFiles& files) {
    std::error_code error;
    fs::create_directories(settings.root, error);
    if (error)
        throw std::runtime_error("cannot create " + settings.root.string() + ": " + error.message());
    const fs::path target = settings.root / name;
    const fs::path partial = settings.root / (name + std::string(PartialSuffix));
    // A leftover partial folder from an earlier failed write is removed first. create_directory
    // then overwrites the error code, so only a failure to create the folder throws.
    fs::remove_all(partial, error);
    fs::create_directory(partial, error);
    if (error)
        throw std::runtime_error("cannot create " + partial.string() + ": " + error.message());
    // Whatever fails, the half-written folder goes (it would count against the size limit); once
    // renamed, there is nothing left to remove.
    const ScopeExit removePartial([&partial] {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
    });
    Write(partial / "world.json", files.world);
    Write(partial / "script.txt", files.script);
    Write(partial / "transcript.txt", files.transcript);
    fs::rename(partial, target, error);
    if (error)
        throw std::runtime_error("cannot create " + target.string());
    // Trimming runs only once the new folder is in place. That folder's size counts toward the
    // total, but passing it as keep means it is never deleted.
    TrimCaptures(settings.root, settings.limitBytes, target);
    return target;
}

void TrimCaptures(const fs::path& root, uint64_t limitBytes, const fs::path& keep) {
    std::error_code error;
    std::vector<std::pair<fs::path, uint64_t>> sessions;
    uint64_t total = 0;
    // Only directories count as sessions, so loose files in the root are neither sized nor
    // removed.
    for (const auto& entry : fs::directory_iterator(root, error)) {
        if (!entry.is_directory(error))
            continue;
        const uint64_t size = FolderSize(entry.path());
        sessions.emplace_back(entry.path(), size);
        total += size;
    }
    // Pairs sort by path first, and folder names begin with a sortable time stamp, so the oldest
    // sessions come first.
    std::sort(sessions.begin(), sessions.end());
    for (const auto& [folder, size] : sessions) {
        // Stops as soon as the total fits. If keep alone exceeds the limit, every other folder is
        // removed.
        if (total <= limitBytes)
            break;
        if (folder == keep)
            continue;
        fs::remove_all(folder, error);
        // A folder that could not be removed still counts toward the total, so trimming moves on
        // to the next one.
        if (!error)
            total -= size;
    }
}

} // namespace tolvane::capture
