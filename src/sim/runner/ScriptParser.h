#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "operatorline/ScriptAction.h"

namespace tolvane::sim {

// A script line that cannot be understood; the message names the line number and the problem.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an operator script: one action per line, blank lines and lines starting with "#" ignored.
// Action words, key names, "on"/"off" and host calls are case-insensitive; the rest of a "type",
// "pick" or "start" line after its first arguments is taken as written, without surrounding blanks.
std::vector<operatorline::ScriptAction> ParseScript(std::string_view text);

} // namespace tolvane::sim
