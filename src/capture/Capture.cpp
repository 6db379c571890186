/*
 * Chooses per agent whether to record. Without capture settings the agent comes back untouched.
 * Otherwise a new session labelled with the progId is created, and a CapturingAgent holding that
 * session wraps the agent.
 */
#include "capture/Capture.h"

#include "capture/CaptureSession.h"
#include "capture/CapturingObjects.h"

namespace tolvane::capture {

ObjectRef CaptureAgent(std::string_view progId, ObjectRef agent) {
    std::optional<CaptureSettings> settings = ReadCaptureSettings();
    if (!settings)
        return agent;
    return CaptureAgent(std::make_shared<CaptureSession>(std::move(*settings), std::string(progId)),
                        std::move(agent));
}

ObjectRef CaptureAgent(std::shared_ptr<CaptureSession> session, ObjectRef agent) {
    return ObjectRef(MakeRef<CapturingAgent>(std::move(agent), std::move(session)));
}

} // namespace tolvane::capture
