/*
 * Describes what the operator faces between script lines and stops a run when that state forbids
 * going on. It also turns states and operator lines into separator-joined text and back, so a
 * server in another process can play them. ObserveOperator takes the snapshot. CheckLineMayRun and
 * CheckSettled turn an unfit state into a RunStopped, and RunScriptLine turns a line's failure
 * into one prefixed with the line. Encoding writes a fixed number of fields in a fixed order;
 * decoding rejects text whose counts, flags or numbers do not parse.
 */
#include "operatorline/OperatorLine.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "forms/Form.h"
#include "operatorline/OperatorActions.h"
#include "operatorline/RunStopped.h"
#include "ui/frmMessageBox.h"

namespace tolvane::operatorline {

namespace {

// Fields are separated by the unit separator, which no form name, control name or message text
// carries; the last field is taken whole.
constexpr char Separator = '\x1f';
// A state is depth, running, form, box flag, box text; an action is line, kind, control, on, code,
// argument, source.
constexpr size_t StateFieldCount = 5;
constexpr size_t ActionFieldCount = 7;

std::string JoinFields(std::initializer_list<std::string_view> fields) {
    std::string text;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!std::exchange(first, false))
            text += Separator;
        text += field;
    }
    return text;
}

// The `count` fields of `text`; nullopt when it has fewer.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view text, size_t count) {
    std::vector<std::string_view> fields;
    // Cuts count-1 fields at separators and keeps the rest whole as the last: with count 5,
    // 0␟1␟frmMain␟0␟ gives "0", "1", "frmMain", "0" and an empty text, and any extra separators
    // stay inside the last field.
    while (fields.size() + 1 < count) {
        const size_t end = text.find(Separator);
        if (end == std::string_view::npos)
            return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    return fields;
}

template <typename Number> std::optional<Number> ParseNumber(std::string_view text, Number lowest) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, trailing characters, values out of range and values below `lowest`: for
    // counts "12" passes, but "-1", "12a" and " 12" do not.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest)
        return std::nullopt;
    return value;
}

std::optional<int> ParseCount(std::string_view text) {
    return ParseNumber<int>(text, 0);
}

bool IsOperatorKind(ActionKind kind) {
    return kind != ActionKind::Start && kind != ActionKind::Host;
}

} // namespace

OperatorState ObserveOperator(const forms::WindowSystem& windows, forms::Form* activeForm, int linesRunning) {
    OperatorState state;
    // Box text is recorded only when the active form is the message box itself.
    if (frmMessageBox* box = FacingMessageBox(activeForm))
        state.messageBox = box->lblMessage.Caption();
    state.modalDepth = windows.ModalDepth();
    state.activeForm = activeForm ? activeForm->Name() : std::string();
    state.linesRunning = linesRunning;
    return state;
}

std::string LinePrefix(const ScriptAction& action) {
    return "line " + std::to_string(action.line) + " (" + action.source + "): ";
}

void CheckLineMayRun(const OperatorState& state, const ScriptAction& action) {
    if (state.messageBox && action.kind != ActionKind::Answer)
        throw RunStopped{LinePrefix(action) + "the message box \"" + *state.messageBox +
                         "\" is not answered (\"answer CODE\" presses one of its buttons)"};
}

void CheckSettled(const OperatorState& state, const std::string& when) {
    // Checked in this order, so a message box is named before any modal form or waiting line.
    if (state.messageBox)
        throw RunStopped{when + " while the message box \"" + *state.messageBox + "\" is not answered"};
    if (state.modalDepth > 0)
        throw RunStopped{when + " while the modal form " +
                         (state.activeForm.empty() ? std::string("?") : state.activeForm) + " is open"};
    if (state.linesRunning > 0)
        throw RunStopped{when + " while the server still waits for the host to complete a line"};
}

void RunScriptLine(const ScriptAction& action, const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        throw RunStopped{LinePrefix(action) + e.Description()};
    } catch (const std::exception& e) {
        throw RunStopped{LinePrefix(action) + e.what()};
    }
}

void RunOperatorLine(forms::OperatorDriver& driver, const ScriptAction& action) {
    RunScriptLine(action, [&] { PerformOperatorAction(driver, action); });
}

std::string EncodeOperatorState(const OperatorState& state) {
    return JoinFields({std::to_string(state.modalDepth), std::to_string(state.linesRunning), state.activeForm,
                       state.messageBox ? "1" : "0", state.messageBox.value_or("")});
}

std::optional<OperatorState> DecodeOperatorState(std::string_view text) {
    const auto fields = SplitFields(text, StateFieldCount);
    if (!fields)
        return std::nullopt;
    const auto depth = ParseCount((*fields)[0]);
    const auto running = ParseCount((*fields)[1]);
    const std::string_view boxShown = (*fields)[3];
    if (!depth || !running || (boxShown != "0" && boxShown != "1"))
        return std::nullopt;
    OperatorState state;
    state.modalDepth = *depth;
    state.linesRunning = *running;
    state.activeForm = std::string((*fields)[2]);
    if (boxShown == "1")
        state.messageBox = std::string((*fields)[4]);
    else if (!(*fields)[4].empty())
        return std::nullopt;
    return state;
}

std::string EncodeOperatorAction(const ScriptAction& action) {
    if (!IsOperatorKind(action.kind))
        throw std::invalid_argument("only the host runs this line");
    // Source is written last and decoded whole, so only control and argument are checked here.
    for (const std::string* field : {&action.control, &action.argument})
        if (field->find(Separator) != std::string::npos)
            throw std::invalid_argument("the line carries a character that cannot be sent to the server");
    return JoinFields({std::to_string(action.line), std::to_string(static_cast<int>(action.kind)),
                       action.control, action.on ? "1" : "0", std::to_string(action.code), action.argument,
                       action.source});
}

std::optional<ScriptAction> DecodeOperatorAction(std::string_view text) {
    const auto fields = SplitFields(text, ActionFieldCount);
    if (!fields)
        return std::nullopt;
    const auto line = ParseCount((*fields)[0]);
    const auto kind = ParseCount((*fields)[1]);
    // The code may be negative; from_chars rejects anything outside int16_t.
    const auto code = ParseNumber((*fields)[4], std::numeric_limits<int16_t>::min());
    const std::string_view on = (*fields)[3];
    if (!line || !kind || *kind > static_cast<int>(ActionKind::Host) || !code || (on != "0" && on != "1"))
        return std::nullopt;
    ScriptAction action;
    action.line = *line;
    action.kind = static_cast<ActionKind>(*kind);
    action.control = std::string((*fields)[2]);
    action.on = on == "1";
    action.code = *code;
    action.argument = std::string((*fields)[5]);
    action.source = std::string((*fields)[6]);
    if (!IsOperatorKind(action.kind))
        return std::nullopt;
    return action;
}

} // namespace tolvane::operatorline
