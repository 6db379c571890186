/*
 * Returns the program's file stem, copying the path's UTF-8 bytes into a std::string.
 */
#include "ui/ExecutableName.h"

#include "platform/ExecutablePath.h"

namespace tolvane {

std::string ExecutableName() {
    const std::u8string stem = platform::ExecutablePath().stem().u8string();
    return std::string(stem.begin(), stem.end());
}

} // namespace tolvane
