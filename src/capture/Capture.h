#pragma once

#include <memory>
#include <string_view>

#include "automation/Object.h"

namespace tolvane::capture {

class CaptureSession;

// The agent the host gets: `agent` itself while capture is off (read once per agent, see
// ReadCaptureSettings); otherwise a recorder in front of it that captures this agent's session and writes
// it when the host releases the agent.
ObjectRef CaptureAgent(std::string_view progId, ObjectRef agent);

// The same with a session the caller made (tests).
ObjectRef CaptureAgent(std::shared_ptr<CaptureSession> session, ObjectRef agent);

} // namespace tolvane::capture
