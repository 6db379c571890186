/*
 * Joins the calling thread to a single-threaded COM apartment for the object's life; a failed join
 * throws, so CoUninitialize never runs unpaired.
 */
#include "com/Apartment.h"

#include <windows.h>

#include <objbase.h>

#include "com/ComErrors.h"

namespace tolvane::com {

Apartment::Apartment() {
    ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED),
                  "this thread cannot enter a COM apartment");
}

Apartment::~Apartment() {
    CoUninitialize();
}

} // namespace tolvane::com
