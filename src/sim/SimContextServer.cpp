/*
 * Serves the context server's single GetContext member. It locks the owning host and looks the
 * requested name up in the world's contexts list without regard to case. It then answers either a
 * new named context object or an empty object reference.
 */
#include "sim/SimContextServer.h"

#include <algorithm>
#include <string>

#include "automation/Conversions.h"
#include "host/HostNames.h"
#include "sim/SimErrors.h"

namespace tolvane::sim {

namespace {

// A context the server hands out; the server only checks that one comes back.
class NamedContext : public NativeObject<NamedContext> {
public:
    explicit NamedContext(std::string name) : mName(std::move(name)) {}
    static std::span<const Member<NamedContext>> Members() {
        static const Member<NamedContext> members[] = {
            {"Name", InvokeKind::PropertyGet, 0, 0, [](NamedContext& c, Args) { return Variant(c.mName); }},
        };
        return members;
    }

private:
    std::string mName;
};

} // namespace

std::span<const Member<SimContextServer>> SimContextServer::Members() {
    static const Member<SimContextServer> members[] = {
        {host::contextserver::GetContext, InvokeKind::Method, 1, 1,
         [](SimContextServer& s, Args a) {
             // Raises Disconnected under the server's source name once the host that built this
             // server is gone.
             const std::shared_ptr<HostState> host = LockHost(s.mHost, Source);
             const std::string name = CStr(a[0]);
             const std::vector<std::string>& known = host->world.contexts;
             const bool exists = std::any_of(known.begin(), known.end(), [&](const std::string& k) {
                 return EqualsIgnoringCase(k, name);
             });
             // The new object keeps the caller's spelling, so asking for "main" when the world
             // lists "Main" gives a context whose Name is "main"; an unknown name returns an empty
             // ObjectRef, not an error.
             return exists ? Variant(ObjectRef(MakeRef<NamedContext>(name))) : Variant(ObjectRef());
         }},
    };
    return members;
}

} // namespace tolvane::sim
