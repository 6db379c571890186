#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/AgentClasses.h"
#include "agent/RelationAgent.h"
#include "automation/Conversions.h"
#include "common/FileText.h"
#include "common/ShownMessages.h"
#include "common/TempFolder.h"
#include "common/TestSystem.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "dialogs/RelationDialog.h"
#include "forms/headless/HeadlessWindowSystem.h"
#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
#include "forms/win32/Win32WindowSystem.h"
#endif
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "support/StringRes.h"
#include "support/Utilities.h"
#include "ui/MessageBox.h"

namespace tolvane::dialogstest {

namespace fs = std::filesystem;

// The window system of the sessions: headless, or real windows in a program built to look at them.
#ifdef TOLVANE_DIALOGS_ON_REAL_WINDOWS
using SessionWindows = forms::win32::Win32WindowSystem;
#else
using SessionWindows = forms::headless::HeadlessWindowSystem;
#endif

// One agent run against the simulated host in the session's window system: the operator's actions are
// queued on `windows.Script()` and played by Run().
class DialogSession : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeProgramFolder(folder);
        system.emplace(folder);
        modMessageBox::gbTouch = false;
        modMessageBox::SetMessageObserver([this](const std::string& title, const std::string& text) {
            messages.push_back({title, text});
        });
        RegisterRelationDialogs();
    }

    void TearDown() override {
        if (agent) {
            agent->Terminate();
            agent.Reset();
        }
        EXPECT_EQ(windows.PendingActions(), 0u) << "an operator step queued by the test was never played";
        windows.ClearScript();
        windows.DoEvents();
        windows.DoEvents();
        host.reset();
        modMessageBox::SetMessageObserver({});
        modStringRes::ReleaseResStrings();
        system.reset();
    }

    // Starts the agent of `progId` on `world` with the command line; Initialize's result. The agent
    // gets the host's context, or what `wrapContext` makes of it.
    int16_t Start(std::string_view progId, sim::World world, const std::string& commandLine = "",
                  const std::function<ObjectRef(ObjectRef)>& wrapContext = {}) {
        host = std::make_unique<sim::SimHost>(
            std::move(world), [this](std::function<void()> task) { windows.Post(std::move(task)); }, folder);
        host->RegisterComponents();
        const AgentClass* agentClass = FindAgentClass(progId);
        EXPECT_NE(agentClass, nullptr);
        agent = MakeRef<RelationAgent>(*agentClass);
        host->SetAgent(agent);
        Variant context(wrapContext ? wrapContext(host->Context()) : host->Context()), line(commandLine);
        const int16_t result = agent->Initialize(context, line);
        windows.DoEvents();
        return result;
    }

    // The dialog the agent opened.
    template <class T = RelationDialog> T& Dialog(std::string_view formName) {
        forms::Form* form = windows.FindForm(formName);
        if (!form)
            throw std::runtime_error("no form " + std::string(formName));
        return dynamic_cast<T&>(*form);
    }

    // Plays every queued operator action and lets the message loop settle.
    void Run() {
        while (windows.PendingActions() > 0) {
            windows.WaitMessage();
            windows.DoEvents();
        }
        for (int i = 0; i < 4; ++i)
            windows.DoEvents();
    }

    // The lines the host was asked to execute, in order.
    std::vector<std::string> Posted() const {
        std::vector<std::string> lines;
        for (const std::string& entry : host->GetTranscript().Lines())
            if (entry.rfind("post ", 0) == 0)
                lines.push_back(entry.substr(5, entry.find('\t') - 5));
        return lines;
    }

    // The instruction arrays recorded by the host, each joined with " | ".
    std::vector<std::string> Recorded() const {
        std::vector<std::string> records;
        for (const SafeArray& elements : host->Recorded()) {
            std::string joined;
            for (const Variant& element : elements.Data())
                joined += (joined.empty() ? "" : " | ") + CStr(element);
            records.push_back(joined);
        }
        return records;
    }

    // The last sequence number of a kind of result stored in the program information file.
    std::string StoredSequence(std::string_view key) const {
        return modUtilities::ReadIniValue((folder / "program.ini").string(), "LastSeqUsed", key);
    }

    // After a run in which the host refused a line: message 121068 shown once, nothing recorded, and the
    // sequence number of the kind still `stored`.
    void ExpectRefusedRun(std::string_view key, const std::string& stored) {
        EXPECT_TRUE(Recorded().empty());
        EXPECT_EQ(StoredSequence(key), stored);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "The host application could not execute the command.");
    }

    // The host terminates and releases the agent, as between two runs of a table of cases.
    void EndAgent() {
        if (agent)
            agent->Terminate();
        agent.Reset();
        windows.DoEvents();
    }

    bool TranscriptHas(const std::string& line) const {
        const auto& lines = host->GetTranscript().Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    SessionWindows windows;
    forms::WindowSystemScope scope{windows};
    // The session's folder, of this run's own: parallel runs of the test programs never share one.
    const test::TempFolder temp{"tolvane-dialogs"};
    const fs::path folder = temp.Path();
    // The session's executable folder is `folder`; the operator's beeps are counted.
    std::optional<test::TestSystemScope> system;
    std::unique_ptr<sim::SimHost> host;
    Ref<RelationAgent> agent;
    std::vector<test::ShownMessage> messages;
};

// A world with the given features (name and type code) and current feature.
inline sim::World WorldWith(std::vector<sim::Feature> features, std::string current = "",
                            std::string_view json = "{}") {
    sim::World world = sim::LoadWorld(json);
    world.features = std::move(features);
    world.currentFeature = std::move(current);
    return world;
}

// The world's rule for lines matching `match`: the host ends the agent instead of completing them.
inline std::string TerminateOn(std::string_view match) {
    return std::string(R"({"lines": [{"match": ")") + std::string(match) + R"(", "outcome": "terminate"}]})";
}

// A world with a program information file holding `sequences` in section LastSeqUsed.
inline sim::World WorldWithSequences(std::vector<sim::Feature> features, std::string current,
                                     std::string sequences, std::string_view json = "{}") {
    sim::World world = WorldWith(std::move(features), std::move(current), json);
    world.informationFile = {"program.ini", "[LastSeqUsed]\r\n" + sequences};
    return world;
}

} // namespace tolvane::dialogstest
