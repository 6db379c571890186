// Loads arbitrary text as a world of the simulated host. Text that is not a world must be refused
// with WorldError (naming what is wrong); no other exception may leave the loader.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "sim/WorldError.h"
#include "sim/WorldLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        tolvane::sim::LoadWorld(tolvane::fuzz::AsText(data, size));
    } catch (const tolvane::sim::WorldError& e) {
        tolvane::fuzz::Require(std::string_view(e.what()).starts_with("world"),
                               "a refusal names the key path where the world goes wrong");
    }
    return 0;
}
