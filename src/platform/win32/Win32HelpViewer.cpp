/*
 * Turns help requests into HelpCall values and sends them to WinHelpW, or to HtmlHelpW from
 * hhctrl.ocx. ShowHelp plans the call with PlanHelpCall and passes it to the invoker, which is
 * Invoke unless another invoker was given. The HTML Help library is loaded on the first
 * compiled-HTML call.
 */
#include "platform/win32/Win32HelpViewer.h"

#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"

#include <windows.h>

namespace tolvane::platform::win32 {

namespace {
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
} // namespace

// hhctrl.ocx and its HtmlHelpW entry, or nothing when either is missing.
struct Win32HelpViewer::HtmlHelpLibrary {
    HtmlHelpLibrary() : module(LoadLibraryW(L"hhctrl.ocx")) {
        if (module) {
            // GetProcAddress returns a generic FARPROC, which is cast through void* to the
            // HtmlHelpW signature.
            entry = reinterpret_cast<HtmlHelpFunction>(
                reinterpret_cast<void*>(GetProcAddress(module.get(), "HtmlHelpW")));
        }
    }
    // Help windows run inside the library: close them before it is unloaded.
    ~HtmlHelpLibrary() {
        if (entry) {
            // This destructor body runs before the module member is destroyed, so the windows
            // close while the library is still loaded.
            entry(nullptr, nullptr, kHtmlHelpCloseAll, 0);
        }
    }
    HtmlHelpLibrary(const HtmlHelpLibrary&) = delete;
    HtmlHelpLibrary& operator=(const HtmlHelpLibrary&) = delete;

    OwnedModule module;
    HtmlHelpFunction entry = nullptr;
};

HelpCall PlanHelpCall(const std::string& file, HelpCommand command, uint32_t contextId,
                      std::uintptr_t ownerWindow) {
    switch (command) {
    case HelpCommand::HtmlHelpContext:
        return {HelpProgram::CompiledHtml, ToWide(file), kHtmlHelpContext, contextId, ownerWindow};
    case HelpCommand::ClassicContext:
        break;
    }
    // ClassicContext, and any value the switch does not list, ends up here as WinHelpW's
    // HELP_CONTEXT.
    return {HelpProgram::Classic, ToWide(file), HELP_CONTEXT, contextId, ownerWindow};
}

// The invoker captures this. Copying is deleted, so the captured pointer cannot end up in another
// object.
Win32HelpViewer::Win32HelpViewer() : mInvoker([this](const HelpCall& call) { return Invoke(call); }) {}

Win32HelpViewer::Win32HelpViewer(Invoker invoker) : mInvoker(std::move(invoker)) {}

Win32HelpViewer::~Win32HelpViewer() = default;

bool Win32HelpViewer::ShowHelp(const std::string& file, HelpCommand command, uint32_t contextId,
                               std::uintptr_t ownerWindow) {
    return mInvoker(PlanHelpCall(file, command, contextId, ownerWindow));
}

bool Win32HelpViewer::Invoke(const HelpCall& call) {
    if (call.program == HelpProgram::CompiledHtml) {
        return CallHtmlHelp(call);
    }
    return WinHelpW(reinterpret_cast<HWND>(call.owner), call.file.c_str(), call.command, call.data) != FALSE;
}

bool Win32HelpViewer::CallHtmlHelp(const HelpCall& call) {
    if (!mHtmlHelp) {
        mHtmlHelp = std::make_unique<HtmlHelpLibrary>();
    }
    // A failed load stays in mHtmlHelp, so later calls return false without trying to load the
    // library again.
    if (!mHtmlHelp->entry) {
        return false;
    }
    // HtmlHelpW returns the help window's handle, or null on failure.
    return mHtmlHelp->entry(reinterpret_cast<HWND>(call.owner), call.file.c_str(), call.command, call.data) !=
           nullptr;
}

} // namespace tolvane::platform::win32
