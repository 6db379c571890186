#pragma once

#include <windows.h>

#include <cstdint>
#include <oaidl.h>
#include <string_view>

#include "automation/Error.h"

namespace tolvane::com {

// Run-time error numbers travel as HRESULTs the way automation clients expect: numbers 1 to 65535 as
// FACILITY_CONTROL errors (error 5 is 0x800A0005), any other number is an HRESULT already.
HRESULT HresultOfError(int32_t number) noexcept;
int32_t ErrorOfHresult(HRESULT hr) noexcept;

// Fills `info` (when given) with the error's number, source and description.
void FillExcepInfo(const Error& error, EXCEPINFO* info);
// Raises the error that an IDispatch::Invoke reported through DISP_E_EXCEPTION; frees the strings.
[[noreturn]] void RaiseExcepInfo(EXCEPINFO& info);
// Raises the run-time error that stands for a failed COM call (438 for an unknown member, 429 for a
// class that cannot be created, the HRESULT itself with the system's text otherwise).
[[noreturn]] void RaiseHresult(HRESULT hr, std::string_view source);

} // namespace tolvane::com
