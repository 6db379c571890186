/*
 * Builds two sample forms in code and reports every event they receive through a Log callback.
 * DemoForm gathers a value, a mode, a flag and a list row. Its OK button shows ConfirmForm with
 * Show(true), reads Confirmed, unloads it, and only on confirmation stores a summary and unloads
 * itself. ConfirmForm's buttons only hide the form, so its state stays readable after Show
 * returns.
 */
#include "forms/demo/DemoForms.h"

#include <utility>

namespace tolvane::forms::demo {

ConfirmForm::ConfirmForm(Log log, std::string question)
    : Form("frmConfirm"), lblQuestion(Add<Label>("lblQuestion")), cmdYes(Add<CommandButton>("cmdYes")),
      cmdNo(Add<CommandButton>("cmdNo")), mLog(std::move(log)) {
    SetCaption("Confirm");
    Move(3000, 3000, 4200, 1800);
    SetBorderStyle(border::FixedDialog);
    lblQuestion.SetCaption(std::move(question));
    lblQuestion.Move(240, 180, 3600, 300);
    cmdYes.SetCaption("Yes");
    cmdYes.Move(1320, 780, 1215, 375);
    cmdYes.SetDefault(true);
    cmdNo.SetCaption("No");
    cmdNo.Move(2655, 780, 1215, 375);
    cmdNo.SetCancel(true);
    Load = [this] { mLog("frmConfirm Load"); };
    Activate = [this] { mLog("frmConfirm Activate"); };
    cmdYes.Click = [this] {
        mLog("cmdYes Click");
        mConfirmed = true;
        // Hides rather than unloads, so the caller can still read Confirmed.
        Hide();
    };
    cmdNo.Click = [this] {
        mLog("cmdNo Click");
        Hide();
    };
}

DemoForm::DemoForm(Log log)
    : Form("frmDemo"), lblValue(Add<Label>("lblValue")), txtValue(Add<TextBox>("txtValue")),
      fraMode(Add<Frame>("fraMode")), optMode(*this, "optMode"), chkVerbose(Add<CheckBox>("chkVerbose")),
      lvItems(Add<ListView>("lvItems")), cmdOK(Add<CommandButton>("cmdOK")),
      cmdCancel(Add<CommandButton>("cmdCancel")), mLog(std::move(log)) {
    SetCaption("Demo");
    Move(1200, 1200, 6600, 5400);
    lblValue.SetCaption("Value:");
    lblValue.Move(240, 240, 900, 255);
    txtValue.Move(1200, 200, 1800, 315);
    fraMode.SetCaption("Mode");
    fraMode.Move(240, 720, 2760, 1500);
    const char* modes[] = {"Fast", "Normal", "Precise"};
    for (int16_t i = 0; i < 3; ++i) {
        // Each option is added into fraMode. Option i gets Top 300 + 360*i, which is 300, 660 and
        // 1020, all within the frame's height of 1500.
        OptionButton& option = optMode.Add(i, &fraMode);
        option.SetCaption(modes[i]);
        option.Move(180, 300 + i * 360, 2400, 300);
        option.Click = [this, i] { mLog("optMode(" + std::to_string(i) + ") Click"); };
    }
    // The Normal option is chosen at the start.
    optMode(1).SetValue(true);
    chkVerbose.SetCaption("Verbose report");
    chkVerbose.Move(240, 2400, 2760, 300);
    lvItems.Move(3240, 240, 3060, 2460);
    lvItems.AddColumn("Name", 1500);
    lvItems.AddColumn("Value", 1400);
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    const char* values[] = {"1.5", "2.25", "-0.5"};
    for (int i = 0; i < 3; ++i)
        lvItems.AddItem(names[i]).SetSubItem(1, values[i]);
    cmdOK.SetCaption("OK");
    cmdOK.Move(3720, 3840, 1215, 375);
    cmdOK.SetDefault(true);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(5085, 3840, 1215, 375);
    cmdCancel.SetCancel(true);

    Load = [this] { mLog("frmDemo Load"); };
    Activate = [this] {
        mLog("frmDemo Activate");
        // OnFormShown is optional and receives the form that was just activated.
        if (OnFormShown)
            OnFormShown(*this);
    };
    // Numbers only: digits, one decimal point, a leading minus, and Backspace.
    txtValue.KeyPress = [this](int16_t& key) {
        // Setting key to 0 swallows the key. Example: '.' typed into "1.5" is swallowed because a
        // point is already present, and '-' passes only when SelStart is 0. Key 8 is Backspace.
        const bool digit = key >= '0' && key <= '9';
        const bool point = key == '.' && txtValue.Text().find('.') == std::string::npos;
        const bool minus = key == '-' && txtValue.SelStart() == 0;
        if (!digit && !point && !minus && key != 8) {
            mLog("txtValue KeyPress swallows '" + std::string(1, static_cast<char>(key)) + "'");
            key = 0;
        }
    };
    txtValue.Change = [this] { mLog("txtValue Change: \"" + txtValue.Text() + "\""); };
    chkVerbose.Click = [this] { mLog("chkVerbose Click: " + std::to_string(chkVerbose.Value())); };
    lvItems.ItemClick = [this](ListItem& item) { mLog("lvItems ItemClick: " + item.Text()); };
    cmdOK.Click = [this] { OnOK(); };
    cmdCancel.Click = [this] {
        mLog("cmdCancel Click");
        UnloadForm();
    };
    // Only logs; the first argument is left as it came.
    QueryUnload = [this](int16_t&, int16_t mode) {
        mLog("frmDemo QueryUnload mode " + std::to_string(mode));
    };
    Unload = [this](int16_t&) { mLog("frmDemo Unload"); };
}

void DemoForm::OnOK() {
    mLog("cmdOK Click");
    auto confirm = NewForm<ConfirmForm>(mLog, "Store the value " + txtValue.Text() + "?");
    // Replaces the Activate set in ConfirmForm's constructor. It logs the same line and also
    // passes the confirm form to OnFormShown.
    confirm->Activate = [this, form = confirm.get()] {
        mLog("frmConfirm Activate");
        if (OnFormShown)
            OnFormShown(*form);
    };
    confirm->Show(true);
    // Read before UnloadForm, while the form is still loaded.
    const bool confirmed = confirm->Confirmed();
    confirm->UnloadForm();
    mLog(confirmed ? "confirmed" : "not confirmed");
    if (!confirmed)
        return;
    // optMode(2) is Precise. Example: value 1.5, Precise not chosen, verbose 0 and no selection
    // give "value 1.5, mode Precise not chosen, verbose 0, row none".
    mSummary = "value " + txtValue.Text() + ", mode " + optMode(2).Caption() +
               (optMode(2).Value() ? "" : " not") + " chosen, verbose " + std::to_string(chkVerbose.Value()) +
               ", row " + (lvItems.SelectedItem() ? lvItems.SelectedItem()->Text() : "none");
    UnloadForm();
}

} // namespace tolvane::forms::demo
