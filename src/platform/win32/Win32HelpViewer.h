#pragma once

#include "platform/HelpViewer.h"

#include <functional>
#include <memory>
#include <string>

namespace tolvane::platform::win32 {

// Which viewer a call goes to: HtmlHelpW of hhctrl.ocx or WinHelpW.
enum class HelpProgram { CompiledHtml, Classic };

// One call of a help viewer's entry point: HtmlHelpW(owner, file, command, data) or
// WinHelpW(owner, file, command, data).
struct HelpCall {
    HelpProgram program;
    std::wstring file;
    unsigned command;
    std::uintptr_t data;
    std::uintptr_t owner;

    bool operator==(const HelpCall&) const = default;
};

// HtmlHelp's "display the topic of a context number" command, as documented for the HTML Help API.
inline constexpr unsigned kHtmlHelpContext = 0x000F;
// HtmlHelp's "close every help window" command.
inline constexpr unsigned kHtmlHelpCloseAll = 0x0012;

// The viewer call that carries out a help request.
HelpCall PlanHelpCall(const std::string& file, HelpCommand command, uint32_t contextId,
                      std::uintptr_t ownerWindow);

// Opens compiled HTML help through HtmlHelpW from hhctrl.ocx, which is loaded on first use (so that the
// program needs no HTML Help import library) and kept until the viewer is destroyed, after closing its
// windows; classic help through WinHelpW.
class Win32HelpViewer final : public HelpViewer {
public:
    // Carries out a call and returns whether the viewer accepted it.
    using Invoker = std::function<bool(const HelpCall&)>;

    // The real viewers.
    Win32HelpViewer();
    // Another invoker, for tests that must not open windows.
    explicit Win32HelpViewer(Invoker invoker);
    ~Win32HelpViewer() override;
    Win32HelpViewer(const Win32HelpViewer&) = delete;
    Win32HelpViewer& operator=(const Win32HelpViewer&) = delete;

    bool ShowHelp(const std::string& file, HelpCommand command, uint32_t contextId,
                  std::uintptr_t ownerWindow) override;

private:
    struct HtmlHelpLibrary;

    bool Invoke(const HelpCall& call);
    bool CallHtmlHelp(const HelpCall& call);

    Invoker mInvoker;
    std::unique_ptr<HtmlHelpLibrary> mHtmlHelp;
};

} // namespace tolvane::platform::win32
