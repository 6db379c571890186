#pragma once

#include <windows.h>

#include <oaidl.h>
#include <string>

#include "server/ComObject.h"

namespace tolvane::server {

// The type library "Tolvane" as the host knows it.
inline constexpr const char* kTypeLibraryId = "0325d742-116a-4032-9c6b-272746e7cf6e";
inline constexpr WORD kTypeLibraryMajor = 1;
inline constexpr WORD kTypeLibraryMinor = 0;
inline constexpr LCID kTypeLibraryLocale = 1033;

// The full path of this executable.
std::wstring ExecutablePath();
// The type library embedded in this executable (resource 1 TYPELIB), loaded once without registering.
ITypeLib& EmbeddedTypeLibrary();
// The type information of one of its interfaces; std::runtime_error when it has none.
com::ComPtr<ITypeInfo> InterfaceTypeInfo(const IID& iid);

} // namespace tolvane::server
