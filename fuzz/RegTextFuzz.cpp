// Reads REGEDIT4 text into a registry tree. Malformed text must be refused with PlatformError; text
// that reads must save as text that reads back to the same tree, and saving that tree gives the same
// text again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/portable/RegFile.h"
#include "platform/portable/RegistryNode.h"

using tolvane::fuzz::Require;
using tolvane::platform::PlatformError;
using tolvane::platform::portable::ApplyRegText;
using tolvane::platform::portable::FormatRegText;
using tolvane::platform::portable::RegistryNode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    RegistryNode root;
    try {
        ApplyRegText(tolvane::fuzz::AsText(data, size), "fuzz.reg", root);
    } catch (const PlatformError&) {
        return 0;
    }
    const std::string saved = FormatRegText(root);
    RegistryNode reread;
    try {
        ApplyRegText(saved, "saved.reg", reread);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Require(false, "a saved registry reads back");
    }
    Require(FormatRegText(reread) == saved, "a saved registry reads back as it was saved");
    return 0;
}
