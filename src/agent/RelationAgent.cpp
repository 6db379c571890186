#include "agent/RelationAgent.h"

#include "agent/CommandFile.h"
#include "agent/CommandParser.h"
#include "agent/RelationDialogs.h"
#include "automation/Conversions.h"
#include "automation/DiagnoseError.h"
#include "forms/Form.h"
#include "forms/ModalGuard.h"
#include "forms/TextBox.h"
#include "forms/WindowSystem.h"
#include "platform/ScopeExit.h"
#include "platform/StartupTrace.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "ui/FormKeyboard.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

constexpr const char* kDefaultMeasureAgent = "Pellodor.Measure";
constexpr const char* kHelpBaseName = "QX";
constexpr int32_t kNoHelpFileText = 116038;

using A = RelationAgent;

Variant Nothing() {
    return Variant();
}

} // namespace

// The agent's hold on itself across a loop of its own that lets the host in (a wait for a line, the
// on-screen keyboard), counted so that the agent can tell when the host has let go of it. Released, the
// agent goes with this last reference, and with it the texts of the process: it stays until the message
// loop runs again, so that the dialog can still tell the operator.
class RelationAgent::OwnHold {
public:
    explicit OwnHold(RelationAgent& agent) : mAgent(agent), mModal(agent) { ++agent.mHolds; }
    ~OwnHold() { --mAgent.mHolds; }
    OwnHold(const OwnHold&) = delete;
    OwnHold& operator=(const OwnHold&) = delete;

    bool OwnerLoaded() const { return mModal.OwnerLoaded(); }

private:
    RelationAgent& mAgent;
    forms::ModalGuard<RelationAgent> mModal;
};

RelationAgent::RelationAgent(const AgentClass& agentClass) : mClass(agentClass) {
    platform::NoteStartup(platform::StartupPhase::AgentCreated);
}

RelationAgent::~RelationAgent() {
    // A host that lets go of the agent without Terminate hears nothing more from it, not even from the
    // dialog's teardown.
    mContext.Reset();
    // The dialog's link back to this agent does not own it: the host's last release arrives here even
    // without Terminate, and the dialog must not outlive the agent.
    TearDownDialog();
    if (!mClass.keepsTextService)
        modStringRes::ReleaseResStrings();
}

std::span<const Member<RelationAgent>> RelationAgent::Members() {
    static const Member<RelationAgent> members[] = {
        {"ShowSelf", InvokeKind::Method, 0, 0, [](A& a, Args) { return a.ShowSelf(), Nothing(); }},
        {"InternalFormClose", InvokeKind::Method, 0, 0,
         [](A& a, Args) { return a.InternalFormClose(), Nothing(); }},
        {"Name", InvokeKind::PropertyGet, 0, 0, [](A& a, Args) { return Variant(a.Name()); }},
        {"Context", InvokeKind::PropertyGet, 0, 0, [](A& a, Args) { return Variant(a.Context()); }},
        {"Initialize", InvokeKind::Method, 2, 2,
         [](A& a, Args x) { return Variant(a.Initialize(x[0], x[1])); }},
        {"Terminate", InvokeKind::Method, 0, 0, [](A& a, Args) { return a.Terminate(), Nothing(); }},
        {"CommandComplete", InvokeKind::Method, 1, 1,
         [](A& a, Args x) { return a.CommandComplete(x[0]), Nothing(); }},
        {"InternalSendCommand", InvokeKind::Method, 1, 2,
         [](A& a, Args x) { return Variant(a.InternalSendCommand(x[0], x[1])); }},
        {"InternalPostCommand", InvokeKind::Method, 2, 2,
         [](A& a, Args x) { return Variant(a.InternalPostCommand(x[0], x[1])); }},
        {"PostDisable", InvokeKind::Method, 0, 0, [](A& a, Args) { return a.PostDisable(), Nothing(); }},
        {"PostEnable", InvokeKind::Method, 0, 0, [](A& a, Args) { return a.PostEnable(), Nothing(); }},
        {"Touch", InvokeKind::PropertyGet, 0, 0, [](A& a, Args) { return Variant(a.Touch()); }},
        {"Large", InvokeKind::PropertyGet, 0, 0, [](A& a, Args) { return Variant(a.Large()); }},
        {"TouchKeyboard", InvokeKind::Method, 2, 2,
         [](A& a, Args x) { return a.TouchKeyboard(x[0], x[1]), Nothing(); }},
        {"CommandsToCADPath", InvokeKind::Method, 1, 1,
         [](A& a, Args x) { return a.CommandsToCADPath(x[0]), Nothing(); }},
        {"CADPathCommandFile", InvokeKind::PropertyGet, 0, 0,
         [](A& a, Args) { return Variant(a.CADPathCommandFile()); }},
    };
    return members;
}

int16_t RelationAgent::Initialize(Variant& objContext, Variant& sCmdLine) {
    platform::NoteStartup(platform::StartupPhase::InitializeEntered);
    try {
        mContext = objContext.Obj();
        const host::HostContext context(mContext);
        modStringRes::InitResStrings();
        int32_t lcid = context.Language();
        modStringRes::SetResLanguage(lcid);
        if (!modUtilities::FindHelpFile(context.Language(), kHelpBaseName))
            modMessageBox::ShowMessage(modStringRes::ResString(kNoHelpFileText), 0,
                                       modStringRes::ResString(texts::MessageTitle));

        CommandParser parser;
        parser.Parse(CStr(sCmdLine)); // a malformed line keeps what was parsed before the fault
        Variant measure = parser.Parameter("MEASURE");
        if (measure.Str().empty())
            measure = kDefaultMeasureAgent;
        mbTouch = modUtilities::VariantToBoolean(context.SessionProperty("TOUCHSCREEN"));
        mbLarge = modUtilities::VariantToBoolean(context.SessionProperty("LARGEFORMAT"));
        msCADPathCommandFile = parser.Parameter("FILE");
        if (mbTouch || mbLarge)
            modMessageBox::gbTouch = true;

        mForm = NewRelationDialog(mClass.dialog);
        mForm->Start(*this, CStr(measure), mbLarge, mbTouch);
        return VbTrue;
    } catch (const std::exception& e) {
        Diagnose("RelationAgent.Initialize", e);
        return VbFalse;
    }
}

void RelationAgent::ShowSelf() {
    try {
        if (mKeyboard)
            mKeyboard->BringToFront();
        else
            mForm->ShowSelf();
    } catch (const std::exception& e) {
        // A notification from the host: nothing to report to it.
        Diagnose("RelationAgent.ShowSelf", e);
    }
}

void RelationAgent::InternalFormClose() {
    if (mContext)
        host::HostContext(mContext).AgentComplete(false);
}

void RelationAgent::Terminate() {
    if (mbCommandPending) {
        mbTerminatePending = true;
        return;
    }
    try {
        if (mForm) {
            const RoleRef<AgentDialog> form = mForm;
            mForm.Reset();
            form->Terminate();
        }
    } catch (const std::exception& e) {
        // Teardown goes on whatever the dialog reports.
        Diagnose("RelationAgent.Terminate", e);
    }
    mContext.Reset();
}

void RelationAgent::CommandComplete(Variant&) {
    mbCommandPending = false;
}

bool RelationAgent::InternalSendCommand(Variant& v, Variant& bErrCheck) {
    return SendAndWait(v, bErrCheck.IsMissing());
}

bool RelationAgent::InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) {
    return SendAndWait(Variant(line), !bErrCheck.has_value());
}

bool RelationAgent::OwnerLoaded() const noexcept {
    return mContext && !mbTerminatePending && !Released();
}

bool RelationAgent::SendAndWait(const Variant& line, bool errorCheck) {
    if (!mContext)
        return false;
    // The host may call Terminate and release this agent while it waits.
    const OwnHold hold(*this);
    mbCommandPending = true;
    try {
        host::HostContext(mContext).CommandPost(line, true, errorCheck);
    } catch (...) {
        // The host refused the line: nothing is pending, so a later Terminate tears down at once.
        mbCommandPending = false;
        throw;
    }
    // A host that releases the agent while the line is pending never completes it: the wait ends as
    // it does after Terminate, instead of holding the agent and its hidden dialog for ever.
    forms::CurrentWindowSystem().WaitUntil([this] { return !mbCommandPending || !OwnerLoaded(); });
    if (hold.OwnerLoaded())
        return true;
    mbCommandPending = false;
    // A host that has let go of the agent hears nothing more from it, not even from the teardown.
    if (Released())
        mContext.Reset();
    Terminate();
    return false;
}

int32_t RelationAgent::InternalPostCommand(Variant& v, Variant& bAck) {
    if (!mContext)
        return 0;
    Variant ack(CBool(bAck));
    const int32_t number = host::HostContext(mContext).CommandPost(v, ack, true);
    bAck = std::move(ack);
    return number;
}

void RelationAgent::PostDisable() {
    mForm->PostDisable();
}

void RelationAgent::PostEnable() {
    mForm->PostEnable();
}

void RelationAgent::TouchKeyboard(Variant& sPrompt, Variant& ctrl) {
    RunKeyboard([&] {
        const ObjectRef control = ctrl.Obj();
        if (CBool(control->Get("Locked")) || !mbTouch)
            return;
        if (const std::optional<std::string> text = InputText(CStr(sPrompt), CStr(control->Get("Text"))))
            control->Put("Text", Variant(*text));
    });
}

void RelationAgent::TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) {
    RunKeyboard([&] {
        if (ctrl.Locked() || !mbTouch)
            return;
        if (const std::optional<std::string> text = InputText(sPrompt, ctrl.Text()))
            ctrl.SetText(*text);
    });
}

void RelationAgent::RunKeyboard(const std::function<void()>& edit) {
    try {
        edit();
    } catch (const std::exception& e) {
        Diagnose("RelationAgent.TouchKeyboard", e);
    }
}

std::optional<std::string> RelationAgent::InputText(const std::string& prompt, const std::string& text) {
    // The host may end the agent or let go of it while the keyboard is open: then its answer goes nowhere.
    const OwnHold hold(*this);
    mKeyboard = forms::NewForm<FormKeyboard>();
    const ScopeExit closed([this] { mKeyboard.reset(); });
    std::string answer = mKeyboard->InputString(prompt, text);
    if (!hold.OwnerLoaded())
        return std::nullopt;
    return answer;
}

void RelationAgent::CommandsToCADPath(Variant& v) {
    CommandsToCADPath(v.Array());
}

void RelationAgent::CommandsToCADPath(const SafeArray& v) {
    WriteCommandFile(msCADPathCommandFile, v);
}

void RelationAgent::TearDownDialog() {
    if (!mForm)
        return;
    const RoleRef<AgentDialog> form = mForm;
    mForm.Reset();
    try {
        form->Terminate();
        form->UnloadDialog();
    } catch (const std::exception& e) {
        Diagnose("RelationAgent teardown", e);
    }
}

} // namespace tolvane
