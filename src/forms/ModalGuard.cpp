#include "forms/ModalGuard.h"

#include <exception>

#include "forms/WindowSystem.h"

namespace tolvane::forms {

KeepAlive::~KeepAlive() {
    // Others still hold the object: this reference simply ends.
    if (mObject->RefCount() > 1)
        return;
    try {
        CurrentWindowSystem().Post([object = std::move(mObject)] {});
    } catch (const std::exception&) {
        // Without a message loop the reference simply ends here.
    }
}

} // namespace tolvane::forms
