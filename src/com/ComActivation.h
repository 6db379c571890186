#pragma once

#include <string_view>

#include "automation/Object.h"

namespace tolvane::com {

// Creates the component registered under `progId` through the system's object activation
// (CLSIDFromProgID, CoCreateInstance with CLSCTX_ALL) and returns it as a late-bound Object. Error 429
// when the ProgID is unknown or the component cannot be created.
ObjectRef CreateComObject(std::string_view progId);

// Makes CreateObject use CreateComObject in this process.
void InstallComActivation();

} // namespace tolvane::com
