#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolvane::forms {

class OperatedSystem;
class OperatorDriver;

// Queues operator actions on a window system; each one runs when the message loop has nothing else to
// do, against the form that is active then. The calls mirror OperatorDriver's:
//     ws.Script().Type("txtValue", "12").Click("cmdOK").Press("Enter");
class OperatorScript {
public:
    explicit OperatorScript(OperatedSystem& system) : mSystem(system) {}

    OperatorScript& Click(std::string_view control);
    OperatorScript& DoubleClick(std::string_view control);
    OperatorScript& Focus(std::string_view control);
    OperatorScript& Type(std::string_view control, std::string_view text);
    OperatorScript& Press(std::string_view keyName, int16_t shift = 0);
    OperatorScript& Pick(std::string_view control, std::string_view text, bool extend = false);
    OperatorScript& DoubleClickRow(std::string_view listView, std::string_view text);
    OperatorScript& Toggle(std::string_view checkBox);
    OperatorScript& ClickToolbarButton(std::string_view toolbar, std::string_view key);
    OperatorScript& Scroll(std::string_view scrollBar, int16_t value);
    OperatorScript& CloseBox(std::string_view form = {});
    // Any other step, e.g. a check of what the operator sees at that moment.
    OperatorScript& Do(std::string description, std::function<void(OperatorDriver&)> action);

private:
    OperatedSystem& mSystem;
};

} // namespace tolvane::forms
