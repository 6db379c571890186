#pragma once

#include <stdexcept>
#include <string>

namespace tolvane::sim {

// A world that cannot be used; the message names the key path ("world.coreData.S6A: …").
class WorldError : public std::runtime_error {
public:
    explicit WorldError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tolvane::sim
