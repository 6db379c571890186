#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/OperatorDriver.h"
#include "forms/WindowSystem.h"
#include "operatorline/ScriptAction.h"

namespace tolvane::operatorline {

// What the operator faces between two script lines, as far as the next line or the end of the script
// is concerned. When the server runs in another process, its side of this travels to the host as text.
struct OperatorState {
    std::optional<std::string> messageBox; // the text of the message box the operator faces
    int modalDepth = 0;
    std::string activeForm; // the form the operator faces ("" when none)
    int linesRunning = 0;   // script lines whose action has not returned (waiting in a nested loop)

    bool operator==(const OperatorState&) const = default;
};

OperatorState ObserveOperator(const forms::WindowSystem& windows, forms::Form* activeForm, int linesRunning);

// "line 12 (click cmdOK): ", the start of every message about a line.
std::string LinePrefix(const ScriptAction& action);

// Stops the run (RunStopped) when `action` may not run now: a message box waits for its answer.
void CheckLineMayRun(const OperatorState& state, const ScriptAction& action);
// Stops the run when something still waits for the operator or the host at a point `when` where the
// script has no more to say.
void CheckSettled(const OperatorState& state, const std::string& when);

// Runs a line's work; its failure (an automation Error or a std::exception) stops the run with a
// message naming the line.
void RunScriptLine(const ScriptAction& action, const std::function<void()>& work);
// Runs an operator line (click, type, pick …) through `driver`.
void RunOperatorLine(forms::OperatorDriver& driver, const ScriptAction& action);

// The state as one line of text and back; nullopt for text that is not such a state.
std::string EncodeOperatorState(const OperatorState& state);
std::optional<OperatorState> DecodeOperatorState(std::string_view text);

// An operator line (click, type, pick …) as one line of text and back, so that a server in another
// process plays it without reading scripts. Encoding throws std::invalid_argument for a host line
// (start, host calls), which only the host runs, and for a line whose control, argument or source
// carries the field separator; decoding gives nullopt for text that is not such a line.
std::string EncodeOperatorAction(const ScriptAction& action);
std::optional<ScriptAction> DecodeOperatorAction(std::string_view text);

} // namespace tolvane::operatorline
