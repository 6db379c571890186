/*
 * Tests RelationAgent, which a host creates by prog id and initializes with its context object and
 * a command line. The fixture runs a headless window system with a temporary program folder and
 * registers a recording dialog for FormDistance and FormAngle, so that Initialize opens it and
 * stores it in gLastDialog. It also registers an AgentTestHost as the context, which records posts
 * and completes them through the message loop unless completeLines is cleared. The tests follow
 * the agent's path: Initialize reads session properties and the /MEASURE and /FILE parameters, and
 * InternalSendCommand posts a line and waits until the host completes it or the agent is
 * terminated or released. Further tests cover CommandsToCADPath replacing the command file whole
 * or not at all, the touch keyboard, and the nine published agent classes with their dialogs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "AgentTestHost.h"
#include "agent/AgentClasses.h"
#include "agent/RelationAgent.h"
#include "agent/RelationDialogs.h"
#include "automation/CreateObject.h"
#include "common/FileSizeLimit.h"
#include "common/FileText.h"
#include "common/RecordingAgentDialog.h"
#include "common/TempFolder.h"
#include "common/TestSystem.h"
#include "forms/Controls.h"
#include "forms/TextControlObject.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "support/StringRes.h"
#include "ui/MessageBox.h"

using namespace tolvane;
namespace fs = std::filesystem;

namespace {

// A relation dialog stand-in: records the agent's calls and can send lines through its agent.
class RecordingDialog : public test::RecordingAgentDialog {
public:
    // The text box gives the touch keyboard test a control that belongs to the dialog.
    RecordingDialog() : test::RecordingAgentDialog("frmRecording") { Add<forms::TextBox>("txtName"); }
};

// The last dialog created, for the test to look at.
Ref<RecordingDialog> gLastDialog;

class RelationAgentTest : public ::testing::Test {
protected:
    // The program folder must exist before the test system service is built on it. Only
    // FormDistance and FormAngle get dialogs here; tests that need others register them
    // themselves. The application class hands out an EmptyContextServer, so any context lookup
    // finds none. gbTouch is process-wide, so it is reset in case an earlier test left it set.
    void SetUp() override {
        test::MakeProgramFolder(folder);
        system.emplace(folder);

        RegisterRelationDialog("FormDistance", [] {
            gLastDialog = MakeRef<RecordingDialog>();
            gLastDialog->EndDesign();
            return RoleRef<AgentDialog>(gLastDialog);
        });
        RegisterRelationDialog("FormAngle", [] {
            gLastDialog = MakeRef<RecordingDialog>();
            gLastDialog->EndDesign();
            return RoleRef<AgentDialog>(gLastDialog);
        });
        host = MakeRef<test::AgentTestHost>();
        RegisterClassFactory("Varnexa.Application",
                             [] { return ObjectRef(MakeRef<test::EmptyContextServer>()); });
        modMessageBox::gbTouch = false;
    }

    // The host's reference to the agent is dropped first; the dialogs, class registrations,
    // strings and system service go after it. Any test that registered further dialogs unregisters
    // them itself.
    void TearDown() override {
        if (host)
            host->agent.Reset();
        gLastDialog.Reset();
        UnregisterRelationDialog("FormDistance");
        UnregisterRelationDialog("FormAngle");
        UnregisterClassFactory("Varnexa.Application");
        modStringRes::ReleaseResStrings();
        system.reset();
    }

    // Giving the host the new agent lets its posted CommandComplete calls reach this agent and no
    // earlier one.
    Ref<RelationAgent> NewAgent(std::string_view progId = "Tolvane.DistanceAgent") {
        const AgentClass* agentClass = FindAgentClass(progId);
        EXPECT_NE(agentClass, nullptr);
        Ref<RelationAgent> agent = MakeRef<RelationAgent>(*agentClass);
        host->agent = agent;
        return agent;
    }

    // The host goes in as an object Variant; Initialize returns VbTrue or VbFalse as a 16-bit
    // value.
    int16_t Initialize(RelationAgent& agent, const std::string& commandLine) {
        Variant context(host), line(commandLine);
        return agent.Initialize(context, line);
    }

    // Members are built in declaration order: windows before the scope that makes it current, and
    // temp before folder, which is read from temp's path.
    forms::headless::HeadlessWindowSystem windows;
    forms::WindowSystemScope scope{windows};
    const test::TempFolder temp{"tolvane-agent"};
    const fs::path folder = temp.Path();
    // Optional, so SetUp can build it after the program folder exists and TearDown can drop it
    // early.
    std::optional<test::TestSystemScope> system;
    Ref<test::AgentTestHost> host;
};

// A path as a quoted command-line value: inside quotes a slash escapes the next character.
std::string QuotedFileParameter(const fs::path& path) {
    std::string value;
    for (char c : path.string()) {
        if (c == '/' || c == '"')
            value += '/';
        value += c;
    }
    return "/FILE=\"" + value + "\"";
}

} // namespace

// An empty or missing /MEASURE value falls back to the default measure agent. The last line fails
// to parse because FILE repeats, yet Initialize still succeeds with the first FILE and the default
// measure. Each pass builds a fresh agent and checks that its dialog was started once and points
// back at this agent.
TEST_F(RelationAgentTest, CommandLineDecidesMeasureAgentAndCommandFile) {
    struct Case {
        const char* line;
        const char* measure;
        const char* file;
    } cases[] = {
        {"", "Pellodor.Measure", ""},
        {"/MEASURE=", "Pellodor.Measure", ""},
        {"/measure=Lab.Probe", "Lab.Probe", ""},
        {"/FILE=C:\\temp\\a.txt /MEASURE=Lab.Probe", "Lab.Probe", "C:\\temp\\a.txt"},
        {"/FILE=out.txt /FILE=other.txt", "Pellodor.Measure", "out.txt"}, // a fault keeps what came before
    };
    for (const auto& c : cases) {
        Ref<RelationAgent> agent = NewAgent();
        ASSERT_EQ(Initialize(*agent, c.line), VbTrue) << c.line;
        EXPECT_EQ(gLastDialog->measure, c.measure) << c.line;
        EXPECT_EQ(agent->CADPathCommandFile(), c.file) << c.line;
        EXPECT_EQ(gLastDialog->calls, std::vector<std::string>{"Start"});
        EXPECT_EQ(gLastDialog->agent, static_cast<DialogAgent*>(agent.Get()));
        agent->Terminate();
        EXPECT_FALSE(agent->Context());
    }
}

// Null and non-flag text both read as False. An Integer -1 is True, so the agent is Large; the
// process-wide gbTouch is then set too, though Touch is False.
TEST_F(RelationAgentTest, SessionPropertiesSetTouchLargeAndTheProcessWideFlag) {
    host->touchScreen = Variant::Null();
    host->largeFormat = Variant("not a flag");
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    EXPECT_FALSE(agent->Touch());
    EXPECT_FALSE(agent->Large());
    EXPECT_FALSE(modMessageBox::gbTouch);
    agent->Terminate();

    host->touchScreen = Variant(false);
    host->largeFormat = Variant(int16_t{-1});
    Ref<RelationAgent> large = NewAgent();
    ASSERT_EQ(Initialize(*large, ""), VbTrue);
    EXPECT_TRUE(large->Large());
    EXPECT_TRUE(gLastDialog->large);
    EXPECT_FALSE(gLastDialog->touch);
    EXPECT_TRUE(modMessageBox::gbTouch);
    large->Terminate();
}

// With no dialog registered, Initialize fails after it has already stored the context. A context
// that is not an object fails as well.
TEST_F(RelationAgentTest, InitializeFailsWithoutItsDialogOrWithoutAContext) {
    UnregisterRelationDialog("FormDistance");
    Ref<RelationAgent> agent = NewAgent();
    EXPECT_EQ(Initialize(*agent, ""), VbFalse);
    EXPECT_TRUE(agent->Context()); // what was set before the failure stays

    Ref<RelationAgent> other = NewAgent("Tolvane.AngleAgent");
    Variant notAnObject("context"), line("");
    EXPECT_EQ(other->Initialize(notAnObject, line), VbFalse);
}

// The host records the line with ack True each time. Its error-check flag is True only when the
// optional second argument is left out, whatever the given value. The test host completes each
// acknowledged line through the message loop, so nothing is pending once a send returns.
TEST_F(RelationAgentTest, SendPostsWithTheErrorCheckFlagAndWaitsForCompletion) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    Variant line("X"), omitted = Variant::Missing(), no(false), yes(true);
    EXPECT_TRUE(agent->InternalSendCommand(line, omitted));
    EXPECT_TRUE(agent->InternalSendCommand(line, no));
    EXPECT_TRUE(agent->InternalSendCommand(line, yes));
    ASSERT_EQ(host->posts.size(), 3u);
    EXPECT_TRUE(host->posts[0].ack && host->posts[0].flag);
    EXPECT_TRUE(host->posts[1].ack && !host->posts[1].flag);
    EXPECT_TRUE(host->posts[2].ack && !host->posts[2].flag);
    EXPECT_FALSE(agent->CommandPending());

    // Called by name, as the host may: the optional flag left out.
    Variant args[] = {Variant("DA PL1,PL2")};
    EXPECT_TRUE(CBool(agent->Invoke("InternalSendCommand", InvokeKind::Method, args)));
    EXPECT_TRUE(host->posts.back().flag);

    // Called by the dialog: the flag given or not, whatever its value.
    DialogAgent& role = *agent;
    const std::optional<bool> flags[] = {std::nullopt, false, true};
    for (const std::optional<bool>& flag : flags) {
        EXPECT_TRUE(role.InternalSendCommand("DA PL1,PL2", flag));
        EXPECT_EQ(host->posts.back().line, "DA PL1,PL2");
        EXPECT_EQ(host->posts.back().flag, !flag.has_value());
    }

    // Completion ids that match nothing pending, twice over, leave both pending flags false.
    Variant id(int32_t{1});
    agent->CommandComplete(id); // nothing pending: nothing changes
    agent->CommandComplete(id);
    EXPECT_FALSE(agent->CommandPending());
    EXPECT_FALSE(agent->TerminatePending());
    agent->Terminate();
}

TEST_F(RelationAgentTest, TerminateDuringAWaitEndsTheSendAndTearsDown) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    host->completeLines = false;
    Ref<RecordingDialog> dialog = gLastDialog;
    // The host terminates and releases the agent while the line is pending.
    windows.Post([this] {
        host->agent->Call("Terminate");
        host->agent.Reset();
    });
    RelationAgent* raw = agent.Get();
    agent.Reset(); // from now on only the dialog and the wait hold the agent
    Variant line("DA PL1,PL2"), omitted = Variant::Missing();
    EXPECT_FALSE(raw->InternalSendCommand(line, omitted));
    EXPECT_EQ(dialog->calls.back(), "Terminate");
    EXPECT_FALSE(dialog->agent);
}

// A host that lets go of the agent while a line is pending, without Terminate, will never complete the
// line: the wait ends as after Terminate, the send returns False and the dialog is torn down.
TEST_F(RelationAgentTest, ReleaseDuringAWaitEndsTheSendAndTearsDown) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    host->completeLines = false;
    Ref<RecordingDialog> dialog = gLastDialog;
    // The release is posted, so it runs inside the message loop of the send's wait, while the line
    // is pending.
    windows.Post([this] { host->agent.Reset(); });
    RelationAgent* raw = agent.Get();
    agent.Reset(); // from now on only the host and the wait hold the agent
    Variant line("DA PL1,PL2"), omitted = Variant::Missing();
    EXPECT_FALSE(raw->InternalSendCommand(line, omitted));
    EXPECT_EQ(dialog->calls.back(), "Terminate");
    EXPECT_FALSE(dialog->agent);
}

// The posted Terminate ends the wait and clears the context. A later send returns False without
// posting, as the unchanged post count shows.
TEST_F(RelationAgentTest, AfterTerminateASendReturnsFalseAtOnce) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    host->completeLines = false;
    windows.Post([&] { agent->Terminate(); });
    Variant line("X"), omitted = Variant::Missing();
    EXPECT_FALSE(agent->InternalSendCommand(line, omitted));
    EXPECT_FALSE(agent->Context());
    const size_t posted = host->posts.size();
    EXPECT_FALSE(agent->InternalSendCommand(line, omitted));
    EXPECT_EQ(host->posts.size(), posted);
}

// Window requests reach the dialog in call order. InternalFormClose adds no dialog call; instead
// it reports AgentComplete(False) to the host.
TEST_F(RelationAgentTest, FormCloseTellsTheHostAndWindowRequestsReachTheDialog) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    agent->PostDisable();
    agent->PostEnable();
    agent->ShowSelf();
    agent->InternalFormClose();
    EXPECT_EQ(gLastDialog->calls,
              (std::vector<std::string>{"Start", "PostDisable", "PostEnable", "ShowSelf"}));
    EXPECT_EQ(host->agentComplete, std::vector<bool>{false});
    EXPECT_EQ(agent->Name(), "Tolvane.DistanceAgent");
    agent->Terminate();
}

// The first array element is not written. Each later element becomes one line in quotation marks
// ending in CR LF, with inner quotation marks left as they are, and the two-byte sequence is
// written as the single byte shown. An array holding only that first element leaves an empty file.
// No file with .tmp in its path remains afterwards.
TEST_F(RelationAgentTest, CommandFileHoldsOneQuotedLinePerElementAndIsReplacedWhole) {
    const fs::path target = folder / "commands.txt";
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, QuotedFileParameter(target)), VbTrue);
    Variant lines = SafeArray::FromValues({Variant(int16_t{3}), Variant("ComputeD1"),
                                           Variant("JX PL1,PL2,XY"), Variant("SF D1"),
                                           Variant("Pr\xC3\xBC"
                                                   "f \"x\"")});
    agent->CommandsToCADPath(lines);
    EXPECT_EQ(test::ReadFileBytes(target), "\"ComputeD1\"\r\n\"JX PL1,PL2,XY\"\r\n\"SF D1\"\r\n\"Pr\xFC"
                                           "f \"x\"\"\r\n");

    Variant head = SafeArray::FromValues({Variant(int16_t{3})});
    agent->CommandsToCADPath(head);
    EXPECT_EQ(test::ReadFileBytes(target), "");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    agent->Terminate();
}

// The Error carries PathFileAccess and names the target in its description. The folder and its
// content stay, and nothing with .tmp is left in the program folder.
TEST_F(RelationAgentTest, AFailedCommandFileWriteIsReportedAndKeepsWhatWasThere) {
    // The target is a folder with content: nothing can replace it.
    const fs::path target = folder / "taken";
    fs::create_directories(target / "inside");
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, QuotedFileParameter(target)), VbTrue);
    Variant lines = SafeArray::FromValues({Variant(int16_t{3}), Variant("ComputeD1")});
    try {
        agent->CommandsToCADPath(lines);
        FAIL() << "the write must fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::PathFileAccess);
        EXPECT_NE(e.Description().find("taken"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    agent->Terminate();
}

// The disk refuses the new command file half-way: the old one stays. On Windows the case runs under
// wine in a CTest entry of its own, which starts the program with a file-size limit.
TEST_F(RelationAgentTest, ACommandFileTheDiskRefusesHalfWayKeepsTheOldFile) {
    if (!test::CanLimitFileSize())
        GTEST_SKIP() << "runs in the CTest entry that limits the file size";
    const fs::path target = folder / "commands.txt";
    const std::string before = "\"old\"\r\n";
    { std::ofstream(target, std::ios::binary) << before; }
    const auto entriesBefore = test::FolderEntries(folder);
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, QuotedFileParameter(target)), VbTrue);
    std::optional<Error> raised;
    {
        // The limit allows the old size plus four bytes, and the second line alone is
        // limit.Bytes() characters long, so the new file cannot fit. The limit ends with this
        // block, before the checks read the folder.
        const test::FileSizeLimit limit(before.size() + 4);
        Variant lines = SafeArray::FromValues(
            {Variant(int16_t{3}), Variant("ComputeD1"), Variant("SF " + std::string(limit.Bytes(), 'D'))});
        try {
            agent->CommandsToCADPath(lines);
        } catch (const Error& e) {
            raised = e;
        }
    }
    ASSERT_TRUE(raised.has_value()) << "the write must fail";
    EXPECT_EQ(raised->Number(), err::PathFileAccess);
    EXPECT_EQ(test::ReadFileBytes(target), before);
    // The same entries as before the write: no partial or temporary file remains.
    EXPECT_EQ(test::FolderEntries(folder), entriesBefore);
    agent->Terminate();
}

// In desk mode TouchKeyboard opens nothing and leaves the text. In touch mode a locked box is left
// alone too. An unlocked box opens the keyboard with its text; the scripted "2" and Enter make PL1
// into PL12, and the result is written back.
TEST_F(RelationAgentTest, TouchKeyboardLeavesLockedBoxesAndDeskModeAlone) {
    Ref<RelationAgent> agent = NewAgent();
    ASSERT_EQ(Initialize(*agent, ""), VbTrue);
    auto& text = gLastDialog->forms::Form::Get<forms::TextBox>("txtName");
    text.SetText("PL1");
    Variant prompt("Name"), control(forms::TextControlObject(text));
    agent->TouchKeyboard(prompt, control); // desk mode: nothing opens
    EXPECT_EQ(text.Text(), "PL1");
    EXPECT_EQ(windows.ModalDepth(), 0);
    agent->Terminate();

    host->touchScreen = Variant(true);
    Ref<RelationAgent> touch = NewAgent();
    ASSERT_EQ(Initialize(*touch, ""), VbTrue);
    auto& box = gLastDialog->forms::Form::Get<forms::TextBox>("txtName");
    box.SetText("PL1");
    box.SetLocked(true);
    Variant boxObject(forms::TextControlObject(box));
    touch->TouchKeyboard(prompt, boxObject);
    EXPECT_EQ(box.Text(), "PL1");

    // Unlocked in touch mode: the keyboard opens with the box's text and its result goes back.
    box.SetLocked(false);
    windows.Script().Type("txtInput", "2").Press("Enter");
    touch->TouchKeyboard(prompt, boxObject);
    EXPECT_EQ(box.Text(), "PL12");

    // The dialog's typed call: the same rules on the box itself.
    DialogAgent& role = *touch;
    box.SetLocked(true);
    role.TouchKeyboard("Name", box);
    EXPECT_EQ(box.Text(), "PL12");
    EXPECT_EQ(windows.ModalDepth(), 0);
    box.SetLocked(false);
    windows.Script().Type("txtInput", "3").Press("Enter");
    role.TouchKeyboard("Name", box);
    EXPECT_EQ(box.Text(), "PL123");
    touch->Terminate();
}

// Each block ends with the last reference to its agent released. After the angle agent the string
// resource still resolves, while after the distance agent the same id gives "", since the text
// service has been switched off.
TEST_F(RelationAgentTest, ReleasingAnAgentSwitchesTheTextServiceOffExceptForTheAngleAgent) {
    {
        Ref<RelationAgent> angle = NewAgent("Tolvane.AngleAgent");
        ASSERT_EQ(Initialize(*angle, ""), VbTrue);
        angle->Terminate();
        host->agent.Reset();
    }
    EXPECT_EQ(modStringRes::ResString(110004), "OK");
    {
        Ref<RelationAgent> distance = NewAgent();
        ASSERT_EQ(Initialize(*distance, ""), VbTrue);
        distance->Terminate();
        host->agent.Reset();
    }
    EXPECT_EQ(modStringRes::ResString(110004), "");
}

// The identities the host and the registry know the agents by, as published.
struct PublishedClass {
    const char* className;
    const char* clsid;
    const char* iid;
    const char* dialog;
};
// The order here must match AgentClasses(); only the AngleAgent row keeps the text service.
constexpr PublishedClass PublishedClasses[] = {
    {"AngleAgent", "f36a2a0d-4397-4d76-97dd-486a172b9057", "011eb1df-1b9c-4e28-8735-57137a35b894",
     "FormAngle"},
    {"AngularityAgent", "cf3a3a4e-ff1e-4299-ac25-0b5a5288c7b5", "28f279d2-0024-4eed-9bf1-15fc6f4459e3",
     "FormAngularity"},
    {"CircularRunoutAgent", "c531a9b7-813a-466e-97d4-95a6f35ff13f", "74a40555-9016-453e-9938-9720793e8ea6",
     "FormCircularRunout"},
    {"ConcCoaxAgent", "d1c3ff4b-98b8-4ca9-be8b-86bb98d3a6bb", "b90c7075-b08b-4a2c-a643-a70faaddd23a",
     "FormConcCoax"},
    {"DistanceAgent", "eab78e76-7b27-4008-ac79-118915bd129c", "3b9be8b2-e0a1-489a-a097-371187e3eb60",
     "FormDistance"},
    {"ParallelismAgent", "a39df6f8-c0c9-4b25-8feb-dea568ed5ccf", "6eb63410-b4a9-49f9-bdf5-57b1437a8ab2",
     "FormParallelism"},
    {"PerpendicularityAgent", "b20dd7d5-ad95-4df3-8c77-c70756b2a7a8", "3f0f2d91-ee60-4520-a813-1b41b9241a7d",
     "FormPerpendicularity"},
    {"PositionAgent", "228e43e9-a8f6-4ff0-ba8c-7569c6984a41", "3021696e-0826-4358-986b-2cfbf93ed6e5",
     "FormPosition"},
    {"TotalRunoutAgent", "5da3228b-a7f9-4a18-9683-a7f1d6356679", "2f16c1c1-80b0-4f87-a9d2-54a78a2d0249",
     "FormTotalRunout"},
};

// Each class must match its published row: prog id Tolvane.NAME and interface _NAME. An object
// created by prog id reports its Name, no touch mode and no command file. Without a context, a
// send returns False and a post returns 0.
TEST(AgentClasses, NineCreatableClassesEachWithItsDialog) {
    RegisterAgentClasses();
    ASSERT_EQ(AgentClasses().size(), std::size(PublishedClasses));
    for (size_t i = 0; i < std::size(PublishedClasses); ++i) {
        const PublishedClass& published = PublishedClasses[i];
        const AgentClass& c = AgentClasses()[i];
        const std::string progId = std::string("Tolvane.") + published.className;
        SCOPED_TRACE(progId);
        EXPECT_EQ(c.className, published.className);
        EXPECT_EQ(c.progId, progId);
        EXPECT_EQ(c.clsid, published.clsid);
        EXPECT_EQ(c.interfaceName, std::string("_") + published.className);
        EXPECT_EQ(c.iid, published.iid);
        EXPECT_EQ(c.dialog, published.dialog);
        EXPECT_EQ(c.keepsTextService, c.className == "AngleAgent");
        ObjectRef agent = CreateObject(progId);
        EXPECT_EQ(CStr(agent->Get("Name")), progId);
        EXPECT_FALSE(CBool(agent->Get("Touch")));
        EXPECT_EQ(CStr(agent->Get("CADPathCommandFile")), "");
        Variant args[] = {Variant("X")};
        EXPECT_FALSE(CBool(agent->Invoke("InternalSendCommand", InvokeKind::Method, args))); // no context
        Variant post[] = {Variant("X"), Variant(true)};
        EXPECT_EQ(CLng(agent->Invoke("InternalPostCommand", InvokeKind::Method, post)), 0);
    }
}

// Dialogs are registered for all nine forms, each recording its name in opened, which is cleared
// before every agent so that a stale match cannot pass. All nine are unregistered at the end.
TEST_F(RelationAgentTest, EachProgIdOpensItsOwnDialog) {
    std::string opened;
    for (const PublishedClass& published : PublishedClasses) {
        RegisterRelationDialog(published.dialog, [&opened, name = std::string(published.dialog)] {
            opened = name;
            gLastDialog = MakeRef<RecordingDialog>();
            gLastDialog->EndDesign();
            return RoleRef<AgentDialog>(gLastDialog);
        });
    }
    for (const PublishedClass& published : PublishedClasses) {
        const std::string progId = std::string("Tolvane.") + published.className;
        SCOPED_TRACE(progId);
        opened.clear();
        Ref<RelationAgent> agent = NewAgent(progId);
        ASSERT_EQ(Initialize(*agent, ""), VbTrue);
        EXPECT_EQ(opened, published.dialog);
        agent->Terminate();
        host->agent.Reset();
    }
    for (const PublishedClass& published : PublishedClasses)
        UnregisterRelationDialog(published.dialog);
}
