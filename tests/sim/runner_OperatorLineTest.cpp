/*
 * Tests the operator line's state and its guards. One group checks that each state goes from text
 * back to an equal state. Another checks that malformed texts decode to no value. A third checks
 * that an open message box or a line still running stops a script with a readable message. The
 * helpers build a state with an open box and turn a RunStopped throw into its message string.
 */
#include <gtest/gtest.h>

#include "sim/runner/OperatorLine.h"
#include "sim/runner/RunStopped.h"

using namespace tolvane::sim;

namespace {

// Builds a state with an open box: depth 2, the message box form active and one line still
// running, so its text is the only thing that varies.
OperatorState BoxState(std::string text) {
    OperatorState state;
    state.messageBox = std::move(text);
    state.modalDepth = 2;
    state.activeForm = "frmMessageBox";
    state.linesRunning = 1;
    return state;
}

// Returns the RunStopped message, or the "(not stopped)" marker when f returns normally. Any other
// exception passes through.
std::string StopMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const RunStopped& stop) {
        return stop.message;
    }
    return "(not stopped)";
}

} // namespace

// The server's side of a run travels to a host in another process as text: every state survives the
// trip, including message texts with line breaks, separators of other kinds and no text at all.
TEST(OperatorState, SurvivesItsTextForm) {
    OperatorState idle;
    OperatorState modal;
    modal.modalDepth = 1;
    modal.activeForm = "FormSelectFeature";
    // The states cover the default, a modal form with no box, an empty box text, and texts with CR
    // LF, a pipe, a tab and non-ASCII letters.
    for (const OperatorState& state : {idle, modal, BoxState(""), BoxState("Line one\r\nline two | 3\t4"),
                                       BoxState("Wert außerhalb des Bereichs")}) {
        const auto back = DecodeOperatorState(EncodeOperatorState(state));
        // ASSERT ends the loop at the first failing state and prints its encoded text.
        ASSERT_TRUE(back.has_value()) << EncodeOperatorState(state);
        EXPECT_EQ(*back, state);
    }
}

TEST(OperatorState, TextThatIsNoStateIsRefused) {
    // Each text is malformed in its own way. Decoding must give no value at all rather than a
    // partial state.
    for (const char* text : {"", "1",
                             "1\x1f"
                             "0\x1f"
                             "F\x1f"
                             "0",
                             "x\x1f"
                             "0\x1f"
                             "F\x1f"
                             "0\x1f",
                             "-1\x1f"
                             "0\x1f"
                             "F\x1f"
                             "0\x1f",
                             "0\x1f"
                             "0\x1f"
                             "F\x1f"
                             "2\x1f",
                             "0\x1f"
                             "0\x1f"
                             "F\x1f"
                             "0\x1f"
                             "text without a box"})
        EXPECT_FALSE(DecodeOperatorState(text).has_value()) << text;
}

TEST(OperatorState, AnOpenBoxStopsEveryLineButAnAnswerAndTheEnd) {
    ScriptAction click;
    click.line = 7;
    click.source = "click cmdOK";
    click.kind = ActionKind::Click;
    ScriptAction answer = click;
    answer.kind = ActionKind::Answer;
    const OperatorState box = BoxState("Out of range");
    EXPECT_EQ(
        StopMessage([&] { CheckLineMayRun(box, click); }),
        "line 7 (click cmdOK): the message box \"Out of range\" is not answered (\"answer CODE\" presses "
        "one of its buttons)");
    // An answer is the one kind of line that may run while the box is open.
    EXPECT_EQ(StopMessage([&] { CheckLineMayRun(box, answer); }), "(not stopped)");
    EXPECT_EQ(StopMessage([&] { CheckSettled(box, "the script ended"); }),
              "the script ended while the message box \"Out of range\" is not answered");
    OperatorState waiting;
    waiting.linesRunning = 1;
    // With no box but a line still running, the wait for the host is what stops the run.
    EXPECT_EQ(StopMessage([&] { CheckSettled(waiting, "the script ended"); }),
              "the script ended while the server still waits for the host to complete a line");
    // A default state has nothing open or running, so it settles.
    EXPECT_EQ(StopMessage([&] { CheckSettled(OperatorState{}, "the script ended"); }), "(not stopped)");
}
