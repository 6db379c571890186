#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/Variant.h"

// Shared services of the dialogs and agents: the program information file (INI), the installation
// folders, help files and the host's number conventions. Paths are Windows text (see Paths.h).
namespace tolvane::modUtilities {

// A value longer than this many characters is cut, as the profile reader's buffer holds 4096
// characters including the terminating NUL.
inline constexpr std::size_t MaxIniValueLength = 4095;

// The entry's value, or "" when the file, the section or the key is missing.
std::string ReadIniValue(std::string_view filePath, std::string_view section, std::string_view key);
// True when the entry was written.
bool WriteIniValue(std::string_view filePath, std::string_view section, std::string_view key,
                   std::string_view value);

// The registry's "Quorvex\Settings" value "InstallDirectory", trimmed; "" when missing.
std::string GetInstallDirectory();
// GetInstallDirectory() + "\Bin".
std::string GetInstallBinFolder();

// folder + part with one backslash between them; a part with a drive ("D:...") stands alone and a
// leading ".\" of the part is dropped. Blanks around both are ignored.
std::string JoinPath(std::string_view folder, std::string_view part);
// True when a file or folder is at path; false for "" and on any failure.
bool FileExists(std::string_view path);

// Looks for the help file <code><baseName>.chm, then .hlp, in the language of lcid and then in
// English, each in the executable's folder and then in the installation's Bin folder. The first one
// found becomes the process's help file; false (and the help file unchanged) when none is found.
bool FindHelpFile(int32_t lcid, std::string_view baseName);
// The process's help file; "" until FindHelpFile found one.
const std::string& HelpFile();
// Sets the process's help file directly ("" for none), as FindHelpFile does when it finds one.
void SetHelpFile(std::string path);
// Opens the help file at the context number: HTML help for a ".chm" file (any case), classic help
// otherwise. 0 when there is no help file or the viewer refused, 1 when the viewer took it.
int32_t ShowHelpTopic(std::uintptr_t window, int32_t contextId);

// The current locale's decimal separator: the third character of CStr(-1.1).
char DecimalSeparator();
// text with the first decimal separator of the locale replaced by ".".
std::string ToHostDecimal(std::string_view text);
// CBool of the value; false for Null and for values that do not convert.
bool VariantToBoolean(const Variant& value);

} // namespace tolvane::modUtilities
