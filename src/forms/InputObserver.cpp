/*
 * Keeps one process-wide depth counter. Notices and external calls raise it, and nested loops
 * reset it to zero and later restore it. Only inputs that arrive at depth zero reach the observer.
 */
#include "forms/InputObserver.h"

#include <utility>

namespace tolvane::forms {

namespace {

InputObserver& Observer() {
    static InputObserver observer;
    return observer;
}

int& Depth() {
    static int depth = 0;
    return depth;
}

} // namespace

void SetInputObserver(InputObserver observer) {
    Observer() = std::move(observer);
}

InputNotice::InputNotice(const Input& input) {
    // Post-increment: an outer notice sees 0 and reports, while a click that its handler causes
    // sees 1 and stays silent.
    if (Depth()++ == 0)
        if (const InputObserver observer = Observer())
            observer(input);
}

InputNotice::~InputNotice() {
    --Depth();
}

ExternalCallScope::ExternalCallScope() {
    ++Depth();
}

ExternalCallScope::~ExternalCallScope() {
    --Depth();
}

NestedLoopScope::NestedLoopScope() : mOuterDepth(std::exchange(Depth(), 0)) {}

NestedLoopScope::~NestedLoopScope() {
    Depth() = mOuterDepth;
}

} // namespace tolvane::forms
