#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "automation/Object.h"

namespace tolvane {

// Creates an object by ProgID. The portable build looks the ProgID up in a process-wide registry of
// class factories (the simulated host registers its components there); the Windows build creates the
// component through the system's object activation. An unknown ProgID raises error 429.
ObjectRef CreateObject(std::string_view progId);

using ClassFactory = std::function<ObjectRef()>;
// ProgIDs are matched without regard to case. Registering a ProgID again replaces its factory.
void RegisterClassFactory(std::string progId, ClassFactory factory);
void UnregisterClassFactory(std::string_view progId);

// Windows activation (or a test) can replace the portable lookup; an empty function restores it.
using ObjectCreator = std::function<ObjectRef(std::string_view progId)>;
void SetObjectCreator(ObjectCreator creator);

} // namespace tolvane
