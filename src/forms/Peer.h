#pragma once

#include "forms/Types.h"

namespace tolvane::forms {

// The backend's counterpart of one form or control (a window, a common control, or a headless record).
// The form or control tells its peer which property group changed; the peer reads the new values.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void PropertyChanged(Property property) = 0;
};

} // namespace tolvane::forms
