/*
 * Keeps a process-wide, mutex-guarded map from serial to weak host reference: hosts register and
 * unregister by serial, and FindHost turns a process token and serial pair back into a live host,
 * or nothing.
 */
#include "sim/HostDirectory.h"

#include <map>
#include <mutex>
#include <random>

#include "automation/Conversions.h"

namespace tolvane::sim {

namespace {

struct Directory {
    std::mutex mutex;
    std::map<int32_t, std::weak_ptr<HostState>> hosts;
    // Serials start at 1 and are not reused within the process, even after a host unregisters.
    int32_t lastSerial = 0;
};

Directory& Hosts() {
    static Directory directory;
    return directory;
}

bool IsWholeNumber(const Variant& v) {
    return v.Type() == VarType::Integer || v.Type() == VarType::Long;
}

} // namespace

int32_t ProcessToken() {
    // Random per process, so that values from another process's host are not taken for ours.
    static const int32_t token = static_cast<int32_t>(std::random_device{}() & 0x7fffffff) | 1;
    return token;
}

int32_t RegisterHost(std::weak_ptr<HostState> host) {
    Directory& d = Hosts();
    const std::lock_guard lock(d.mutex);
    const int32_t serial = ++d.lastSerial;
    d.hosts.emplace(serial, std::move(host));
    return serial;
}

void UnregisterHost(int32_t serial) {
    Directory& d = Hosts();
    const std::lock_guard lock(d.mutex);
    d.hosts.erase(serial);
}

std::shared_ptr<HostState> FindHost(const Variant& process, const Variant& handle) {
    // Only Integer or Long values are accepted, so a Double holding the same number is refused; a
    // serial whose host is destroyed but still registered yields nothing through lock().
    if (!IsWholeNumber(process) || !IsWholeNumber(handle) || CLng(process) != ProcessToken())
        return nullptr;
    Directory& d = Hosts();
    const std::lock_guard lock(d.mutex);
    const auto it = d.hosts.find(CLng(handle));
    return it == d.hosts.end() ? nullptr : it->second.lock();
}

} // namespace tolvane::sim
