#include <gtest/gtest.h>

#include <memory>

#include "capture/ScriptRecord.h"
#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"

using namespace tolvane;
using namespace tolvane::forms;

namespace {

class EntryForm : public Form {
public:
    EntryForm() : Form("frmEntry") {
        txtA = &Add<TextBox>("txtA");
        txtB = &Add<TextBox>("txtB");
        chkShow = &Add<CheckBox>("chkShow");
        cboKind = &Add<ComboBox>("cboKind");
        cboKind->SetStyle(combostyle::DropDownList);
        for (const char* k : {"Point", "Plane"})
            cboKind->AddItem(k);
        lvFeatures = &Add<ListView>("lvFeatures");
        lvFeatures->AddColumn("Name");
        for (const char* n : {"PL1", "CIR2"})
            lvFeatures->AddItem(n);
        tabSource = &Add<TabStrip>("tabSource");
        tabSource->AddTab("named", "Named features");
        tabSource->AddTab("frame", "Reference frame");
        cmdGo = &Add<CommandButton>("cmdGo", 1);
        cmdGo->SetDefault(true);
        cmdHidden = &Add<CommandButton>("cmdHidden");
        cmdHidden->SetVisible(false);
        // What the program does in answer to an input is no input of its own.
        cmdGo->Click = [this] {
            chkShow->SetValue(check::Checked);
            tabSource->SetSelectedItem(tabSource->GetTab(1));
            cboKind->SetListIndex(0);
        };
    }
    TextBox* txtA;
    TextBox* txtB;
    CheckBox* chkShow;
    ComboBox* cboKind;
    ListView* lvFeatures;
    TabStrip* tabSource;
    CommandButton* cmdGo;
    CommandButton* cmdHidden;
};

} // namespace

// The headless operator's actions come back as the script lines that play them.
TEST(ScriptRecord, OperatorInputsBecomeScriptLines) {
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
    std::unique_ptr<EntryForm> form = NewForm<EntryForm>();
    form->Show();
    capture::ScriptRecord record;
    SetInputObserver([&](const Input& input) { record.Operator(input); });
    headless::Operator& op = ws.Operator();
    op.Type("txtA", "12");
    op.Type("txtA", ".5");  // the same box: one line
    op.Type("txtB", "x y"); // another box: a line of its own
    op.Press("Tab");
    op.Toggle("chkShow");
    op.Toggle("chkShow");
    op.Pick("cboKind", "Plane");
    op.Pick("lvFeatures", "CIR2");
    // A click on a row of real windows: the row's selection, then the list's click.
    form->lvFeatures->OnItemClick(&form->lvFeatures->Item(1));
    form->lvFeatures->OnClick();
    op.Pick("tabSource", "Reference frame");
    record.Add("host showself");
    op.Type("txtA", "3");
    op.Click("cmdGo(1)");
    op.Focus("txtB");
    op.Press("F1");
    op.Press("Enter"); // clicks the default button
    op.Press("Escape");
    form->cmdHidden->OnClick(); // the program clicks a button nobody can reach
    op.CloseBox();
    SetInputObserver({});
    EXPECT_EQ(record.Text(), "type txtA 12.5\n"
                             "type txtB x y\n"
                             "key txtB Tab\n"
                             "check chkShow on\n"
                             "check chkShow off\n"
                             "pick cboKind Plane\n"
                             "pick lvFeatures CIR2\n"
                             "pick lvFeatures PL1\n"
                             "pick tabSource Reference frame\n"
                             "host showself\n"
                             "type txtA 3\n"
                             "click cmdGo(1)\n"
                             "key txtB F1\n"
                             "click cmdGo(1)\n"
                             "key txtB Escape\n"
                             "close\n");
}
