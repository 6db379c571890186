#pragma once

#include <memory>
#include <vector>

#include "com/ClassFactory.h"

namespace tolvane::server {

// The class objects of the nine agent classes, registered with the system (suspended until
// CoResumeClassObjects) until Withdraw or the end of this object. Once the server is ending they refuse
// to make objects (CO_E_SERVER_STOPPING), also for a client that got hold of one before.
class AgentClassObjects {
public:
    AgentClassObjects();
    void Withdraw() noexcept { mRegistrations.clear(); }

private:
    std::vector<std::unique_ptr<com::ClassObjectRegistration>> mRegistrations;
};

} // namespace tolvane::server
