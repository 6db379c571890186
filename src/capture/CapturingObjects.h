#pragma once

#include <memory>

#include "automation/Object.h"
#include "capture/HostRecord.h"

namespace tolvane::capture {

class CaptureSession;

// A host component seen through the capture: each call goes on to the component and its answer is
// recorded; the context's calls that the simulated host writes to its transcript are written too.
class CapturingComponent final : public Object {
public:
    CapturingComponent(ObjectRef component, Component role, std::shared_ptr<CaptureSession> session)
        : mComponent(std::move(component)), mRole(role), mSession(std::move(session)) {}

    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override;

private:
    ObjectRef mComponent;
    Component mRole;
    std::shared_ptr<CaptureSession> mSession;
};

// The agent seen by the host while its session is captured: the host's calls are written to the
// transcript and the script, the context it hands over and the components created meanwhile are
// recorded, and the host's last release writes the capture.
class CapturingAgent final : public Object {
public:
    CapturingAgent(ObjectRef agent, std::shared_ptr<CaptureSession> session);
    ~CapturingAgent() override;

    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override;

private:
    ObjectRef mAgent;
    std::shared_ptr<CaptureSession> mSession;
};

} // namespace tolvane::capture
