#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "dialogs/FeatureSlots.h"
#include "dialogs/RelationDesign.h"
#include "dialogs/RelationExecution.h"
#include "features/FormSelectFeature.h"
#include "forms/Controls.h"
#include "report/ReportDefaults.h"
#include "roles/AgentDialog.h"
#include "roles/InspectionReport.h"
#include "roles/ProductObject.h"
#include "roles/ReportCaller.h"
#include "roles/SelectParent.h"
#include "ui/ScreenRes.h"

namespace tolvane {

// The frame every relation dialog is built on, a window that its agent, the select feature dialog and
// the inspection report call through their roles (AgentDialog, SelectParent, ReportCaller). It holds:
// - the feature slots (FeatureSlots) with their "..." buttons, and the host's feature query;
// - the viewing plane and the legal type list that follows it;
// - the core data, and for the report group the feature library and the open report;
// - the OK/Cancel/Help row, the load layout (RelationDialogLayout.cpp) and the host's show, enable
//   and teardown requests;
// - the two executions (ReportGroupExecution.cpp, PlainGroupExecution.cpp).
// Each relation derives from it and supplies its differences through a RelationDesign and the hooks
// below; the frame's defaults are those of the two-slot dialogs.
class RelationDialog : public forms::Form,
                       public ProductObject,
                       public AgentDialog,
                       public SelectParent,
                       public ReportCaller {
public:
    // What the agent calls.
    void Start(DialogAgent& agent, const std::string& sMeasure, bool bLarge, bool bTouch) override;
    void ShowSelf() override;
    void PostEnable() override;
    void PostDisable() override;
    void Terminate() override;
    void UnloadDialog() override { UnloadForm(); }

    // What the select feature dialog and the inspection report call.
    void TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) override;
    bool GetLastFeature(Variant& vFeature) override;
    void RefreshFeatureQuery() override;
    void SetFeature(const std::string& sName, int16_t iType) override;
    DialogAgent* Agent() const override { return mAgent; }
    ObjectRef Context() const override;
    Variant Feature(int16_t iFeature, int16_t iIndex) const override;
    int16_t FeatureCount() const noexcept override { return miFeatureCount; }
    // The initialised core data, or nothing after showing message 121066; initialisation is retried
    // at every access until it succeeds.
    ObjectRef VOK() override;
    forms::Form& OwnerWindow() override { return *this; }
    // Members of the dialogs that run the inspection report; the others do not support them.
    ObjectRef DRAL() override;
    bool InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) override;

    // 1 after a completed OK, 2 after Cancel or Terminate, 0 before.
    int16_t Result() const noexcept { return miResult; }
    // What the report keeps for Repeat, for this dialog's life (report group).
    const report::RepeatLayout& RepeatLayout() const noexcept { return mRepeat; }
    const SafeArray& LegalTypes() const noexcept { return miLegalTypes; }
    const FeatureSlots& Slots() const noexcept { return mSlots; }
    bool TouchMode() const noexcept { return mbTouch; }
    // Not terminated by the agent: what returns from a modal form the dialog opened may go on with it
    // (forms::ModalGuard).
    bool OwnerLoaded() const noexcept { return !mbTerminated; }

    forms::PictureBox& picMain;
    forms::Label& lblInstruct;
    forms::Image& Image1;
    forms::ControlArray<forms::Label> lblFeature;
    forms::ControlArray<forms::CommandButton> cmdFeature;
    forms::Frame* fraViewingPlane = nullptr;
    forms::ControlArray<forms::OptionButton> optViewingPlane;
    forms::CommandButton& cmdOK;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;

protected:
    explicit RelationDialog(RelationDesign design);

    // Hooks of the relations.
    // The legal type list that Start sets.
    virtual std::vector<int16_t> StartLegalTypes() const = 0;
    // Texts of the relation's own controls, after the frame's common texts.
    virtual void LocalizeRelationTexts() = 0;
    // The title label above a slot.
    virtual forms::Label& SlotTitle(int16_t slot) = 0;
    // Top of a slot label: below its title.
    virtual int32_t SlotTop(int16_t slot);
    // Height of the slot labels (and of their square buttons).
    virtual int32_t SlotHeight();
    // Places the relation's own controls once the slots are laid out.
    virtual void LayOutRelation() {}
    // Bottom of the lowest control inside picMain.
    virtual int32_t ContentBottom();
    // Last step of loading: fills the slots.
    virtual void FillSlotsAtLoad() { ApplyViewingPlane(); }
    virtual void UpdateOKButton();
    // The legal type list GetLastFeature asks the host with.
    virtual const SafeArray& LastFeatureTypes() const { return miLegalTypes; }
    // Restricts the select feature dialog for a slot (gallery buttons, reference frame, legal list).
    virtual void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) = 0;
    // Whether a slot that holds a feature hands it to the select feature dialog as preselection.
    virtual bool PreselectsSlot(int16_t) const { return true; }
    // Checks before OK hides the dialog; false keeps the dialog as it is.
    virtual bool ValidateOK() { return true; }
    // Runs the relation: 1 finished, 2 stay open, or the report's own result.
    virtual int16_t ExecuteRelation() = 0;
    // Releases what the dialog holds when its window unloads.
    virtual void ReleaseOnUnload();
    // The viewing plane changed (and at load): the legal list, the query and the slots follow it.
    virtual void ApplyViewingPlane();

    // The design.
    // Designs the head of the window: the icon, the instruction beside it and the main frame below,
    // `mainWidth` wide and `mainHeight` high; the window's inner width follows.
    void DesignHead(int32_t mainWidth, int32_t mainHeight);
    // Designs the viewing plane frame across the top of the main frame, its options in a row.
    void DesignViewingPlane();
    // Lays out a row with a tolerance zone once the slots are laid out: the tolerance box and the plane
    // code level with the slots and as high, the picture centred on the box, and the datum's button
    // closing up to the plane code, so that the two read as one field.
    void LayOutToleranceAndDatum(forms::Image& picture, forms::TextBox& tolerance, forms::Label& planeCode);
    int16_t SlotCount() const noexcept { return mDesign.slotCount; }

    // The legal types, the feature query and the viewing plane.
    void SetLegalTypes(std::span<const int16_t> types);
    void SetLegalTypes(std::initializer_list<int16_t> types) {
        SetLegalTypes(std::span<const int16_t>(types.begin(), types.size()));
    }
    // Empties the feature query as seen by the select feature dialog.
    void ForgetFeatureQuery() noexcept { miFeatureCount = 0; }
    // The viewing plane option selected: 0 none (3-D), 1 XY, 2 YZ, 3 ZX.
    int16_t ViewingPlane() const;
    // The plane code of the selected viewing plane: "" for none (3-D), "XY", "YZ", "ZX".
    std::string PlaneCode() const;
    // In a viewing plane, the reference-frame elements that do not lie in it are no choice for a pick:
    // the three coordinate planes and the axis normal to the plane (XY the Z axis, YZ the X axis, ZX
    // the Y axis). In 3-D nothing is disabled.
    void DisableReferencesOutOfPlane(FormSelectFeature& selectFeature) const;
    std::string HostVokVersion() const;

    // Executing lines and the two executions.
    // Has the host execute one line through the agent with the line alone; false when the agent
    // refused it, and also when the host ended this dialog while the line ran.
    bool SendToHost(const std::string& line);
    // Shows the numbered text in the message box with the message title 121049, OK only.
    static void ShowNumberedMessage(int32_t textNumber);
    // SendToHost; a refusal shows message 121068 and gives false.
    bool SendOrReportRefusal(const std::string& line);
    // Whether the evaluation recalls the feature slot 0 shows: it is not the host's current feature
    // (the core data's S1D), or the design needs a last feature and the host has none of a legal type.
    bool NeedsRecall();
    // The evaluation of the dialogs without a report: the result is named from the relation's next
    // sequence number; `prepare` (when given) runs; then, when NeedsRecall says so, the feature slot 0
    // shows is recalled ("RF "), then each line that `composers` gives is composed and sent in order. A
    // refused line shows message 121068 and ends the evaluation, leaving the number unused; once every line
    // has run the number is saved, and everything sent is recorded unless the host reported an error after a
    // line other than the recall. A run-time error is shown and ends the evaluation. True when every line ran
    // (whatever the host reported), false when a line was refused or a run-time error ended it.
    bool ExecuteEvaluation(int16_t relationCode,
                           std::initializer_list<std::function<std::string()>> composers,
                           const std::function<void()>& prepare = {});
    // Initialises the feature library (report group); false after showing message 121067.
    bool FeatureLibraryReady();
    // SendToHost, then the host's status S0 of the core data read right after it.
    LineOutcome ExecuteLine(const std::string& line);
    // The report group's execution: sends the relation line that `composeLine` gives, runs the report,
    // sends its lines and records everything when the host ran every line. 1 finished, 2 stay open,
    // or the report's own result (4 Repeat).
    int16_t ExecuteWithReport(const std::function<std::string()>& composeLine);
    // Opens the inspection report for the result of `mode` (report group) and returns its result;
    // the report is the open report until it returns. Error 429 while no report is registered.
    int16_t RunReport(int16_t mode, std::string& featureName, std::vector<std::string>& reportLines);

    void ReleaseAgent() noexcept { mAgent = nullptr; }
    // The agent; error 91 once the dialog has let it go.
    DialogAgent& AgentRef() const;

    ObjectRef mVok;
    ObjectRef mDral;
    bool mbVokReady = false;
    FeatureSlots mSlots;

private:
    void OnLoad();
    void LocalizeTexts();
    void LayOutFrame();
    void PickFeature(int16_t slot);
    void OnOK();
    void OnCancel();
    // Tells the agent the dialog has finished; a failure is shown (false) and the dialog stays usable.
    bool CloseThroughAgent();
    void OnHelp();
    void OnQueryUnload(int16_t& cancel, int16_t mode);
    void OnUnload();

    RelationDesign mDesign;
    // Not owned: the agent owns this dialog and clears the link by Terminate before it goes.
    DialogAgent* mAgent = nullptr;
    int16_t miResult = 0;
    int16_t miFeatureCount = 0;
    Variant mvFeatures;
    SafeArray miLegalTypes;
    int32_t miStartTypeCount = 0;
    Ref<FormSelectFeature> mSelectFeature;
    RoleRef<InspectionReport> mReport;
    report::RepeatLayout mRepeat;
    std::string msMeasure;
    bool mbTouch = false;
    bool mbLarge = false;
    ScreenRes mScreenRes;
    bool mbTerminated = false;
};

} // namespace tolvane
