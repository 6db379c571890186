#pragma once

#include <cstdint>
#include <string>

namespace tolvane::operatorline {

// What one line of an operator script asks for.
enum class ActionKind { Start, Click, DoubleClick, Type, Pick, Check, Key, Close, Answer, Host };

// The host's own calls on its agent between operator actions.
enum class HostAction { ShowSelf, PostDisable, PostEnable, Terminate, Release };

struct ScriptAction {
    int line = 0;       // 1-based line number in the script text
    std::string source; // the line as written, without surrounding blanks
    ActionKind kind = ActionKind::Close;
    std::string control;     // "name" or "name(index)"
    std::string argument;    // start: ProgID; type: text; pick: item; key: key name
    std::string commandLine; // start: the agent's command line
    bool on = false;         // check
    int16_t code = 0;        // answer: the button's return code
    HostAction host = HostAction::ShowSelf;

    bool operator==(const ScriptAction&) const = default;
};

} // namespace tolvane::operatorline
