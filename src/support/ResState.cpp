/*
 * Holds the process's single text-service state in a function-local static created on first use.
 */
#include "support/ResState.h"

namespace tolvane::modStringRes {

ResState& ResStringState() {
    static ResState state;
    return state;
}

} // namespace tolvane::modStringRes
