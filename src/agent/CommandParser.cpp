/*
 * Tokenises a command line with a byte-level state machine. Parse empties the collections, refuses
 * lines too long by LineLength's count, then runs Walk. Walk appends bare arguments to mArguments
 * and hands each name and value to AddParameter. AddParameter keeps mParameters, in insertion
 * order, and mParameterIndex, from upper-case name to position, in step. Every public lookup
 * funnels into a FindParameter or FindArgument overload that yields a pointer or null, which is
 * then turned into text, a presence flag or a truth test.
 */
#include "agent/CommandParser.h"

#include <array>
#include <optional>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace tolvane {

namespace {

// Between is outside any token, Argument is inside a bare word, and Name follows a slash.
// ValueStart follows '=', Value is inside an unquoted value, Quoted is inside quotation marks, and
// Escaped follows a slash within quotes.
enum class State { Between, Argument, Name, ValueStart, Value, Quoted, Escaped };

constexpr char Quote = '"';
constexpr char Slash = '/';
constexpr char Equals = '=';
constexpr char Blank = ' ';

// Names compare by ASCII case only, so that the result does not depend on the user's locale.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// True for the 10xxxxxx bytes that continue a UTF-8 sequence.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the well-formed sequence that starts with `lead`, or 1 when `lead` cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would pass
    // U+10FFFF, so they count as single bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

// A position in the sense of CLng; nothing for non-numeric values and numbers out of range.
std::optional<int32_t> PositionOf(const Variant& v) {
    if (!v.IsNumeric()) {
        return std::nullopt;
    }
    try {
        return CLng(v);
    } catch (const Error&) {
        // A number beyond the 32-bit range (or NaN) names no entry; lookups never raise.
        return std::nullopt;
    }
}

// Absent and empty both read as ""; only ParameterExists tells them apart.
std::string ValueOrEmpty(const std::string* value) {
    return value ? *value : std::string();
}

// ParameterTest's rule: an absent entry is False.
bool IsTrueValue(const std::string* value) {
    // The match is exact after upper-casing, so "yes " with a trailing blank or "ON" is False.
    static constexpr std::array<std::string_view, 5> trueWords{"1", "T", "TRUE", "Y", "YES"};
    if (!value) {
        return false;
    }
    const std::string upper = UpperCase(*value);
    for (std::string_view word : trueWords) {
        if (upper == word) {
            return true;
        }
    }
    return false;
}

} // namespace

// The string C3 A9 counts 1. C3 followed by 'A' counts 2, because the broken lead stands alone. A
// truncated E2 82 at the end also counts 2.
std::size_t CommandParser::LineLength(std::string_view line) noexcept {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(line[i]));
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= line.size() || !IsContinuation(static_cast<unsigned char>(line[i + k]))) {
                length = 1;
                break;
            }
        }
        i += length;
        ++count;
    }
    return count;
}

bool CommandParser::Parse(const std::string& sCmd) noexcept {
    // Clearing first means a line refused for length leaves the parser empty, not holding an
    // earlier line's entries.
    mArguments.clear();
    mParameters.clear();
    mParameterIndex.clear();
    // The limit counts characters, not bytes: 32767 three-byte characters pass in 98301 bytes.
    if (LineLength(sCmd) > MaxLineLength) {
        return false;
    }
    try {
        return Walk(sCmd);
    } catch (...) {
        // Out of memory, the only failure left, is reported like a syntax fault.
        return false;
    }
}

// The special characters are ASCII and never occur inside a multi-byte UTF-8 sequence, so walking
// bytes gives the same tokens as walking characters.
bool CommandParser::Walk(std::string_view line) {
    State state = State::Between;
    std::string text;
    std::string key;

    // text holds the token being built and key holds the upper-cased name awaiting a value. Every
    // add helper empties both, so the next token starts fresh.
    const auto addArgument = [&] {
        mArguments.push_back(std::move(text));
        text.clear();
        key.clear();
    };
    // The name is taken by value because callers pass key, which is cleared only after
    // AddParameter has its copy.
    const auto addParameter = [&](std::string name) {
        const bool added = AddParameter(std::move(name), std::move(text));
        text.clear();
        key.clear();
        return added;
    };
    // A name without "=" stores an empty value under the name.
    const auto addNameAlone = [&] {
        std::string name = UpperCase(text);
        text.clear();
        return addParameter(std::move(name));
    };

    for (const char c : line) {
        switch (state) {
        case State::Between:
            if (c == Slash) {
                state = State::Name;
            } else if (c == Quote) {
                state = State::Quoted;
            } else if (c == Equals) {
                return false;
            } else if (c != Blank) {
                text.assign(1, c);
                state = State::Argument;
            }
            break;
        case State::Argument:
            // A bare word may not contain '=' or a quote, so a=b and a"b both fail.
            if (c == Equals || c == Quote) {
                return false;
            }
            // A slash ends the word and opens a name at once, so abc/X gives argument abc and
            // parameter X.
            if (c == Slash || c == Blank) {
                addArgument();
                state = c == Slash ? State::Name : State::Between;
            } else {
                text += c;
            }
            break;
        case State::Name:
            if (c == Slash || c == Quote) {
                return false;
            }
            if (c == Equals || c == Blank) {
                // A slash followed by '=' or a blank has an empty name and is refused.
                if (text.empty()) {
                    return false;
                }
                if (c == Equals) {
                    key = UpperCase(text);
                    text.clear();
                    state = State::ValueStart;
                } else {
                    if (!addNameAlone()) {
                        return false;
                    }
                    state = State::Between;
                }
            } else {
                text += c;
            }
            break;
        case State::ValueStart:
        case State::Value:
            // A quote may open a value but not appear after unquoted text: /A="x" passes, /A=x"y"
            // fails.
            if (c == Equals || (c == Quote && state == State::Value)) {
                return false;
            }
            if (c == Quote) {
                state = State::Quoted;
            } else if (c == Slash || c == Blank) {
                if (!addParameter(key)) {
                    return false;
                }
                state = c == Slash ? State::Name : State::Between;
            } else {
                text += c;
                state = State::Value;
            }
            break;
        case State::Quoted:
            // An empty key means the quotes held a bare argument; otherwise they held the pending
            // name's value. No blank is needed after the closing quote, so "a"b yields the
            // arguments a and b.
            if (c == Quote) {
                if (key.empty()) {
                    addArgument();
                } else if (!addParameter(key)) {
                    return false;
                }
                state = State::Between;
            } else if (c == Slash) {
                // The slash itself is dropped: "a/"b" gives a"b, and "a//b" gives a/b.
                state = State::Escaped;
            } else {
                text += c;
            }
            break;
        case State::Escaped:
            text += c;
            state = State::Quoted;
            break;
        }
    }

    // The end of the line closes any open token. An unterminated quote or a trailing escape fails,
    // and so does a lone trailing slash, whose name is empty.
    switch (state) {
    case State::Between:
        return true;
    case State::Argument:
        addArgument();
        return true;
    case State::Name:
        return !text.empty() && addNameAlone();
    case State::ValueStart:
    case State::Value:
        return addParameter(key);
    case State::Quoted:
    case State::Escaped:
        return false;
    }
    return false;
}

bool CommandParser::AddParameter(std::string name, std::string value) {
    // The index records mParameters.size() before appending, so it points at the element
    // emplace_back adds next. A repeated name leaves both collections untouched.
    const auto [entry, inserted] = mParameterIndex.try_emplace(name, mParameters.size());
    if (!inserted) {
        return false;
    }
    try {
        mParameters.emplace_back(std::move(name), std::move(value));
    } catch (...) {
        // Keep the index in step with the entries before the failure travels on.
        mParameterIndex.erase(entry);
        throw;
    }
    return true;
}

const std::string* CommandParser::FindParameter(const Variant& v) const {
    // A String is always a name, even when it holds digits: "1" finds a parameter named 1, not the
    // first one.
    if (v.IsString()) {
        return FindParameter(std::string_view(v.Str()));
    }
    const std::optional<int32_t> position = PositionOf(v);
    return position ? FindParameter(*position) : nullptr;
}

const std::string* CommandParser::FindParameter(std::string_view name) const {
    // The query is upper-cased like the stored names, which is what makes lookups ignore case.
    const auto entry = mParameterIndex.find(UpperCase(name));
    return entry == mParameterIndex.end() ? nullptr : &mParameters[entry->second].second;
}

const std::string* CommandParser::FindParameter(int32_t position) const {
    // Positions are 1-based; 0, negatives and anything past the count find nothing.
    if (position < 1 || position > ParameterCount()) {
        return nullptr;
    }
    return &mParameters[static_cast<std::size_t>(position - 1)].second;
}

const std::string* CommandParser::FindArgument(const Variant& v) const {
    // Arguments have no names, so every value goes through PositionOf, and a rejected one finds
    // nothing.
    const std::optional<int32_t> position = PositionOf(v);
    return position ? FindArgument(*position) : nullptr;
}

const std::string* CommandParser::FindArgument(int32_t position) const {
    if (position < 1 || position > ArgumentCount()) {
        return nullptr;
    }
    return &mArguments[static_cast<std::size_t>(position - 1)];
}

std::string CommandParser::Parameter(const Variant& v) const {
    return ValueOrEmpty(FindParameter(v));
}
std::string CommandParser::Parameter(std::string_view name) const {
    return ValueOrEmpty(FindParameter(name));
}
std::string CommandParser::Parameter(int32_t position) const {
    return ValueOrEmpty(FindParameter(position));
}

bool CommandParser::ParameterExists(const Variant& v) const {
    return FindParameter(v) != nullptr;
}
bool CommandParser::ParameterExists(std::string_view name) const {
    return FindParameter(name) != nullptr;
}
bool CommandParser::ParameterExists(int32_t position) const {
    return FindParameter(position) != nullptr;
}

bool CommandParser::ParameterTest(const Variant& v) const {
    return IsTrueValue(FindParameter(v));
}
bool CommandParser::ParameterTest(std::string_view name) const {
    return IsTrueValue(FindParameter(name));
}
bool CommandParser::ParameterTest(int32_t position) const {
    return IsTrueValue(FindParameter(position));
}

std::string CommandParser::ParameterName(int32_t position) const {
    if (position < 1 || position > ParameterCount()) {
        return {};
    }
    // The name comes back as stored, upper-cased by Walk.
    return mParameters[static_cast<std::size_t>(position - 1)].first;
}

std::string CommandParser::Argument(const Variant& v) const {
    return ValueOrEmpty(FindArgument(v));
}
std::string CommandParser::Argument(int32_t position) const {
    return ValueOrEmpty(FindArgument(position));
}

} // namespace tolvane
