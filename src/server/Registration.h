#pragma once

namespace tolvane::server {

// /RegServer: the nine classes (CLSID with ProgID, LocalServer32 = this executable's full path and
// TypeLib), their ProgIDs, their interfaces (type library marshalling) and the type library itself.
// False when any part could not be written.
bool RegisterServer();
// /UnregServer: removes all of that again. False when a key that exists could not be removed.
bool UnregisterServer();

} // namespace tolvane::server
