#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "operatorline/RunStopped.h"
#include "operatorline/ScriptAction.h"
#include "sim/World.h"

namespace tolvane {
class FormInspectionRpt;
}
namespace tolvane::sim {
class ScriptRunner;
}

namespace tolvane::explore {

// What the oracle found: the check that failed and what it saw.
struct Finding {
    std::string check;
    std::string message;
};

// Ends the session at the line after which a check failed.
struct FindingStop : operatorline::RunStopped {
    explicit FindingStop(const Finding& finding) : RunStopped(finding.check + ": " + finding.message) {}
};

// Compares what the operator sees with what the host gets, after every settled line of a session:
// - no error escapes to an event boundary; after a release nothing goes back to the host; every message box
// text is non-empty and has no unreplaced
//   placeholder;
// - the report's grid: every visible, unlocked cell but the one being edited shows the host's value of
//   the row and column it stands under, as the grid formats it; a value the operator typed reaches the
//   row and column the operator typed it under once the cell is left; at OK or Repeat the "DV" lines
//   are exactly the values that differ from those the report started with; after Cancel the core data
//   is what it was when the report opened;
// - a relation's lines name only features that its slots show and numbers that its boxes show;
// - a recorded instruction array is whole: 3, the result's label and lines the host ran, in order,
//   since the record before; the sequence numbers of the information file only grow, by one per
//   recorded evaluation.
class Oracle {
public:
    Oracle(sim::ScriptRunner& runner, std::filesystem::path informationFile);

    void Uncaught(const std::string& description);
    // The line about to run, in the state the operator faces.
    void Before(const operatorline::ScriptAction& action);
    // The last line has settled: throws FindingStop when a check fails.
    void Settled();
    // The session has ended (the host has terminated and released its agent): the checks that need no
    // forms. Returns what failed.
    std::optional<Finding> AtEnd();
    const std::optional<Finding>& Found() const noexcept { return mFound; }

private:
    using Values = sim::ResultArray;
    struct Post {
        std::string line;
        Values core;    // before the line ran
        bool report;    // the inspection report was open
        size_t at;      // its transcript line
        int32_t id = 0; // the host's command number; 0 when CommandPost raised
    };
    struct PendingPost {
        size_t at;
        Values core;
        bool report;
        bool excuse = false; // not a post: the host did not take a line of the open report
    };
    // A value the operator typed into a cell, with the row and column it stood under.
    struct Edit {
        int generation; // the report it was typed into
        int16_t cell;
        int16_t daRow;
        int16_t kind;
        std::string text;
    };
    struct RelationView {
        std::vector<std::string> slots;
        std::vector<std::string> numbers; // the boxes' numbers as command lines carry them
    };

    [[noreturn]] void Fail(std::string check, std::string message);
    void CheckEscapesAndMessages();
    void TakePosts();
    void FollowReport(const Post& post);
    void ReportOpened();
    void ReportClosed();
    // The report's checks (OracleReport.cpp).
    void CheckReturnedLines();
    void CheckCancel();
    void CheckGrid();
    void CheckEdits();
    void CheckRelationLine(const Post& post);
    void CheckRecords();
    void CheckSequences();
    // The report while it is loaded, else nullptr.
    FormInspectionRpt* LoadedReport() const;
    bool ReportOpen() const;
    bool Completed(const Post& post) const;
    const Values& Core() const;
    std::optional<RelationView> ViewOfRelation() const;

    sim::ScriptRunner& mRunner;
    std::filesystem::path mInformationFile;
    std::optional<Finding> mFound;
    std::vector<std::string> mUncaught;
    bool mStarted = false;
    size_t mLineStart = 0;     // the transcript's length when the line running began
    std::string mAfterRelease; // the first member of the host called after the release
    size_t mTranscriptSeen = 0;
    std::vector<PendingPost> mPending;
    std::vector<Post> mPosts;
    size_t mRecordsSeen = 0;
    size_t mRecordPostsFrom = 0; // the first post a new record may hold
    std::map<std::string, long long> mSequences;

    // The report: open in the last post or settled state, the values it started with, the action that
    // faced it last and the lines it returned.
    bool mReportWasOpen = false;
    int mGeneration = 0; // reports opened so far
    Values mBeforeReport{};
    Values mReportStart{};
    std::string mLineFacingReport;           // the line running, when it faces the report
    std::optional<std::string> mCancelledBy; // a line that cancelled the report, until checked
    std::optional<size_t> mReturnedFrom;     // the first post after the report closed
    std::optional<Values> mAcceptedValues;   // the values the last report returned with
    int mAcceptedGeneration = 0;
    // The report in which the host did not take one of the report's lines: a status other than 0, a
    // refused line or a failed call. Then a typed value may stay in the host's core data without the
    // grid taking it, as the rules say for a status other than 0; its values are not compared.
    int mExcused = -1;
    std::vector<int32_t> mCompleted; // command numbers the host completed
    size_t mRecordsBefore = 0;       // records when the returned lines began
    std::vector<Edit> mEdits;
    std::optional<int16_t> mTypedCell; // typed into by a line, until it has ended
    int mTypedBelow = 0;               // the lines that were running when it began (the report's opener)
    std::optional<RelationView> mRelation;
};

} // namespace tolvane::explore
