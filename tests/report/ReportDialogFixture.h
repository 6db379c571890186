#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "ReportFixture.h"
#include "common/FileText.h"
#include "common/ShownMessages.h"
#include "common/TestSystem.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "platform/System.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "ui/MessageBox.h"

namespace tolvane::forms {
// Names the pointer in a failure message.
inline void PrintTo(Pointer pointer, std::ostream* out) {
    *out << (pointer == Pointer::Hourglass ? "Hourglass" : "Normal");
}
} // namespace tolvane::forms

namespace tolvane::test {

// The relation dialog that opens the report, over a simulated host: lines run at once and are kept.
class TestCaller : public ReportCaller {
public:
    TestCaller(sim::SimHost& host, simtest::TaskQueue& queue) : mHost(host), mQueue(queue) {
        host::HostContext context(host.Context());
        mCore = host::CoreData::Create();
        mCore->Initialize(context.CommonDataProcess(), context.CommonDataHandle());
    }
    DialogAgent* Agent() const override { return nullptr; }
    ObjectRef DRAL() override { return host::FeatureLibrary::Create().Object(); }
    ObjectRef VOK() override { return mCore->Object(); }
    ObjectRef Context() const override { return mHost.Context(); }
    bool InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) override {
        sent.push_back(line);
        pointers.push_back(forms::CurrentWindowSystem().ScreenPointer());
        if (line == failingLine)
            Raise(err::InvalidCall, "TestCaller", "the line failed");
        host::HostContext(mHost.Context()).CommandPost(Variant(line), true, bErrCheck.value_or(false));
        mQueue.Drain();
        return true;
    }
    void TouchKeyboard(const std::string& sPrompt, forms::TextBox&) override { keyboards.push_back(sPrompt); }

    std::vector<std::string> sent;
    // The screen's pointer while each line was sent.
    std::vector<forms::Pointer> pointers;
    std::vector<std::string> keyboards;
    // A line that raises a run-time error instead of running.
    std::string failingLine;

private:
    sim::SimHost& mHost;
    simtest::TaskQueue& mQueue;
    std::optional<host::CoreData> mCore;
};

// A script step that looks at the form the operator faces.
inline std::function<void(forms::OperatorDriver&)> Look(std::function<void(forms::Form&)> check) {
    return [check = std::move(check)](forms::OperatorDriver& d) { check(d.ActiveForm()); };
}

// One report opened by a test caller in a window system (headless, or real windows on Windows); the
// operator's actions are queued before Invoke and played while the dialog is shown.
template <class Windows> class ReportDialogOn : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        modMessageBox::SetMessageObserver([this](const std::string& title, const std::string& text) {
            messages.push_back({title, text});
        });
        // The usual defaults: sequence number and headings printed, values X, Y, actual and nominal.
        Put("Operator\\InspectionDefaults\\Headings", "SeqNum", "true");
        Put("Operator\\InspectionDefaults\\Headings", "DisplayValues", "true");
        Put("Operator\\InspectionDefaults\\Headings", "ColumnTitles", "true");
        Put("Operator\\InspectionDefaults\\Columns", "Bilateral", "A,N,P,M,D,O");
        Put("Operator\\InspectionDefaults\\Columns", "Limit", "A,P,M,O");
        Put("Operator\\InspectionDefaults\\Distance", "Rows", "X,Y");
        Put("Operator\\InspectionDefaults\\Angle", "Rows", "A");
    }
    void TearDown() override {
        ExpectEveryStepPlayed();
        caller.reset();
        host.reset();
        modMessageBox::SetMessageObserver({});
        ReportTest::TearDown();
    }

    // Every operator step the test queued was played; in a table of cases, a step left over would be
    // played by the next case.
    void ExpectEveryStepPlayed() {
        EXPECT_EQ(ws.PendingActions(), 0u) << "an operator step queued by the test was never played";
        ws.ClearScript();
    }

    // A world with an information file unless the json names its own.
    void Start(const std::string& worldJson) {
        host = std::make_unique<sim::SimHost>(sim::LoadWorld(worldJson), queue.Poster(), folder.Path());
        host->RegisterComponents();
        caller = std::make_unique<TestCaller>(*host, queue);
    }

    int16_t Invoke(int16_t mode = 5009, bool touch = false) {
        dlg = FormInspectionRpt::Create();
        lines.clear();
        const int16_t result = dlg->Invoke(mode, *caller, name, touch, false, saved, &lines);
        dlg.Reset();
        return result;
    }

    std::string InfoFile() const { return ReadFileBytes(folder.Path() / "program.ini"); }
    double CoreValue(int row, int kind) const { return host->State().coreData.s[row][kind]; }

    forms::OperatorScript Script() { return ws.Script(); }
    static forms::TextBox& Box(forms::Form& form, std::string_view name, int16_t index = -1) {
        return form.Get<forms::TextBox>(name, index);
    }

    Windows ws;
    forms::WindowSystemScope scope{ws};
    TempFolder folder;
    simtest::TaskQueue queue;
    std::unique_ptr<sim::SimHost> host;
    std::unique_ptr<TestCaller> caller;
    std::vector<ShownMessage> messages;
    std::string name;
    report::RepeatLayout saved;
    std::vector<std::string> lines;
    Ref<FormInspectionRpt> dlg;
};

using ReportDialogTest = ReportDialogOn<forms::headless::HeadlessWindowSystem>;

// A distance D of type 19 with X out of tolerance and an information file holding sequence 4.
inline constexpr const char* DistanceWorld = R"({
    "informationFile": {"path": "program.ini", "content": "[LastSeqUsed]\r\nMeasureDistance=4\r\nRelationAngle=2\r\n[SupportFunctions]\r\nComputeOLD=1\r\n"},
    "coreData": {"S4": 19, "S6A": [6, 3, 2], "s": {
        "2": [10.5, 10, 0.1, 0.1, 0, 0],
        "3": [20, 20, 0.1, 0.1, 0, 0]}},
    "featureLibrary": {"activePlane": "ZX"}
})";

} // namespace tolvane::test
