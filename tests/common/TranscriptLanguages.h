#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::test {

inline std::vector<std::string> TranscriptLines(const std::string& transcript) {
    std::vector<std::string> lines;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline bool IsMessageLine(std::string_view line) {
    return line.starts_with("message ");
}

// A run in another language of the texts prints the same transcript as the run in English, line for
// line, except for the texts of the messages shown.
inline ::testing::AssertionResult DiffersOnlyInMessageTexts(const std::string& english,
                                                            const std::string& other) {
    const std::vector<std::string> a = TranscriptLines(english);
    const std::vector<std::string> b = TranscriptLines(other);
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " lines in English but " << b.size() << ":\n"
                                             << other;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool bothMessages = IsMessageLine(a[i]) && IsMessageLine(b[i]);
        if (a[i] != b[i] && !bothMessages)
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << " differs: \"" << a[i] << "\" in English, \"" << b[i] << "\" here";
    }
    return ::testing::AssertionSuccess();
}

} // namespace tolvane::test
