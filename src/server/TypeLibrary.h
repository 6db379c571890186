#pragma once

#include <windows.h>

#include <oaidl.h>
#include <string>

#include "com/ComObject.h"
#include "server/TypeLibraryId.h"

namespace tolvane::server {

// The locale the type library is declared with.
inline constexpr LCID kTypeLibraryLocale = 1033;

// The type library embedded in this executable (resource 1 TYPELIB), loaded once without registering.
ITypeLib& EmbeddedTypeLibrary();
// The type information of one of its interfaces; a run-time error (ThrowIfFailed) when it has none.
com::ComPtr<ITypeInfo> InterfaceTypeInfo(const IID& iid);

} // namespace tolvane::server
