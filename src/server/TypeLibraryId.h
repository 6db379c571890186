#pragma once

namespace tolvane::server {

// The type library "Tolvane" as the host knows it (Tolvane.idl).
inline constexpr const char* kTypeLibraryId = "0325d742-116a-4032-9c6b-272746e7cf6e";
inline constexpr unsigned short kTypeLibraryMajor = 1;
inline constexpr unsigned short kTypeLibraryMinor = 0;

} // namespace tolvane::server
