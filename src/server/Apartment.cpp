/*
 * Enters a single-threaded COM apartment on construction, throwing if that fails, and leaves it on
 * destruction.
 */
#include "server/Apartment.h"

#include <windows.h>

#include <objbase.h>
#include <stdexcept>

namespace tolvane::com {

Apartment::Apartment() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        throw std::runtime_error("this thread cannot enter a COM apartment");
}

Apartment::~Apartment() {
    CoUninitialize();
}

} // namespace tolvane::com
