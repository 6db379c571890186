#pragma once

#include <string>
#include <vector>

#include "forms/Form.h"
#include "roles/AgentDialog.h"
#include "roles/ProductObject.h"

namespace tolvane::test {

// A relation dialog stand-in for agent tests: records the agent's calls by name and keeps what Start
// handed over. Start shows the form after OnStart; Terminate unloads it and forgets the agent, as a
// real dialog does.
class RecordingAgentDialog : public forms::Form, public ProductObject, public AgentDialog {
public:
    explicit RecordingAgentDialog(std::string name) : forms::Form(std::move(name)) {}

    void Start(DialogAgent& a, const std::string& sMeasure, bool bLarge, bool bTouch) override {
        agent = &a;
        measure = sMeasure;
        large = bLarge;
        touch = bTouch;
        calls.push_back("Start");
        OnStart();
        Show();
    }
    void ShowSelf() override { calls.push_back("ShowSelf"); }
    void PostEnable() override { calls.push_back("PostEnable"); }
    void PostDisable() override { calls.push_back("PostDisable"); }
    void Terminate() override {
        calls.push_back("Terminate");
        agent = nullptr;
        UnloadForm();
    }
    void UnloadDialog() override {
        calls.push_back("UnloadDialog");
        UnloadForm();
    }

    DialogAgent* agent = nullptr;
    std::string measure;
    bool large = false;
    bool touch = false;
    std::vector<std::string> calls;

protected:
    virtual void OnStart() {}
};

} // namespace tolvane::test
