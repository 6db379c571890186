#pragma once

#include <string_view>

#include "automation/Object.h"

namespace tolvane {

// Base of the product's own reference-counted objects that nothing outside the product calls: their
// callers hold them through their roles (RoleRef), so they answer no member by name (error 438).
class ProductObject : public Object {
public:
    Variant Invoke(std::string_view, InvokeKind, Args) final { Raise(err::MemberNotSupported); }
};

} // namespace tolvane
