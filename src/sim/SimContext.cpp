/*
 * Implements the simulated host's context object as a static table of automation members, each a
 * lambda that reaches the shared HostState through Host(). CommandPost hands off to PostLine, the
 * feature queries go to FeatureTable, CommonDataProcess and CommonDataHandle give out the process
 * token and serial that HostDirectory resolves, and AgentComplete and InstructionAccumulator write
 * to the transcript.
 */
#include "sim/SimContext.h"

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "host/HostNames.h"
#include "sim/FeatureTable.h"
#include "sim/FilePaths.h"
#include "sim/HostDirectory.h"
#include "sim/LineExecution.h"
#include "sim/SimErrors.h"

namespace tolvane::sim {

namespace {

namespace names = host::context;
constexpr auto Getter = InvokeKind::PropertyGet;
constexpr auto Method = InvokeKind::Method;

// Only one-dimensional arrays are joined; each element goes through CStr, e.g. {"A", 2} becomes "A
// | 2", and an empty array gives "".
std::string Join(const SafeArray& elements) {
    if (elements.Dims() > 1)
        Raise(err::TypeMismatch);
    std::string text;
    for (size_t i = 0; i < elements.Data().size(); ++i)
        text += (i ? " | " : "") + CStr(elements.Data()[i]);
    return text;
}

// Names compare without case; an unknown name gives Null, not an error.
Variant SessionProperty(const World& world, const Variant& name) {
    const std::string property = CStr(name);
    if (EqualsIgnoringCase(property, names::TouchScreen))
        return world.touchScreen;
    if (EqualsIgnoringCase(property, names::LargeFormat))
        return world.largeFormat;
    return Variant::Null();
}

// An empty path stays "" instead of becoming the working folder; otherwise the path is joined to
// the working folder and made lexically normal by Utf8.
Variant InformationFilePath(const HostState& host) {
    const std::string& path = host.world.informationFile.path;
    if (path.empty())
        return Variant("");
    return Variant(Utf8(host.workingFolder / PathFromUtf8(path)));
}

} // namespace

std::shared_ptr<HostState> SimContext::Host() const {
    return LockHost(mHost, Source);
}

std::span<const Member<SimContext>> SimContext::Members() {
    static const Member<SimContext> members[] = {
        {names::Language, Getter, 0, 0,
         [](SimContext& c, Args) { return Variant(c.Host()->world.language); }},
        {names::SessionProperty, Getter, 1, 1,
         [](SimContext& c, Args a) { return SessionProperty(c.Host()->world, a[0]); }},
        {names::CommandPost, Method, 3, 3,
         [](SimContext& c, Args a) { return Variant(PostLine(c.Host(), a[0], a[1], a[2])); }},
        {names::AgentComplete, Method, 0, 1,
         [](SimContext& c, Args) {
             // The wait loop of the agent mode checks for this exact entry.
             c.Host()->transcript.Add("complete");
             return Variant();
         }},
        {names::InstructionAccumulator, InvokeKind::PropertyPut, 1, 1,
         [](SimContext& c, Args a) {
             const std::shared_ptr<HostState> host = c.Host();
             const SafeArray& elements = a[0].Array();
             host->transcript.Add("record " + Join(elements));
             host->recorded.push_back(elements);
             return Variant();
         }},
        {names::CommonDataProcess, Getter, 0, 0,
         [](SimContext& c, Args) {
             // Host() is called only so that this member, too, goes through LockHost; the token
             // itself does not depend on the host.
             c.Host();
             return Variant(ProcessToken());
         }},
        {names::CommonDataHandle, Getter, 0, 0,
         [](SimContext& c, Args) { return Variant(c.Host()->serial); }},
        {names::FeatureQuery, Method, 2, 2,
         [](SimContext& c, Args a) { return Variant(QueryFeatures(c.Host()->world.features, a[0], a[1])); }},
        {names::FeatureGetLast, Method, 2, 2,
         [](SimContext& c, Args a) { return Variant(LastFeature(c.Host()->world.features, a[0], a[1])); }},
        {names::HostVokVersion, Getter, 0, 0,
         [](SimContext& c, Args) { return Variant(c.Host()->world.hostVersion); }},
        {names::ProgramInformationFile, Getter, 0, 0,
         [](SimContext& c, Args) { return InformationFilePath(*c.Host()); }},
        {names::UserKey, Getter, 0, 0, [](SimContext& c, Args) { return Variant(c.Host()->world.userKey); }},
    };
    // The table is built once and shared by every context.
    return members;
}

} // namespace tolvane::sim
