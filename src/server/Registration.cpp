/*
 * Writes the RegistrationEntries list to HKEY_CLASSES_ROOT for /RegServer, and deletes the class,
 * ProgID, interface and type library keys for /UnregServer. Registration first checks that the
 * executable's embedded type library loads, but writes every entry even when it does not, and
 * folds all outcomes into one result. Unregistration attempts every removal, treats missing keys
 * as already removed, and fails if any existing key stays.
 */
#include "server/Registration.h"

#include <windows.h>

#include <oleauto.h>
#include <string>

#include "agent/AgentClasses.h"
#include "com/ComObject.h"
#include "com/Guid.h"
#include "platform/ExecutablePath.h"
#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"
#include "server/RegistrationEntries.h"
#include "server/TypeLibrary.h"

namespace tolvane::server {

namespace {

using platform::win32::OwnedKey;
using platform::win32::ToUtf8;
using platform::win32::ToWide;

// Pointer size decides whether the extra win64 type library entry is written.
constexpr ServerBits kServerBits = sizeof(void*) == 8 ? ServerBits::Bits64 : ServerBits::Bits32;

// Writes one entry below HKCR, creating its key.
bool Write(const RegistryEntry& entry) {
    OwnedKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, ToWide(entry.key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.receive(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring name = ToWide(entry.name);
    const std::wstring value = ToWide(entry.value);
    // The size includes the terminating null: "abc" is 4 wide characters, or 8 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    // An empty name passes nullptr, which sets the key's default value.
    return RegSetValueExW(key.get(), name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

bool DeleteTree(const std::wstring& path) {
    // RegDeleteTreeW removes the subkeys and values but leaves the key itself, hence the
    // RegDeleteKeyW that follows.
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    const LSTATUS removed = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

} // namespace

bool RegisterServer() {
    const std::wstring exe = platform::ExecutablePath().wstring();
    // The server must carry a loadable type library before it is registered as its home.
    com::ComPtr<ITypeLib> library;
    // A load failure only makes ok false; the entries below are still written.
    bool ok = SUCCEEDED(LoadTypeLibEx(exe.c_str(), REGKIND_NONE, &library));
    const std::string file = ToUtf8(exe);
    // The command is the quoted path for LocalServer32, and the file is the bare path the type
    // library entries point at.
    for (const RegistryEntry& entry : RegistrationEntries({ServerCommand(file), file}, kServerBits))
        ok &= Write(entry);
    return ok;
}

bool UnregisterServer() {
    bool ok = true;
    // Fails when the library is not registered; the key removal below decides the outcome.
    UnRegisterTypeLib(com::GuidFromText(kTypeLibraryId), kTypeLibraryMajor, kTypeLibraryMinor,
                      kTypeLibraryLocale, SYS_WIN32);
    for (const AgentClass& c : AgentClasses()) {
        ok &= DeleteTree(L"CLSID\\" + com::GuidText(com::GuidFromText(c.clsid)));
        ok &= DeleteTree(ToWide(c.progId));
        ok &= DeleteTree(L"Interface\\" + com::GuidText(com::GuidFromText(c.iid)));
    }
    ok &= DeleteTree(L"TypeLib\\" + com::GuidText(com::GuidFromText(kTypeLibraryId)));
    return ok;
}

} // namespace tolvane::server
