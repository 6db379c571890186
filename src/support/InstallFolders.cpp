#include "support/Utilities.h"

#include "support/RegistryRead.h"
#include "support/TextRules.h"

namespace tolvane::modUtilities {

std::string GetInstallDirectory() {
    return std::string(TrimSpaces(ReadRegistryString("Quorvex\\Settings", "InstallDirectory")));
}

std::string GetInstallBinFolder() {
    return GetInstallDirectory() + "\\Bin";
}

} // namespace tolvane::modUtilities
