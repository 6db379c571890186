#pragma once

#include "platform/Registry.h"

namespace tolvane::platform::win32 {

// HKEY_LOCAL_MACHINE through the Win32 registry, always in the 32-bit view (KEY_WOW64_32KEY), so that a
// 64-bit Windows shows this program the same keys as the rest of a 32-bit installation.
// - OpenKey asks for write access and falls back to read-only access, so that a user without the right
//   to change the machine hive can still read it; writing through such a key throws PlatformError.
// - REG_SZ and REG_EXPAND_SZ values read as text (the latter unexpanded), up to their first NUL; values
//   of other types are not strings. SetString keeps a value's REG_EXPAND_SZ type and writes REG_SZ
//   otherwise; names and values containing NUL are refused, because the registry would cut them.
// - After the key was deleted, reads give nothing and writes throw PlatformError.
class Win32Registry final : public Registry {
public:
    std::unique_ptr<RegistryKey> OpenKey(std::string_view path) override;
    std::unique_ptr<RegistryKey> CreateKey(std::string_view path) override;
    bool KeyExists(std::string_view path) override;
    bool DeleteKey(std::string_view path) override;
};

} // namespace tolvane::platform::win32
