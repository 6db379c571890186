#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvane::sim {

// The ordered record of everything that crossed the boundary between the host and the server.
class Transcript {
public:
    void Add(std::string line) { mLines.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const noexcept { return mLines; }
    // One line each, ended by a line feed.
    void Print(std::ostream& out) const;

private:
    std::vector<std::string> mLines;
};

} // namespace tolvane::sim
