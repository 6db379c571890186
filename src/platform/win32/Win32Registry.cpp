/*
 * Implements the Registry interface on HKEY_LOCAL_MACHINE in the 32-bit view. OpenKey, CreateKey,
 * KeyExists and DeleteKey check the path with portable::SplitKeyPath, and the first two wrap the
 * opened handle in a Win32Key, which owns it and keeps the path for error texts. Win32Key converts
 * names and texts between UTF-8 and UTF-16 and sizes its buffers by asking the registry. It treats
 * a key deleted under it as empty on reads. Failures other than missing or deleted entries throw
 * PlatformError carrying the system's error text.
 */
#include "platform/win32/Win32Registry.h"

#include "platform/PlatformError.h"
#include "platform/portable/RegistryNode.h"
#include "platform/win32/Owned.h"
#include "platform/win32/SystemErrorText.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace tolvane::platform::win32 {

namespace {

// Each open, create and key delete below passes this flag, so every path names a key in the 32-bit
// view, even from a 64-bit process.
constexpr REGSAM kView = KEY_WOW64_32KEY;

[[noreturn]] void Fail(const std::string& what, LSTATUS status) {
    throw PlatformError(what + ": " + SystemErrorText(static_cast<unsigned long>(status)));
}

// A NUL would end the wide path early at c_str(), so the key opened would not be the one named.
bool IsValidPath(std::string_view path) {
    return portable::SplitKeyPath(path).has_value() && path.find('\0') == std::string_view::npos;
}

void RequireNoNul(std::string_view text, const char* what) {
    if (text.find('\0') != std::string_view::npos) {
        throw PlatformError(std::string("a registry ") + what + " cannot contain a NUL character");
    }
}

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The text of REG_SZ data: UTF-16 units up to the first NUL (the terminator is optional in the
// registry); an odd trailing byte is ignored.
std::string DataText(const std::vector<BYTE>& data, DWORD size) {
    // The division drops an odd trailing byte: a size of 7 gives 3 UTF-16 units and copies 6
    // bytes.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) {
        text.resize(nul);
    }
    return ToUtf8(text);
}

class Win32Key final : public RegistryKey {
public:
    Win32Key(OwnedKey key, std::string path) : mKey(std::move(key)), mPath(std::move(path)) {}

    std::optional<std::string> GetString(std::string_view name) const override {
        if (name.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        const std::wstring wideName = ToWide(name);
        // The first call tries 256 bytes. ERROR_MORE_DATA returns the needed size in size, the
        // buffer grows to it and the query repeats, which also covers a value that grew between
        // calls.
        std::vector<BYTE> data(256);
        while (true) {
            DWORD type = 0;
            DWORD size = static_cast<DWORD>(data.size());
            const LSTATUS status =
                RegQueryValueExW(mKey.get(), wideName.c_str(), nullptr, &type, data.data(), &size);
            if (status == ERROR_MORE_DATA) {
                data.resize(size);
                continue;
            }
            // A missing value, a failure and a value of a non-string type all read as nothing.
            if (status != ERROR_SUCCESS || !IsStringType(type)) {
                return std::nullopt;
            }
            return DataText(data, size);
        }
    }

    void SetString(std::string_view name, std::string_view data) override {
        RequireNoNul(name, "value name");
        RequireNoNul(data, "value");
        const std::wstring wideName = ToWide(name);
        const std::wstring wideData = ToWide(data);
        // Queries only the existing value's type, with no data buffer, so a REG_EXPAND_SZ value
        // stays expandable after the write. A missing value or any other type is written as
        // REG_SZ.
        DWORD existingType = REG_NONE;
        const DWORD type = RegQueryValueExW(mKey.get(), wideName.c_str(), nullptr, &existingType, nullptr,
                                            nullptr) == ERROR_SUCCESS &&
                                   existingType == REG_EXPAND_SZ
                               ? REG_EXPAND_SZ
                               : REG_SZ;
        // The size is in bytes and counts the terminating NUL: "ab" is 3 units, so 6 bytes.
        const DWORD size = static_cast<DWORD>((wideData.size() + 1) * sizeof(wchar_t));
        const LSTATUS status = RegSetValueExW(mKey.get(), wideName.c_str(), 0, type,
                                              reinterpret_cast<const BYTE*>(wideData.c_str()), size);
        if (status != ERROR_SUCCESS) {
            Fail("cannot write the registry value " + std::string(name) + " of " + mPath, status);
        }
    }

    bool DeleteValue(std::string_view name) override {
        if (name.find('\0') != std::string_view::npos) {
            return false;
        }
        const LSTATUS status = RegDeleteValueW(mKey.get(), ToWide(name).c_str());
        if (status == ERROR_SUCCESS) {
            return true;
        }
        // A value already gone, or a key deleted under the handle, leaves nothing to delete and is
        // reported as false rather than thrown.
        if (status == ERROR_FILE_NOT_FOUND || status == ERROR_KEY_DELETED) {
            return false;
        }
        Fail("cannot delete the registry value " + std::string(name) + " of " + mPath, status);
    }

    std::vector<RegistryValue> Values() const override {
        std::vector<RegistryValue> values;
        std::wstring name;
        std::vector<BYTE> data;
        if (!FitBuffers(name, data)) {
            return values;
        }
        for (DWORD index = 0;;) {
            // RegEnumValueW reads these lengths as the buffer sizes and overwrites them with the
            // actual lengths, so both are reset from the buffers before each call.
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD size = static_cast<DWORD>(data.size());
            DWORD type = 0;
            const LSTATUS status = RegEnumValueW(mKey.get(), index, name.data(), &nameLength, nullptr, &type,
                                                 data.data(), &size);
            if (status == ERROR_MORE_DATA) {
                // Another writer made a value longer since the buffers were sized.
                if (!FitBuffers(name, data)) {
                    return {};
                }
                continue;
            }
            if (status == ERROR_NO_MORE_ITEMS) {
                return values;
            }
            if (status == ERROR_KEY_DELETED) {
                // A key deleted during enumeration returns no values at all, not even those
                // already read.
                return {};
            }
            if (status != ERROR_SUCCESS) {
                Fail("cannot enumerate the values of " + mPath, status);
            }
            // Non-string values are skipped, but they still advance the index.
            if (IsStringType(type)) {
                values.push_back({ToUtf8(std::wstring_view(name.data(), nameLength)), DataText(data, size)});
            }
            // The index advances only after a read that did not need a retry, so a retry after
            // ERROR_MORE_DATA reads the same value again.
            ++index;
        }
    }

    std::vector<std::string> SubKeys() const override {
        std::vector<std::string> names;
        // Key names are at most 255 characters.
        wchar_t name[256];
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(std::size(name));
            const LSTATUS status =
                RegEnumKeyExW(mKey.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_NO_MORE_ITEMS) {
                return names;
            }
            if (status == ERROR_KEY_DELETED) {
                return {};
            }
            if (status != ERROR_SUCCESS) {
                Fail("cannot enumerate the subkeys of " + mPath, status);
            }
            names.push_back(ToUtf8(std::wstring_view(name, length)));
        }
    }

private:
    // Sizes the buffers for the longest value name and data of the key; false when the key was deleted.
    bool FitBuffers(std::wstring& name, std::vector<BYTE>& data) const {
        DWORD longestName = 0;
        DWORD longestData = 0;
        const LSTATUS status =
            RegQueryInfoKeyW(mKey.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &longestName, &longestData, nullptr, nullptr);
        if (status == ERROR_KEY_DELETED) {
            return false;
        }
        if (status != ERROR_SUCCESS) {
            Fail("cannot query the registry key " + mPath, status);
        }
        // RegQueryInfoKeyW reports the longest name without its NUL, so one unit is added. A key
        // with no values still gets a one-byte data buffer, so data() points at storage.
        name.assign(longestName + 1, L'\0');
        data.assign(std::max<DWORD>(longestData, 1), 0);
        return true;
    }

    OwnedKey mKey;
    std::string mPath;
};

// Opens the key below HKEY_LOCAL_MACHINE in the 32-bit view into key. It returns the status rather
// than throwing, so each caller decides how to treat each failure.
LSTATUS OpenMachineKey(std::string_view path, REGSAM access, OwnedKey& key) {
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, access | kView, key.receive());
}

} // namespace

std::unique_ptr<RegistryKey> Win32Registry::OpenKey(std::string_view path) {
    if (!IsValidPath(path)) {
        return nullptr;
    }
    OwnedKey key;
    // Tries read-write first and retries read-only only on a denial, so other failures, such as a
    // missing key, end in nullptr.
    LSTATUS status = OpenMachineKey(path, KEY_READ | KEY_WRITE, key);
    if (status == ERROR_ACCESS_DENIED) {
        status = OpenMachineKey(path, KEY_READ, key);
    }
    if (status != ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<Win32Key>(std::move(key), std::string(path));
}

std::unique_ptr<RegistryKey> Win32Registry::CreateKey(std::string_view path) {
    if (!IsValidPath(path)) {
        // Unlike OpenKey, an invalid path here throws. RegCreateKeyExW also opens the key when it
        // already exists.
        throw PlatformError("invalid registry key path \"" + std::string(path) + "\"");
    }
    OwnedKey key;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE | kView, nullptr, key.receive(), nullptr);
    if (status != ERROR_SUCCESS) {
        Fail("cannot create the registry key " + std::string(path), status);
    }
    return std::make_unique<Win32Key>(std::move(key), std::string(path));
}

bool Win32Registry::KeyExists(std::string_view path) {
    if (!IsValidPath(path)) {
        return false;
    }
    OwnedKey key;
    const LSTATUS status = OpenMachineKey(path, KEY_QUERY_VALUE, key);
    // A key this user may not read still exists.
    return status == ERROR_SUCCESS || status == ERROR_ACCESS_DENIED;
}

bool Win32Registry::DeleteKey(std::string_view path) {
    if (!IsValidPath(path)) {
        return false;
    }
    const std::wstring widePath = ToWide(path);
    {
        OwnedKey key;
        const LSTATUS status = OpenMachineKey(path, KEY_READ | KEY_WRITE | DELETE, key);
        if (status == ERROR_FILE_NOT_FOUND) {
            return false;
        }
        if (status != ERROR_SUCCESS) {
            Fail("cannot open the registry key " + std::string(path) + " to delete it", status);
        }
        // The subkeys go first; the key itself is deleted by name below, in the same view.
        const LSTATUS cleared = RegDeleteTreeW(key.get(), nullptr);
        if (cleared != ERROR_SUCCESS) {
            Fail("cannot delete the subkeys of " + std::string(path), cleared);
        }
    }
    // Removes the now empty key by name from the same 32-bit view the handle above was opened in.
    const LSTATUS status = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, widePath.c_str(), kView, 0);
    if (status != ERROR_SUCCESS) {
        Fail("cannot delete the registry key " + std::string(path), status);
    }
    return true;
}

} // namespace tolvane::platform::win32
