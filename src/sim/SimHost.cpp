/*
 * Builds a simulated host around one shared HostState. The constructor fills that state from the
 * world, writes the world's information file, registers the state to obtain a serial and creates
 * the context object. RegisterComponents installs ProgID factories that capture only a weak
 * reference to the state. The destructor removes them only if this host was the last to register.
 */
#include "sim/SimHost.h"

#include <fstream>

#include "automation/CreateObject.h"
#include "host/HostNames.h"
#include "sim/FilePaths.h"
#include "sim/HostDirectory.h"
#include "sim/HostFaults.h"
#include "sim/SimContext.h"
#include "sim/SimContextServer.h"
#include "sim/SimCoreData.h"
#include "sim/SimFeatureLibrary.h"
#include "sim/WorldError.h"

namespace tolvane::sim {

namespace {

void WriteInformationFile(const HostState& state) {
    const InformationFile& file = state.world.informationFile;
    if (file.path.empty())
        return;
    const std::filesystem::path path = state.workingFolder / PathFromUtf8(file.path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.content;
    out.close();
    // Checked after close, so a failure to open, write or flush surfaces as one WorldError naming
    // the full path.
    if (!out)
        throw WorldError("world.informationFile.path: cannot write " + Utf8(path));
}

// The host whose components are registered: a host only removes registrations it still owns.
int32_t& ComponentOwner() {
    // Shared by every SimHost: it starts at 0 and holds the serial of the host that last called
    // RegisterComponents.
    static int32_t owner = 0;
    return owner;
}

} // namespace

SimHost::SimHost(World world, Poster post, std::filesystem::path workingFolder)
    : mState(std::make_shared<HostState>()) {
    mState->world = std::move(world);
    mState->post = std::move(post);
    mState->workingFolder = std::move(workingFolder);
    // Runs before RegisterHost, so a WorldError thrown here leaves no registered host behind.
    WriteInformationFile(*mState);
    mState->serial = RegisterHost(mState);
    mContext = MakeRef<SimContext>(mState);
}

SimHost::~SimHost() {
    // A host that registered earlier but was overtaken by a later RegisterComponents leaves the
    // newer host's factories in place.
    if (mRegistered && ComponentOwner() == mState->serial) {
        UnregisterClassFactory(host::progid::CoreData);
        UnregisterClassFactory(host::progid::FeatureLibrary);
        UnregisterClassFactory(host::progid::ContextServer);
    }
    UnregisterHost(mState->serial);
}

void SimHost::RegisterComponents() {
    const std::weak_ptr<HostState> state = mState;
    RegisterClassFactory(std::string(host::progid::CoreData),
                         [] { return ObjectRef(MakeRef<SimCoreData>()); });
    RegisterClassFactory(std::string(host::progid::FeatureLibrary),
                         [state] { return ObjectRef(MakeRef<SimFeatureLibrary>(state)); });
    RegisterClassFactory(std::string(host::progid::ContextServer),
                         [state] { return ObjectRef(MakeRef<SimContextServer>(state)); });
    mRegistered = true;
    ComponentOwner() = mState->serial;
}

void SimHost::SetAgent(ObjectRef agent) {
    mState->agent = std::move(agent);
}

void SimHost::ReleaseAgent() {
    sim::ReleaseAgent(*mState);
}

void SimHost::SetReleaseOwner(std::function<void()> owner) {
    mState->onRelease = std::move(owner);
}

void SimHost::WatchCalls(std::function<void(std::string_view member)> watcher) {
    mState->onCall = std::move(watcher);
}

} // namespace tolvane::sim
