/*
 * Keeps a process-wide pointer to the innermost live decorator scope. Each scope saves the one it
 * replaced, so components created by CreateComponent pass through the current decorator while any
 * scope lives.
 */
#include "host/ComponentHook.h"

#include <utility>

#include "automation/CreateObject.h"

namespace tolvane::host {

namespace {
const ComponentDecoratorScope*& Current() {
    static const ComponentDecoratorScope* current = nullptr;
    return current;
}
} // namespace

ComponentDecoratorScope::ComponentDecoratorScope(ComponentDecorator decorator)
    : mDecorator(std::move(decorator)), mOuter(Current()) {
    Current() = this;
}

ComponentDecoratorScope::~ComponentDecoratorScope() {
    // Restores the saved outer scope without searching for itself, so scopes must end in reverse
    // order of creation.
    Current() = mOuter;
}

ObjectRef CreateComponent(std::string_view progId) {
    ObjectRef component = CreateObject(progId);
    const ComponentDecoratorScope* scope = Current();
    return scope ? scope->Decorate(progId, std::move(component)) : component;
}

} // namespace tolvane::host
