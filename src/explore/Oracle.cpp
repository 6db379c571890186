/*
 * Watches a scripted session and ends it at the first broken rule by recording a Finding and
 * throwing FindingStop. The constructor hooks the host's call watcher and queues each post and
 * each excused failure with the core values and whether the report form was open. Before runs
 * ahead of each action, noting the relation dialog's view and any line that faces the report.
 * Settled runs after each action and turns queued posts into numbered posts that follow the
 * report's opening and closing by generation. It then checks messages, relation lines, records and
 * sequence numbers in a fixed order. AtEnd repeats the checks that need no open form.
 */
#include "explore/Oracle.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "dialogs/RelationDialog.h"
#include "explore/HostLines.h"
#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/runner/ScriptRunner.h"
#include "support/NumberText.h"

namespace tolvane::explore {

namespace {

constexpr std::string_view ReportForm = "FormInspectionRpt";

// Blanks and commas both separate tokens and empty tokens are dropped. The added comma flushes the
// last token; for example, "A1, T.05 B" gives A1, T.05 and B.
std::vector<std::string> Tokens(const std::string& arguments) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : arguments + ",") {
        if (c == ',' || c == ' ') {
            if (!token.empty())
                tokens.push_back(std::exchange(token, {}));
        } else {
            token += c;
        }
    }
    return tokens;
}

// A number as a command line carries it, with a letter before it (T.05 for a tolerance) taken off.
std::optional<std::string> NumberOf(std::string token) {
    // The exponent needs an uppercase E and an explicit sign, so "1E-20" matches but "1e5" does
    // not.
    static const std::regex number(R"(-?[0-9]*\.?[0-9]+(E[+-][0-9]+)?)");
    // Only one letter followed by a non-letter is stripped: "T.05" becomes ".05", while "AB" stays
    // and fails the match.
    if (token.size() > 1 && std::isalpha(static_cast<unsigned char>(token.front())) &&
        !std::isalpha(static_cast<unsigned char>(token[1])))
        token.erase(token.begin());
    if (std::regex_match(token, number))
        return token;
    return std::nullopt;
}

// Reads only the keys of the [LastSeqUsed] section. Values that do not parse are skipped, and a
// file that cannot be opened gives an empty map.
std::map<std::string, long long> ReadSequences(const std::filesystem::path& file) {
    std::map<std::string, long long> sequences;
    std::ifstream in(file);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            inSection = line == "[LastSeqUsed]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        try {
            sequences[line.substr(0, equals)] = std::stoll(line.substr(equals + 1));
        } catch (const std::exception&) {
        }
    }
    return sequences;
}

std::vector<forms::Form*> OpenForms() {
    // Only the headless window system lists its forms; under any other the relation dialog is
    // never seen and relation lines go unchecked.
    if (const auto* headless =
            dynamic_cast<const forms::headless::HeadlessWindowSystem*>(&forms::CurrentWindowSystem()))
        return headless->ZOrder();
    return {};
}

} // namespace

Oracle::Oracle(sim::ScriptRunner& runner, std::filesystem::path informationFile)
    : mRunner(runner), mInformationFile(std::move(informationFile)),
      mSequences(ReadSequences(mInformationFile)) {
    mRunner.Host().WatchCalls([this](std::string_view member) {
        const sim::SimHost& host = mRunner.Host();
        // `at` is the index where this call's own transcript line will appear, since the line is
        // written after the watcher runs.
        const size_t at = host.GetTranscript().Lines().size();
        // The watcher hears a call before the host counts it, and the status the call of S0 will read.
        const bool failing = host.HostCalls() + 1 == host.State().faults.failCall;
        const bool refused = member == "S0" && host.Status() != 0;
        // A failing or refused call while the report is open queues an excuse, which TakePosts
        // turns into an excused generation instead of a post.
        if ((failing || refused) && ReportOpen())
            mPending.push_back({at, Core(), true, true});
        // Each CommandPost is queued with the values before it runs; whether it really posted is
        // decided later from its transcript line.
        if (member == "CommandPost")
            mPending.push_back({at, Core(), ReportOpen()});
        // After a release nothing goes back to the host: no line, no record, no word that the agent
        // has finished. (The host's other components may still be asked, as the message box's screen
        // scaling asks the context server.)
        // A run that stopped early is torn down by the runner, not released by the host.
        const auto released = [&host] {
            const auto& lines = host.GetTranscript().Lines();
            return std::find(lines.begin(), lines.end(), "release") != lines.end();
        };
        // Only the first call after release is kept. The call must come after the session started
        // and after a "release" line, with the agent no longer running.
        if (mStarted && !mRunner.AgentRunning() && mAfterRelease.empty() &&
            (member == "CommandPost" || member == "InstructionAccumulator" || member == "AgentComplete") &&
            released())
            mAfterRelease = std::string(member);
    });
    // The values before any report opened, which ReportOpened copies as the report's starting
    // values.
    mBeforeReport = Core();
}

const Oracle::Values& Oracle::Core() const {
    return mRunner.Host().State().coreData.s;
}

void Oracle::Fail(std::string check, std::string message) {
    // The finding is kept so AtEnd can return it even after the thrown FindingStop is caught
    // elsewhere.
    mFound = Finding{std::move(check), std::move(message)};
    throw FindingStop(*mFound);
}

void Oracle::Uncaught(const std::string& description) {
    mUncaught.push_back(description);
}

FormInspectionRpt* Oracle::LoadedReport() const {
    auto* report = dynamic_cast<FormInspectionRpt*>(mRunner.Operated().FindForm(ReportForm));
    return report && report->IsLoaded() ? report : nullptr;
}

bool Oracle::ReportOpen() const {
    return LoadedReport() != nullptr;
}

std::optional<Oracle::RelationView> Oracle::ViewOfRelation() const {
    // Uses the first loaded relation dialog in the window order.
    for (forms::Form* form : OpenForms()) {
        const auto* relation = dynamic_cast<const RelationDialog*>(form);
        if (!relation || !relation->IsLoaded())
            continue;
        RelationView view;
        for (int16_t slot : relation->lblFeature.Indexes())
            view.slots.push_back(relation->lblFeature(slot).Caption());
        for (forms::Control* control : form->ControlsOfKind(forms::ControlKind::TextBox)) {
            const std::string& text = static_cast<forms::TextBox&>(*control).Text();
            try {
                // An empty box reads as 0, as the automation runtime's Val reads it; the total runout's
                // angle goes into its line as typed.
                view.numbers.push_back(text);
                // Both the typed text and its normalised number are kept, so a line may carry
                // either form. Text that is not a number throws after the raw text is pushed, so
                // only the raw text is kept.
                view.numbers.push_back(text.empty() ? "0" : NumberTextFromInput(text));
            } catch (const Error&) {
                // No number: the relation refuses to compose its line.
            }
        }
        return view;
    }
    return std::nullopt;
}

void Oracle::Before(const operatorline::ScriptAction& action) {
    mStarted = mStarted || action.kind == operatorline::ActionKind::Start;
    // Marks where this action's transcript lines begin.
    mLineStart = mRunner.Host().GetTranscript().Lines().size();
    forms::Form* facing = mRunner.Operated().ActiveForm();
    mRelation = ViewOfRelation();
    // Cleared for every action, so ReportClosed sees a cancel only from a line played while the
    // report faced the operator.
    mLineFacingReport.clear();
    if (!facing || facing->Name() != ReportForm)
        return;
    mLineFacingReport = action.source;
    const auto open = action.control.find('(');
    if (action.control.substr(0, open) != "txtData")
        return;
    // A cell control such as txtData(3) gives cell 3.
    const auto cell = static_cast<int16_t>(std::stoi(action.control.substr(open + 1)));
    if (action.kind == operatorline::ActionKind::Type) {
        mTypedCell = cell;
        // Notes how many lines were running when the cell was typed.
        mTypedBelow = mRunner.State().linesRunning;
    }
    // A touch on the cell opens the keypad, whose number replaces what was typed.
    if (action.kind == operatorline::ActionKind::Click ||
        action.kind == operatorline::ActionKind::DoubleClick)
        std::erase_if(mEdits, [cell](const Edit& edit) { return edit.cell == cell; });
}

void Oracle::CheckEscapesAndMessages() {
    if (!mUncaught.empty())
        Fail("uncaught error", "an error reached an event boundary: " + mUncaught.front());
    if (!mAfterRelease.empty())
        Fail("after release", "the host was called (" + mAfterRelease + ") after it had let go of the agent");
    static const std::regex placeholder("%[0-9]+%");
    const auto& lines = mRunner.Host().GetTranscript().Lines();
    // Reads only transcript lines not seen before, so each message and completion is counted once.
    for (size_t i = mTranscriptSeen; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("call CommandComplete "))
            mCompleted.push_back(std::stoi(line.substr(21)));
        if (!line.starts_with("message "))
            continue;
        const size_t bar = line.find(" | ");
        const std::string text = bar == std::string::npos ? std::string() : line.substr(bar + 3);
        // A message with no text after " | ", or with an unfilled placeholder such as %1%, fails.
        if (text.empty() || std::regex_search(text, placeholder))
            Fail("message text", "the message box shows \"" + line.substr(8) + "\"");
    }
    mTranscriptSeen = lines.size();
}

bool Oracle::Completed(const Post& post) const {
    // Id 0 marks a post that raised and never gets a completion.
    return post.id != 0 && std::find(mCompleted.begin(), mCompleted.end(), post.id) != mCompleted.end();
}

void Oracle::TakePosts() {
    const auto& lines = mRunner.Host().GetTranscript().Lines();
    // Ids continue from the highest id given so far, starting at 1.
    int32_t nextId = 1;
    for (const Post& post : mPosts)
        nextId = std::max(nextId, post.id + 1);
    // Entries are taken in order. A post whose transcript line has not yet appeared stops the loop
    // and waits for a later Settled; excuses never wait.
    while (!mPending.empty() && (mPending.front().excuse || mPending.front().at < lines.size())) {
        const PendingPost pending = mPending.front();
        mPending.erase(mPending.begin());
        if (pending.excuse) {
            // An excuse implies the report is open, so a report not yet seen as open starts a new
            // generation here.
            if (!mReportWasOpen)
                ReportOpened();
            mReportWasOpen = true;
            mExcused = mGeneration;
            continue;
        }
        const std::string& line = lines[pending.at];
        if (!line.starts_with("post "))
            continue; // the call failed before it posted
        // The post's line is the text between "post " and the first tab.
        Post post{line.substr(5, line.find('\t') - 5), pending.core, pending.report, pending.at};
        // A post followed by a "raise" line gets id 0 and, while the report is open, excuses its
        // generation.
        const bool raised = pending.at + 1 < lines.size() && lines[pending.at + 1].starts_with("raise ");
        post.id = raised ? 0 : nextId++;
        mPosts.push_back(post);
        FollowReport(mPosts.back());
        if (raised && post.report)
            mExcused = mGeneration;
    }
}

void Oracle::ReportOpened() {
    ++mGeneration;
    // The new generation starts from the values held just before the report opened.
    mReportStart = mBeforeReport;
    mReturnedFrom.reset();
    mCancelledBy.reset();
}

void Oracle::ReportClosed() {
    // Posts from this index on are the lines the report returned.
    mReturnedFrom = mPosts.size();
    mRecordsBefore = mRunner.Host().Recorded().size();
    const std::string& line = mLineFacingReport;
    // Cancel, Escape or close on the report counts as cancelling it.
    if (line == "click cmdCancel" || line.ends_with(" Escape") || line == "close")
        mCancelledBy = line;
}

void Oracle::FollowReport(const Post& post) {
    if (post.report && !mReportWasOpen)
        ReportOpened();
    if (!post.report && mReportWasOpen) {
        mReportWasOpen = false;
        ReportClosed();
        // The post that shows the report closed is itself the first returned line, so the index
        // points back to it.
        mReturnedFrom = mPosts.size() - 1;
    }
    mReportWasOpen = post.report;
    if (post.report)
        return;
    mBeforeReport = post.core;
    // Returned lines pass without the relation check, and the first one fixes the values the
    // report accepted in this generation.
    if (mReturnedFrom && *mReturnedFrom < mPosts.size() && IsReturnedLine(post.line)) {
        const bool first = &post == &mPosts[*mReturnedFrom];
        if (first) {
            mAcceptedValues = post.core;
            mAcceptedGeneration = mGeneration;
        }
        return;
    }
    // The first line that is not returned ends the returned run.
    mReturnedFrom.reset();
    if (!IsReportOrMeasureLine(post.line))
        CheckRelationLine(post);
}

void Oracle::CheckRelationLine(const Post& post) {
    if (!mRelation)
        return;
    const std::string command = Command(post.line);
    // Arguments are everything after the first blank, or nothing for a bare command.
    const std::string arguments =
        post.line.size() > command.size() ? post.line.substr(command.size() + 1) : "";
    std::vector<std::string> tokens = Tokens(arguments);
    const auto shown = [](const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    std::vector<std::string> features;
    for (const sim::Feature& feature : mRunner.Host().State().features)
        features.push_back(feature.name);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // A token that names a feature must be shown in one of the dialog's slots.
        if (shown(features, token)) {
            if (!shown(mRelation->slots, token))
                Fail("relation line", "\"" + post.line + "\" names " + token + ", which no slot shows");
            continue;
        }
        // A value line names its row and kind before the value.
        if (command == "DV" && i < 2)
            continue;
        // A token that reads as a number must match a box's raw or normalised text.
        if (const std::optional<std::string> number = NumberOf(token);
            number && !shown(mRelation->numbers, *number))
            Fail("relation line", "\"" + post.line + "\" carries " + token + ", which no box shows");
    }
}

void Oracle::CheckRecords() {
    const std::vector<SafeArray>& records = mRunner.Host().Recorded();
    for (; mRecordsSeen < records.size(); ++mRecordsSeen) {
        std::vector<std::string> elements;
        for (const Variant& element : records[mRecordsSeen].Data())
            elements.push_back(CStr(element));
        std::string text;
        for (const std::string& element : elements)
            text += (text.empty() ? "" : " | ") + element;
        // A record needs at least three elements: "3", a label longer than "Compute" that starts
        // with it, and one or more lines.
        if (elements.size() < 3 || elements[0] != "3" || !elements[1].starts_with("Compute") ||
            elements[1].size() == 7)
            Fail("record", "the record \"" + text + "\" is not 3, a label and lines");
        // Each line of a record must match a completed post, in order, after the posts matched by
        // the record before.
        size_t next = mRecordPostsFrom;
        for (size_t i = 2; i < elements.size(); ++i) {
            while (next < mPosts.size() && !(Completed(mPosts[next]) && mPosts[next].line == elements[i]))
                ++next;
            if (next == mPosts.size())
                Fail("record", "the record \"" + text + "\" holds \"" + elements[i] +
                                   "\", which the host did not run in this order since the record before");
            // The search resumes past the matched post, so one post cannot serve two lines.
            ++next;
        }
        mRecordPostsFrom = next;
    }
}

void Oracle::CheckSequences() {
    const std::map<std::string, long long> now = ReadSequences(mInformationFile);
    for (const auto& [key, value] : now) {
        const auto before = mSequences.find(key);
        const long long old = before == mSequences.end() ? 0 : before->second;
        // Each step may leave a counter alone or raise it by exactly one. A new key counts from 0,
        // so it may appear as 0 or 1.
        if (value < old || value > old + 1)
            Fail("sequence number",
                 key + " went from " + std::to_string(old) + " to " + std::to_string(value) + " in one step");
    }
    // A key that was read before must still be there.
    for (const auto& [key, value] : mSequences)
        if (!now.contains(key))
            Fail("sequence number", key + " (" + std::to_string(value) + ") is gone");
    mSequences = now;
}

void Oracle::Settled() {
    // Escapes and messages are checked first, then posts are taken before the report's state is
    // compared.
    CheckEscapesAndMessages();
    TakePosts();
    const bool open = ReportOpen();
    if (open && !mReportWasOpen)
        ReportOpened();
    if (!open && mReportWasOpen)
        ReportClosed();
    mReportWasOpen = open;
    // While the report is closed, its next generation starts from the current values.
    if (!open)
        mBeforeReport = Core();
    CheckReturnedLines();
    CheckCancel();
    CheckEdits();
    // The relation sends what the report returned in the line that closed it: later lines are its own.
    if (!open)
        mReturnedFrom.reset();
    CheckGrid();
    CheckRecords();
    CheckSequences();
}

// A finding already made is returned as it stands. Otherwise the checks that need no open form run
// once more, and a FindingStop only ends them, since Fail has already recorded the finding.
std::optional<Finding> Oracle::AtEnd() {
    if (mFound)
        return mFound;
    try {
        CheckEscapesAndMessages();
        TakePosts();
        CheckReturnedLines();
        CheckRecords();
        CheckSequences();
    } catch (const FindingStop&) {
    }
    return mFound;
}

} // namespace tolvane::explore
