// Feeds arbitrary bytes to CommandParser::Parse and checks what must hold for every line.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "agent/CommandParser.h"
#include "automation/Variant.h"

namespace {

using tolvane::CommandParser;
using tolvane::fuzz::Require;

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A lower bound of LineLength that needs no decoding: every byte but a continuation byte starts a
// character.
std::size_t LeadBytes(const std::string& line) {
    std::size_t count = 0;
    for (char c : line) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

void CheckEntries(const CommandParser& parser) {
    const int32_t parameters = parser.ParameterCount();
    const int32_t arguments = parser.ArgumentCount();
    Require(parameters >= 0 && arguments >= 0, "counts are not negative");

    std::set<std::string> names;
    for (int32_t i = 1; i <= parameters; ++i) {
        const std::string name = parser.ParameterName(i);
        Require(!name.empty(), "a stored name is not empty");
        Require(name.find_first_of("/=\" abcdefghijklmnopqrstuvwxyz") == std::string::npos,
                "a stored name is upper case without slash, equals sign, quotation mark or blank");
        Require(names.insert(name).second, "a name is stored once");
        Require(parser.ParameterExists(name), "ParameterExists finds each stored name");
        Require(parser.ParameterExists(AsciiLower(name)), "ParameterExists ignores case");
        Require(parser.ParameterExists(i), "ParameterExists finds each position up to the count");
        Require(parser.Parameter(name) == parser.Parameter(i), "name and position find the same value");
        Require(parser.Parameter(tolvane::Variant(i)) == parser.Parameter(i),
                "a Long position finds the same value");
        Require(parser.Parameter(tolvane::Variant(static_cast<double>(i))) == parser.Parameter(i),
                "a Double position finds the same value");
    }
    for (int32_t i = 1; i <= arguments; ++i) {
        Require(parser.Argument(tolvane::Variant(i)) == parser.Argument(i),
                "a Long position finds the argument");
    }
    for (const int32_t beyond : {0, -1, parameters + 1}) {
        Require(parser.Parameter(beyond).empty() && !parser.ParameterExists(beyond) &&
                    !parser.ParameterTest(beyond),
                "a position outside 1..ParameterCount finds nothing");
        Require(parser.ParameterName(beyond).empty(), "a position outside 1..ParameterCount has no name");
    }
    for (const int32_t beyond : {0, -1, arguments + 1}) {
        Require(parser.Argument(beyond).empty(), "a position outside 1..ArgumentCount finds nothing");
    }
}

bool SameEntries(const CommandParser& a, const CommandParser& b) {
    if (a.ParameterCount() != b.ParameterCount() || a.ArgumentCount() != b.ArgumentCount()) {
        return false;
    }
    for (int32_t i = 1; i <= a.ParameterCount(); ++i) {
        if (a.ParameterName(i) != b.ParameterName(i) || a.Parameter(i) != b.Parameter(i)) {
            return false;
        }
    }
    for (int32_t i = 1; i <= a.ArgumentCount(); ++i) {
        if (a.Argument(i) != b.Argument(i)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::size_t length = CommandParser::LineLength(line);
    Require(length >= LeadBytes(line) && length <= line.size(),
            "LineLength lies between lead bytes and bytes");

    // Parse is noexcept: an escaping exception terminates the run, which the fuzzer reports.
    CommandParser parser;
    const bool ok = parser.Parse(line);
    CheckEntries(parser);
    if (length > CommandParser::MaxLineLength) {
        Require(!ok && parser.ParameterCount() == 0 && parser.ArgumentCount() == 0,
                "a line over the limit fails and stores nothing");
        return 0;
    }

    // Blanks at the end act like the end of the line: they change neither the result nor the entries.
    CommandParser padded;
    if (length + 2 <= CommandParser::MaxLineLength) {
        Require(padded.Parse(line + "  ") == ok, "trailing blanks keep the result");
        Require(SameEntries(parser, padded), "trailing blanks keep the entries");
    }

    // Padding up to the limit keeps the result and one character more is refused. A line at the limit
    // costs two long parses, so one input in sixteen (by length) takes this check.
    if (size % 16 == 0) {
        std::string longest = line + std::string(CommandParser::MaxLineLength - length, ' ');
        Require(padded.Parse(longest) == ok, "a line padded to the limit keeps the result");
        Require(SameEntries(parser, padded), "a line padded to the limit keeps the entries");
        longest += ' ';
        Require(!padded.Parse(longest), "a line one character over the limit fails");
        Require(padded.ParameterCount() == 0 && padded.ArgumentCount() == 0,
                "a refused line leaves nothing of the previous one");
    }
    return 0;
}
