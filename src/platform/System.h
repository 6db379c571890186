#pragma once

#include <cstdint>
#include <filesystem>

namespace tolvane::platform {

// Small services of the operating system.
class System {
public:
    virtual ~System() = default;

    // Sounds the default system beep.
    virtual void Beep() = 0;
    // The folder that holds the running executable.
    virtual std::filesystem::path ExecutableFolder() const = 0;
    // True when a file or folder exists at path; false for an empty path and on any failure.
    virtual bool FileExists(const std::filesystem::path& path) const = 0;
    // Monotonic milliseconds since an arbitrary start, for timers and timeouts.
    virtual uint64_t Milliseconds() const = 0;
};

} // namespace tolvane::platform
