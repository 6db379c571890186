#pragma once

#include <functional>
#include <string_view>

#include "automation/Object.h"

namespace tolvane::host {

// Replaces a host component as it is created: the session capture puts a recorder in front of it.
using ComponentDecorator = std::function<ObjectRef(std::string_view progId, ObjectRef component)>;

// Decorates the components created while the scope lasts (scopes nest; the innermost applies).
class ComponentDecoratorScope {
public:
    explicit ComponentDecoratorScope(ComponentDecorator decorator);
    ~ComponentDecoratorScope();
    ComponentDecoratorScope(const ComponentDecoratorScope&) = delete;
    ComponentDecoratorScope& operator=(const ComponentDecoratorScope&) = delete;

    ObjectRef Decorate(std::string_view progId, ObjectRef component) const {
        return mDecorator(progId, std::move(component));
    }

private:
    ComponentDecorator mDecorator;
    const ComponentDecoratorScope* mOuter;
};

// Creates the host's component by its ProgID (error 429 when the host does not offer it), decorated by
// the current scope's decorator.
ObjectRef CreateComponent(std::string_view progId);

} // namespace tolvane::host
