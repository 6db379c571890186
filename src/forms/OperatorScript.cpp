/*
 * Builds a chainable queue of operator actions. Each method formats a readable description, copies
 * its arguments into a lambda, and passes both to the system's Enqueue, then returns the script.
 * The lambdas run later against the driver the system supplies, so they keep their own string
 * copies rather than the caller's string_views.
 */
#include "forms/OperatorScript.h"

#include <utility>

#include "forms/OperatorDriver.h"

namespace tolvane::forms {

namespace {
// Built by appending: gcc 12 at -O3 misreads a chain of string + string as overlapping copies.
std::string Quoted(std::string_view text) {
    // Wraps the text in double quotes without escaping it, so any quote inside the text stays as
    // it is.
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}
} // namespace

// Only queues the action; the system runs it later and lists its description among
// PerformedActions.
OperatorScript& OperatorScript::Do(std::string description, std::function<void(OperatorDriver&)> action) {
    mSystem.Enqueue(std::move(description), std::move(action));
    return *this;
}

OperatorScript& OperatorScript::Click(std::string_view control) {
    return Do("click " + std::string(control),
              [c = std::string(control)](OperatorDriver& op) { op.Click(c); });
}

OperatorScript& OperatorScript::DoubleClick(std::string_view control) {
    return Do("double-click " + std::string(control),
              [c = std::string(control)](OperatorDriver& op) { op.DoubleClick(c); });
}

OperatorScript& OperatorScript::Focus(std::string_view control) {
    return Do("focus " + std::string(control),
              [c = std::string(control)](OperatorDriver& op) { op.Focus(c); });
}

OperatorScript& OperatorScript::Type(std::string_view control, std::string_view text) {
    // Example: Type("txtValue", "12") queues the description: type "12" into txtValue.
    return Do("type " + Quoted(text) + " into " + std::string(control),
              [c = std::string(control), t = std::string(text)](OperatorDriver& op) { op.Type(c, t); });
}

OperatorScript& OperatorScript::Press(std::string_view keyName, int16_t shift) {
    // Only the key name goes into the description; the shift state is captured for the driver but
    // not shown.
    return Do("press " + std::string(keyName),
              [k = std::string(keyName), shift](OperatorDriver& op) { op.Press(k, shift); });
}

OperatorScript& OperatorScript::Pick(std::string_view control, std::string_view text, bool extend) {
    return Do("pick " + Quoted(text) + " in " + std::string(control),
              [c = std::string(control), t = std::string(text), extend](OperatorDriver& op) {
                  op.Pick(c, t, extend);
              });
}

OperatorScript& OperatorScript::DoubleClickRow(std::string_view listView, std::string_view text) {
    return Do(
        "double-click " + Quoted(text) + " in " + std::string(listView),
        [c = std::string(listView), t = std::string(text)](OperatorDriver& op) { op.DoubleClickRow(c, t); });
}

OperatorScript& OperatorScript::Toggle(std::string_view checkBox) {
    return Do("toggle " + std::string(checkBox),
              [c = std::string(checkBox)](OperatorDriver& op) { op.Toggle(c); });
}

OperatorScript& OperatorScript::ClickToolbarButton(std::string_view toolbar, std::string_view key) {
    return Do("press button " + Quoted(key) + " of " + std::string(toolbar),
              [c = std::string(toolbar), k = std::string(key)](OperatorDriver& op) {
                  op.ClickToolbarButton(c, k);
              });
}

OperatorScript& OperatorScript::Scroll(std::string_view scrollBar, int16_t value) {
    return Do("scroll " + std::string(scrollBar) + " to " + std::to_string(value),
              [c = std::string(scrollBar), value](OperatorDriver& op) { op.Scroll(c, value); });
}

OperatorScript& OperatorScript::CloseBox(std::string_view form) {
    // An empty form name reads as "the active form" in the description and is passed empty to the
    // driver, whose CloseBox then addresses the active form.
    return Do("close " + (form.empty() ? std::string("the active form") : std::string(form)),
              [f = std::string(form)](OperatorDriver& op) { op.CloseBox(f); });
}

OperatorScript OperatedSystem::Script() {
    // Returns a new script bound to this system; every script it returns feeds this system's
    // queue.
    return OperatorScript(*this);
}

} // namespace tolvane::forms
