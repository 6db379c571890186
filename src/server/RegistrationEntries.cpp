/*
 * Builds, without touching the registry, the list of string values that registers the server. The
 * type library's version key and its win32 and optional win64 locations come first, followed by
 * twelve values for each agent class covering its CLSID, ProgID and interface. Registration.cpp
 * writes this list to the registry.
 */
#include "server/RegistrationEntries.h"

#include <string>

#include "agent/AgentClasses.h"
#include "server/TypeLibraryId.h"

namespace tolvane::server {

namespace {

// The automation marshaller that serves every oleautomation interface from its type library.
constexpr std::string_view kTypeLibraryMarshaller = "{00020424-0000-0000-C000-000000000046}";

// Adds the braces the registry keys use: "abc" becomes "{abc}".
std::string Braced(std::string_view guid) {
    return "{" + std::string(guid) + "}";
}

} // namespace

std::string ServerCommand(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

std::vector<RegistryEntry> RegistrationEntries(const ServerLocation& server, ServerBits bits) {
    const std::string library = Braced(kTypeLibraryId);
    // Major 1 and minor 0 give "1.0", so the library key is TypeLib\{id}\1.0.
    const std::string version = std::to_string(kTypeLibraryMajor) + "." + std::to_string(kTypeLibraryMinor);
    const std::string libraryKey = "TypeLib\\" + library + "\\" + version;
    std::vector<RegistryEntry> entries = {
        {libraryKey, "", "Tolvane"},
        {libraryKey + "\\FLAGS", "", "0"},
        // Language-neutral, which is where the interface marshaller looks for the library; the 32-bit
        // entry also lets 32-bit clients of a 64-bit server marshal its interfaces.
        {libraryKey + "\\0\\win32", "", server.file},
    };
    // Only a 64-bit server adds the win64 location; the win32 one is always present.
    if (bits == ServerBits::Bits64)
        entries.push_back({libraryKey + "\\0\\win64", "", server.file});
    for (const AgentClass& c : AgentClasses()) {
        const std::string clsid = Braced(c.clsid);
        const std::string progId(c.progId);
        const std::string classKey = "CLSID\\" + clsid;
        const std::string interfaceKey = "Interface\\" + Braced(c.iid);
        // The last two entries share the key interfaceKey\TypeLib: one sets its default value and
        // the other sets its value named Version.
        const RegistryEntry classEntries[] = {
            {classKey, "", progId},
            {classKey + "\\ProgID", "", progId},
            {classKey + "\\LocalServer32", "", server.command},
            {classKey + "\\TypeLib", "", library},
            {classKey + "\\Version", "", version},
            {progId, "", progId},
            {progId + "\\CLSID", "", clsid},
            {interfaceKey, "", std::string(c.interfaceName)},
            {interfaceKey + "\\ProxyStubClsid", "", std::string(kTypeLibraryMarshaller)},
            {interfaceKey + "\\ProxyStubClsid32", "", std::string(kTypeLibraryMarshaller)},
            {interfaceKey + "\\TypeLib", "", library},
            {interfaceKey + "\\TypeLib", "Version", version},
        };
        entries.insert(entries.end(), std::begin(classEntries), std::end(classEntries));
    }
    return entries;
}

} // namespace tolvane::server
