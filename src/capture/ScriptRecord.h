#pragma once

#include <string>
#include <vector>

#include "forms/InputObserver.h"

namespace tolvane::capture {

// The operator's inputs and the host's own calls as operator-script lines. Characters typed one after
// another into the same box make one "type" line.
class ScriptRecord {
public:
    void Operator(const forms::Input& input);
    // A line written as it is ("start …", "host …").
    void Add(std::string line);
    // The script text, one line each.
    std::string Text() const;

private:
    std::vector<std::string> mLines;
    const forms::Control* mTyping = nullptr; // the box the last line types into
};

} // namespace tolvane::capture
