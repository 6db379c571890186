/*
 * Runs the inspection report dialog from one Invoke call to its close. Invoke takes the caller's
 * host data, Initialise loads the saved defaults into the check boxes and builds the values grid
 * over a new results model, then the form is shown modally until an action hides or unloads it.
 * After OK or Repeat the name, the headings and the report lines go back to the caller, and the
 * sequence number is saved. CloseDialog marks an unload as the dialog's own so the result stays;
 * any other unload counts as a cancel. The grid's lines to the host pass through SendFromGrid,
 * which keeps the grid and model alive while a line runs.
 */
#include "report/dialog/FormInspectionRpt.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/DiagnoseError.h"
#include "features/FeatureTypes.h"
#include "features/ResultNames.h"
#include "forms/ModalGuard.h"
#include "platform/ScopeExit.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "report/ReportLines.h"
#include "report/dialog/ReportTexts.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/FormKeypad.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

using forms::CheckBox;
using forms::ComboBox;
using forms::CommandButton;
using forms::Label;
using forms::PictureBox;
using forms::TextBox;
using modStringRes::ResString;

// Modes above FirstRelationMode clear and disable the feature name, feature type and graph boxes;
// DistanceMode takes its feature type from the core data instead of the mode.
constexpr int16_t FirstRelationMode = 5000;
constexpr int16_t DistanceMode = 5009;
// The feature name's maximum length follows the host version: a version that reads as a number
// above 0 allows 64 characters, any other allows 10.
constexpr int32_t LongNameLength = 64, ShortNameLength = 10;
constexpr int32_t NoInformationFileText = 121059;
constexpr int32_t SequenceNotSavedText = 121061;
constexpr int32_t ReservedNameText = 121048;
constexpr int32_t ReplaceResultText = 121058;
constexpr int32_t NoneText = 121012;
constexpr int16_t InformationStyle = 64;
constexpr int16_t YesNoStyle = 4;
constexpr int16_t AnswerYes = 6;
constexpr std::string_view SupportSection = "SupportFunctions";

std::string Title() {
    return ResString(texts::MessageTitle);
}

int16_t Checked(bool value) {
    return value ? forms::check::Checked : forms::check::Unchecked;
}

bool IsChecked(const CheckBox& box) {
    return box.Value() == forms::check::Checked;
}

// Both pages exist before the first control is put on one.
PictureBox& Page(forms::ControlArray<PictureBox>& pages, int16_t page) {
    // The first call adds both page 0 and page 1, whichever page it asks for, so the members below
    // can be put on either page in any order; later calls only look the page up.
    if (!pages.Exists(0)) {
        pages.Add(0);
        pages.Add(1);
    }
    return pages(page);
}

} // namespace

// The design phase ends only after the constructor has run Design over every control.
Ref<FormInspectionRpt> FormInspectionRpt::Create() {
    Ref<FormInspectionRpt> form = MakeRef<FormInspectionRpt>();
    form->EndDesign();
    return form;
}

void FormInspectionRpt::Register() {
    RegisterInspectionReport([] { return RoleRef<InspectionReport>(Create()); });
}

// Members are initialised in their declaration order in the header, and each Page call makes sure
// both pages exist before a control is added to one.
FormInspectionRpt::FormInspectionRpt()
    : Form("FormInspectionRpt"), tabReport(Add<forms::TabStrip>("tabReport")), picAgent(*this, "picAgent"),
      chkFeatureName(Add<CheckBox>("chkFeatureName", Page(picAgent, 0))),
      txtFeatureName(Add<TextBox>("txtFeatureName", Page(picAgent, 0))),
      chkSeqNum(Add<CheckBox>("chkSeqNum", Page(picAgent, 0))),
      lblSeqNum(Add<Label>("lblSeqNum", Page(picAgent, 0))),
      chkFeatureType(Add<CheckBox>("chkFeatureType", Page(picAgent, 0))),
      lblFeatureType(Add<Label>("lblFeatureType", Page(picAgent, 0))),
      chkCharClass(Add<CheckBox>("chkCharClass", Page(picAgent, 0))),
      cboCharClass(Add<ComboBox>("cboCharClass", Page(picAgent, 0))),
      lblCharClass(Add<Label>("lblCharClass", Page(picAgent, 0))),
      chkIDData(Add<CheckBox>("chkIDData", Page(picAgent, 0))),
      cboIDData(Add<ComboBox>("cboIDData", Page(picAgent, 0))),
      txtID(Add<TextBox>("txtID", Page(picAgent, 0))), picRows(Add<PictureBox>("picRows", Page(picAgent, 0))),
      picCols(Add<PictureBox>("picCols", Page(picAgent, 0))),
      picData(Add<PictureBox>("picData", Page(picAgent, 0))), txtRowTitle(*this, "txtRowTitle"),
      txtColTitle(*this, "txtColTitle"), txtData(*this, "txtData"),
      vsResults(Add<forms::VScrollBar>("vsResults", picData)),
      cboRowTitle(Add<ComboBox>("cboRowTitle", picRows)), cboColTitle(Add<ComboBox>("cboColTitle", picCols)),
      chkShowValues(Add<CheckBox>("chkShowValues", Page(picAgent, 0))),
      chkColHead(Add<CheckBox>("chkColHead", Page(picAgent, 0))),
      chkShowGraph(Add<CheckBox>("chkShowGraph", Page(picAgent, 0))),
      picGraphic(Add<PictureBox>("picGraphic", Page(picAgent, 0))),
      chkShowForm(Add<CheckBox>("chkShowForm", Page(picAgent, 0))),
      lblHeading(Add<Label>("lblHeading", Page(picAgent, 1))), cmdOK(Add<CommandButton>("cmdOK")),
      cmdCancel(Add<CommandButton>("cmdCancel")), cmdHelp(Add<CommandButton>("cmdHelp")),
      cmdRepeat(Add<CommandButton>("cmdRepeat")), cmdRemeasure(Add<CommandButton>("cmdRemeasure")),
      cboFeatures(Add<ComboBox>("cboFeatures")), Timer1(Add<forms::Timer>("Timer1")) {
    Design();
}

FormInspectionRpt::~FormInspectionRpt() = default;

int16_t FormInspectionRpt::Invoke(int16_t iMode, ReportCaller& caller, std::string& sFeatureName,
                                  bool bTouchScreen, bool bLargeFont, report::RepeatLayout& saved,
                                  std::vector<std::string>* vRptCmd) {
    // Keeps this form referenced until Invoke returns, even after the unload in CloseDialog.
    const Ref<FormInspectionRpt> self(this);
    // Restores the normal pointer on every way out, the error path included.
    const ScopeExit normalPointer([] { ShowPointer(forms::Pointer::Normal); });
    try {
        mTouch = bTouchScreen;
        mLarge = bLargeFont;
        mResult = ResultCancel;
        mPageChangePending = true;
        mCurrentPage = 0;
        mCaller = &caller;
        // OnUnload resets these three again, so each Invoke works on the data of its own caller.
        mDral.emplace(caller.DRAL());
        mVok.emplace(caller.VOK());
        mContext.emplace(caller.Context());
        mMode = iMode;

        txtFeatureName.SetMaxLength(Val(mContext->HostVokVersion()) > 0 ? LongNameLength : ShortNameLength);
        ShowPointer(forms::Pointer::Hourglass);
        mInfoFile = mContext->ProgramInformationFile();
        // An empty information file is reported but does not stop the dialog; later the sequence
        // number is not saved.
        if (mInfoFile.empty()) {
            modMessageBox::ShowMessage(ResString(NoInformationFileText), InformationStyle, Title());
        }
        if (!Initialise(saved)) {
            CloseDialog();
            return ResultCancel;
        }
        // Show returns once Accept hides the form or the form is unloaded; mResult holds what the
        // operator chose.
        Show(true);
        if (mResult == ResultOK || mResult == ResultRepeat) {
            sFeatureName = txtFeatureName.Text();
            report::SaveReportHeadings(mContext->UserKey(), Headings());
            CollectLines(vRptCmd);
            // Without an information file the operator has been told that numbers are not saved.
            if (!mInfoFile.empty() &&
                sFeatureName == modRptResults::DefaultFeatureName(mFeatureType, mSeqNumber) &&
                !modRptResults::SaveSequenceNumber(mInfoFile, mFeatureType, mSeqNumber)) {
                modMessageBox::ShowMessage(ResString(SequenceNotSavedText), InformationStyle, Title());
            }
            if (mResult == ResultRepeat) {
                // What Repeat keeps is the format page's layout, whichever page was shown.
                mGrid->RestoreFormatLayout();
                report::KeepRepeatLayout(mGrid->Columns(), *mModel, saved);
            }
        }
    } catch (const Error& e) {
        // Any Error ends the dialog as a cancel, after diagnosing it; the form is still closed
        // below.
        Diagnose("Inspection report", e);
        mResult = ResultCancel;
    }
    const int16_t result = mResult;
    // CloseDialog raises mClosing, so the unload events leave the result read above as it is.
    CloseDialog();
    return result;
}

bool FormInspectionRpt::Initialise(const report::RepeatLayout& saved) {
    const host::CoreData& core = *mVok;
    // For DistanceMode the type comes from S4, raised to at least 1: an S4 of 0 gives type 1.
    // Every other mode is its own feature type.
    mFeatureType = mMode == DistanceMode ? std::max<int16_t>(core.S4(), 1) : mMode;
    // The label shows the next number: an S6A(0) of 4 shows "5".
    lblSeqNum.SetCaption(std::to_string(core.S6A(0) + 1));
    mLinearPlaces = static_cast<int16_t>(core.S6A(1));
    mAngularPlaces = static_cast<int16_t>(core.S6A(2));
    mSeqNumber = modRptResults::NextSequenceNumber(mInfoFile, mFeatureType);
    mDefaultName = modRptResults::DefaultFeatureName(mFeatureType, mSeqNumber);
    mNoneText = ResString(NoneText);

    // A new model for each Invoke; TryLoadReportDefaults fills it from the context and the saved
    // Repeat layout.
    mModel = std::make_unique<RptResults>();
    const report::DefaultsContext context{mContext->UserKey(), mMode, mFeatureType, core.LimitTolerancing(),
                                          core.s1()};
    const std::optional<report::ReportDefaults> defaults =
        report::TryLoadReportDefaults(context, saved, *mModel);
    if (!defaults) {
        return false;
    }
    const report::ReportHeadings& h = defaults->headings;
    chkFeatureName.SetValue(Checked(h.featureName));
    chkFeatureType.SetValue(Checked(h.featureType));
    chkSeqNum.SetValue(Checked(h.seqNum));
    chkIDData.SetValue(Checked(h.idData));
    chkShowValues.SetValue(Checked(h.showValues));
    // Runs before the column titles and graph are set: with values off it clears and disables
    // them, so the saved flags are applied only when values are shown.
    OnValuesCheck();
    if (h.showValues) {
        chkColHead.SetValue(Checked(h.columnTitles));
        chkShowGraph.SetValue(Checked(h.showGraph));
    }
    chkShowForm.SetValue(forms::check::Unchecked);
    // These three boxes are cleared and disabled after the saved headings were set, so in these
    // modes the saved flags never apply.
    if (mMode > FirstRelationMode) {
        for (CheckBox* box : {&chkFeatureName, &chkFeatureType, &chkShowGraph}) {
            box->SetValue(forms::check::Unchecked);
            box->SetEnabled(false);
        }
    }

    // Lines go through SendFromGrid so they are counted, and the flags are read from the check
    // boxes at each call, so the grid always sees their current state.
    report::GridHost gridHost{core, *mDral, [this](const std::string& line) { SendFromGrid(line); },
                              [this] { return Flags(); }};
    mGrid = std::make_unique<report::ValuesGrid>(
        *mModel, std::move(gridHost),
        report::ValuesGrid::Settings{mFeatureType, mLinearPlaces, mAngularPlaces, mNoneText});
    // The order matters: the columns and values come before the scroll range, which depends on the
    // selected rows, and the refresh, which previews the report, comes before the form fits itself
    // to the texts.
    mGrid->SetColumns(defaults->columns);
    mGrid->LoadValues();
    SetScrollRange();
    mGrid->Refresh();
    FitToTexts();
    ShowGrid();

    cmdRemeasure.SetVisible(false);
    cmdRepeat.SetVisible(true);
    cboFeatures.SetVisible(false);
    txtFeatureName.SetText(mDefaultName);
    SafeArray typeNames(VarType::String);
    modFeatureTypes::LoadFeatureTypeNames(typeNames);
    lblFeatureType.SetCaption(modFeatureTypes::ReportTypeName(typeNames, mFeatureType));
    // The recent identification texts fill the ID picker in the order LoadRecentTexts returns
    // them.
    mRecentTexts = report::LoadRecentTexts();
    for (const std::string& text : mRecentTexts) {
        cboIDData.AddItem(text);
    }
    return true;
}

// The field order follows report::ReportFlags; the characteristic class box counts here but not in
// the saved headings.
report::ReportFlags FormInspectionRpt::Flags() const {
    return {IsChecked(chkFeatureName), IsChecked(chkFeatureType), IsChecked(chkSeqNum),
            IsChecked(chkColHead),     IsChecked(chkShowGraph),   IsChecked(chkCharClass)};
}

// The headings that are saved for the user: Flags plus the identification and show-values boxes,
// without the characteristic class.
report::ReportHeadings FormInspectionRpt::Headings() const {
    return {IsChecked(chkFeatureName), IsChecked(chkFeatureType), IsChecked(chkSeqNum),
            IsChecked(chkIDData),      IsChecked(chkShowValues),  IsChecked(chkColHead),
            IsChecked(chkShowGraph)};
}

void FormInspectionRpt::Append(std::vector<std::string>* vRptCmd, std::string line) const {
    // Without a vector the lines are dropped; the recent texts and the layout are still updated.
    if (vRptCmd) {
        vRptCmd->push_back(std::move(line));
    }
}

void FormInspectionRpt::CollectLines(std::vector<std::string>* vRptCmd) {
    const std::string id = txtID.Text();
    // A checked box with an empty ID gives no identification and does not touch the recent texts.
    const bool identification = IsChecked(chkIDData) && !id.empty();
    const bool values = IsChecked(chkShowValues);
    if (identification) {
        report::AddRecentText(mRecentTexts, id);
        report::SaveRecentTexts(mRecentTexts);
    }
    if (values) {
        // The format must be the format page's layout even when the nominal page was shown at OK.
        mGrid->RestoreFormatLayout();
    }
    const std::string format = mGrid->Format();
    const report::ReportOutcome outcome{
        mGrid->StartValues(), mGrid->Values(), identification, id, values, format};
    for (std::string& line : report::ReturnedLines(outcome)) {
        Append(vRptCmd, std::move(line));
    }
}

void FormInspectionRpt::OnActivate() {
    // Runs once per dialog and never while a cancel is under way.
    if (mActivated || mCancelling) {
        return;
    }
    mActivated = true;
    chkShowForm.SetVisible(false);
    ShowPage(0);
    txtID.SetMaxLength(static_cast<int32_t>(report::MaxIdentificationLength));
    txtFeatureName.SetFocus();
    ShowPointer(forms::Pointer::Normal);
}

void FormInspectionRpt::OnIDCheck() {
    const bool enabled = IsChecked(chkIDData);
    cboIDData.SetEnabled(enabled);
    txtID.SetEnabled(enabled);
}

void FormInspectionRpt::OnIDText() {
    // Typing in the ID checks its box and clearing it unchecks it.
    chkIDData.SetValue(Checked(!txtID.Text().empty()));
}

void FormInspectionRpt::OnValuesCheck() {
    if (IsChecked(chkShowValues)) {
        // Checking values enables only the column titles; the graph box keeps its state.
        chkColHead.SetEnabled(true);
        return;
    }
    for (CheckBox* box : {&chkColHead, &chkShowGraph, &chkShowForm}) {
        box->SetValue(forms::check::Unchecked);
        box->SetEnabled(false);
    }
    chkShowForm.SetVisible(false);
}

void FormInspectionRpt::OnNameKey(int16_t& keyAscii) {
    // FilterNameKey decides on the key; a refused key only beeps.
    if (!report::FilterNameKey(keyAscii)) {
        platform::Service<platform::System>().Beep();
    }
}

void FormInspectionRpt::OnNameMouseDown() {
    // The keypad opens only on touch screens and only for an unlocked name field.
    if (!mTouch || txtFeatureName.Locked()) {
        return;
    }
    const forms::ModalGuard modal(*this);
    auto keypad = forms::NewForm<FormKeypad>();
    const double value = keypad->GetDouble(chkFeatureName.Caption(), Variant(txtFeatureName.Text()));
    // The keypad is released first; if the report was closed while it was open, nothing is written
    // into the gone form.
    keypad.reset();
    if (!modal.OwnerLoaded()) {
        return;
    }
    // The keypad's number passes the name's rules as typed characters do: a sign or a decimal
    // separator is refused and the name stays.
    const std::string text = FormatNumber(value);
    if (!report::IsNameText(text)) {
        platform::Service<platform::System>().Beep();
        return;
    }
    txtFeatureName.SetText(text);
}

bool FormInspectionRpt::ValidateName() {
    // The check asks in message boxes, while which the host may end the report.
    const forms::ModalGuard modal(*this);
    const std::string name(TrimSpaces(txtFeatureName.Text()));
    if (report::IsRefusedName(name, mDefaultName)) {
        modMessageBox::ShowMessage(ResString(ReservedNameText), InformationStyle, Title());
        if (modal.OwnerLoaded()) {
            txtFeatureName.SetFocus();
        }
        return false;
    }
    // A name of HOLE1 looks up ComputeHOLE1; a value of "1" means a result of that name exists.
    const std::string key = "Compute" + name;
    if (TrimSpaces(modUtilities::ReadIniValue(mInfoFile, SupportSection, key)) == "1" &&
        (modMessageBox::ShowMessage(modStringRes::ResStringFormat(ReplaceResultText, {Variant(name)}),
                                    YesNoStyle, Title()) != AnswerYes ||
         !modal.OwnerLoaded())) {
        // No to the replace question, or the dialog closed while it was open, keeps the dialog
        // open with nothing written.
        return false;
    }
    // The name is marked as computed before the dialog closes, so the next report with this name
    // asks first.
    modUtilities::WriteIniValue(mInfoFile, SupportSection, key, "1");
    return true;
}

void FormInspectionRpt::Accept(int16_t result) {
    // Enter presses OK with the focus still in a cell: what it holds counts, as leaving it would.
    CommitFocusedCell();
    // A refused name leaves the dialog open and the result unchanged.
    if (!ValidateName()) {
        return;
    }
    mResult = result;
    Hide();
}

void FormInspectionRpt::OnCancel() {
    ShowPointer(forms::Pointer::Hourglass);
    const ScopeExit normalPointer([] { ShowPointer(forms::Pointer::Normal); });
    mResult = ResultCancel;
    // The grid exists only once Initialise has built it; writing the start values back undoes the
    // operator's edits in the core data.
    if (mGrid) {
        mGrid->WriteBackStartValues();
    }
    CloseDialog();
}

void FormInspectionRpt::OnHelp() {
    modUtilities::ShowFormHelp(*this);
}

void FormInspectionRpt::OnQueryUnload(int16_t&, int16_t) {
    // The close box cancels as the Cancel button does.
    if (!mClosing && mResult != ResultCancel) {
        mResult = ResultCancel;
    }
}

void FormInspectionRpt::OnUnload() {
    if (!mClosing) {
        mResult = ResultCancel;
    }
    // While a grid line is waiting for the host the grid and model stay, because the grid's code
    // is still on the stack; they go at the next Initialise or with the form.
    if (mGridSends == 0) {
        mGrid.reset();
        mModel.reset();
    }
    // SendFromGrid sees this null pointer when the host ends the report during a line.
    mCaller = nullptr;
    mDral.reset();
    mVok.reset();
    mContext.reset();
}

void FormInspectionRpt::CloseDialog() {
    mClosing = true;
    // A second call finds the form unloaded and only resets the flag.
    if (IsLoaded()) {
        UnloadForm();
    }
    mClosing = false;
}

void FormInspectionRpt::SendFromGrid(const std::string& line) {
    // The count is lowered by the guard on every way out, a raised error included.
    ++mGridSends;
    const ScopeExit done([this] { --mGridSends; });
    if (mCaller) {
        mCaller->InternalSendCommand(line, true);
    }
    // Checked again after the line: if the host closed the dialog while running it, the error
    // stops the grid's work in the caller.
    if (!mCaller) {
        Raise(err::InvalidCall, "Inspection report", ResString(texts::CommandFailed));
    }
}

void FormInspectionRpt::Terminate() {
    // The host ends the report: a cancel that goes through the dialog's own unload.
    mResult = ResultCancel;
    CloseDialog();
}

void FormInspectionRpt::EnableReport(bool enabled) {
    // Calls that come after the form was unloaded do nothing.
    if (IsLoaded()) {
        SetEnabled(enabled);
    }
}

void FormInspectionRpt::FocusReport() {
    if (IsLoaded()) {
        modUtilities::BringToFront(*this);
    }
}

void FormInspectionRpt::ShowPointer(forms::Pointer pointer) {
    forms::CurrentWindowSystem().SetScreenPointer(pointer);
}

void FormInspectionRpt::Trap(const std::function<void()>& action) {
    // ShowErrorsOf shows the failure, and the event returns normally.
    modMessageBox::ShowErrorsOf(action);
}

} // namespace tolvane
