#pragma once

#include <memory>
#include <span>
#include <string>

#include "agent/AgentClasses.h"
#include "automation/Object.h"
#include "host/HostContext.h"

namespace tolvane {

class FormKeyboard;

// The automation object the host creates for one relation: it opens the relation dialog, relays the
// host's window requests to it, runs command lines on the host for it (post, then pump messages until
// the host reports completion) and writes the offline command file. The nine agent classes are this
// class with a different row of the class table.
class RelationAgent : public NativeObject<RelationAgent> {
public:
    explicit RelationAgent(const AgentClass& agentClass);
    ~RelationAgent() override;

    static std::span<const Member<RelationAgent>> Members();

    const AgentClass& Class() const noexcept { return mClass; }

    void ShowSelf();
    void InternalFormClose();
    std::string Name() const { return std::string(mClass.progId); }
    ObjectRef Context() const { return mContext; }
    int16_t Initialize(Variant& objContext, Variant& sCmdLine);
    void Terminate();
    void CommandComplete(Variant& nID);
    // `bErrCheck` is Variant::Missing() when the caller left it out.
    bool InternalSendCommand(Variant& v, Variant& bErrCheck);
    int32_t InternalPostCommand(Variant& v, Variant& bAck);
    void PostDisable();
    void PostEnable();
    bool Touch() const noexcept { return mbTouch; }
    bool Large() const noexcept { return mbLarge; }
    // `ctrl` is a text control (an object with Locked and Text).
    void TouchKeyboard(Variant& sPrompt, Variant& ctrl);
    void CommandsToCADPath(Variant& v);
    std::string CADPathCommandFile() const { return msCADPathCommandFile; }

    bool CommandPending() const noexcept { return mbCommandPending; }
    bool TerminatePending() const noexcept { return mbTerminatePending; }

private:
    void TearDownDialog();

    const AgentClass& mClass;
    ObjectRef mContext;
    bool mbTerminatePending = false;
    bool mbCommandPending = false;
    ObjectRef mForm;
    bool mbTouch = false;
    bool mbLarge = false;
    std::unique_ptr<FormKeyboard> mKeyboard;
    std::string msCADPathCommandFile;
};

} // namespace tolvane
