// The registration table that /RegServer writes and the installer package is made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "agent/AgentClasses.h"
#include "server/RegistrationEntries.h"

namespace tolvane::server {
namespace {

// Returns a pointer to the value of the first entry with this key and value name ("" is the key's
// default value), or nullptr. The pointer refers into `entries` and is valid only while that
// vector lives.
const std::string* Find(const std::vector<RegistryEntry>& entries, const std::string& key,
                        const std::string& name = "") {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const RegistryEntry& e) { return e.key == key && e.name == name; });
    return found == entries.end() ? nullptr : &found->value;
}

// Checks both bitnesses against one server location whose path contains spaces.
TEST(RegistrationEntriesTest, EveryClassPointsToTheServerAndBackFromItsProgId) {
    const ServerLocation server{ServerCommand("C:\\Program Files\\Tolvane\\Tolvane.exe"),
                                "C:\\Program Files\\Tolvane\\Tolvane.exe"};
    for (const ServerBits bits : {ServerBits::Bits32, ServerBits::Bits64}) {
        SCOPED_TRACE(bits == ServerBits::Bits64 ? "64-bit" : "32-bit");
        const auto entries = RegistrationEntries(server, bits);
        // Each (key, name) pair may be written only once; insert's second is false on a repeat.
        std::set<std::pair<std::string, std::string>> written;
        for (const RegistryEntry& e : entries)
            EXPECT_TRUE(written.insert({e.key, e.name}).second)
                << "written twice: " << e.key << " " << e.name;

        // Both bitnesses register the library's win32 path as the server file, and only the 64-bit
        // table adds a win64 entry.
        const std::string library = "TypeLib\\{0325d742-116a-4032-9c6b-272746e7cf6e}\\1.0";
        ASSERT_NE(Find(entries, library + "\\0\\win32"), nullptr);
        EXPECT_EQ(*Find(entries, library + "\\0\\win32"), server.file);
        const std::string* win64 = Find(entries, library + "\\0\\win64");
        EXPECT_EQ(win64 != nullptr, bits == ServerBits::Bits64);
        for (const AgentClass& c : AgentClasses()) {
            SCOPED_TRACE(std::string(c.progId));
            // The braced CLSID written under the ProgID key must equal the one the class key is
            // named by, so the two keys point at each other.
            const std::string clsid = "{" + std::string(c.clsid) + "}";
            const std::string classKey = "CLSID\\" + clsid;
            const std::string interfaceKey = "Interface\\{" + std::string(c.iid) + "}";
            ASSERT_NE(Find(entries, classKey + "\\LocalServer32"), nullptr);
            EXPECT_EQ(*Find(entries, classKey + "\\LocalServer32"),
                      "\"C:\\Program Files\\Tolvane\\Tolvane.exe\"");
            ASSERT_NE(Find(entries, classKey + "\\ProgID"), nullptr);
            const std::string progId = *Find(entries, classKey + "\\ProgID");
            EXPECT_EQ(progId, c.progId);
            ASSERT_NE(Find(entries, progId + "\\CLSID"), nullptr);
            EXPECT_EQ(*Find(entries, progId + "\\CLSID"), clsid);
            // Each interface names the fixed OLE Automation proxy/stub CLSID, so calls across
            // processes are marshalled from the type library.
            ASSERT_NE(Find(entries, interfaceKey + "\\ProxyStubClsid32"), nullptr);
            EXPECT_EQ(*Find(entries, interfaceKey + "\\ProxyStubClsid32"),
                      "{00020424-0000-0000-C000-000000000046}");
            ASSERT_NE(Find(entries, interfaceKey + "\\TypeLib", "Version"), nullptr);
            EXPECT_EQ(*Find(entries, interfaceKey + "\\TypeLib", "Version"), "1.0");
        }
    }
}

// A path is quoted whether or not it contains a space.
TEST(RegistrationEntriesTest, TheServerCommandIsQuotedWhateverThePath) {
    EXPECT_EQ(ServerCommand("C:\\Program Files\\Tolvane\\Tolvane.exe"),
              "\"C:\\Program Files\\Tolvane\\Tolvane.exe\"");
    EXPECT_EQ(ServerCommand("Z:\\build\\Tolvane.exe"), "\"Z:\\build\\Tolvane.exe\"");
}

} // namespace
} // namespace tolvane::server
