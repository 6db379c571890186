/*
 * Implements the oracle's checks of the inspection report, each run from the oracle's own state
 * after a line settles: the posts the host received, the edits queued while the operator typed,
 * and the snapshots taken when a report opened or closed. The checks compare that state, or the
 * grid's cells, with the simulated host's core data and call Fail on the first mismatch, which
 * ends the session. Values are compared as text through the same FormatValue and DecimalsOf the
 * grid uses, so only what the grid would show counts. A report generation recorded in mExcused is
 * never compared, because the host may have refused one of its lines.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "explore/HostLines.h"
#include "explore/Oracle.h"
#include "forms/Controls.h"
#include "report/RptResults.h"
#include "report/ValueText.h"
#include "report/ValuesGrid.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/runner/ScriptRunner.h"
#include "support/NumberText.h"

// The oracle's checks of the inspection report: the lines it returns, what a cancel leaves in the host,
// and its grid against the host's core data.
namespace tolvane::explore {

namespace {

// CheckReturnedLines builds DV lines only for these kinds, and a typed cell outside them is never
// queued as an edit.
constexpr int16_t FirstEditableKind = 1; // nominal, plus and minus tolerance
constexpr int16_t LastEditableKind = 3;

// Joins the row's values with HostValueText, so a row of two values gives "[a, b]" and an empty
// row gives "[]".
std::string Describe(const sim::ResultRow& row) {
    std::string text;
    for (double value : row)
        text += (text.empty() ? "" : ", ") + HostValueText(value);
    return "[" + text + "]";
}

// A Tag that std::stoi cannot read, whether empty, non-numeric or out of int range, gives -1, so
// callers skip cells whose title carries no number.
int16_t TagNumber(const forms::Control& control) {
    try {
        return static_cast<int16_t>(std::stoi(control.Tag()));
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

// Runs only when the report has closed with accepted values from the current, unexcused
// generation; otherwise there is nothing returned to compare.
void Oracle::CheckReturnedLines() {
    if (!mReturnedFrom || !mAcceptedValues || mAcceptedGeneration != mGeneration || mExcused == mGeneration)
        return;
    // Expected lines come in row-then-kind order and cover only the editable kinds whose accepted
    // value differs from the value at report start.
    std::vector<std::string> expected;
    for (int16_t row = 0; row < sim::DaRows; ++row)
        for (int16_t kind = FirstEditableKind; kind <= LastEditableKind; ++kind) {
            const double now = (*mAcceptedValues)[row][kind];
            if (now != mReportStart[row][kind])
                expected.push_back("DV " + std::to_string(row) + "," + std::to_string(kind) + "," +
                                   HostValueText(now));
        }
    std::vector<std::string> sent;
    // The returned lines count as ended once a new record has appeared since they began, or once a
    // line other than DV or SF follows. Before that, the DV lines may still be arriving.
    bool ended = mRunner.Host().Recorded().size() > mRecordsBefore;
    // Stops at the first post that is not a returned line, so later traffic is never taken as part
    // of the report's answer.
    for (size_t i = *mReturnedFrom; i < mPosts.size() && IsReturnedLine(mPosts[i].line); ++i) {
        if (Command(mPosts[i].line) == "DV")
            sent.push_back(mPosts[i].line);
        else if (Command(mPosts[i].line) != "SF")
            ended = true;
    }
    // For example, if the expected lines are "DV 0,1,a" and "DV 2,3,b", sending only the first is
    // an acceptable prefix while not ended but fails once ended, and sending the second first
    // fails at once.
    const bool prefix =
        sent.size() <= expected.size() && std::equal(sent.begin(), sent.end(), expected.begin());
    if (!prefix || (ended && sent != expected)) {
        std::string text = "the report returned";
        for (const std::string& line : sent)
            text += " \"" + line + "\"";
        text += " where the values it changed make";
        for (const std::string& line : expected)
            text += " \"" + line + "\"";
        if (expected.empty())
            text += " none";
        Fail("returned lines", text);
    }
}

// Waits until the report is closed, and consumes the pending cancel with exchange so each cancel
// is checked once. In an excused generation the cancel is dropped unchecked.
void Oracle::CheckCancel() {
    if (!mCancelledBy || ReportOpen())
        return;
    if (mExcused == mGeneration) {
        mCancelledBy.reset();
        return;
    }
    const std::string line = *std::exchange(mCancelledBy, std::nullopt);
    // The host may end the agent while the line runs (a Terminate at a wait): that closes the report
    // without its Cancel.
    const auto& transcript = mRunner.Host().GetTranscript().Lines();
    if (std::any_of(transcript.begin() + static_cast<std::ptrdiff_t>(mLineStart), transcript.end(),
                    [](const std::string& event) { return event == "call Terminate" || event == "release"; }))
        return;
    // Cancelled with nothing sent after it: the host's values are those the report started with.
    if (mReturnedFrom && *mReturnedFrom < mPosts.size())
        return;
    // Whole rows are compared, including the kinds the grid does not let the operator edit.
    for (int16_t row = 0; row < sim::DaRows; ++row)
        if (Core()[row] != mReportStart[row])
            Fail("cancel", "after \"" + line + "\" the host's row " + std::to_string(row) + " is " +
                               Describe(Core()[row]) + ", not " + Describe(mReportStart[row]) +
                               " as the report began");
}

// Works in two phases. First it settles queued edits, comparing each against the open report's
// core data or the values a closed report returned with, then removing it. Then it queues the
// value the finished line typed. An edit whose cell still has focus stays queued, since the grid
// takes it only when the cell is left.
void Oracle::CheckEdits() {
    FormInspectionRpt* report = LoadedReport();
    const bool open = report != nullptr;
    const auto& S6A = mRunner.Host().State().coreData.S6A;
    for (auto edit = mEdits.begin(); edit != mEdits.end();) {
        const bool current = open && edit->generation == mGeneration;
        if (current && report->txtData(edit->cell).HasFocus()) {
            ++edit;
            continue;
        }
        // An edit from an older report that returned no accepted values, or from an excused
        // report, is removed without comparison.
        const Values* values = current ? &Core() : nullptr;
        if (!current && mAcceptedValues && mAcceptedGeneration == edit->generation)
            values = &*mAcceptedValues;
        if (edit->generation == mExcused)
            values = nullptr;
        if (values) {
            // Both sides use the decimals of the edit's row and S6A entries 1 and 2, so they are
            // compared as the grid would show them.
            const int16_t decimals =
                report::DecimalsOf(edit->daRow, static_cast<int16_t>(S6A[1]), static_cast<int16_t>(S6A[2]));
            try {
                const std::string typed = report::FormatValue(report::ReadTypedValue(edit->text), decimals);
                const std::string held = report::FormatValue((*values)[edit->daRow][edit->kind], decimals);
                if (typed != held)
                    Fail("typed value", "\"" + edit->text + "\" typed into txtData(" +
                                            std::to_string(edit->cell) + ") under row " +
                                            std::to_string(edit->daRow) + ", column " +
                                            std::to_string(edit->kind) + " left the host with " + held);
            } catch (const Error&) {
                // A number beyond a Double is refused; the host keeps its value.
            }
        }
        edit = mEdits.erase(edit);
    }
    // What was typed counts once the line has typed it all: a message box may open on the way.
    if (!mTypedCell || (open && mRunner.State().linesRunning > mTypedBelow))
        return;
    const int16_t cell = *std::exchange(mTypedCell, std::nullopt);
    if (!open)
        return;
    const forms::TextBox& box = report->txtData(cell);
    // The row and column come from the titles above the cell. For example, if GridColumns were 4,
    // cell 9 would sit under row title 2 and column title 1.
    const int16_t row = TagNumber(report->txtRowTitle(static_cast<int16_t>(cell / report::GridColumns)));
    const int16_t kind = TagNumber(report->txtColTitle(static_cast<int16_t>(cell % report::GridColumns)));
    if (row < 0 || kind < FirstEditableKind || kind > LastEditableKind || box.Locked() || !box.HasFocus())
        return;
    // A later typing into the same cell replaces the older edit, and the edit stores the DA row
    // index rather than the grid's row number.
    std::erase_if(mEdits, [cell](const Edit& e) { return e.cell == cell; });
    mEdits.push_back({mGeneration, cell, RptResults().GetDAIndex(row), kind, box.Text()});
}

// Checks only while the active form is a loaded inspection report, and skips unreachable, locked
// or focused cells, since a focused cell may hold text not yet taken.
void Oracle::CheckGrid() {
    auto* report = dynamic_cast<FormInspectionRpt*>(mRunner.Operated().ActiveForm());
    if (!report || !report->IsLoaded() || mExcused == mGeneration)
        return;
    const auto& S6A = mRunner.Host().State().coreData.S6A;
    const RptResults model;
    for (int16_t cell = 0; cell < report::GridCells; ++cell) {
        const forms::TextBox& box = report->txtData(cell);
        if (!box.IsReachable() || box.Locked() || box.HasFocus())
            continue;
        const int16_t row = TagNumber(report->txtRowTitle(static_cast<int16_t>(cell / report::GridColumns)));
        const int16_t kind = TagNumber(report->txtColTitle(static_cast<int16_t>(cell % report::GridColumns)));
        const int16_t daRow = model.GetDAIndex(row);
        // Skips cells whose row title maps to no DA row, or whose column is not a value kind;
        // unlike the edits, every kind is compared here.
        if (daRow < 0 || kind < 0 || kind >= sim::ValueKinds)
            continue;
        const std::string expected =
            report::FormatValue(Core()[daRow][kind], report::DecimalsOf(daRow, static_cast<int16_t>(S6A[1]),
                                                                        static_cast<int16_t>(S6A[2])));
        if (box.Text() != expected)
            Fail("grid", "txtData(" + std::to_string(cell) + ") under " +
                             report->txtRowTitle(static_cast<int16_t>(cell / report::GridColumns)).Text() +
                             " and " +
                             report->txtColTitle(static_cast<int16_t>(cell % report::GridColumns)).Text() +
                             " shows \"" + box.Text() + "\" where the host holds " + expected);
    }
}

} // namespace tolvane::explore
