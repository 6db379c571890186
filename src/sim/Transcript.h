#pragma once

#include <cstddef>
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
    // Prints the lines from number `printed` on, flushes, and counts them into `printed`: a run's
    // transcript goes out as it grows.
    void PrintNew(std::ostream& out, size_t& printed) const;

private:
    std::vector<std::string> mLines;
};

} // namespace tolvane::sim
