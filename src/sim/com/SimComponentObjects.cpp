/*
 * Lets other processes activate the simulated host's components while a SimComponentObjects lives.
 * For each entry of SimComponents it writes the ProgID and CLSID keys under HKEY_CLASSES_ROOT,
 * pointing LocalServer32 at the given server path, and registers a class factory that makes the
 * component with CreateObject in this process. If any step throws, the constructor undoes
 * everything done so far. Both the error path and the destructor drop the class object
 * registrations before removing the registry keys.
 */
#include "sim/com/SimComponentObjects.h"

#include <windows.h>

#include <stdexcept>

#include "automation/CreateObject.h"
#include "com/Guid.h"
#include "com/ObjectDispatch.h"
#include "host/HostNames.h"
#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"

namespace tolvane::sim {

namespace {

using platform::win32::ToWide;

// Writes value as the default REG_SZ value of path, creating the key and any missing parents;
// gives false when either call fails.
bool SetValue(const std::wstring& path, const std::wstring& value) {
    platform::win32::OwnedKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The byte count includes the terminating null: "abc" gives (3 + 1) * 2 = 8 bytes with 2-byte
    // wchar_t.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes) == ERROR_SUCCESS;
}

// Removes the CLSID and ProgID keys of a component; the results are not checked, so removing keys
// that were never written goes on without error.
void RemoveRegistration(const SimComponent& component) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT,
                   (L"CLSID\\" + com::GuidText(com::GuidFromText(component.clsid))).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT,
                  (L"CLSID\\" + com::GuidText(com::GuidFromText(component.clsid))).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ToWide(component.progId).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, ToWide(component.progId).c_str());
}

} // namespace

const std::vector<SimComponent>& SimComponents() {
    // Built once, on the first call; each CLSID text is turned into its GUID text form through
    // GuidFromText and GuidText wherever it is used.
    static const std::vector<SimComponent> components = {
        {host::progid::CoreData, "aa15a088-3fa4-426d-a315-315b29941f51"},
        {host::progid::FeatureLibrary, "fac64303-23ac-4a4d-aa54-d17d845b45b8"},
        {host::progid::ContextServer, "158f339b-3a74-4f1d-aadd-32aa897561a5"},
    };
    return components;
}

SimComponentObjects::SimComponentObjects(const std::wstring& serverPath) {
    try {
        for (const SimComponent& component : SimComponents()) {
            const std::wstring clsid = com::GuidText(com::GuidFromText(component.clsid));
            const std::wstring progId = ToWide(component.progId);
            // The && chain stops at the first write that fails.
            const bool written = SetValue(progId + L"\\CLSID", clsid) &&
                                 SetValue(L"CLSID\\" + clsid + L"\\ProgID", progId) &&
                                 SetValue(L"CLSID\\" + clsid + L"\\LocalServer32", serverPath);
            if (!written)
                throw std::runtime_error("cannot register " + std::string(component.progId));
            const std::string name(component.progId);
            // The lambda holds its own copy of the ProgID, so each instance the factory makes
            // comes from CreateObject under that name.
            const auto factory = com::MakeCom<com::ClassFactory>(
                [name] { return com::ComPtr<IUnknown>(com::DispatchFromObject(CreateObject(name))); });
            mRegistrations.push_back(std::make_unique<com::ClassObjectRegistration>(
                com::GuidFromText(component.clsid), factory.Get()));
        }
    } catch (...) {
        // Class objects registered so far are dropped first, then the keys of every component are
        // removed, including those not yet written.
        mRegistrations.clear();
        for (const SimComponent& component : SimComponents())
            RemoveRegistration(component);
        throw;
    }
}

SimComponentObjects::~SimComponentObjects() {
    mRegistrations.clear();
    for (const SimComponent& component : SimComponents())
        RemoveRegistration(component);
}

} // namespace tolvane::sim
