#pragma once

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "forms/WindowSystem.h"

namespace tolvane::test {

// A host context for agent tests: records every call and completes posted lines from the message
// loop, as a real host does, unless told to keep them pending.
class AgentTestHost : public NativeObject<AgentTestHost> {
public:
    struct Post {
        std::string line;
        bool ack;
        bool flag;
    };

    static std::span<const Member<AgentTestHost>> Members() {
        using H = AgentTestHost;
        static const Member<H> members[] = {
            {"Language", InvokeKind::PropertyGet, 0, 0, [](H& h, Args) { return Variant(h.language); }},
            {"SessionProperty", InvokeKind::PropertyGet, 1, 1,
             [](H& h, Args a) { return CStr(a[0]) == "TOUCHSCREEN" ? h.touchScreen : h.largeFormat; }},
            {"CommandPost", InvokeKind::Method, 3, 3,
             [](H& h, Args a) {
                 h.posts.push_back({CStr(a[0]), CBool(a[1]), CBool(a[2])});
                 if (h.completeLines && CBool(a[1])) {
                     const Ref<H> self(&h);
                     forms::CurrentWindowSystem().Post([self] {
                         if (self->agent) {
                             Variant id[] = {Variant(int32_t{7})};
                             self->agent->Invoke("CommandComplete", InvokeKind::Method, id);
                         }
                     });
                 }
                 return Variant(int32_t{1});
             }},
            {"AgentComplete", InvokeKind::Method, 1, 1,
             [](H& h, Args a) {
                 h.agentComplete.push_back(CBool(a[0]));
                 return Variant();
             }},
            {"InstructionAccumulator", InvokeKind::PropertyPut, 1, 1,
             [](H& h, Args a) {
                 h.recorded.push_back(a[0]);
                 return Variant();
             }},
        };
        return members;
    }

    int32_t language = 1033;
    Variant touchScreen = Variant(false);
    Variant largeFormat = Variant(false);
    bool completeLines = true;
    ObjectRef agent; // the agent to call back
    std::vector<Post> posts;
    std::vector<bool> agentComplete;
    std::vector<Variant> recorded;
};

// The host's context server, which screen scaling asks for the machine contexts; it knows none.
class EmptyContextServer : public NativeObject<EmptyContextServer> {
public:
    static std::span<const Member<EmptyContextServer>> Members() {
        static const Member<EmptyContextServer> members[] = {
            {"GetContext", InvokeKind::Method, 1, 1,
             [](EmptyContextServer&, Args) { return Variant(ObjectRef()); }},
        };
        return members;
    }
};

} // namespace tolvane::test
