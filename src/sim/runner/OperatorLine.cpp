/*
 * Reads the operator's side of a run, refuses lines that may not run in that state, and turns
 * failures of a script line into RunStopped with the line's prefix. ObserveOperator builds the
 * OperatorState that CheckLineMayRun and CheckSettled judge. EncodeOperatorState and
 * DecodeOperatorState carry that state as one text of five fields, and the decoder accepts only
 * the shape the encoder writes.
 */
#include "sim/runner/OperatorLine.h"

#include <charconv>
#include <exception>
#include <vector>

#include "automation/Error.h"
#include "forms/Form.h"
#include "sim/runner/OperatorActions.h"
#include "sim/runner/RunStopped.h"
#include "ui/frmMessageBox.h"

namespace tolvane::sim {

namespace {

// Fields are separated by the unit separator, which no form name or message text carries; the message
// text comes last and is taken whole.
constexpr char Separator = '\x1f';
// Modal depth, lines running, active form, message box flag, message text.
constexpr size_t FieldCount = 5;

// Accepts whole non-negative decimal text only: "12" gives 12, while "12x", "-1" and "" give
// nothing.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

OperatorState ObserveOperator(const forms::WindowSystem& windows, forms::Form* activeForm, int linesRunning) {
    OperatorState state;
    // messageBox is set only when a message box faces the operator, and then holds its message
    // caption.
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
    // While a message box is open, only an answer line may run.
    if (state.messageBox && action.kind != ActionKind::Answer)
        throw RunStopped{LinePrefix(action) + "the message box \"" + *state.messageBox +
                         "\" is not answered (\"answer CODE\" presses one of its buttons)"};
}

void CheckSettled(const OperatorState& state, const std::string& when) {
    // The checks run in this order, so an unanswered message box is reported ahead of any open
    // modal form or running line.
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
        // Error is caught first so that its Description, not what(), becomes the reason.
        throw RunStopped{LinePrefix(action) + e.Description()};
    } catch (const std::exception& e) {
        throw RunStopped{LinePrefix(action) + e.what()};
    }
}

void RunOperatorLine(forms::OperatorDriver& driver, const ScriptAction& action) {
    RunScriptLine(action, [&] { PerformOperatorAction(driver, action); });
}

std::string EncodeOperatorState(const OperatorState& state) {
    // Depth 1, no lines running, form frmMain and no box give "1", "0", "frmMain", "0" and ""
    // joined by the separator.
    std::string text = std::to_string(state.modalDepth);
    text += Separator;
    text += std::to_string(state.linesRunning);
    text += Separator;
    text += state.activeForm;
    text += Separator;
    // The flag tells an open box with an empty message apart from no box.
    text += state.messageBox ? '1' : '0';
    text += Separator;
    text += state.messageBox.value_or("");
    return text;
}

std::optional<OperatorState> DecodeOperatorState(std::string_view text) {
    std::vector<std::string_view> fields;
    // Runs four times, cutting the first four fields at separators; whatever remains is the
    // message, separators included.
    while (fields.size() + 1 < FieldCount) {
        const size_t end = text.find(Separator);
        if (end == std::string_view::npos)
            return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    const auto depth = ParseCount(fields[0]);
    const auto running = ParseCount(fields[1]);
    // The flag must be exactly "0" or "1".
    if (!depth || !running || (fields[3] != "0" && fields[3] != "1"))
        return std::nullopt;
    OperatorState state;
    state.modalDepth = *depth;
    state.linesRunning = *running;
    state.activeForm = std::string(fields[2]);
    // Flag "0" with message text is refused, as EncodeOperatorState never writes it.
    if (fields[3] == "1")
        state.messageBox = std::string(fields[4]);
    else if (!fields[4].empty())
        return std::nullopt;
    return state;
}

} // namespace tolvane::sim
