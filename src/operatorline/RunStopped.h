#pragma once

#include <string>
#include <utility>

#include "forms/UncaughtError.h"

namespace tolvane::operatorline {

// Ends a run from wherever the failing script line sits, possibly deep inside the server's nested
// message loops; the event boundaries on its way pass it on (RunAborted).
struct RunStopped : forms::RunAborted {
    explicit RunStopped(std::string text) : message(std::move(text)) {}
    std::string message;
};

} // namespace tolvane::operatorline
