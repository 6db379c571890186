/*
 * Translates between run-time errors and COM's error channels in both directions. Outgoing,
 * HresultOfCurrentException classifies the exception in flight, and Report turns it into an
 * HRESULT. When asked, Report also sets the thread's error information, and for Invoke it fills an
 * EXCEPINFO. Incoming, RaiseExcepInfo and RaiseHresult turn a callee's EXCEPINFO or failed HRESULT
 * back into a raised run-time error, mapping the common dispatch, activation and disconnection
 * failures to fixed numbers. HresultOfError and ErrorOfHresult are the number mapping that both
 * directions share.
 */
#include "com/ComErrors.h"

#include <new>
#include <string>
#include <utility>

#include "com/Bstr.h"
#include "com/ComObject.h"
#include "platform/win32/SystemErrorText.h"
#include "platform/win32/WideText.h"

namespace tolvane::com {

namespace {
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kServerUnavailable = 462;
constexpr const char* AutomationErrorText = "Automation error";

// Takes ownership of a BSTR out of EXCEPINFO and returns its text.
std::string Take(BSTR& text) {
    // The exchange nulls the EXCEPINFO field, so the string is freed exactly once, by the Bstr.
    return Bstr(std::exchange(text, nullptr)).Utf8();
}

// Makes the error the thread's error information for a caller of the interface `iid`.
void SetErrorInfoOf(const Error& error, const IID& iid) {
    ComPtr<ICreateErrorInfo> create;
    // Without an error-info object the error is still reported through the HRESULT.
    if (FAILED(CreateErrorInfo(&create)))
        return;
    create->SetGUID(iid);
    std::wstring source = platform::win32::ToWide(error.Source());
    std::wstring description = platform::win32::ToWide(error.Description());
    create->SetSource(source.data());
    create->SetDescription(description.data());
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(&info)))
        SetErrorInfo(0, info.Get());
}

HRESULT Report(const Error& error, const ErrorReport& report) {
    if (report.errorInfoOf)
        SetErrorInfoOf(error, *report.errorInfoOf);
    if (report.invoke) {
        FillExcepInfo(error, report.excepInfo);
        return DISP_E_EXCEPTION;
    }
    return HresultOfError(error.Number());
}
} // namespace

HRESULT HresultOfError(int32_t number) noexcept {
    // For example, error 5 becomes 0x800A0005. Zero, negative numbers and numbers above 0xFFFF
    // pass through unchanged, so an error from ThrowIfFailed, whose number is a failed HRESULT,
    // keeps its value.
    if (number > 0 && number <= 0xFFFF)
        return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
    return static_cast<HRESULT>(number);
}

int32_t ErrorOfHresult(HRESULT hr) noexcept {
    // This is the inverse: 0x800A0005 gives 5. A FACILITY_CONTROL HRESULT with code 0 is kept
    // whole, because 0 is not an error number.
    if (HRESULT_FACILITY(hr) == FACILITY_CONTROL && HRESULT_CODE(hr) != 0)
        return HRESULT_CODE(hr);
    return static_cast<int32_t>(hr);
}

void FillExcepInfo(const Error& error, EXCEPINFO* info) {
    if (!info)
        return;
    *info = EXCEPINFO{};
    info->scode = HresultOfError(error.Number());
    info->bstrSource = AllocBstr(error.Source());
    info->bstrDescription = AllocBstr(error.Description());
}

HRESULT HresultOfCurrentException(std::string_view source, const ErrorReport& report) noexcept {
    try {
        try {
            throw;
        } catch (const Error& error) {
            return Report(error, report);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (const std::exception& failure) {
            return Report(Error(AutomationError, std::string(source), failure.what()), report);
        } catch (...) {
            return Report(Error(AutomationError, std::string(source), AutomationErrorText), report);
        }
    } catch (...) {
        // Describing the failure failed in turn: there was no memory for it.
        return E_OUTOFMEMORY;
    }
}

void ThrowIfFailed(HRESULT hr, std::string_view what) {
    if (SUCCEEDED(hr))
        return;
    throw Error(static_cast<int32_t>(hr), "",
                std::string(what) + ": " + platform::win32::SystemErrorText(static_cast<DWORD>(hr)));
}

void RaiseExcepInfo(EXCEPINFO& info) {
    // The deferred fill-in runs before any field is read, because until then the callee may have
    // left scode and the strings empty.
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    // A nonzero wCode wins. Otherwise scode is mapped, so 0x800A000D gives 13 and any other
    // HRESULT stays as the number.
    const int32_t number = info.wCode != 0 ? info.wCode : ErrorOfHresult(info.scode);
    std::string source = Take(info.bstrSource);
    std::string description = Take(info.bstrDescription);
    // The help file is not passed on but is still freed, so the caller's EXCEPINFO owns no strings
    // afterwards.
    SysFreeString(std::exchange(info.bstrHelpFile, nullptr));
    Raise(number, std::move(source), std::move(description));
}

void RaiseHresult(HRESULT hr, std::string_view source) {
    // No case breaks: each ends in Raise, and the function is declared noreturn.
    switch (hr) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        Raise(err::MemberNotSupported, std::string(source));
    case DISP_E_BADPARAMCOUNT:
        Raise(err::WrongArgumentCount, std::string(source));
    case DISP_E_PARAMNOTOPTIONAL:
        Raise(err::ArgumentNotOptional, std::string(source));
    case DISP_E_TYPEMISMATCH:
        Raise(err::TypeMismatch, std::string(source));
    case DISP_E_OVERFLOW:
        Raise(err::Overflow, std::string(source));
    case E_OUTOFMEMORY:
        Raise(kOutOfMemory, std::string(source), "Out of memory");
    case REGDB_E_CLASSNOTREG:
    case CO_E_CLASSSTRING:
    case CO_E_SERVER_EXEC_FAILURE:
        Raise(err::CannotCreateObject, std::string(source));
    // The object is gone: its process ended, or its owner disconnected it (wine reports that as an
    // unknown RPC interface).
    case RPC_E_DISCONNECTED:
    case CO_E_OBJNOTCONNECTED:
    case HRESULT_FROM_WIN32(RPC_S_UNKNOWN_IF):
    case HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED):
        Raise(kServerUnavailable, std::string(source),
              "The remote server machine does not exist or is unavailable");
    default:
        break;
    }
    // A FACILITY_CONTROL HRESULT carries a run-time error number, raised without extra text; for
    // example, 0x800A0005 gives error 5.
    if (HRESULT_FACILITY(hr) == FACILITY_CONTROL)
        Raise(ErrorOfHresult(hr), std::string(source));
    Raise(static_cast<int32_t>(hr), std::string(source),
          "Automation error: " + platform::win32::SystemErrorText(static_cast<DWORD>(hr)));
}

} // namespace tolvane::com
