#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "agent/AgentClasses.h"
#include "automation/Object.h"
#include "host/HostContext.h"
#include "roles/AgentDialog.h"
#include "roles/DialogAgent.h"
#include "roles/RoleRef.h"

namespace tolvane {

class FormKeyboard;

// The automation object the host creates for one relation: it opens the relation dialog, relays the
// host's window requests to it, runs command lines on the host for it (post, then pump messages until
// the host reports completion) and writes the offline command file. The nine agent classes are this
// class with a different row of the class table. The host calls it by member name; its dialog calls
// it through DialogAgent.
class RelationAgent : public NativeObject<RelationAgent>, public DialogAgent {
public:
    explicit RelationAgent(const AgentClass& agentClass);
    // The host's last release: tears the dialog down as Terminate does, if the host has not.
    ~RelationAgent() override;

    static std::span<const Member<RelationAgent>> Members();

    const AgentClass& Class() const noexcept { return mClass; }

    // The members the host calls.
    void ShowSelf();
    void InternalFormClose() override;
    std::string Name() const { return std::string(mClass.progId); }
    ObjectRef Context() const override { return mContext; }
    int16_t Initialize(Variant& objContext, Variant& sCmdLine);
    void Terminate();
    void CommandComplete(Variant& nID);
    // `bErrCheck` is Variant::Missing() when the caller left it out.
    bool InternalSendCommand(Variant& v, Variant& bErrCheck);
    int32_t InternalPostCommand(Variant& v, Variant& bAck);
    void PostDisable();
    void PostEnable();
    bool Touch() const noexcept override { return mbTouch; }
    bool Large() const noexcept override { return mbLarge; }
    // `ctrl` is a text control (an object with Locked and Text).
    void TouchKeyboard(Variant& sPrompt, Variant& ctrl);
    void CommandsToCADPath(Variant& v);
    std::string CADPathCommandFile() const override { return msCADPathCommandFile; }

    // What the dialog calls.
    bool InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck = std::nullopt) override;
    void TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) override;
    void CommandsToCADPath(const SafeArray& v) override;

    // Not terminated and not let go of by the host: what returns from a loop of the agent's own (a wait
    // for the host, the on-screen keyboard) may go on with it (forms::ModalGuard).
    bool OwnerLoaded() const noexcept;

    bool CommandPending() const noexcept { return mbCommandPending; }
    bool TerminatePending() const noexcept { return mbTerminatePending; }
    // The dialog this agent opened, while it has one.
    AgentDialog* Dialog() const noexcept { return mForm.Get(); }

private:
    class OwnHold;

    bool SendAndWait(const Variant& line, bool errorCheck);
    // Runs `edit` with the on-screen keyboard's answer available through InputText; failures end it
    // silently (to the diagnostic log).
    void RunKeyboard(const std::function<void()>& edit);
    // The keyboard's answer; nothing when the host has ended the agent or let go of it meanwhile.
    std::optional<std::string> InputText(const std::string& prompt, const std::string& text);
    // The host has let go of the agent: only its own holds are left.
    bool Released() const noexcept { return RefCount() <= mHolds; }
    void TearDownDialog();

    const AgentClass& mClass;
    ObjectRef mContext;
    bool mbTerminatePending = false;
    bool mbCommandPending = false;
    // Loops of the agent's own that hold it (OwnHold): when no other reference is left, the host has let
    // go of the agent and will complete nothing.
    uint32_t mHolds = 0;
    RoleRef<AgentDialog> mForm;
    bool mbTouch = false;
    bool mbLarge = false;
    std::unique_ptr<FormKeyboard> mKeyboard;
    std::string msCADPathCommandFile;
};

} // namespace tolvane
