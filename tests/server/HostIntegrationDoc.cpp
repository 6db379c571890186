/*
 * Links the host integration guide to the product's sources. HostIntegrationGuide reads the guide
 * once, and GuideTable pulls one of its tables, turning a missing table into a test failure.
 * DocumentedMembers maps the members table into AgentMember rows, and ExpectDocumentedMembers
 * compares them slot by slot with declared members. FilesNaming looks up a standalone word in an
 * index of string literals from src/, which leaves out src/sim and is built on first use.
 */
#include "HostIntegrationDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>

#include "common/FileText.h"

namespace tolvane::doctest {

namespace fs = std::filesystem;

namespace {

// Each string literal of the product's sources, unescaped, with its file.
const std::multimap<std::string, fs::path>& ProductLiterals() {
    // Built once per process on the first call; later calls reuse it, so source edits made during
    // a test run are not seen.
    static const std::multimap<std::string, fs::path> literals = [] {
        std::multimap<std::string, fs::path> found;
        const fs::path src = SourceFile("src");
        // Matches a double-quoted literal that does not cross a line break and may contain
        // backslash escapes; group 1 is the text between the quotes.
        const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        for (const auto& entry : fs::recursive_directory_iterator(src)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            // The first path component below src/ decides it, so every file under src/sim is
            // skipped.
            if (fs::relative(path, src).begin()->string() == "sim") // the simulated host is no product
                continue;
            const std::string text = test::ReadFileText(path);
            for (auto m = std::sregex_iterator(text.begin(), text.end(), literal);
                 m != std::sregex_iterator(); ++m)
                found.emplace(std::regex_replace((*m)[1].str(), std::regex(R"(\\(.))"), "$1"), path);
        }
        return found;
    }();
    return literals;
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool StandsIn(std::string_view text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        // Both neighbours are checked at each occurrence: "Key" stands in "Key\Name" but not in
        // "KeyName", and searching on from at + 1 finds a later standalone use.
        const bool before = at > 0 && IsWordCharacter(text[at - 1]);
        const bool after = at + word.size() < text.size() && IsWordCharacter(text[at + word.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

} // namespace

fs::path SourceFile(std::string_view relative) {
    return fs::path(TOLVANE_SOURCE_DIR) / relative;
}

const std::string& HostIntegrationGuide() {
    static const std::string guide = [] {
        const char* edited = std::getenv("TOLVANE_HOST_DOC");
        // An unset or empty variable falls back to the source tree's guide.
        return test::ReadFileText(edited && *edited ? fs::path(edited)
                                                    : SourceFile("docs/host-integration.md"));
    }();
    return guide;
}

DocTable GuideTable(std::string_view heading) {
    const auto table = TableBelow(HostIntegrationGuide(), heading);
    if (!table) {
        ADD_FAILURE() << "docs/host-integration.md has no table below \"" << heading << "\"";
        // The empty table lets callers loop over no rows after the failure is recorded.
        return {};
    }
    return *table;
}

std::vector<AgentMember> DocumentedMembers() {
    const DocTable table = GuideTable("### Members");
    const auto dispid = table.Column("DISPID");
    const auto member = table.Column("Member");
    const auto kind = table.Column("Kind");
    const auto parameters = table.Column("Parameters");
    const auto result = table.Column("Result");
    std::vector<AgentMember> members;
    // The rows are still read after this failure; a missing column yields "" cells through CellOf.
    if (!dispid || !member || !kind || !parameters || !result)
        ADD_FAILURE() << "the members table lacks one of its columns";
    for (const auto& row : table.rows)
        members.push_back({DispidText(Plain(CellOf(row, dispid))), Plain(CellOf(row, member)),
                           Plain(CellOf(row, kind)), Plain(CellOf(row, parameters)),
                           Plain(CellOf(row, result))});
    return members;
}

void ExpectDocumentedMembers(const std::vector<AgentMember>& declared) {
    const std::vector<AgentMember> documented = DocumentedMembers();
    EXPECT_EQ(documented.size(), declared.size()) << "members in the guide, members declared";
    // The loop runs to the longer list and pads the shorter one with empty members, so each extra
    // row fails at its own slot, numbered from 1.
    for (size_t i = 0; i < std::max(documented.size(), declared.size()); ++i)
        EXPECT_EQ(i < documented.size() ? documented[i] : AgentMember{},
                  i < declared.size() ? declared[i] : AgentMember{})
            << "slot " << i + 1 << ": the guide's row, then the declaration";
}

std::vector<fs::path> FilesNaming(std::string_view word) {
    std::vector<fs::path> files;
    // A file is added once for each matching literal, so it can appear more than once.
    for (const auto& [literal, file] : ProductLiterals())
        if (StandsIn(literal, word))
            files.push_back(file);
    return files;
}

} // namespace tolvane::doctest
