#include "server/Registration.h"

#include <windows.h>

#include <oleauto.h>
#include <string>

#include "agent/AgentClasses.h"
#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"
#include "server/ComObject.h"
#include "server/Guid.h"
#include "server/TypeLibrary.h"

namespace tolvane::server {

namespace {

using platform::win32::OwnedKey;
using platform::win32::ToWide;

// The automation marshaller that serves every oleautomation interface from its type library.
constexpr const wchar_t* kTypeLibraryMarshaller = L"{00020424-0000-0000-C000-000000000046}";

// Sets `name` (empty: the key's default value) of HKCR\`path` to `value`, creating the key.
bool SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    OwnedKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool DeleteTree(const std::wstring& path) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    const LSTATUS removed = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

std::wstring Quoted(const std::wstring& path) {
    return path.find(L' ') == std::wstring::npos ? path : L"\"" + path + L"\"";
}

} // namespace

bool RegisterServer() {
    bool ok = true;
    com::ComPtr<ITypeLib> library;
    const std::wstring exe = ExecutablePath();
    ok &= SUCCEEDED(LoadTypeLibEx(exe.c_str(), REGKIND_REGISTER, &library));
    const std::wstring libraryId = com::GuidText(com::GuidFromText(kTypeLibraryId));
    const std::wstring version =
        std::to_wstring(kTypeLibraryMajor) + L"." + std::to_wstring(kTypeLibraryMinor);
    // The library's locale is 1033; the interface marshaller asks for the language-neutral entry, so the
    // library is registered under locale 0 as well.
    ok &= SetValue(L"TypeLib\\" + libraryId + L"\\" + version + L"\\0\\win32", nullptr, exe);
    for (const AgentClass& c : AgentClasses()) {
        const std::wstring clsid = com::GuidText(com::GuidFromText(c.clsid));
        const std::wstring iid = com::GuidText(com::GuidFromText(c.iid));
        const std::wstring progId = ToWide(c.progId);
        const std::wstring classKey = L"CLSID\\" + clsid;
        ok &= SetValue(classKey, nullptr, progId);
        ok &= SetValue(classKey + L"\\ProgID", nullptr, progId);
        ok &= SetValue(classKey + L"\\LocalServer32", nullptr, Quoted(exe));
        ok &= SetValue(classKey + L"\\TypeLib", nullptr, libraryId);
        ok &= SetValue(classKey + L"\\Version", nullptr, version);
        ok &= SetValue(classKey + L"\\Programmable", nullptr, L"");
        ok &= SetValue(progId, nullptr, progId);
        ok &= SetValue(progId + L"\\CLSID", nullptr, clsid);
        const std::wstring interfaceKey = L"Interface\\" + iid;
        ok &= SetValue(interfaceKey, nullptr, ToWide(c.interfaceName));
        ok &= SetValue(interfaceKey + L"\\ProxyStubClsid", nullptr, kTypeLibraryMarshaller);
        ok &= SetValue(interfaceKey + L"\\ProxyStubClsid32", nullptr, kTypeLibraryMarshaller);
        ok &= SetValue(interfaceKey + L"\\TypeLib", nullptr, libraryId);
        ok &= SetValue(interfaceKey + L"\\TypeLib", L"Version", version);
    }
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
