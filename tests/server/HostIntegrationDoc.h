#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AgentMembers.h"
#include "DocTables.h"

namespace tolvane::doctest {

// The host integration guide: docs/host-integration.md of the source tree, or the file that the
// environment variable TOLVANE_HOST_DOC names (to try the checks on an edited copy).
const std::string& HostIntegrationGuide();
// Its table below `heading`; an empty table, and a test failure, when there is none.
DocTable GuideTable(std::string_view heading);
// Its table of the agents' members, in the words of AgentMember.
std::vector<AgentMember> DocumentedMembers();
// Fails the running test for each slot in which the guide's members and `declared` differ.
void ExpectDocumentedMembers(const std::vector<AgentMember>& declared);

std::filesystem::path SourceFile(std::string_view relative);

// The product's sources (src/, without the simulated host) that hold a string literal in which `word`
// stands on its own (no letter, digit or underscore on either side).
std::vector<std::filesystem::path> FilesNaming(std::string_view word);

} // namespace tolvane::doctest
