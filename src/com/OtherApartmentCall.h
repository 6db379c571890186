#pragma once

#include <windows.h>

#include <functional>
#include <oaidl.h>

#include "automation/Object.h"

namespace tolvane::com {

// Runs `body` on a second thread with its own single-threaded apartment, handing it `target` marshalled
// to that apartment, while this thread keeps running the window system's message loop so that it can
// serve the calls that `body` causes (a host completing a command from its loop while a dialog waits in
// the agent). Returns when `body` has finished; rethrows what it threw.
void CallFromOtherApartment(IDispatch* target, const std::function<void(ObjectRef target)>& body);

} // namespace tolvane::com
