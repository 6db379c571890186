#pragma once

namespace tolvane::server {

// /RegServer: writes RegistrationEntries for this executable (the type library, the nine classes with
// their ProgIDs and interfaces), the entries the installer package writes too. False when the
// executable's type library does not load or any entry could not be written.
bool RegisterServer();
// /UnregServer: removes all of that again. False when a key that exists could not be removed.
bool UnregisterServer();

} // namespace tolvane::server
