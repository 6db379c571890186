#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tolvane::forms {

class Control;
class Form;

// What an operator did, as it arrives at a control or form from the window system.
enum class InputKind {
    Click,
    DoubleClick,
    KeyDown,
    KeyPress,
    TabKey,
    ItemClick,
    TabPick,
    ListPick,
    CloseBox
};

struct Input {
    Input(InputKind inputKind, Form* on, Control* target = nullptr, int16_t number = 0, std::string chosen = {})
        : kind(inputKind), form(on), control(target), code(number), text(std::move(chosen)) {}

    InputKind kind;
    Form* form;
    Control* control; // TabKey: the control that had the focus (may be none)
    int16_t code;     // KeyDown: key code; KeyPress: character; TabKey: 1 when backwards
    std::string text; // ItemClick, TabPick, ListPick: the row, tab or item chosen
};

// Told about every input that arrives from outside the program: an input that another input or a call
// from outside causes (a click that Enter gives the default button, a tab that a handler selects) is a
// consequence and is not reported. One observer per process; an empty function removes it.
using InputObserver = std::function<void(const Input&)>;
void SetInputObserver(InputObserver observer);

// Marks an entry point: reports the input to the observer when nothing else is in progress, and keeps
// what happens meanwhile from being reported.
class InputNotice {
public:
    explicit InputNotice(const Input& input);
    ~InputNotice();
    InputNotice(const InputNotice&) = delete;
    InputNotice& operator=(const InputNotice&) = delete;
};

// Marks a call from outside that is no operator input (a host's call on an agent): what it causes is
// not reported either.
class ExternalCallScope {
public:
    ExternalCallScope();
    ~ExternalCallScope();
    ExternalCallScope(const ExternalCallScope&) = delete;
    ExternalCallScope& operator=(const ExternalCallScope&) = delete;
};

// Marks a message loop that runs inside an input or call (a modal form, the wait for the host): the
// inputs it delivers come from outside again.
class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;

private:
    int mOuterDepth;
};

} // namespace tolvane::forms
