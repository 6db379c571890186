/*
 * Derives the install directory and its Bin folder from a registry setting.
 */
#include "support/Utilities.h"

#include "platform/Text.h"
#include "support/RegistryRead.h"

namespace tolvane::modUtilities {

std::string GetInstallDirectory() {
    return std::string(TrimSpaces(ReadRegistryString("Quorvex\\Settings", "InstallDirectory")));
}

std::string GetInstallBinFolder() {
    // With no setting the directory is "" and this gives \Bin.
    return GetInstallDirectory() + "\\Bin";
}

} // namespace tolvane::modUtilities
