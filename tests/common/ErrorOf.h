#pragma once

#include <cstdint>
#include <functional>

#include "automation/Error.h"

namespace tolvane::test {

// The number of the run-time error a call raises, 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace tolvane::test
