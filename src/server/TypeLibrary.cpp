/*
 * Loads the type library from this executable on first use, without registering it, and keeps it
 * for the life of the process. Lookups of interface type information read from that one copy; both
 * loading and lookup report failure by throwing through ThrowIfFailed.
 */
#include "server/TypeLibrary.h"

#include <oleauto.h>

#include "com/ComErrors.h"
#include "platform/ExecutablePath.h"

namespace tolvane::server {

ITypeLib& EmbeddedTypeLibrary() {
    // If the initialiser throws, the static stays uninitialised and the next call tries the load
    // again.
    static const com::ComPtr<ITypeLib> library = [] {
        com::ComPtr<ITypeLib> loaded;
        com::ThrowIfFailed(LoadTypeLibEx(platform::ExecutablePath().c_str(), REGKIND_NONE, &loaded),
                           "the embedded type library cannot be loaded");
        return loaded;
    }();
    return *library.Get();
}

com::ComPtr<ITypeInfo> InterfaceTypeInfo(const IID& iid) {
    com::ComPtr<ITypeInfo> info;
    // GetTypeInfoOfGuid fails for an IID the library does not describe, and the failure is thrown
    // with the message below.
    com::ThrowIfFailed(EmbeddedTypeLibrary().GetTypeInfoOfGuid(iid, &info),
                       "the type library does not describe an interface of the server");
    return info;
}

} // namespace tolvane::server
