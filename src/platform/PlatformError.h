#pragma once

#include <stdexcept>
#include <string>

namespace tolvane::platform {

// Failure of a platform service (unreadable or malformed store, unwritable target, damaged module).
// The message names the file and, for text files, the line. The support layer turns it into the
// automation run-time error its callers expect.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tolvane::platform
