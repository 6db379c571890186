#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "forms/Controls.h"
#include "ui/ScreenRes.h"

namespace tolvane {

// What tells one relation dialog's frame from another's: its numbered texts and help topic, and
// whether it offers the viewing plane.
struct RelationDesign {
    std::string formName;
    int32_t captionText;
    int32_t instructionText;
    int32_t helpContext;
    bool viewingPlane;
};

// The frame every relation dialog is built on: a window and an automation object that its agent, the
// select feature dialog and the inspection report call by name. It owns the feature slots and their
// "..." buttons, the host's feature query, the core data, the OK/Cancel/Help row, the load layout, and
// the show, enable and teardown requests of the host. Each relation derives from it and supplies its
// differences through the hooks below; the frame's defaults are those of the two-slot dialogs.
class RelationDialog : public forms::Form, public NativeObject<RelationDialog> {
public:
    static std::span<const Member<RelationDialog>> Members();

    // Members called by name.
    void Start(const Variant& agent, const Variant& sMeasure, const Variant& bLarge, const Variant& bTouch);
    void ShowSelf();
    void PostEnable();
    void PostDisable();
    void Terminate();
    void TouchKeyboard(Variant& sPrompt, Variant& ctrl);
    int16_t GetLastFeature(Variant& vFeature);
    void RefreshFeatureQuery();
    void SetFeature(const std::string& sName, int16_t iType);
    const ObjectRef& Agent() const noexcept { return mAgent; }
    ObjectRef Context() const;
    Variant Feature(int16_t iFeature, int16_t iIndex) const;
    int16_t FeatureCount() const noexcept { return miFeatureCount; }
    // The initialised core data, or nothing after showing message 121066; initialisation is retried
    // at every access until it succeeds.
    ObjectRef VOK();
    // Members of the dialogs that run the inspection report; the others do not support them.
    virtual ObjectRef DRAL();
    virtual bool InternalSendCommand(Variant& v, Variant& bErrCheck);

    // 1 after a completed OK, 2 after Cancel or Terminate, 0 before.
    int16_t Result() const noexcept { return miResult; }
    const SafeArray& LegalTypes() const noexcept { return miLegalTypes; }
    // The choice kept for a slot: row 0 the name, row 1 the type code.
    Variant SlotChoice(int16_t row, int16_t slot) const { return mvSlots.Get(row, slot); }
    const std::string& NoFeatureText() const noexcept { return msNoFeature; }
    bool TouchMode() const noexcept { return mbTouch; }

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

    // Creates the host objects of Start (the core data; the report group adds its own).
    virtual void CreateHostObjects();
    // True for the dialogs that initialise the core data in Start and stay hidden when it fails.
    virtual bool InitializesCoreDataAtStart() const { return false; }
    // The legal type list that Start sets.
    virtual std::vector<int16_t> StartLegalTypes() const = 0;
    // Texts of the relation's own controls, after the frame's common texts.
    virtual void LocalizeRelationTexts() = 0;
    // The title label above a slot.
    virtual forms::Label& SlotTitle(int16_t slot) = 0;
    // Height of the slot labels (and of their square buttons).
    virtual int32_t SlotHeight();
    // Places the relation's own controls once the slots are laid out.
    virtual void LayOutRelation() {}
    // Bottom of the lowest control inside picMain.
    virtual int32_t ContentBottom();
    // Last step of loading: fills the slots.
    virtual void FillSlotsAtLoad() { ApplyViewingPlane(); }
    virtual void UpdateOKButton();
    // Whether failures of the feature queries reach the caller or are ignored.
    virtual bool QueryFailuresReachCaller() const { return true; }
    // The legal type list GetLastFeature asks the host with.
    virtual const SafeArray& LastFeatureTypes() const { return miLegalTypes; }
    // Restricts the select feature dialog for a slot (gallery buttons, reference frame, legal list).
    virtual void RestrictPick(Object& selectFeature, int16_t slot) = 0;
    // Whether a slot that holds a feature hands it to the select feature dialog as preselection.
    virtual bool PreselectsSlot(int16_t) const { return true; }
    // Checks before OK hides the dialog; false keeps the dialog as it is.
    virtual bool ValidateOK() { return true; }
    // Runs the relation: 1 finished, 2 stay open, or the report's own result.
    virtual int16_t ExecuteRelation() = 0;
    // The dialogs without a report close after OK whatever the execution met.
    virtual bool ClosesWhateverHappened() const { return false; }
    // The inspection report while it is open (report group).
    virtual forms::Form* OpenReport() const { return nullptr; }
    // Releases what the dialog holds when its window unloads.
    virtual void ReleaseOnUnload();
    // Releases the report group's saved collections at Terminate, before the open dialogs close.
    virtual void ReleaseOnTerminate() {}
    // Terminates and releases the open inspection report at Terminate (report group).
    virtual void TerminateReport() {}

    // Shared steps for the relations.
    void SetLegalTypes(std::span<const int16_t> types);
    void SetLegalTypes(std::initializer_list<int16_t> types) {
        SetLegalTypes(std::span<const int16_t>(types.begin(), types.size()));
    }
    // Shows the name in the slot's label and keeps name and type code as the slot's choice.
    void FillSlot(int16_t slot, const std::string& name, int16_t type);
    void ShowNoFeature(int16_t slot) { lblFeature(slot).SetCaption(msNoFeature); }
    bool SlotShowsFeature(int16_t slot) const { return lblFeature(slot).Caption() != msNoFeature; }
    // Name (row 0) or type code (row 1) of column `index` of the last feature query.
    std::string QueriedName(int16_t index) const;
    int16_t QueriedType(int16_t index) const;
    // Empties the feature query as seen by the select feature dialog.
    void ForgetFeatureQuery() noexcept { miFeatureCount = 0; }
    void ApplyViewingPlane();
    // The viewing plane option selected: 0 none (3-D), 1 XY, 2 YZ, 3 ZX.
    int16_t ViewingPlane() const;
    std::string HostVokVersion() const;
    void ReleaseAgent() noexcept { mAgent.Reset(); }

    ObjectRef mVok;
    bool mbVokReady = false;

private:
    void OnLoad();
    void LocalizeTexts();
    void LayOutFrame();
    void PickFeature(int16_t slot);
    void OnOK();
    void OnCancel();
    void OnHelp();
    void OnQueryUnload(int16_t& cancel, int16_t mode);
    void OnUnload();
    // Keeps the dialog alive across the re-entrant host calls of an event (the host may terminate and
    // release its agent meanwhile) and until the event has returned.
    class KeepAlive {
    public:
        explicit KeepAlive(RelationDialog& dialog) : mSelf(&dialog) {}
        ~KeepAlive();
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;

    private:
        Ref<RelationDialog> mSelf;
    };

    RelationDesign mDesign;
    ObjectRef mAgent;
    int16_t miResult = 0;
    int16_t miFeatureCount = 0;
    Variant mvFeatures;
    SafeArray miLegalTypes;
    int32_t miStartTypeCount = 0;
    ObjectRef mSelectFeature;
    int16_t miSlot = 0;
    SafeArray mvSlots;
    std::string msNoFeature;
    std::string msMeasure;
    bool mbTouch = false;
    bool mbLarge = false;
    ScreenRes mScreenRes;
    bool mbTerminated = false;
};

} // namespace tolvane
