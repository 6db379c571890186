#include "server/TypeLibrary.h"

#include <oleauto.h>
#include <stdexcept>

#include "platform/ExecutablePath.h"

namespace tolvane::server {

std::wstring ExecutablePath() {
    return platform::ExecutablePath().wstring();
}

ITypeLib& EmbeddedTypeLibrary() {
    static const com::ComPtr<ITypeLib> library = [] {
        com::ComPtr<ITypeLib> loaded;
        if (FAILED(LoadTypeLibEx(ExecutablePath().c_str(), REGKIND_NONE, &loaded)))
            throw std::runtime_error("the embedded type library cannot be loaded");
        return loaded;
    }();
    return *library.Get();
}

com::ComPtr<ITypeInfo> InterfaceTypeInfo(const IID& iid) {
    com::ComPtr<ITypeInfo> info;
    if (FAILED(EmbeddedTypeLibrary().GetTypeInfoOfGuid(iid, &info)))
        throw std::runtime_error("the type library does not describe an interface of the server");
    return info;
}

} // namespace tolvane::server
