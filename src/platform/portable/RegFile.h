#pragma once

#include "platform/portable/RegistryNode.h"

#include <string>
#include <string_view>

namespace tolvane::platform::portable {

// REGEDIT4 text, UTF-8 encoded: a "REGEDIT4" line, then "[HKEY_LOCAL_MACHINE\path]" sections with
// "name"="value" and @="value" lines (\\ and \" escaped); "name"=- and @=- delete a value and
// "[-HKEY_LOCAL_MACHINE\path]" deletes a key. Values of other types (dword:, hex:..., with "\"
// continuation lines) are kept as their text. ";" starts a comment line. An empty text is an empty
// registry.

// Applies the text to root. Throws PlatformError naming fileName and the line on malformed input.
void ApplyRegText(std::string_view text, const std::string& fileName, RegistryNode& root);

// The whole tree below root as REGEDIT4 text with CRLF line ends.
std::string FormatRegText(const RegistryNode& root);

} // namespace tolvane::platform::portable
