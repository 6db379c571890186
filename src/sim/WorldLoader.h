#pragma once

#include <filesystem>
#include <string_view>

#include "sim/World.h"

namespace tolvane::sim {

// Reads a world from its JSON text. Absent keys keep the values of World's member initialisers;
// an unknown key, a value of the wrong type or an invalid pattern throws WorldError naming the key.
World LoadWorld(std::string_view jsonText);
World LoadWorldFile(const std::filesystem::path& file);

// The world the simulated host runs when none is given (examples/worlds/default.json).
const World& DefaultWorld();

} // namespace tolvane::sim
