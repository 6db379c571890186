#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "automation/SafeArray.h"
#include "forms/Controls.h"
#include "roles/ProductObject.h"
#include "roles/RoleRef.h"
#include "roles/SelectParent.h"
#include "ui/ScreenRes.h"

namespace tolvane {

// The modal dialog through which a relation dialog (its parent) fills one feature slot: a named feature
// of the host, an element of the reference frame, or a feature measured on the spot through the
// parent's agent. The parent prepares one instance (Initialize, SetMeasure, SetDatumFeature,
// DisableRefFrameFeatures), calls Invoke and releases it.
class FormSelectFeature : public forms::Form, public ProductObject {
public:
    static constexpr int32_t HelpContext = 7009;
    // The height that makes the gallery's buttons wrap into columns.
    static constexpr int32_t GalleryHeight = 3480;

    // Created with its design phase ended, ready for Initialize.
    static Ref<FormSelectFeature> Create();

    FormSelectFeature();
    ~FormSelectFeature() override;

    // Creates the scaling object from the screen; bLarge switches the enlarged layout. Call it before
    // anything touches a control.
    void Initialize(bool bLarge);
    // Enables or disables gallery button 1 to 11.
    void SetMeasure(int16_t iIndex, bool bValue);
    // Enables or disables reference-frame option 0 to 6.
    void SetDatumFeature(int16_t iIndex, bool bValue);
    // Removes the reference-frame tab; nothing when it is gone already.
    void DisableRefFrameFeatures();
    // Fills the list from the parent's feature query, shows the dialog modally and returns 1 (OK) or
    // 2 (cancelled). vMultiSelect missing: single-select, the answer goes to the parent's SetFeature;
    // otherwise its value switches multi-select on and is the number of rows to choose, and on OK
    // vFeatures receives the chosen features. On entry the names in row 0 of vFeatures mark rows as
    // preselected.
    int16_t Invoke(int16_t iMode, RoleRef<SelectParent> dlgParent, std::string sMeasure,
                   const Variant& vMultiSelect = Variant::Missing(), Variant* vFeatures = nullptr);
    // The by-name Invoke of ProductObject (error 438) stays visible beside the dialog's own.
    using ProductObject::Invoke;
    // Releases the parent and closes the dialog as cancelled.
    void Terminate();
    // Open and not terminated: what returns from a wait or a message box of the dialog may go on with it
    // (forms::ModalGuard).
    bool OwnerLoaded() const noexcept { return IsLoaded() && mParent; }

    int16_t Result() const noexcept { return mResult; }
    int16_t SelCount() const noexcept { return mSelCount; }
    int16_t MinSelect() const noexcept { return mMinSelect; }
    bool MultiSelect() const noexcept { return mMultiSelect; }

    forms::ImageList& imlFeatures;
    forms::ImageList& imlMeasure;
    forms::TabStrip& TabStrip1;
    forms::ControlArray<forms::PictureBox> picSelectFeature;
    forms::ListView& lvFeatures;
    forms::Frame& fraMeasure;
    forms::Toolbar& tbMeasure;
    forms::Frame& fraRefFramePoint;
    forms::Frame& fraRefFrameAxis;
    forms::Frame& fraRefFramePlane;
    forms::ControlArray<forms::OptionButton> optRefFrame;
    forms::Label& lblFeatSel;
    forms::Label& lblFeatSelCount;
    forms::CommandButton& cmdOK;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    forms::CommandButton& cmdResize;

private:
    // Keys of the two tabs.
    static constexpr std::string_view FeaturesTab = "Features";
    static constexpr std::string_view RefFrameTab = "RefFrame";

    void Design();
    void DesignRefFramePage(forms::PictureBox& page);
    void LoadImages();
    void OnLoad();
    void OnActivate();
    void OnUnload();
    void LocalizeTexts();
    void LayOut();
    void RelayGallery();
    void OnTabClick();
    void OnRefFrameClick(int16_t index);
    void OnListMouseDown();
    void OnListClick();
    void OnItemClick(forms::ListItem& item);
    void OnListDblClick();
    void OnOK();
    void OnCancel();
    void OnHelp();
    void OnMeasure(const std::string& key);
    void UpdateSelectionState();
    void AddNewFeatures();
    forms::ListItem& AddRow(const std::string& name, int32_t code, bool selected, int32_t index = 0);
    bool OnFeaturesTab() const;
    void CloseDialog();
    // The parent's agent; error 91 when the parent has none.
    DialogAgent& ParentAgent() const;
    // Runs an operator's action; a run-time failure is shown to the operator and the dialog stays.
    void Trap(const std::function<void()>& action);

    RoleRef<SelectParent> mParent;
    std::string mMeasureAgent;
    bool mMultiSelect = false;
    int16_t mMinSelect = 1;
    int16_t mSelCount = 0;
    SafeArray mTypeNames{VarType::String};
    std::string mFeatureName;
    int16_t mFeatureType = 0;
    SafeArray mSelection;
    int16_t mResult = 0;
    ScreenRes mScreenRes;
    // The dialog's own code is unloading it; any other unload counts as a cancel.
    bool mClosing = false;
    // A mouse press on the list that no row click has answered yet: a press on empty space.
    bool mPressPending = false;
};

} // namespace tolvane
