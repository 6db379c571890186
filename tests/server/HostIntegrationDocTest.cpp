// docs/host-integration.md against the product: every table of names and numbers in the guide is
// compared with what the product declares, so that the guide cannot drift from it. A row that is wrong,
// missing or extra fails. TOLVANE_HOST_DOC names an edited copy of the guide to check instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "HostIntegrationDoc.h"
#include "agent/AgentClasses.h"
#include "automation/Error.h"
#include "common/FileText.h"
#include "features/ResultNames.h"
#include "server/RegistrationEntries.h"
#include "server/TypeLibraryId.h"

namespace tolvane::doctest {
namespace {

namespace fs = std::filesystem;

const IdlDeclarations& Idl() {
    static const IdlDeclarations idl = ReadIdl(test::ReadFileText(SourceFile("src/server/Tolvane.idl")));
    return idl;
}

std::string Braced(std::string_view guid) {
    return "{" + std::string(guid) + "}";
}

std::string Column(const DocTable& table, const std::vector<std::string>& row, std::string_view name) {
    return Plain(CellOf(row, table.Column(name)));
}

std::string Replaced(std::string text, std::string_view placeholder, std::string_view value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// The string literals of each namespace of src/host/HostNames.h: the names the host must answer.
std::map<std::string, std::vector<std::string>> HostNames() {
    const std::string text = test::ReadFileText(SourceFile("src/host/HostNames.h"));
    std::map<std::string, std::vector<std::string>> names;
    const std::regex space(R"(namespace (\w+) \{([\s\S]*?)\} // namespace \1)");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto s = std::sregex_iterator(text.begin(), text.end(), space); s != std::sregex_iterator(); ++s) {
        const std::string body = (*s)[2];
        for (auto l = std::sregex_iterator(body.begin(), body.end(), literal); l != std::sregex_iterator();
             ++l)
            names[(*s)[1]].push_back(std::regex_replace((*l)[1].str(), std::regex(R"(\\(.))"), "$1"));
    }
    return names;
}

// Whether `number` stands as a numeric literal (digit separators allowed) in the file or the header or
// source beside it.
bool FileOrSiblingHoldsNumber(const fs::path& file, const std::string& number) {
    const std::regex standing("(^|[^\\w.'])" + number + "([^\\w.']|$)");
    for (const char* extension : {".h", ".cpp"}) {
        fs::path sibling = file;
        std::string text = test::ReadFileText(sibling.replace_extension(extension));
        text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
        if (std::regex_search(text, standing))
            return true;
    }
    return false;
}

bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The type library's identity and the nine classes: the class table's rows in its order, and what the
// type library source declares for each.
TEST(HostIntegrationDocTest, TypeLibraryAndClassesAreTheProducts) {
    const IdlDeclarations& idl = Idl();
    const std::string version =
        std::to_string(server::kTypeLibraryMajor) + "." + std::to_string(server::kTypeLibraryMinor);
    EXPECT_EQ(idl.guid, server::kTypeLibraryId);
    EXPECT_EQ(idl.version, version);
    const DocTable library = GuideTable("### Type library");
    ASSERT_EQ(library.rows.size(), 1u);
    const auto& row = library.rows[0];
    EXPECT_EQ(Column(library, row, "Name"), idl.library);
    EXPECT_EQ(Column(library, row, "GUID"), server::kTypeLibraryId);
    EXPECT_EQ(Column(library, row, "Version"), version);
    EXPECT_EQ(Column(library, row, "LCID"), idl.lcid);

    const DocTable classes = GuideTable("### Classes");
    const auto agentClasses = AgentClasses();
    EXPECT_EQ(classes.rows.size(), agentClasses.size());
    ASSERT_EQ(idl.classes.size(), agentClasses.size());
    for (size_t i = 0; i < std::min(classes.rows.size(), agentClasses.size()); ++i) {
        const AgentClass& c = agentClasses[i];
        const auto& cells = classes.rows[i];
        SCOPED_TRACE(std::string(c.progId));
        EXPECT_EQ(Column(classes, cells, "Class"), c.className);
        EXPECT_EQ(Column(classes, cells, "ProgID"), c.progId);
        EXPECT_EQ(Column(classes, cells, "CLSID"), c.clsid);
        EXPECT_EQ(Column(classes, cells, "Interface"), c.interfaceName);
        EXPECT_EQ(Column(classes, cells, "IID"), c.iid);

        const auto declared = std::find_if(idl.classes.begin(), idl.classes.end(),
                                           [&](const auto& d) { return d.name == c.className; });
        ASSERT_NE(declared, idl.classes.end());
        EXPECT_EQ(declared->clsid, c.clsid);
        EXPECT_EQ(declared->interfaceName, c.interfaceName);
        const auto itf = std::find_if(idl.interfaces.begin(), idl.interfaces.end(),
                                      [&](const auto& d) { return d.name == c.interfaceName; });
        ASSERT_NE(itf, idl.interfaces.end());
        EXPECT_EQ(itf->iid, c.iid);
    }
}

// The members of the agents' interface, row by row: DISPID, name, kind, parameters and result.
TEST(HostIntegrationDocTest, MembersAreTheTypeLibrarySources) {
    ASSERT_FALSE(Idl().members.empty());
    ExpectDocumentedMembers(Idl().members);
}

// The components' ProgIDs and the members of the context and of each component are the names the
// server calls: each row is such a name, and each name is a row or (an argument such as "TOUCHSCREEN")
// stands quoted in the table.
TEST(HostIntegrationDocTest, HostNamesAreTheNamesTheServerCalls) {
    const auto names = HostNames();
    struct Case {
        const char* heading;
        const char* column;
        const char* space;
    };
    const Case cases[] = {{"### Components", "ProgID", "progid"},
                          {"### Context object", "Member", "context"},
                          {"### Core data", "Member", "coredata"},
                          {"### Feature library", "Member", "featurelibrary"},
                          {"### Context server", "Member", "contextserver"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const auto declared = names.find(c.space);
        ASSERT_NE(declared, names.end()) << "src/host/HostNames.h has no namespace " << c.space;
        const DocTable table = GuideTable(c.heading);
        std::set<std::string> listed;
        std::string quoted;
        for (const auto& row : table.rows) {
            const std::string name = Column(table, row, c.column);
            EXPECT_NE(std::find(declared->second.begin(), declared->second.end(), name),
                      declared->second.end())
                << name << " is no name of the host that the server uses";
            EXPECT_TRUE(listed.insert(name).second) << name << " is listed twice";
            for (const std::string& cell : row)
                quoted += cell;
        }
        for (const std::string& name : declared->second)
            EXPECT_TRUE(listed.count(name) || quoted.find('"' + name + '"') != std::string::npos)
                << name << " is missing";
    }
}

// The registration rows, expanded for the type library and each class, are the entries /RegServer and
// the installer write, in their order, for a 32-bit and a 64-bit server.
TEST(HostIntegrationDocTest, RegistrationIsTheTableTheServerWrites) {
    const DocTable table = GuideTable("## Registration");
    const server::ServerLocation location{server::ServerCommand("C:\\Tolvane\\Tolvane.exe"),
                                          "C:\\Tolvane\\Tolvane.exe"};
    const auto perClass = [](const std::string& key) {
        return key.find("<clsid>") != std::string::npos || key.find("<progid>") != std::string::npos ||
               key.find("<iid>") != std::string::npos;
    };
    for (const server::ServerBits bits : {server::ServerBits::Bits32, server::ServerBits::Bits64}) {
        SCOPED_TRACE(bits == server::ServerBits::Bits64 ? "64-bit server" : "32-bit server");
        const auto expand = [&](std::string text, const AgentClass* c) {
            text = Replaced(Replaced(std::move(text), "<library>", Braced(server::kTypeLibraryId)), "<file>",
                            location.file);
            text = Replaced(std::move(text), "<command>", location.command);
            if (c) {
                text =
                    Replaced(Replaced(std::move(text), "<clsid>", Braced(c->clsid)), "<iid>", Braced(c->iid));
                text = Replaced(Replaced(std::move(text), "<progid>", c->progId), "<interface>",
                                c->interfaceName);
            }
            return text;
        };
        const auto entry = [&](const std::vector<std::string>& row, const AgentClass* c) {
            const std::string name = Column(table, row, "Value");
            return expand(Column(table, row, "Key"), c) + " | " + (name == "(default)" ? "" : name) + " | " +
                   expand(Column(table, row, "Data"), c);
        };
        std::vector<std::string> documented;
        for (const auto& row : table.rows) {
            const bool only64 = Column(table, row, "Note").find("64-bit") != std::string::npos;
            if (!perClass(Column(table, row, "Key")) && (!only64 || bits == server::ServerBits::Bits64))
                documented.push_back(entry(row, nullptr));
        }
        for (const AgentClass& c : AgentClasses())
            for (const auto& row : table.rows)
                if (perClass(Column(table, row, "Key")))
                    documented.push_back(entry(row, &c));
        std::vector<std::string> written;
        for (const server::RegistryEntry& e : server::RegistrationEntries(location, bits))
            written.push_back(e.key + " | " + e.name + " | " + e.value);
        EXPECT_EQ(documented, written);
    }
}

// Registry keys and values, profile sections and keys and environment variables are named so in the
// product's sources, and a number given as a value's default stands in the source that reads the value.
TEST(HostIntegrationDocTest, SettingsAreNamedAsTheProductNamesThem) {
    struct Case {
        const char* heading;
        std::vector<const char*> namingColumns;
    };
    const Case cases[] = {{"### Registry values", {"Key", "Value"}},
                          {"### Information file", {"Section", "Key"}},
                          {"### Environment", {"Variable"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const DocTable table = GuideTable(c.heading);
        EXPECT_FALSE(table.rows.empty());
        for (const auto& row : table.rows) {
            for (const char* column : c.namingColumns)
                for (const std::string& span : CodeSpans(CellOf(row, table.Column(column)))) {
                    std::string segment;
                    std::istringstream segments(span);
                    while (std::getline(segments, segment, '\\'))
                        EXPECT_TRUE(segment.starts_with('<') || !FilesNaming(segment).empty())
                            << segment << " is named nowhere in src/";
                }
            for (const std::string& number : CodeSpans(CellOf(row, table.Column("Default")))) {
                if (!IsNumber(number))
                    continue;
                const auto values = CodeSpans(CellOf(row, table.Column("Value")));
                ASSERT_FALSE(values.empty());
                const auto files = FilesNaming(values.front());
                EXPECT_TRUE(
                    std::any_of(files.begin(), files.end(),
                                [&](const fs::path& f) { return FileOrSiblingHoldsNumber(f, number); }))
                    << "the default " << number << " of " << values.front()
                    << " stands in no source that reads it";
            }
        }
    }
}

// Each relation kind's sequence key and result prefix are the feature catalogue's, and every relation
// kind with a sequence key is listed.
TEST(HostIntegrationDocTest, ResultNamesAreTheCataloguesNames) {
    const DocTable table = GuideTable("### Result names");
    std::set<int32_t> listed;
    for (const auto& row : table.rows) {
        const int32_t code = std::stoi(Column(table, row, "Code"));
        SCOPED_TRACE(code);
        EXPECT_EQ(Column(table, row, "Sequence key"), modRptResults::FeatureKindKey(code));
        EXPECT_EQ(Column(table, row, "Result prefix") + "1", modRptResults::DefaultFeatureName(code, 1));
        listed.insert(code);
    }
    for (int32_t code = 5000; code < 6000; ++code)
        EXPECT_TRUE(modRptResults::FeatureKindKey(code).empty() || listed.count(code))
            << "relation kind " << code << " is missing";
}

// The run-time errors' texts are the runtime's own.
TEST(HostIntegrationDocTest, ErrorTextsAreTheRuntimes) {
    const DocTable table = GuideTable("### Run-time errors");
    EXPECT_FALSE(table.rows.empty());
    for (const auto& row : table.rows) {
        const std::string number = Column(table, row, "Number");
        ASSERT_TRUE(IsNumber(number)) << number;
        EXPECT_EQ(Column(table, row, "Text"), StandardErrorText(std::stoi(number)));
    }
}

} // namespace
} // namespace tolvane::doctest
