// Reads arbitrary text as an operator script. A line that cannot be understood must be refused with
// ScriptError; every action read keeps its line, and an operator line crosses to the server as text
// and back unchanged. Text that arrives at the server as an operator line or an operator state is
// decoded the same way: what decodes, encodes and decodes to itself.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "operatorline/OperatorLine.h"
#include "sim/runner/ScriptParser.h"

namespace {

using tolvane::fuzz::Require;
using tolvane::operatorline::ActionKind;
using tolvane::operatorline::ScriptAction;

constexpr char Separator = '\x1f';

int LineCount(std::string_view text) {
    int lines = 1;
    for (const char c : text) {
        lines += c == '\n';
    }
    return lines;
}

void CheckAction(const ScriptAction& action, int lines) {
    Require(action.line >= 1 && action.line <= lines, "an action keeps the number of its line");
    Require(!action.source.empty() && action.source.front() != '#',
            "an action comes from a line that is one");
    if (action.kind == ActionKind::Start || action.kind == ActionKind::Host) {
        return;
    }
    std::string encoded;
    try {
        encoded = tolvane::operatorline::EncodeOperatorAction(action);
    } catch (const std::invalid_argument&) {
        Require(action.control.find(Separator) != std::string::npos ||
                    action.argument.find(Separator) != std::string::npos,
                "only a line that carries the field separator cannot be sent");
        return;
    }
    const auto decoded = tolvane::operatorline::DecodeOperatorAction(encoded);
    Require(decoded.has_value() && *decoded == action, "an operator line crosses to the server unchanged");
}

void CheckDecoding(std::string_view text) {
    if (const auto action = tolvane::operatorline::DecodeOperatorAction(text)) {
        const auto again =
            tolvane::operatorline::DecodeOperatorAction(tolvane::operatorline::EncodeOperatorAction(*action));
        Require(again == action, "a decoded operator line encodes to the same line");
    }
    if (const auto state = tolvane::operatorline::DecodeOperatorState(text)) {
        const auto again =
            tolvane::operatorline::DecodeOperatorState(tolvane::operatorline::EncodeOperatorState(*state));
        Require(again == state, "a decoded operator state encodes to the same state");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = tolvane::fuzz::AsText(data, size);
    CheckDecoding(text);
    std::vector<ScriptAction> actions;
    try {
        actions = tolvane::sim::ParseScript(text);
    } catch (const tolvane::sim::ScriptError& e) {
        Require(std::string_view(e.what()).starts_with("line "), "a refusal names the line");
        return 0;
    }
    const int lines = LineCount(text);
    for (const ScriptAction& action : actions) {
        CheckAction(action, lines);
    }
    return 0;
}
