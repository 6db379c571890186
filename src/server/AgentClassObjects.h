#pragma once

#include <memory>
#include <vector>

#include "server/ClassFactory.h"

namespace tolvane::server {

// The class objects of the nine agent classes, registered with the system (suspended until
// CoResumeClassObjects) while this object lives.
class AgentClassObjects {
public:
    AgentClassObjects();

private:
    std::vector<std::unique_ptr<com::ClassObjectRegistration>> mRegistrations;
};

} // namespace tolvane::server
