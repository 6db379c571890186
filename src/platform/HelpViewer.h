#pragma once

#include <cstdint>
#include <string>

namespace tolvane::platform {

enum class HelpCommand {
    HtmlHelpContext, // compiled HTML help (.chm): display the topic mapped to the context number
    ClassicContext,  // classic help (.hlp): display the topic with the context number
};

// Opens help files at a context number.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // ownerWindow is the native handle of the window the viewer belongs to (0 for none). Returns
    // whether the viewer accepted the request.
    virtual bool ShowHelp(const std::string& file, HelpCommand command, uint32_t contextId,
                          std::uintptr_t ownerWindow) = 0;
};

} // namespace tolvane::platform
