#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/LayoutSnapshot.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "report/ReportDefaults.h"
#include "report/RptResults.h"
#include "report/ValuesGrid.h"
#include "report/dialog/TitlePickers.h"
#include "roles/InspectionReport.h"
#include "roles/ProductObject.h"
#include "ui/ScreenRes.h"

namespace tolvane {

// The inspection report dialog: after a relation of the report group has been evaluated, the operator
// names the result, chooses the headings, identification and table of the printed report and may
// correct nominals and tolerances. Invoke returns the name and the report lines to the caller, which
// executes and records them. Here: Invoke's steps and the operator's actions on the format page's
// fields and buttons; in FormInspectionRptDesign.cpp the controls, their events and the load layout;
// in ReportGridView.cpp the values grid (report::ValuesGrid) mirrored onto its controls, with the
// title pickers' state in report::TitlePickers, and the two pages.
class FormInspectionRpt : public forms::Form, public ProductObject, public InspectionReport {
public:
    static constexpr int32_t HelpContext = 12000;
    // What Invoke returns.
    static constexpr int16_t ResultOK = 1, ResultCancel = 2, ResultRepeat = 4;

    // Created with its design phase ended.
    static Ref<FormInspectionRpt> Create();
    // Makes the relation dialogs open this dialog as their report.
    static void Register();

    FormInspectionRpt();
    ~FormInspectionRpt() override;

    int16_t Invoke(int16_t iMode, ReportCaller& caller, std::string& sFeatureName, bool bTouchScreen,
                   bool bLargeFont, report::RepeatLayout& saved, std::vector<std::string>* vRptCmd) override;
    void Terminate() override;
    void EnableReport(bool enabled) override;
    void FocusReport() override;
    // Not closed: what returns from a modal form the report opened may go on with it (forms::ModalGuard).
    bool OwnerLoaded() const noexcept { return IsLoaded(); }

    forms::TabStrip& tabReport;
    forms::ControlArray<forms::PictureBox> picAgent;
    forms::CheckBox& chkFeatureName;
    forms::TextBox& txtFeatureName;
    forms::CheckBox& chkSeqNum;
    forms::Label& lblSeqNum;
    forms::CheckBox& chkFeatureType;
    forms::Label& lblFeatureType;
    forms::CheckBox& chkCharClass;
    forms::ComboBox& cboCharClass;
    forms::Label& lblCharClass;
    forms::CheckBox& chkIDData;
    forms::ComboBox& cboIDData;
    forms::TextBox& txtID;
    forms::PictureBox& picRows;
    forms::PictureBox& picCols;
    forms::PictureBox& picData;
    forms::ControlArray<forms::TextBox> txtRowTitle;
    forms::ControlArray<forms::TextBox> txtColTitle;
    forms::ControlArray<forms::TextBox> txtData;
    forms::VScrollBar& vsResults;
    forms::ComboBox& cboRowTitle;
    forms::ComboBox& cboColTitle;
    forms::CheckBox& chkShowValues;
    forms::CheckBox& chkColHead;
    forms::CheckBox& chkShowGraph;
    forms::PictureBox& picGraphic;
    forms::CheckBox& chkShowForm;
    forms::Label& lblHeading;
    forms::CommandButton& cmdOK;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    forms::CommandButton& cmdRepeat;
    forms::CommandButton& cmdRemeasure;
    forms::ComboBox& cboFeatures;
    forms::Timer& Timer1;

private:
    // Design, events and loading (FormInspectionRptDesign.cpp).
    void Design();
    void DesignGrid();
    void BindEvents();
    void OnLoad();
    // The screen scaling's fonts and button sizes: large format or normal.
    void Scale(bool large);
    void LayOut();
    // Grows the grid, the pages, the tab strip and the buttons to the texts they show now (once the
    // values are loaded), then lays out the buttons and the form again.
    void FitToTexts();
    void FitGrid();
    void LocalizeTexts();

    // Invoke's steps.
    // False when the report's defaults cannot be loaded.
    bool Initialise(const report::RepeatLayout& saved);
    void CollectLines(std::vector<std::string>* vRptCmd);
    void Append(std::vector<std::string>* vRptCmd, std::string line) const;
    report::ReportFlags Flags() const;
    report::ReportHeadings Headings() const;

    // The operator's actions.
    void OnActivate();
    void OnIDCheck();
    void OnIDText();
    void OnValuesCheck();
    void OnNameKey(int16_t& keyAscii);
    void OnNameMouseDown();
    bool ValidateName();
    void Accept(int16_t result);
    void OnCancel();
    void OnHelp();
    void OnQueryUnload(int16_t& cancel, int16_t mode);
    void OnUnload();
    // Unloads the dialog from its own code: the result stays as it is.
    void CloseDialog();
    // The grid's line to the host. The host may end the agent while it runs the line, and with it this
    // dialog: then the grid's work stops with a run-time error instead of going on in a closed dialog.
    void SendFromGrid(const std::string& line);
    // The pointer over the program's windows: the hourglass while the report loads or cancels.
    static void ShowPointer(forms::Pointer pointer);
    // Runs an operator's action; a run-time failure is shown and the dialog stays usable.
    void Trap(const std::function<void()>& action);

    // The values grid on its controls (ReportGridView.cpp).
    void ShowGrid();
    void SetScrollRange();
    void OnColTitleFocus(int16_t slot);
    void OnRowTitleFocus(int16_t slot);
    void OnColPicked();
    void OnRowPicked();
    void OnPickerLostFocus(report::Picker picker);
    void OnFeatureNameFocus();
    void OnCellLostFocus(int16_t cell);
    // Commits the cell that has the focus, as leaving it would.
    void CommitFocusedCell();
    void OnCellKeyDown(int16_t& keyCode);
    void OnCellKeyPress(int16_t cell, int16_t& keyAscii);
    void OnCellKeyUp(int16_t cell, int16_t keyCode);
    void OnCellMouseDown(int16_t cell);
    void OnScroll();
    void OnTabBeforeClick();
    void OnTabClick();
    void ShowPage(int16_t page);

    // The caller and the host, while Invoke runs.
    ReportCaller* mCaller = nullptr;
    std::optional<host::CoreData> mVok;
    std::optional<host::FeatureLibrary> mDral;
    std::optional<host::HostContext> mContext;

    int16_t mMode = 0;
    int16_t mResult = 2;
    bool mTouch = false;
    bool mLarge = false;
    int16_t mFeatureType = 0;
    int32_t mSeqNumber = 1;
    int16_t mLinearPlaces = 0;
    int16_t mAngularPlaces = 0;
    std::string mDefaultName;
    std::string mInfoFile;
    std::string mNoneText;
    bool mActivated = false;
    bool mCancelling = false;
    // The dialog's own code is unloading it; any other unload counts as a cancel.
    bool mClosing = false;
    // Lines of the grid waiting for the host: the grid and its model stay until they return.
    int mGridSends = 0;

    std::unique_ptr<RptResults> mModel;
    std::unique_ptr<report::ValuesGrid> mGrid;
    std::vector<std::string> mRecentTexts;
    report::TitlePickers mPickers;
    bool mPageChangePending = true;
    int16_t mCurrentPage = 0;
    ScreenRes mScreenRes;
    // The design in the system font, before the screen scaling.
    std::optional<forms::LayoutSnapshot> mDesign;
};

} // namespace tolvane
