#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

// A world's registry text in the Windows registry for the time of one run through COM, so that the
// server in its own process reads what a run in one process reads from the world. The text may fill
// keys below `root` only (the product's root key below HKEY_LOCAL_MACHINE for a run; 32-bit view). The
// keys it replaces are the keys directly below `root` that the text reaches, or `root` itself when the
// text gives it values: on construction each is saved with every value of every type and replaced by the
// text's keys and string values; on destruction, also when the run failed, each is put back as it was
// (or removed, when there was none), and `root` too when it did not exist. Keys below `root` that the
// text does not reach stay as they are (the server's own settings, say). An empty text changes nothing.
// Throws platform::PlatformError, with the registry as it was, for a malformed text or one that fills a
// key outside `root`.
class RegistryOverlay {
public:
    RegistryOverlay(std::string_view regText, std::string_view origin, std::string root);
    ~RegistryOverlay();
    RegistryOverlay(const RegistryOverlay&) = delete;
    RegistryOverlay& operator=(const RegistryOverlay&) = delete;

    struct SavedValue {
        std::wstring name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    struct SavedKey {
        std::wstring name;
        std::vector<SavedValue> values;
        std::vector<SavedKey> subKeys;
    };

private:
    struct Replaced {
        std::string path;
        std::optional<SavedKey> saved; // nullopt: the key did not exist
    };
    void Restore();

    std::string mRoot;
    bool mRootExisted = true;
    std::vector<Replaced> mReplaced;
};

} // namespace tolvane::sim
