/*
 * Implements the shared relation dialog frame: the agent starts it, the operator fills the feature
 * slots through the select feature dialog and picks a viewing plane, and OK runs the relation
 * before the dialog closes through the agent. The design record switches group behaviour:
 * report-group members raise for plain dialogs, query failures may be swallowed, and core data may
 * be required before showing. The select feature dialog and the inspection report are held in
 * members while open, so ShowSelf, PostEnable, PostDisable and Terminate can route the host's
 * requests to them. mbTerminated, set only by Terminate, tells code returning from modal calls
 * that the dialog is gone.
 */
#include "dialogs/RelationDialog.h"

#include "automation/DiagnoseError.h"
#include "features/FeatureTypes.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "forms/ModalGuard.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

constexpr int32_t CoreDataUnavailableText = 121066;
constexpr int32_t FeatureLibraryUnavailableText = 121067;

constexpr int16_t PickMode = 1;

} // namespace

// Only as many slot labels and buttons as the design's slot count are created, and each button
// keeps its own slot index; OK starts disabled until UpdateOKButton finds every slot showing a
// feature.
RelationDialog::RelationDialog(RelationDesign design)
    : forms::Form(design.formName), picMain(Add<forms::PictureBox>("picMain")),
      lblInstruct(Add<forms::Label>("lblInstruct")), Image1(Add<forms::Image>("Image1")),
      lblFeature(*this, "lblFeature"), cmdFeature(*this, "cmdFeature"),
      optViewingPlane(*this, "optViewingPlane"), cmdOK(Add<forms::CommandButton>("cmdOK")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")), cmdHelp(Add<forms::CommandButton>("cmdHelp")),
      mSlots(lblFeature, *this), mDesign(std::move(design)) {
    SetBorderStyle(forms::border::FixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    lblInstruct.SetAlignment(forms::align::Center);
    lblInstruct.SetWordWrap(true);
    for (int16_t slot = 0; slot < mDesign.slotCount; ++slot) {
        forms::Label& label = lblFeature.Add(slot, &picMain);
        label.SetBorderStyle(forms::border::FixedSingle);
        label.SetBackColor(forms::SysWindowBackground);
        forms::CommandButton& button = cmdFeature.Add(slot, &picMain);
        button.SetCaption("...");
        button.Click = [this, slot] { PickFeature(slot); };
    }
    if (mDesign.viewingPlane) {
        fraViewingPlane = &Add<forms::Frame>("fraViewingPlane", picMain);
        // Options 0 to 3 stand for none (3-D), XY, YZ and ZX, and XY starts selected.
        for (int16_t option = 0; option < 4; ++option) {
            forms::OptionButton& button = optViewingPlane.Add(option, fraViewingPlane);
            // A failed feature query of the plane change is shown; the dialog stays usable.
            button.Click = [this] { modMessageBox::ShowErrorsOf([this] { ApplyViewingPlane(); }); };
        }
        optViewingPlane(1).SetValue(true);
    }
    cmdOK.SetDefault(true);
    cmdOK.SetEnabled(false);
    cmdCancel.SetCancel(true);
    cmdOK.Click = [this] { OnOK(); };
    cmdCancel.Click = [this] { OnCancel(); };
    cmdHelp.Click = [this] { OnHelp(); };
    Help = [this] { OnHelp(); };
    Load = [this] { OnLoad(); };
    QueryUnload = [this](int16_t& cancel, int16_t mode) { OnQueryUnload(cancel, mode); };
    Unload = [this](int16_t&) { OnUnload(); };
}

void RelationDialog::Start(DialogAgent& agent, const std::string& sMeasure, bool bLarge, bool bTouch) {
    // In the report group the Repeat layout starts empty at each Start.
    if (mDesign.reportGroup)
        mRepeat = {};
    mVok = host::CoreData::Create().Object();
    if (mDesign.reportGroup)
        mDral = host::FeatureLibrary::Create().Object();
    mAgent = &agent;
    msMeasure = sMeasure;
    mbTouch = bTouch;
    mbLarge = bLarge;
    const platform::Screen& screen = platform::Service<platform::Screen>();
    mScreenRes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    // The large-format flag, not the touch flag, switches the enlarged layout.
    mScreenRes.SetTouchScreen(mbLarge);
    const std::vector<int16_t> types = StartLegalTypes();
    SetLegalTypes(types);
    // The start count lets ApplyViewingPlane add or drop the plane entry just past the start list.
    miStartTypeCount = static_cast<int32_t>(types.size());
    // VOK has already shown message 121066 here; the window is never shown and Start returns
    // normally.
    if (mDesign.coreDataAtStart && !VOK())
        return;
    Show();
    forms::Form::BringToFront();
}

DialogAgent& RelationDialog::AgentRef() const {
    if (!mAgent)
        Raise(err::ObjectNotSet, Name() + ".Agent");
    return *mAgent;
}

ObjectRef RelationDialog::Context() const {
    return AgentRef().Context();
}

Variant RelationDialog::Feature(int16_t iFeature, int16_t iIndex) const {
    return mvFeatures.Array().Get(iFeature, iIndex);
}

// A failed initialisation leaves mbVokReady false, so the next call tries again, and callers get
// an empty ObjectRef meanwhile.
ObjectRef RelationDialog::VOK() {
    if (mbVokReady)
        return mVok;
    const host::HostContext context(Context());
    if (host::CoreData(mVok).Initialize(context.CommonDataProcess(), context.CommonDataHandle())) {
        mbVokReady = true;
        return mVok;
    }
    ShowNumberedMessage(CoreDataUnavailableText);
    return ObjectRef();
}

ObjectRef RelationDialog::DRAL() {
    if (!mDesign.reportGroup)
        Raise(err::MemberNotSupported, Name() + ".DRAL");
    return mDral;
}

bool RelationDialog::InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) {
    if (!mDesign.reportGroup)
        Raise(err::MemberNotSupported, Name() + ".InternalSendCommand");
    // Without forwardsErrCheck the agent gets no flag, whatever the caller passed.
    return AgentRef().InternalSendCommand(line, mDesign.forwardsErrCheck ? bErrCheck : std::nullopt);
}

bool RelationDialog::SendToHost(const std::string& line) {
    // The terminated flag is read after the call because the host may end this dialog while the
    // line runs; a line that was sent then still counts as false.
    const bool sent = AgentRef().InternalSendCommand(line);
    return sent && !mbTerminated;
}

void RelationDialog::ShowNumberedMessage(int32_t textNumber) {
    modMessageBox::ShowMessage(modStringRes::ResString(textNumber), 0,
                               modStringRes::ResString(texts::MessageTitle));
}

bool RelationDialog::FeatureLibraryReady() {
    if (host::FeatureLibrary(mDral).Initialize())
        return true;
    ShowNumberedMessage(FeatureLibraryUnavailableText);
    return false;
}

LineOutcome RelationDialog::ExecuteLine(const std::string& line) {
    if (!SendToHost(line))
        return LineOutcome::Refused;
    // S0 is read only after a sent line; 0 means success, any other value a failure.
    return host::CoreData(VOK()).S0() == 0 ? LineOutcome::Succeeded : LineOutcome::Failed;
}

int16_t RelationDialog::RunReport(int16_t mode, std::string& featureName,
                                  std::vector<std::string>& reportLines) {
    DialogAgent& agent = AgentRef();
    const bool touch = agent.Touch();
    const bool large = agent.Large();
    mReport = NewInspectionReport();
    // The report is open only while Invoke runs, however it ends.
    struct CloseReport {
        RoleRef<InspectionReport>& report;
        ~CloseReport() { report.Reset(); }
    } close{mReport};
    // While mReport is set, ShowSelf and PostDisable route to the report; this local reference
    // keeps the report alive through Invoke even if Terminate resets mReport meanwhile.
    const RoleRef<InspectionReport> report = mReport;
    return report->Invoke(mode, *this, featureName, touch, large, mRepeat, &reportLines);
}

void RelationDialog::RefreshFeatureQuery() {
    try {
        // When failures are ignored, the count keeps its previous value because the assignment
        // never runs.
        miFeatureCount = host::HostContext(Context()).FeatureQuery(miLegalTypes, mvFeatures);
    } catch (const Error&) {
        if (!mDesign.queryFailuresIgnored)
            throw;
    }
}

bool RelationDialog::GetLastFeature(Variant& vFeature) {
    try {
        return host::HostContext(Context()).FeatureGetLast(LastFeatureTypes(), vFeature);
    } catch (const Error&) {
        if (!mDesign.queryFailuresIgnored)
            throw;
        return false;
    }
}

void RelationDialog::SetFeature(const std::string& sName, int16_t iType) {
    mSlots.FillCurrent(sName, iType);
}

void RelationDialog::SetLegalTypes(std::span<const int16_t> types) {
    // A zero-based Integer array; an empty span gives bounds 0 to -1.
    miLegalTypes = SafeArray(VarType::Integer);
    miLegalTypes.ReDim(0, static_cast<int32_t>(types.size()) - 1);
    for (size_t i = 0; i < types.size(); ++i)
        miLegalTypes.Set(static_cast<int32_t>(i), Variant(types[i]));
}

int16_t RelationDialog::ViewingPlane() const {
    // The first selected option wins; 0 (3-D) is also the answer when no option is selected or the
    // design has no viewing plane.
    for (int16_t option : optViewingPlane.Indexes())
        if (optViewingPlane(option).Value())
            return option;
    return 0;
}

std::string RelationDialog::PlaneCode() const {
    return std::string(selectionsources::PlaneCode(ViewingPlane()));
}

void RelationDialog::DisableReferencesOutOfPlane(FormSelectFeature& selectFeature) const {
    const std::optional<selectionsources::RefFrameOption> normalAxis =
        selectionsources::NormalAxisOption(ViewingPlane());
    // Nothing is disabled in 3-D, where no axis is normal to the plane.
    if (!normalAxis)
        return;
    for (int16_t option : selectionsources::PlaneOptions)
        selectFeature.SetDatumFeature(option, false);
    selectFeature.SetDatumFeature(*normalAxis, false);
}

std::string RelationDialog::HostVokVersion() const {
    return host::HostContext(Context()).HostVokVersion();
}

void RelationDialog::ApplyViewingPlane() {
    // Planes are legal only in 3-D; resizing keeps the surviving entries and fills new places with 0.
    if (ViewingPlane() == 0) {
        miLegalTypes.ReDimPreserve(miStartTypeCount);
        miLegalTypes.Set(miStartTypeCount, Variant(modFeatureTypes::PlaneType));
    } else {
        miLegalTypes.ReDimPreserve(miStartTypeCount - 1);
    }
    RefreshFeatureQuery();
    mSlots.FillAllFromQuery();
    UpdateOKButton();
}

void RelationDialog::UpdateOKButton() {
    cmdOK.SetEnabled(mSlots.AllShowFeatures());
}

void RelationDialog::PickFeature(int16_t slot) {
    const forms::ModalGuard modal(*this);
    try {
        mSelectFeature = FormSelectFeature::Create();
        mSelectFeature->Initialize(mbLarge);
        mSlots.SetCurrent(slot);
        RestrictPick(*mSelectFeature, slot);
        // ShowSelf and PostEnable/PostDisable reach the pick through mSelectFeature while it is
        // open; the local reference keeps the dialog alive if Terminate resets the member during
        // Invoke.
        const Ref<FormSelectFeature> selectFeature = mSelectFeature;
        // A hook can refuse preselection; otherwise the slot's current feature, if any, is passed
        // by pointer, else nullptr.
        std::optional<Variant> preselected = PreselectsSlot(slot) ? mSlots.Preselection(slot) : std::nullopt;
        selectFeature->Invoke(PickMode, RoleRef<SelectParent>(this), msMeasure, Variant::Missing(),
                              preselected ? &*preselected : nullptr);
        mSelectFeature.Reset();
        // After Terminate the window is unloaded, so it is neither refreshed nor brought forward.
        if (!modal.OwnerLoaded())
            return;
        UpdateOKButton();
        modUtilities::BringToFront(*this);
        modUtilities::FlashTopmost(*this);
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        mSelectFeature.Reset();
    }
}

void RelationDialog::ShowSelf() {
    try {
        // Order of preference: the open select feature dialog, then the open report, then the
        // dialog itself.
        if (forms::Form* selectFeature = mSelectFeature.Get())
            selectFeature->BringToFront();
        else if (mReport)
            mReport->FocusReport();
        else
            Show();
    } catch (const std::exception& e) {
        // A notification from the host: nothing to report to it.
        Diagnose(Name() + ".ShowSelf", e);
    }
}

void RelationDialog::PostDisable() {
    if (forms::Form* selectFeature = mSelectFeature.Get())
        selectFeature->SetEnabled(false);
    if (mReport)
        mReport->EnableReport(false);
    SetEnabled(false);
}

void RelationDialog::PostEnable() {
    if (forms::Form* selectFeature = mSelectFeature.Get())
        selectFeature->SetEnabled(true);
    else
        forms::Form::BringToFront();
    if (mReport)
        mReport->EnableReport(true);
    SetEnabled(true);
}

void RelationDialog::TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) {
    AgentRef().TouchKeyboard(sPrompt, ctrl);
}

void RelationDialog::OnOK() {
    const forms::ModalGuard modal(*this);
    // A false check leaves the dialog visible and its result unchanged.
    if (!ValidateOK())
        return;
    Hide();
    const int16_t result = ExecuteRelation();
    // Without closesWhateverHappened, any result other than 1 keeps miResult as it was and brings
    // the dialog back for another try.
    if (result != 1 && !mDesign.closesWhateverHappened) {
        // A dialog that the host terminated meanwhile stays unloaded.
        if (modal.OwnerLoaded())
            Show();
        return;
    }
    miResult = 1;
    // A dialog whose close request failed comes back, so that the operator can still cancel it.
    if (mAgent && !CloseThroughAgent() && modal.OwnerLoaded())
        Show();
}

void RelationDialog::OnCancel() {
    miResult = 2;
    CloseThroughAgent();
}

bool RelationDialog::CloseThroughAgent() {
    try {
        AgentRef().InternalFormClose();
        return true;
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        return false;
    }
}

void RelationDialog::OnHelp() {
    modUtilities::ShowFormHelp(*this);
}

void RelationDialog::OnQueryUnload(int16_t& cancel, int16_t mode) {
    // Only the window's close box is turned into Cancel, and that unload is then cancelled so that
    // closing goes through the agent.
    if (mode != forms::unloadmode::CloseBox)
        return;
    OnCancel();
    cancel = 1;
}

void RelationDialog::OnUnload() {
    try {
        ReleaseOnUnload();
    } catch (const std::exception& e) {
        // Unloading goes on whatever a release meets.
        Diagnose(Name() + " unload", e);
    }
}

void RelationDialog::ReleaseOnUnload() {
    ReleaseAgent();
    mVok.Reset();
    mDral.Reset();
}

void RelationDialog::Terminate() {
    // KeepAlive holds the form while its members are torn down and it unloads.
    const forms::KeepAlive alive(*this);
    // The agent may be going: nothing below may reach it.
    ReleaseAgent();
    try {
        mRepeat = {};
        // Each child is detached from its member before it is terminated, so calls that arrive
        // during its teardown no longer find it.
        if (const Ref<FormSelectFeature> selectFeature = mSelectFeature) {
            mSelectFeature.Reset();
            selectFeature->Terminate();
        }
        if (const RoleRef<InspectionReport> report = mReport) {
            mReport.Reset();
            report->Terminate();
        }
        miResult = 2;
        // Set before unloading, so that SendToHost and OwnerLoaded already see the dialog as gone.
        mbTerminated = true;
        UnloadForm();
    } catch (const std::exception& e) {
        // A notification from the host: nothing to report to it.
        Diagnose(Name() + ".Terminate", e);
    }
}

} // namespace tolvane
