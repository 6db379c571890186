/*
 * Puts a world's registry text into the 32-bit view of HKEY_LOCAL_MACHINE for the lifetime of a
 * RegistryOverlay, then puts the old contents back. The constructor parses the text and finds the
 * keys it replaces with ReplacedKeys. It copies each existing one in full with Save, then deletes
 * them and writes the text. Restore deletes the replaced keys again and rebuilds the copied trees
 * with Recreate. Every key the helpers open uses the same View, so saving and restoring touch the
 * keys the product reads, and Save must have run for every replaced key before any key is deleted.
 */
#include "sim/com/RegistryOverlay.h"

#include <exception>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/PlatformError.h"
#include "platform/win32/Owned.h"
#include "platform/win32/SystemErrorText.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"
#include "sim/runner/RegistryText.h"

namespace tolvane::sim {

namespace {

using platform::win32::OwnedKey;

// The view the product reads (see platform::win32::Win32Registry).
constexpr REGSAM View = KEY_WOW64_32KEY;

// Turns a failing registry status into a PlatformError whose message ends with the system's text
// for that status.
[[noreturn]] void Fail(const std::string& what, LSTATUS status) {
    throw platform::PlatformError(what + ": " +
                                  platform::win32::SystemErrorText(static_cast<unsigned long>(status)));
}

// Copies one key recursively into memory: every value with its type and raw bytes, then every
// subkey. The name is kept as given, so the top key carries its full path below HKEY_LOCAL_MACHINE
// and each subkey only its own name, which is what Recreate expects relative to its parent.
RegistryOverlay::SavedKey Save(HKEY key, std::wstring name) {
    DWORD subKeyCount = 0, longestSubKey = 0, valueCount = 0, longestValueName = 0, longestData = 0;
    // The longest name and data sizes let one buffer size serve every value and subkey; names get
    // one extra character for the terminating null.
    if (const LSTATUS status =
            RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeyCount, &longestSubKey, nullptr,
                             &valueCount, &longestValueName, &longestData, nullptr, nullptr);
        status != ERROR_SUCCESS)
        Fail("cannot read the registry key " + platform::win32::ToUtf8(name), status);
    RegistryOverlay::SavedKey saved{std::move(name), {}, {}};
    for (DWORD i = 0; i < valueCount; ++i) {
        std::wstring valueName(longestValueName + 1, L'\0');
        DWORD nameLength = longestValueName + 1;
        RegistryOverlay::SavedValue value;
        value.data.resize(longestData);
        DWORD size = longestData;
        if (const LSTATUS status = RegEnumValueW(key, i, valueName.data(), &nameLength, nullptr, &value.type,
                                                 value.data.data(), &size);
            status != ERROR_SUCCESS)
            Fail("cannot read a value of " + platform::win32::ToUtf8(saved.name), status);
        // RegEnumValueW replaces nameLength and size with the actual lengths, so both buffers are
        // cut to fit; a 3-character name read into a buffer of 11 ends as a 3-character string.
        valueName.resize(nameLength);
        value.name = std::move(valueName);
        value.data.resize(size);
        saved.values.push_back(std::move(value));
    }
    for (DWORD i = 0; i < subKeyCount; ++i) {
        std::wstring subName(longestSubKey + 1, L'\0');
        DWORD nameLength = longestSubKey + 1;
        if (const LSTATUS status =
                RegEnumKeyExW(key, i, subName.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
            status != ERROR_SUCCESS)
            Fail("cannot list the subkeys of " + platform::win32::ToUtf8(saved.name), status);
        subName.resize(nameLength);
        OwnedKey subKey;
        // Each subkey is opened for reading in the same view and is closed when subKey goes out of
        // scope, after its recursive save.
        if (const LSTATUS status = RegOpenKeyExW(key, subName.c_str(), 0, KEY_READ | View, subKey.receive());
            status != ERROR_SUCCESS)
            Fail("cannot open the registry key " + platform::win32::ToUtf8(subName), status);
        saved.subKeys.push_back(Save(subKey.get(), std::move(subName)));
    }
    return saved;
}

// Rebuilds a saved key below parent: RegCreateKeyExW makes the key and any missing parents, the
// values are written back with their original types and bytes, then the subkeys follow in saved
// order.
void Recreate(HKEY parent, const RegistryOverlay::SavedKey& saved) {
    OwnedKey key;
    if (const LSTATUS status =
            RegCreateKeyExW(parent, saved.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | View,
                            nullptr, key.receive(), nullptr);
        status != ERROR_SUCCESS)
        Fail("cannot create the registry key " + platform::win32::ToUtf8(saved.name), status);
    for (const RegistryOverlay::SavedValue& value : saved.values)
        if (const LSTATUS status = RegSetValueExW(key.get(), value.name.c_str(), 0, value.type,
                                                  value.data.data(), static_cast<DWORD>(value.data.size()));
            status != ERROR_SUCCESS)
            Fail("cannot write the value " + platform::win32::ToUtf8(value.name), status);
    for (const RegistryOverlay::SavedKey& subKey : saved.subKeys)
        Recreate(key.get(), subKey);
}

// The keys the text replaces: `root` itself when the text gives it values (or nothing below it), else
// each key directly below `root` that the text reaches.
std::vector<std::string> ReplacedKeys(const platform::portable::RegistryNode& tree, const std::string& root) {
    // Walks the parsed tree down the parts of root; when root cannot be split, the walk starts and
    // stays at the tree's top.
    const platform::portable::RegistryNode* node = &tree;
    for (const std::string& part :
         platform::portable::SplitKeyPath(root).value_or(std::vector<std::string>{})) {
        const auto child = node->FindChild(part);
        // The text does not reach root at all, so nothing is replaced.
        if (!child)
            return {};
        node = child.get();
    }
    // Root is replaced whole when the text gives it values or ends there; otherwise only its
    // direct children are, named as the text spells them, since the map key is the folded form.
    if (!node->values.empty() || node->children.empty())
        return {root};
    std::vector<std::string> paths;
    for (const auto& [folded, child] : node->children)
        paths.push_back(root + "\\" + child->name);
    return paths;
}

} // namespace

RegistryOverlay::RegistryOverlay(std::string_view regText, std::string_view origin, std::string root)
    : mRoot(std::move(root)) {
    // mRootExisted stays true and mReplaced empty, so Restore changes nothing.
    if (regText.empty())
        return;
    // Parsing against mRoot throws for malformed text or keys outside it before anything is read
    // or written.
    const platform::portable::RegistryNode tree = sim::ParseRegText(regText, origin, mRoot);
    platform::win32::Win32Registry registry;
    // Recorded before the text is written, since writing the text creates root.
    mRootExisted = registry.KeyExists(mRoot);
    for (const std::string& path : ReplacedKeys(tree, mRoot)) {
        OwnedKey key;
        const LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::win32::ToWide(path).c_str(), 0,
                                             KEY_READ | View, key.receive());
        // A key that is not there is remembered with no saved copy, so Restore only deletes what
        // the text made.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            Fail("cannot open the registry key " + path, status);
        mReplaced.push_back({path, status == ERROR_SUCCESS
                                       ? std::optional(Save(key.get(), platform::win32::ToWide(path)))
                                       : std::nullopt});
    }
    // Every replaced key is saved by this point; if deleting or writing fails, Restore brings back
    // what was saved and the error goes on to the caller.
    try {
        for (const Replaced& replaced : mReplaced)
            registry.DeleteKey(replaced.path);
        sim::WriteRegText(tree, registry);
    } catch (...) {
        Restore();
        throw;
    }
}

RegistryOverlay::~RegistryOverlay() {
    try {
        Restore();
    } catch (const std::exception& e) { // a destructor cannot report it otherwise
        platform::Diagnose("RegistryOverlay", std::string("the registry was not put back: ") + e.what());
    }
}

void RegistryOverlay::Restore() {
    platform::win32::Win32Registry registry;
    // std::exchange empties mReplaced and mRootExisted is set to true afterwards, so a second call
    // does nothing.
    for (const Replaced& replaced : std::exchange(mReplaced, {})) {
        // The key is deleted first so that keys the text added inside it do not survive next to
        // the recreated ones.
        registry.DeleteKey(replaced.path);
        if (replaced.saved)
            Recreate(HKEY_LOCAL_MACHINE, *replaced.saved);
    }
    if (!mRootExisted)
        registry.DeleteKey(mRoot);
    mRootExisted = true;
}

} // namespace tolvane::sim
