#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/ClassFactory.h"

namespace tolvane::sim {

// One host component served to other processes: its ProgID and the CLSID the simulated host gives it.
struct SimComponent {
    std::string_view progId;
    std::string_view clsid;
};

// The core data, feature library and context server of the simulated host.
const std::vector<SimComponent>& SimComponents();

// Serves the simulated host's components to other processes while it lives: the ProgIDs map to their
// CLSIDs, whose LocalServer32 is `serverPath` (the host program itself), and a class object per
// component is registered with the system. An instance is the object that CreateObject(progId) makes
// in this process (the simulated host's own registrations), handed out through IDispatch.
// Everything is removed again on destruction.
class SimComponentObjects {
public:
    explicit SimComponentObjects(const std::wstring& serverPath);
    ~SimComponentObjects();
    SimComponentObjects(const SimComponentObjects&) = delete;
    SimComponentObjects& operator=(const SimComponentObjects&) = delete;

private:
    std::vector<std::unique_ptr<com::ClassObjectRegistration>> mRegistrations;
};

} // namespace tolvane::sim
