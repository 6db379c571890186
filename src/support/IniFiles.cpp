/*
 * Reads and writes INI values through the platform's profile service, converting the Windows path
 * to a platform path first.
 */
#include "support/Utilities.h"

#include "platform/ProfileFiles.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "support/Paths.h"

namespace tolvane::modUtilities {

std::string ReadIniValue(std::string_view filePath, std::string_view section, std::string_view key) {
    const std::string value = platform::Service<platform::ProfileFiles>().ReadProfileString(
        ToNativePath(filePath), section, key, "");
    return std::string(CutToCharacters(value, MaxIniValueLength));
}

bool WriteIniValue(std::string_view filePath, std::string_view section, std::string_view key,
                   std::string_view value) {
    // Returns the platform's success flag rather than raising.
    return platform::Service<platform::ProfileFiles>().WriteProfileString(ToNativePath(filePath), section,
                                                                          key, value);
}

} // namespace tolvane::modUtilities
