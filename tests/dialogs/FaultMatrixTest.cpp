// The host's failures at every step of every example script: for each call k of a member of the host's
// components, a run in which that call fails; for each line w that the agent waits for, a run in which
// the host terminates the agent instead of completing it, and one in which it releases the agent there.
// Every run is made twice, recording to the host and to an offline command file. Whatever happens, a
// run must end, record the whole relation or nothing, leave the command file whole or absent, and use
// up the result's sequence number only as the relation's rules allow; no error may escape the
// relation's own traps.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/Conversions.h"
#include "common/FileText.h"
#include "common/TempFolder.h"
#include "dialogs/ExampleScripts.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "forms/OperatorDriver.h"
#include "forms/UncaughtError.h"
#include "forms/WindowSystem.h"
#include "platform/Diagnostics.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/FilePaths.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"
#include "ui/MessageBox.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Sequences = std::map<std::string, std::string>; // section "LastSeqUsed": kind key -> number

constexpr const char* CommandFileName = "commands.txt";
constexpr const char* DefaultInformationFile = "program.ini";

// The "LastSeqUsed" section of an information file's text.
Sequences ReadSequences(const std::string& text) {
    Sequences sequences;
    bool inSection = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            inSection = line == "[LastSeqUsed]";
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos)
            sequences[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return sequences;
}

// Ends the process with the name of the run when a run does not end: a hang must not pass as a slow
// test. The bound is generous (sanitised builds are slow); a run takes milliseconds.
class Watchdog {
public:
    Watchdog()
        : mThread([this] {
              std::unique_lock lock(mMutex);
              while (!mStop) {
                  const uint64_t run = mRun;
                  if (!mChanged.wait_for(lock, std::chrono::seconds(120),
                                         [&] { return mStop || mRun != run; }) &&
                      !mName.empty()) {
                      std::cerr << "fault matrix: the run " << mName << " did not end\n";
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mMutex);
            mStop = true;
        }
        mChanged.notify_all();
        mThread.join();
    }
    void Begin(std::string name) {
        const std::lock_guard lock(mMutex);
        mName = std::move(name);
        ++mRun;
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mName;
    uint64_t mRun = 0;
    bool mStop = false;
    std::thread mThread;
};

enum class FaultKind { None, FailCall, TerminateAtWait, ReleaseAtWait };

struct Fault {
    FaultKind kind = FaultKind::None;
    int32_t k = 0;
};

std::string Describe(const std::string& script, const Fault& fault, bool offline) {
    static const char* const names[] = {"no fault", "failCall", "terminateAtWait", "releaseAtWait"};
    std::string text = script + " " + names[static_cast<int>(fault.kind)];
    if (fault.kind != FaultKind::None)
        text += " " + std::to_string(fault.k);
    return text + (offline ? " offline" : "");
}

// The elements of an offline command file: one line in quotation marks each, ended by CR LF; nothing
// when the file is not whole.
std::optional<Lines> CommandFileElements(const std::string& text) {
    Lines elements{"3"};
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos || end - start < 2 || text[start] != '"' || text[end - 1] != '"')
            return std::nullopt;
        elements.push_back(text.substr(start + 1, end - start - 2));
        start = end + 2;
    }
    return elements;
}

// One record a run made, to the host or to the command file: its elements (nothing when the command
// file was not whole; `text` then holds the file) and the number of transcript lines before it.
struct Record {
    std::optional<Lines> elements;
    std::string text;
    size_t at = 0;
};

// What a run left behind.
struct Outcome {
    bool ran = false;
    std::string failure;
    Lines transcript;
    std::vector<Record> records; // to the host, or offline each new content of the command file
    size_t hostRecords = 0;      // instruction arrays given to the host
    int32_t calls = 0;
    int32_t waits = 0;
    Sequences sequences;
    std::optional<std::string> commandFile;
    // Only for a run without fault: per call, its member, the waits, transcript lines and records before
    // it and whether the sequence numbers had changed by then.
    Lines members;
    std::vector<int32_t> waitsBefore;
    std::vector<size_t> transcriptBefore;
    std::vector<size_t> recordsBefore;
    std::vector<Sequences> sequencesBefore;
};

// How the test marks an error that reached an event boundary, past every trap of the relation.
constexpr std::string_view UncaughtMark = "uncaught ";

Lines TranscriptLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class FaultMatrix : public ::testing::TestWithParam<test::ExampleScript> {
protected:
    static void SetUpTestSuite() {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
        // The server's way to show an error that reaches an event boundary, which each run uses; the
        // diagnostic log of hundreds of failing runs would drown a failure's report.
        forms::UncaughtErrorHandler test = forms::SetUncaughtErrorHandler({});
        modMessageBox::ShowUncaughtErrors();
        ShownAsTheServerShows() = forms::SetUncaughtErrorHandler(std::move(test));
        platform::SetDiagnosticsTarget("");
    }

    static void TearDownTestSuite() { platform::SetDiagnosticsTarget("stderr"); }

    static forms::UncaughtErrorHandler& ShownAsTheServerShows() {
        static forms::UncaughtErrorHandler handler;
        return handler;
    }

    void SetUp() override {
        const fs::path scripts = TOLVANE_EXAMPLE_SCRIPTS;
        mName = GetParam().script;
        mWorld = GetParam().world ? sim::LoadWorldFile(scripts.parent_path() / "worlds" / GetParam().world)
                                  : sim::DefaultWorld();
        // Every run keeps its sequence numbers in an information file, so that their use can be checked.
        if (mWorld.informationFile.path.empty())
            mWorld.informationFile = {DefaultInformationFile, "[LastSeqUsed]\n"};
        mScript = sim::ParseScript(test::ReadFileBytes(scripts / (mName + ".txt")));
        ASSERT_FALSE(mScript.empty()) << mName;
        // A folder of this process: test programs of several builds may run at once.
        mFolder.emplace("tolvane-fault-matrix-" + mName);
        mWork = mFolder->Path() / "run";
        mPrevious = fs::current_path();
    }

    void TearDown() override {
        fs::current_path(mPrevious);
        mFolder.reset();
    }

    Outcome Run(const Fault& fault, bool offline, bool watch = false) {
        mWatchdog.Begin(Describe(mName, fault, offline));
        fs::remove_all(mWork);
        fs::create_directories(mWork);
        // The agent writes the command file relative to the working folder.
        fs::current_path(mWork);
        sim::World world = mWorld;
        world.faults = {};
        if (fault.kind == FaultKind::FailCall)
            world.faults.failCall = fault.k;
        if (fault.kind == FaultKind::TerminateAtWait)
            world.faults.terminateAtWait = fault.k;
        if (fault.kind == FaultKind::ReleaseAtWait)
            world.faults.releaseAtWait = fault.k;
        std::vector<operatorline::ScriptAction> script = mScript;
        if (offline)
            for (operatorline::ScriptAction& action : script)
                if (action.kind == operatorline::ActionKind::Start)
                    action.commandLine = std::string("/FILE=") + CommandFileName;
        const fs::path information = mWork / sim::PathFromUtf8(world.informationFile.path);
        const fs::path commandFile = mWork / CommandFileName;
        Outcome outcome;
        std::ostringstream printed;
        {
            sim::ScriptRunner runner(std::move(world), printed, mWork);
            sim::SimHost& host = runner.Host();
            // An error past the relation's traps is shown as the server shows it, and marked as such: the
            // relation's own message reads the same.
            const forms::UncaughtErrorHandlerScope uncaught([&host](const std::string& description) {
                host.GetTranscript().Add(std::string(UncaughtMark) + description);
                ShownAsTheServerShows()(description);
            });
            // Offline, each new content of the command file is a record, made before the call that finds it.
            // The agent posts a line between two records: a run with a fault looks before each post (and
            // at the end), which places each record after the lines it may hold; the run without fault
            // looks before every call, whose records before each call the runs with a fault compare.
            const auto lookAtCommandFile = [&] {
                if (!offline || !fs::exists(commandFile))
                    return;
                std::string text = test::ReadFileBytes(commandFile);
                if (outcome.records.empty() || outcome.records.back().text != text)
                    outcome.records.push_back(
                        {CommandFileElements(text), std::move(text), host.GetTranscript().Lines().size()});
            };
            host.WatchCalls([&](std::string_view member) {
                if (watch || member == "CommandPost")
                    lookAtCommandFile();
                if (!watch)
                    return;
                outcome.members.emplace_back(member);
                outcome.waitsBefore.push_back(host.Waits());
                outcome.transcriptBefore.push_back(host.GetTranscript().Lines().size());
                outcome.recordsBefore.push_back(offline ? outcome.records.size() : host.Recorded().size());
                outcome.sequencesBefore.push_back(ReadSequences(test::ReadFileBytes(information)));
            });
            outcome.ran = runner.Run(script);
            lookAtCommandFile();
            outcome.failure = runner.Failure();
            outcome.calls = host.HostCalls();
            outcome.waits = host.Waits();
            outcome.transcript = host.GetTranscript().Lines();
            outcome.hostRecords = host.Recorded().size();
            if (!offline) {
                size_t line = 0;
                for (const SafeArray& record : host.Recorded()) {
                    Lines elements;
                    for (const Variant& element : record.Data())
                        elements.push_back(CStr(element));
                    while (line < outcome.transcript.size() &&
                           !outcome.transcript[line].starts_with("record "))
                        ++line;
                    outcome.records.push_back({std::move(elements), {}, line++});
                }
            }
        }
        outcome.sequences = ReadSequences(test::ReadFileBytes(information));
        if (fs::exists(commandFile))
            outcome.commandFile = test::ReadFileBytes(commandFile);
        fs::current_path(mPrevious);
        return outcome;
    }

    // The matrix of one script, recording to the host or to the command file.
    void RunMatrix(bool offline);
    void Check(const Fault& fault, bool offline, const Outcome& base, const Outcome& run) const;
    void CheckFaultFree(bool offline, const Outcome& base) const;

    std::string mName;
    sim::World mWorld;
    std::vector<operatorline::ScriptAction> mScript;
    std::optional<test::TempFolder> mFolder;
    fs::path mWork;
    fs::path mPrevious;
    Sequences mInitial;
    std::vector<Record> mBaseRecords; // what the run without fault recorded to the host
    Watchdog mWatchdog;
    int mRuns = 0;
};

// The sequence numbers the run without fault went through, in order, each with the first call that
// found it (one past the last call for numbers written after it).
struct SequenceState {
    Sequences sequences;
    size_t call = 0;
};

std::vector<SequenceState> SequenceStates(const Outcome& base, const Sequences& initial) {
    std::vector<SequenceState> states{{initial, 0}};
    for (size_t i = 0; i < base.sequencesBefore.size(); ++i)
        if (base.sequencesBefore[i] != states.back().sequences)
            states.push_back({base.sequencesBefore[i], i});
    if (base.sequences != states.back().sequences)
        states.push_back({base.sequences, base.sequencesBefore.size()});
    return states;
}

// The state a run is in before call `call`, as an index into the states (the run without fault up to
// there), and the index of a run's final sequence numbers (SIZE_MAX when they are none of the states).
size_t StateBefore(const std::vector<SequenceState>& states, size_t call) {
    size_t index = 0;
    while (index + 1 < states.size() && states[index + 1].call <= call)
        ++index;
    return index;
}

size_t StateOf(const std::vector<SequenceState>& states, const Sequences& sequences) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].sequences == sequences)
            return i;
    return SIZE_MAX;
}

// The number of the call by which the agent posted line w, the w-th it waited for (calls from 0).
size_t PostCallOfWait(const Outcome& base, int32_t wait) {
    for (size_t i = 0; i < base.members.size(); ++i)
        if (base.members[i] == "CommandPost" && base.waitsBefore[i] == wait - 1)
            return i;
    return SIZE_MAX;
}

// Whether the rules ask for the message "could not execute" (text 121068) when the host refuses
// `line`; nothing when they say nothing of it (then a failure of its CommandPost is not checked either). The
// relations without a report show it for every line; of the report group, Distance for its "SF" line, Angle
// and Parallelism for their report lines ("DV", "RP"), none for the relation line; the report's own lines
// ("DT", "FM") are left out.
std::optional<bool> RefusalShown(const std::string& script, const std::string& line) {
    static const std::map<std::string, bool> reportLinesShown = {{"distance", false},
                                                                 {"distance-report-cancelled", false},
                                                                 {"angle", true},
                                                                 {"parallelism-unit-unit", true}};
    const auto group = reportLinesShown.find(script);
    if (group == reportLinesShown.end())
        return true;
    const std::string command = line.substr(0, line.find(' '));
    if (command == "DT" || command == "FM")
        return std::nullopt;
    if (command == "SF")
        return true;
    if (command == "DV" || command == "RP")
        return group->second;
    return false;
}

constexpr std::string_view RefusalMessage =
    "message Tolvane | The host application could not execute the command.";

// A line the agent posted: its text, whether the host completed it, and its transcript line.
struct Post {
    std::string line;
    bool completed = false;
    size_t at = 0;
};

// The agent's posts in the transcript from line `begin` up to line `end` (exclusive).
std::vector<Post> Posts(const Lines& transcript, size_t end, size_t begin = 0) {
    std::vector<Post> posts;
    for (size_t i = 0; i < end && i < transcript.size(); ++i) {
        const std::string& line = transcript[i];
        if (line.starts_with("post "))
            posts.push_back({line.substr(5, line.find('\t') - 5), false, i});
        if (line.starts_with("raise ") && !posts.empty())
            posts.pop_back();
        if (line.starts_with("call CommandComplete ")) {
            const size_t id = std::stoul(line.substr(21));
            if (id >= 1 && id <= posts.size())
                posts[id - 1].completed = true;
        }
    }
    std::erase_if(posts, [begin](const Post& post) { return post.at < begin; });
    return posts;
}

// The command word of a line ("I4", "RF", "SF" ...).
std::string Command(const std::string& line) {
    return line.substr(0, line.find(' '));
}

Lines Commands(const std::vector<Post>& posts) {
    Lines commands;
    for (const Post& post : posts)
        if (post.completed)
            commands.push_back(Command(post.line));
    return commands;
}

// A record is whole: 3, the label line of the result the run without fault named, and lines that the
// host ran, in the order they ran, as many as the run without fault recorded (but for a recall, which
// another feature may need) and the last one of the same kind. `posts` are the posts before the record.
void ExpectWhole(const Lines& record, const Lines& base, const std::vector<Post>& posts) {
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(record[0], "3");
    EXPECT_EQ(record[1], base[1]);
    const auto recall = [](const std::string& line) { return Command(line) == "RF"; };
    EXPECT_EQ(record.size() - std::count_if(record.begin(), record.end(), recall),
              base.size() - std::count_if(base.begin(), base.end(), recall));
    EXPECT_EQ(Command(record.back()), Command(base.back()));
    size_t next = 0;
    for (size_t i = 2; i < record.size(); ++i) {
        while (next < posts.size() && !(posts[next].completed && posts[next].line == record[i]))
            ++next;
        EXPECT_LT(next, posts.size()) << "recorded line \"" << record[i] << "\" did not run in this order";
        ++next;
    }
}

void ExpectNoUncaughtError(const Outcome& run) {
    for (const std::string& line : run.transcript)
        EXPECT_FALSE(line.starts_with(UncaughtMark)) << "an error escaped the relation's traps: " << line;
}

// Each record is whole and made of lines that ran after the record before it; there are no more
// records than the run without fault made. The relation may differ from the run without fault (a
// failed query leaves another feature in a slot). Offline, nothing goes to the host; online, no
// command file is written.
void ExpectWholeRecords(bool offline, const Outcome& base, const Outcome& run) {
    if (offline)
        EXPECT_EQ(run.hostRecords, 0u) << "an offline agent recorded to the host";
    else
        EXPECT_FALSE(run.commandFile.has_value());
    ASSERT_LE(run.records.size(), base.records.size());
    size_t previous = 0;
    for (size_t i = 0; i < run.records.size(); ++i) {
        const Record& record = run.records[i];
        ASSERT_TRUE(record.elements.has_value()) << "the command file is not whole: " << record.text;
        ExpectWhole(*record.elements, *base.records[i].elements, Posts(run.transcript, record.at, previous));
        previous = record.at;
    }
}

void FaultMatrix::Check(const Fault& fault, bool offline, const Outcome& base, const Outcome& run) const {
    SCOPED_TRACE(Describe(mName, fault, offline));
    ExpectNoUncaughtError(run);
    ExpectWholeRecords(offline, base, run);
    // Whatever failed, the agent does not wait on for a line: a host that released it or failed a call
    // completes nothing more.
    EXPECT_EQ(run.failure.find("waits for the host to complete a line"), std::string::npos) << run.failure;
    // The run went as the run without fault up to the call the fault struck: what that run had recorded
    // by then, this one recorded the same.
    const size_t struck =
        fault.kind == FaultKind::FailCall ? static_cast<size_t>(fault.k) - 1 : PostCallOfWait(base, fault.k);
    ASSERT_LT(struck, base.recordsBefore.size());
    const size_t recordedBefore = base.recordsBefore[struck];
    ASSERT_GE(run.records.size(), recordedBefore) << "a record made before the fault is missing";
    for (size_t i = 0; i < recordedBefore; ++i)
        EXPECT_EQ(run.records[i].elements, base.records[i].elements) << "record " << i;
    // The sequence numbers are ones the run without fault went through, never lower than those it had
    // written by the time the fault struck.
    const std::vector<SequenceState> states = SequenceStates(base, mInitial);
    const size_t state = StateOf(states, run.sequences);
    ASSERT_NE(state, SIZE_MAX) << "sequence numbers the run without fault never had";
    if (fault.kind == FaultKind::FailCall) {
        const size_t failed = static_cast<size_t>(fault.k) - 1;
        // The host's CommandPost failing on a line of the relation is a run-time error of the execution,
        // which the relation shows with its description (the report's own lines are left out).
        if (base.members.at(failed) == "CommandPost") {
            const std::string& posted = base.transcript.at(base.transcriptBefore[failed]);
            ASSERT_TRUE(posted.starts_with("post ")) << posted;
            const std::string line = posted.substr(5, posted.find('\t') - 5);
            if (RefusalShown(mName, line)) {
                const std::string shown = "message Error | The host failed the call of CommandPost (call " +
                                          std::to_string(fault.k) + ").";
                EXPECT_EQ(std::count(run.transcript.begin(), run.transcript.end(), shown), 1)
                    << "the failure of line " << line << " was not shown";
            }
        }
        const size_t reached = StateBefore(states, failed);
        EXPECT_GE(state, reached) << "a sequence number written before the failure was lost";
        // A number is used up only once the line that computes the result has run: the kind of line
        // that the run without fault had completed last before it wrote the number ran as often here.
        if (state > reached) {
            const size_t end = states[state].call < base.transcriptBefore.size()
                                   ? base.transcriptBefore[states[state].call]
                                   : base.transcript.size();
            const Lines before = Commands(Posts(base.transcript, end));
            ASSERT_FALSE(before.empty());
            const Lines completed = Commands(Posts(run.transcript, run.transcript.size()));
            EXPECT_GE(std::count(completed.begin(), completed.end(), before.back()),
                      std::count(before.begin(), before.end(), before.back()))
                << "a sequence number was used before its \"" << before.back() << "\" line ran";
        }
        return;
    }
    // The host ended the wait for line w without completing it: that line is refused and the agent is
    // gone. The numbers are those written before that line was posted, and nothing more is recorded.
    const size_t post = struck; // the call that posted line w
    const std::string& posted = base.transcript.at(base.transcriptBefore[post]);
    ASSERT_TRUE(posted.starts_with("post ")) << posted;
    const std::string refused = posted.substr(5, posted.find('\t') - 5);
    if (const std::optional<bool> shown = RefusalShown(mName, refused)) {
        const auto before = base.transcript.begin() + static_cast<ptrdiff_t>(base.transcriptBefore[post]);
        EXPECT_EQ(std::count(run.transcript.begin(), run.transcript.end(), RefusalMessage),
                  std::count(base.transcript.begin(), before, RefusalMessage) + (*shown ? 1 : 0))
            << "refused line " << refused;
    }
    EXPECT_EQ(state, StateBefore(states, post)) << "wait " << fault.k << " posted by call " << post;
    EXPECT_EQ(run.records.size(), recordedBefore) << "a relation with a refused line was recorded";
}

// What each example needs of the host when nothing fails: calls of its components' members and lines the
// agent waits for, which make its matrix, and the relations it records (each one call more online).
struct Needs {
    int32_t calls = 0;
    int32_t waits = 0;
    size_t records = 0;
};

const std::map<std::string, Needs>& ExampleNeeds() {
    static const std::map<std::string, Needs> needs = {
        {"total-runout", {25, 2, 1}},
        {"circular-runout", {25, 2, 1}},
        {"angularity", {19, 2, 1}},
        {"angularity-3d", {22, 3, 1}},
        {"position", {20, 1, 1}},
        {"position-circle", {24, 2, 1}},
        {"concentricity", {28, 2, 1}},
        {"coaxiality", {27, 1, 1}},
        {"refused-line", {17, 2, 0}},
        {"core-data-unavailable", {11, 0, 0}},
        {"terminate-while-pending", {17, 2, 0}},
        {"distance", {226, 27, 1}},
        {"angle", {408, 41, 2}},
        {"distance-report-cancelled", {321, 22, 0}},
        {"parallelism-unit-unit", {224, 27, 1}},
        {"perpendicularity-zone", {30, 3, 1}},
        {"demo", {25, 2, 1}},
    };
    return needs;
}

// The run without fault went to its end as the example expects, and offline wrote what the host
// received, each time whole.
void FaultMatrix::CheckFaultFree(bool offline, const Outcome& base) const {
    SCOPED_TRACE(Describe(mName, {}, offline));
    EXPECT_TRUE(base.ran) << base.failure;
    ExpectNoUncaughtError(base);
    ExpectWholeRecords(offline, base, base);
    const auto needs = ExampleNeeds().find(mName);
    ASSERT_NE(needs, ExampleNeeds().end());
    EXPECT_EQ(base.calls + (offline ? static_cast<int32_t>(base.records.size()) : 0), needs->second.calls);
    EXPECT_EQ(base.waits, needs->second.waits);
    ASSERT_EQ(base.records.size(), needs->second.records);
    if (!offline)
        return;
    for (size_t i = 0; i < base.records.size(); ++i)
        EXPECT_EQ(base.records[i].elements, mBaseRecords.at(i).elements) << "record " << i;
    EXPECT_EQ(base.commandFile,
              base.records.empty() ? std::nullopt : std::optional(base.records.back().text));
}

void FaultMatrix::RunMatrix(bool offline) {
    fs::create_directories(mWork);
    mInitial = ReadSequences(mWorld.informationFile.content);
    const Outcome base = Run({}, offline, true);
    if (!offline)
        mBaseRecords = base.records;
    ASSERT_EQ(base.members.size(), static_cast<size_t>(base.calls));
    CheckFaultFree(offline, base);
    for (int32_t k = 1; k <= base.calls; ++k)
        Check({FaultKind::FailCall, k}, offline, base, Run({FaultKind::FailCall, k}, offline));
    for (const FaultKind kind : {FaultKind::TerminateAtWait, FaultKind::ReleaseAtWait})
        for (int32_t k = 1; k <= base.waits; ++k)
            Check({kind, k}, offline, base, Run({kind, k}, offline));
    mRuns += 1 + base.calls + 2 * base.waits;
}

TEST_P(FaultMatrix, EveryHostFailureLeavesTheRecordWholeOrAbsent) {
    RunMatrix(false);
    RunMatrix(true);
    std::cout << mName << ": " << mRuns << " runs\n";
}

// The host terminates the agent while the inspection report waits for one of its own lines: while it
// loads its values (the first "DT"), refreshes its preview ("FM"), turns to the nominals page, commits
// a typed nominal ("DT 8") and refreshes the preview again. The report closes and its work stops there:
// nothing more is posted, nothing is recorded, the sequence number stays.
TEST(ReportTerminatedInItsWait, StopsTheReportAndRecordsNothing) {
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    const fs::path scripts = TOLVANE_EXAMPLE_SCRIPTS;
    const test::TempFolder folder("tolvane-report-terminated");
    const fs::path work = folder / "run";
    const std::vector<operatorline::ScriptAction> script =
        sim::ParseScript(test::ReadFileBytes(scripts / "distance.txt"));
    for (const int32_t wait : {2, 19, 20, 21, 22, 23}) {
        SCOPED_TRACE("terminateAtWait " + std::to_string(wait));
        fs::remove_all(work);
        fs::create_directories(work);
        sim::World world = sim::LoadWorldFile(scripts.parent_path() / "worlds" / "report-group.json");
        world.faults.terminateAtWait = wait;
        const std::string information = world.informationFile.content;
        std::ostringstream out;
        bool reportOpen = false;
        {
            sim::ScriptRunner runner(std::move(world), out, work);
            sim::SimHost& host = runner.Host();
            // The line that the agent posts for this wait is one of the report's own.
            host.WatchCalls([&](std::string_view member) {
                if (member == "CommandPost" && host.Waits() == wait - 1)
                    reportOpen = dynamic_cast<forms::OperatedSystem&>(forms::CurrentWindowSystem())
                                     .FindForm("FormInspectionRpt") != nullptr;
            });
            runner.Run(script);
            EXPECT_TRUE(host.Recorded().empty());
        }
        EXPECT_TRUE(reportOpen) << "the report is not open at this wait";
        const Lines transcript = TranscriptLines(out.str());
        const auto terminate = std::find(transcript.begin(), transcript.end(), "call Terminate");
        ASSERT_NE(terminate, transcript.end());
        EXPECT_TRUE(std::none_of(terminate, transcript.end(), [](const std::string& line) {
            return line.starts_with("post ") || line.starts_with("record ");
        }));
        EXPECT_EQ(test::ReadFileBytes(work / "program.ini"), information);
    }
}

std::vector<test::ExampleScript> AllExamples() {
    std::vector<test::ExampleScript> all(test::TranscribedExamples.begin(), test::TranscribedExamples.end());
    all.push_back(test::DemoExample);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Examples, FaultMatrix, ::testing::ValuesIn(AllExamples()),
                         [](const ::testing::TestParamInfo<test::ExampleScript>& example) {
                             std::string name = example.param.script;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
