#pragma once

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Object.h"
#include "automation/SafeArray.h"
#include "common/RecordingAgentDialog.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "host/HostContext.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "ui/MessageBox.h"

namespace tolvane::simtest {

// A small relation dialog for runner tests. At the start txtLine shows the registry's test greeting
// (SOFTWARE\Kestrand\Test, "Greeting") when there is one. cmdSend sends the composed line through its agent,
// shows a message box, records the line and asks the agent to close; cmdAsk asks a Yes/No question and posts
// the answer's code; cmdLocked is disabled; a button of tbMode types its key into txtLine; the close
// box asks the agent to close.
class TestDialog : public test::RecordingAgentDialog {
public:
    TestDialog()
        : test::RecordingAgentDialog("frmTest"), txtLine(Add<forms::TextBox>("txtLine")),
          chkFlag(Add<forms::CheckBox>("chkFlag")), cboMode(Add<forms::ComboBox>("cboMode")),
          optPlane(*this, "optPlane"), cmdSend(Add<forms::CommandButton>("cmdSend")),
          cmdAsk(Add<forms::CommandButton>("cmdAsk")), cmdLocked(Add<forms::CommandButton>("cmdLocked")),
          tbMode(Add<forms::Toolbar>("tbMode")) {
        cboMode.AddItem("Slow");
        cboMode.AddItem("Fast");
        optPlane.Add(0).SetCaption("XY");
        optPlane.Add(1).SetCaption("YZ");
        cmdSend.SetDefault(true);
        cmdLocked.SetEnabled(false);
        cmdSend.Click = [this] { Send(); };
        cmdAsk.Click = [this] { Ask(); };
        cmdLocked.Click = [this] { calls.push_back("cmdLocked"); };
        tbMode.AddButton("Probe");
        tbMode.AddButton("Scan");
        tbMode.ButtonClick = [this](forms::ToolbarButton& button) { txtLine.SetText(button.Key()); };
        QueryUnload = [this](int16_t&, int16_t mode) {
            if (mode == forms::unloadmode::CloseBox && agent)
                agent->InternalFormClose();
        };
    }

protected:
    void OnStart() override {
        if (const auto key = platform::Service<platform::Registry>().OpenKey("SOFTWARE\\Kestrand\\Test"))
            txtLine.SetText(key->GetString("Greeting").value_or(""));
    }

public:
    forms::TextBox& txtLine;
    forms::CheckBox& chkFlag;
    forms::ComboBox& cboMode;
    forms::ControlArray<forms::OptionButton> optPlane;
    forms::CommandButton& cmdSend;
    forms::CommandButton& cmdAsk;
    forms::CommandButton& cmdLocked;
    forms::Toolbar& tbMode;

private:
    std::string ComposeLine() {
        std::string line = txtLine.Text();
        if (chkFlag.Value() == forms::check::Checked)
            line += " FLAG";
        if (cboMode.ListIndex() >= 0)
            line += " " + cboMode.Text();
        for (int16_t i : optPlane.Indexes())
            if (optPlane(i).Value())
                line += " " + optPlane(i).Caption();
        return line;
    }

    void Send() {
        const Ref<TestDialog> self(this); // the host may terminate the agent and release us while we wait
        const std::string line = ComposeLine();
        if (!agent || !agent->InternalSendCommand(line) || !agent)
            return;
        modMessageBox::ShowMessage("Sent " + line, 0, std::string("Test"));
        host::HostContext(agent->Context())
            .SetInstructionAccumulator(Variant(SafeArray::FromValues({Variant(int16_t{3}), Variant(line)})));
        agent->InternalFormClose();
    }

    void Ask() {
        const int16_t code = modMessageBox::ShowMessage("Keep the changes?", 4, std::string("Question"));
        if (agent)
            host::HostContext(agent->Context())
                .CommandPost(Variant("ANSWER " + std::to_string(code)), false, true);
    }
};

} // namespace tolvane::simtest
