/*
 * Answers system queries from the standard library: the executable's folder, whether a path
 * exists, and a steady millisecond counter.
 */
#include "platform/portable/PortableSystem.h"

#include <chrono>
#include <system_error>

#include "platform/ExecutablePath.h"

namespace tolvane::platform::portable {

std::filesystem::path PortableSystem::ExecutableFolder() const {
    const std::filesystem::path executable = ExecutablePath();
    std::error_code ec;
    // With no known executable path the current directory is used; if that fails, current_path(ec)
    // returns an empty path.
    return executable.empty() ? std::filesystem::current_path(ec) : executable.parent_path();
}

bool PortableSystem::FileExists(const std::filesystem::path& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // Any filesystem error counts as the path not existing.
    return std::filesystem::exists(path, ec) && !ec;
}

uint64_t PortableSystem::Milliseconds() const {
    // The steady clock's epoch is unspecified, so only the difference between two readings means
    // anything.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace tolvane::platform::portable
