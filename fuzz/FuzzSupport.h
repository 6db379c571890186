#pragma once

// What the harnesses share: the invariant check and the line-by-line reading of an input whose first
// lines carry the harness's parameters, so that a seed or a crashing input can be read and written by
// hand.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tolvane::fuzz {

// Ends the run when an invariant is broken; libFuzzer keeps the input that broke it.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Takes the first line ("\n" ends it, not included) off the front of text; the whole text when it
// has no line end.
inline std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

} // namespace tolvane::fuzz
