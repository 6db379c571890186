#pragma once

#include "platform/HelpViewer.h"

#include <vector>

namespace tolvane::platform::portable {

// Records every request instead of opening a viewer, so that tests can observe them.
class PortableHelpViewer final : public HelpViewer {
public:
    struct Request {
        std::string file;
        HelpCommand command;
        uint32_t contextId;
        std::uintptr_t ownerWindow;

        bool operator==(const Request&) const = default;
    };

    bool ShowHelp(const std::string& file, HelpCommand command, uint32_t contextId,
                  std::uintptr_t ownerWindow) override {
        mRequests.push_back({file, command, contextId, ownerWindow});
        return true;
    }

    const std::vector<Request>& Requests() const { return mRequests; }

private:
    std::vector<Request> mRequests;
};

} // namespace tolvane::platform::portable
