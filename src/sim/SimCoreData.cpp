/*
 * Implements the core-data component, which starts detached and must be attached by Initialize
 * before any other member can read host state. Initialize finds the host from the process and
 * handle values and keeps a weak reference to it. Every getter and the Results setter go through
 * Host(), which raises NotAttached before Initialize has succeeded and Disconnected once the host
 * is gone. Index checks each subscript against its array bound.
 */
#include "sim/SimCoreData.h"

#include "automation/Conversions.h"
#include "host/HostNames.h"
#include "sim/HostDirectory.h"
#include "sim/SimErrors.h"

namespace tolvane::sim {

namespace {

namespace names = host::coredata;
constexpr auto Getter = InvokeKind::PropertyGet;

// Converts the subscript through CInt to int16_t and raises SubscriptOutOfRange unless 0 <= index
// < count; for Results rows the count is DaRows (18), so 17 is accepted and 18 raises.
int Index(const Variant& value, int count) {
    const int16_t index = CInt(value);
    if (index < 0 || index >= count)
        Raise(err::SubscriptOutOfRange, std::string(SimCoreData::Source));
    return index;
}

} // namespace

bool SimCoreData::Initialize(const Variant& process, const Variant& handle) {
    const std::shared_ptr<HostState> host = FindHost(process, handle);
    // Counted here only while unattached, because CallingHost returns nothing until then; a lookup
    // that finds no host counts nothing.
    if (host && !mAttached)
        CountHostCall(*host, Source, names::Initialize);
    // A host whose world sets coreDataAvailable to false returns false and leaves the object
    // unattached, so later members still raise NotAttached.
    if (!host || !host->world.coreDataAvailable)
        return false;
    mHost = host;
    mAttached = true;
    return true;
}

std::shared_ptr<HostState> SimCoreData::Host() const {
    if (!mAttached)
        Raise(simerr::NotAttached, std::string(Source), "The core data is not initialised.");
    return LockHost(mHost, Source);
}

std::span<const Member<SimCoreData>> SimCoreData::Members() {
    static const Member<SimCoreData> members[] = {
        {names::Initialize, InvokeKind::Method, 2, 2,
         [](SimCoreData& c, Args a) { return Variant(c.Initialize(a[0], a[1])); }},
        {names::S0, Getter, 0, 0, [](SimCoreData& c, Args) { return Variant(c.Host()->status); }},
        {names::S1D, Getter, 0, 0,
         [](SimCoreData& c, Args) { return Variant(c.Host()->world.currentFeature); }},
        {names::S4, Getter, 0, 0, [](SimCoreData& c, Args) { return Variant(c.Host()->world.coreData.S4); }},
        {names::S6A, Getter, 1, 1,
         [](SimCoreData& c, Args a) { return Variant(c.Host()->world.coreData.S6A[Index(a[0], 3)]); }},
        {names::Results, Getter, 2, 2,
         [](SimCoreData& c, Args a) {
             // Both subscripts are checked before the element is read: the row against 18 DA rows,
             // the column against the 6 value kinds.
             return Variant(c.Host()->world.coreData.s[Index(a[0], DaRows)][Index(a[1], ValueKinds)]);
         }},
        {names::Results, InvokeKind::PropertyPut, 3, 3,
         [](SimCoreData& c, Args a) {
             const std::shared_ptr<HostState> host = c.Host();
             host->world.coreData.s[Index(a[0], DaRows)][Index(a[1], ValueKinds)] = CDbl(a[2]);
             return Variant();
         }},
        {names::Axis, Getter, 0, 0,
         [](SimCoreData& c, Args) { return Variant(c.Host()->world.coreData.s1); }},
        {names::LimitTolerancing, Getter, 0, 0,
         [](SimCoreData& c, Args) { return Variant(c.Host()->world.coreData.limitTolerancing); }},
        {names::MMCTolerancing, Getter, 0, 0,
         [](SimCoreData& c, Args) { return Variant(c.Host()->world.coreData.mmcTolerancing); }},
    };
    return members;
}

} // namespace tolvane::sim
