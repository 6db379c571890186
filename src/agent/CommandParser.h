#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "automation/Variant.h"

namespace tolvane {

// Splits an agent's command line into bare arguments and slash-introduced parameters (/NAME=value,
// /NAME, /NAME="quoted value"). Only the blank separates tokens; inside quotation marks a slash
// escapes the next character. Parameter names are stored in upper case (ASCII letters) and looked
// up without regard to case; a name may occur only once. Values and arguments keep their text.
//
// Lookups take a name (a String) or a 1-based position (any numeric value, rounded as CLng does);
// they never raise: whatever matches nothing yields "" or False.
class CommandParser {
public:
    // The longest line Parse accepts, in characters: the count must fit a signed 16-bit counter.
    static constexpr std::size_t MaxLineLength = 32767;

    // The length of a UTF-8 line as the limit counts it: one per code point; every byte that is not
    // part of a well-formed sequence counts as one character of its own.
    static std::size_t LineLength(std::string_view line) noexcept;

    // Empties both collections and parses sCmd (UTF-8). False on a syntax fault, a repeated
    // parameter name, a line over MaxLineLength or an internal failure; entries stored before the
    // fault stay.
    bool Parse(const std::string& sCmd) noexcept;

    // The parameter's value, or "" when there is no such parameter.
    std::string Parameter(const Variant& v) const;
    std::string Parameter(std::string_view name) const;
    std::string Parameter(const char* name) const { return Parameter(std::string_view(name)); }
    std::string Parameter(const std::string& name) const { return Parameter(std::string_view(name)); }
    std::string Parameter(int32_t position) const;

    // True when the parameter exists, also with an empty value.
    bool ParameterExists(const Variant& v) const;
    bool ParameterExists(std::string_view name) const;
    bool ParameterExists(const char* name) const { return ParameterExists(std::string_view(name)); }
    bool ParameterExists(const std::string& name) const { return ParameterExists(std::string_view(name)); }
    bool ParameterExists(int32_t position) const;

    // True when the value, in upper case, is "1", "T", "TRUE", "Y" or "YES"; False when absent.
    bool ParameterTest(const Variant& v) const;
    bool ParameterTest(std::string_view name) const;
    bool ParameterTest(const char* name) const { return ParameterTest(std::string_view(name)); }
    bool ParameterTest(const std::string& name) const { return ParameterTest(std::string_view(name)); }
    bool ParameterTest(int32_t position) const;

    // The stored (upper-case) name of the parameter at a 1-based position, or "" past the end.
    std::string ParameterName(int32_t position) const;

    // The bare argument at a 1-based position, or "" when there is none.
    std::string Argument(const Variant& v) const;
    std::string Argument(int32_t position) const;

    int32_t ParameterCount() const noexcept { return static_cast<int32_t>(mParameters.size()); }
    int32_t ArgumentCount() const noexcept { return static_cast<int32_t>(mArguments.size()); }

private:
    bool Walk(std::string_view line);
    // False when the name is already stored; the first value stays.
    bool AddParameter(std::string name, std::string value);

    const std::string* FindParameter(const Variant& v) const;
    const std::string* FindParameter(std::string_view name) const;
    const std::string* FindParameter(int32_t position) const;
    const std::string* FindArgument(const Variant& v) const;
    const std::string* FindArgument(int32_t position) const;

    std::vector<std::string> mArguments;
    // Name and value in the order of insertion, with an index by name for the lookups.
    std::vector<std::pair<std::string, std::string>> mParameters;
    std::unordered_map<std::string, std::size_t> mParameterIndex;
};

} // namespace tolvane
