#pragma once

#include <windows.h>

#include <cstdint>
#include <oaidl.h>
#include <string_view>

#include "automation/Error.h"

namespace tolvane::com {

// The run-time error that any failure other than a run-time error becomes at the COM boundary.
inline constexpr int32_t AutomationError = 440;

// Run-time error numbers travel as HRESULTs the way automation clients expect: numbers 1 to 65535 as
// FACILITY_CONTROL errors (error 5 is 0x800A0005), any other number is an HRESULT already.
HRESULT HresultOfError(int32_t number) noexcept;
int32_t ErrorOfHresult(HRESULT hr) noexcept;

// Fills `info` (when given) with the error's number, source and description.
void FillExcepInfo(const Error& error, EXCEPINFO* info);

// How a COM entry point hands a failure to its caller. By default (a class object) the HRESULT alone.
struct ErrorReport {
    // IDispatch::Invoke: the call returns DISP_E_EXCEPTION and the error goes into `excepInfo` when the
    // caller gave one.
    bool invoke = false;
    EXCEPINFO* excepInfo = nullptr;
    // A member of this interface, which supports ISupportErrorInfo: the error also becomes the thread's
    // error information.
    const IID* errorInfoOf = nullptr;
};
// The one error policy of the COM boundary: every entry point calls it in `catch (...)`, so that
// nothing crosses to the caller as an exception. The exception being handled becomes the error a host
// expects: a run-time error as it is, any other failure error 440 from `source` with the failure's own
// text. Returns the error's HRESULT (DISP_E_EXCEPTION through Invoke); a failed allocation, also one
// while the error is described, gives E_OUTOFMEMORY and describes nothing.
HRESULT HresultOfCurrentException(std::string_view source, const ErrorReport& report = {}) noexcept;

// Raises the run-time error of a failed COM call that the server makes for itself: its number is the
// HRESULT, which the COM boundary hands on as it is, and its description `what` with the system's text
// for the HRESULT.
void ThrowIfFailed(HRESULT hr, std::string_view what);
// Raises the error that an IDispatch::Invoke reported through DISP_E_EXCEPTION; frees the strings.
[[noreturn]] void RaiseExcepInfo(EXCEPINFO& info);
// Raises the run-time error that stands for a failed COM call (438 for an unknown member, 429 for a
// class that cannot be created, the HRESULT itself with the system's text otherwise).
[[noreturn]] void RaiseHresult(HRESULT hr, std::string_view source);

} // namespace tolvane::com
