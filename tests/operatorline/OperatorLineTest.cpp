/*
 * Tests the operator-line pieces: the text forms of OperatorState and ScriptAction that carry a
 * run between processes, and the checks that stop a script with a RunStopped message. On Windows
 * it also tests how a channel window handles a failing handler. Round-trip tests encode, decode
 * and compare for equality. Refusal tests give malformed text to the decoders, which answer with
 * an empty optional, or give the encoder actions it rejects with std::invalid_argument. Fields of
 * the encoded action are divided by the 0x1f character: a control or argument holding it is
 * refused, while a source text holding it still round-trips.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operatorline/OperatorLine.h"
#include "operatorline/RunStopped.h"

#include <stdexcept>

#ifdef _WIN32
#include "automation/Error.h"
#include "forms/UncaughtError.h"
#include "operatorline/OperatorChannel.h"
#endif

using namespace tolvane::operatorline;

namespace {

// An open message box: modal depth 2, frmMessageBox active and one line running; the box text may
// be empty.
OperatorState BoxState(std::string text) {
    OperatorState state;
    state.messageBox = std::move(text);
    state.modalDepth = 2;
    state.activeForm = "frmMessageBox";
    state.linesRunning = 1;
    return state;
}

// Returns the RunStopped message, or "(not stopped)" when f returns normally; any other exception
// passes through to the test.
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
    // A default-constructed state stands for a run with nothing open and no line running.
    OperatorState idle;
    OperatorState modal;
    modal.modalDepth = 1;
    modal.activeForm = "FormSelectFeature";
    // The texts carry CRLF, a pipe, a tab and non-ASCII characters, and one box has no text at
    // all.
    for (const OperatorState& state : {idle, modal, BoxState(""), BoxState("Line one\r\nline two | 3\t4"),
                                       BoxState("Wert außerhalb des Bereichs")}) {
        const auto back = DecodeOperatorState(EncodeOperatorState(state));
        // On failure the encoded text is printed, to show which field did not come back.
        ASSERT_TRUE(back.has_value()) << EncodeOperatorState(state);
        EXPECT_EQ(*back, state);
    }
}

TEST(OperatorState, TextThatIsNoStateIsRefused) {
    // Adjacent literals join, so each comma-separated entry is one candidate text; the list covers
    // empty text, too few fields, fields the decoder must not accept, and trailing text.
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

// With a box open, only an Answer line may run; CheckSettled stops when a box is still open or a
// line is still running, and passes for a default state.
TEST(OperatorState, AnOpenBoxStopsEveryLineButAnAnswerAndTheEnd) {
    ScriptAction click;
    click.line = 7;
    click.source = "click cmdOK";
    click.kind = ActionKind::Click;
    // Copied from click, so kind is the only field that differs between the two calls.
    ScriptAction answer = click;
    answer.kind = ActionKind::Answer;
    const OperatorState box = BoxState("Out of range");
    // The stop message names the line number and its source as written, then the box text.
    EXPECT_EQ(
        StopMessage([&] { CheckLineMayRun(box, click); }),
        "line 7 (click cmdOK): the message box \"Out of range\" is not answered (\"answer CODE\" presses "
        "one of its buttons)");
    EXPECT_EQ(StopMessage([&] { CheckLineMayRun(box, answer); }), "(not stopped)");
    EXPECT_EQ(StopMessage([&] { CheckSettled(box, "the script ended"); }),
              "the script ended while the message box \"Out of range\" is not answered");
    OperatorState waiting;
    waiting.linesRunning = 1;
    EXPECT_EQ(StopMessage([&] { CheckSettled(waiting, "the script ended"); }),
              "the script ended while the server still waits for the host to complete a line");
    EXPECT_EQ(StopMessage([&] { CheckSettled(OperatorState{}, "the script ended"); }), "(not stopped)");
}

namespace {

// Builds an action whose source "as written N" differs per line, so failure output points to the
// case.
ScriptAction Action(int line, ActionKind kind, std::string control, std::string argument = {}) {
    ScriptAction action;
    action.line = line;
    action.kind = kind;
    action.control = std::move(control);
    action.argument = std::move(argument);
    action.source = "as written " + std::to_string(line);
    return action;
}

} // namespace

// A server in another process plays what the host read from the script: every operator line arrives
// with each of its fields, texts with separators of other kinds, line breaks and no text at all.
TEST(OperatorAction, SurvivesItsTextForm) {
    // The on flag and the code are not set by the helper; -32768 is the lowest int16_t value, the
    // lower end of what code has to carry.
    ScriptAction checkOn = Action(4, ActionKind::Check, "chkBonus");
    checkOn.on = true;
    ScriptAction answerNo = Action(5, ActionKind::Answer, "");
    answerNo.code = 7;
    ScriptAction answerNegative = Action(6, ActionKind::Answer, "");
    answerNegative.code = -32768;
    ScriptAction withSeparatorInSource = Action(9, ActionKind::Click, "cmdOK");
    // The 0x1f separator inside the source text still survives the round trip, unlike in the
    // control or argument (see the next test).
    withSeparatorInSource.source = "click cmdOK \x1f | \t";
    for (const ScriptAction& action :
         {Action(1, ActionKind::Click, "cmdFeature(1)"), Action(2, ActionKind::DoubleClick, "lvwFeatures"),
          Action(3, ActionKind::Type, "txtTolerance", "0,05 | Wert\r\nzwei\tTab"),
          Action(3, ActionKind::Type, "txtTolerance", ""),
          Action(7, ActionKind::Pick, "tbrMeasure", "Circle"),
          Action(8, ActionKind::Key, "txtValue", "Enter"), Action(123456, ActionKind::Close, ""), checkOn,
          answerNo, answerNegative, withSeparatorInSource}) {
        const std::string text = EncodeOperatorAction(action);
        const auto back = DecodeOperatorAction(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, action) << text;
    }
}

// The host's own lines never travel, nor a field the text form could not carry back.
TEST(OperatorAction, LinesThatCannotTravelAreRefused) {
    // Start and Host lines are never encoded, and neither is a control or argument that holds the
    // 0x1f separator.
    ScriptAction start = Action(1, ActionKind::Start, "", "Tolvane.DistanceAgent");
    ScriptAction host = Action(2, ActionKind::Host, "");
    host.host = HostAction::Terminate;
    for (const ScriptAction& action : {start, host, Action(3, ActionKind::Click, "cmd\x1fOK"),
                                       Action(4, ActionKind::Type, "txtValue", "a\x1f b")})
        EXPECT_THROW(EncodeOperatorAction(action), std::invalid_argument) << action.source;
}

TEST(OperatorAction, TextThatIsNoOperatorLineIsRefused) {
    // A valid click is the base that every refused text is derived from.
    const std::string click = EncodeOperatorAction(Action(7, ActionKind::Click, "cmdOK"));
    ASSERT_TRUE(DecodeOperatorAction(click).has_value());
    // Returns the click text with field `field` (zero-based) replaced by value, e.g. replaced(0,
    // "") empties the first field.
    const auto replaced = [&](size_t field, const std::string& value) {
        std::string text = click;
        size_t start = 0;
        // Skips `field` separators, leaving start just past the last one skipped; for field 0 the
        // loop does not run and start stays 0.
        for (size_t i = 0; i < field; ++i)
            start = text.find('\x1f', start) + 1;
        // For the last field, find gives npos and end - start exceeds the remaining length, so
        // replace runs to the end of the text.
        const size_t end = text.find('\x1f', start);
        return text.replace(start, end - start, value);
    };
    for (const std::string& text :
         {std::string(), std::string("7\tclick cmdOK"), click.substr(0, click.rfind('\x1f')), replaced(0, ""),
          replaced(0, "-1"), replaced(0, "7x"), replaced(1, "10"), replaced(1, "-1"),
          replaced(1, std::to_string(static_cast<int>(ActionKind::Start))),
          replaced(1, std::to_string(static_cast<int>(ActionKind::Host))), replaced(3, "2"), replaced(3, ""),
          replaced(4, "32768"), replaced(4, "1.5")})
        EXPECT_FALSE(DecodeOperatorAction(text).has_value()) << text;
}

#ifdef _WIN32
// A channel window whose handler fails reports the failure as every window of the program does; the
// message it was given counts as not taken, and the window goes on taking the next ones.
TEST(ChannelWindow, AFailedDeliveryIsReportedAndTheMessageIsNotTaken) {
    // Every uncaught failure reaches this recording handler for as long as the scope object lives.
    std::vector<std::string> errors;
    const tolvane::forms::UncaughtErrorHandlerScope recording{
        [&errors](const std::string& description) { errors.push_back(description); }};
    struct Failure {
        std::string text;
        std::function<void()> raise;
        std::string reported;
    };
    const std::vector<Failure> failures{
        {"error", [] { tolvane::Raise(tolvane::err::InvalidCall, "Port", "The line cannot be played"); },
         "The line cannot be played"},
        {"other", [] { throw std::runtime_error("broken"); }, "broken"},
        {"unknown", [] { throw 42; }, "Unknown error"},
    };
    // The host window takes no messages itself; its handle only serves as the sender passed to
    // Receive.
    const channel::ChannelWindow host{[](UINT, WPARAM, LPARAM, LRESULT&) { return false; }};
    std::vector<std::string> taken;
    // On WM_COPYDATA the port raises the matching failure before recording, so a failing message
    // never reaches taken.
    const channel::ChannelWindow port{[&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message != WM_COPYDATA)
            return false;
        const auto received = channel::Receive(host.Handle(), wParam, lParam);
        for (const Failure& failure : failures)
            if (received && received->text == failure.text)
                failure.raise();
        taken.push_back(received ? received->text : "(refused)");
        // Setting TRUE and returning true marks a message as taken, which is what Send reports
        // back.
        result = TRUE;
        return true;
    }};
    // Each failing send reports false, and a plain click sent right after it must still be taken,
    // showing the window keeps working.
    for (const Failure& failure : failures) {
        EXPECT_FALSE(channel::Send(port.Handle(), host.Handle(), channel::Kind::Perform, failure.text))
            << failure.text;
        EXPECT_TRUE(channel::Send(port.Handle(), host.Handle(), channel::Kind::Perform, "click cmdOK"))
            << failure.text;
    }
    // One report per failure in order: the raised error's description, the std::exception's what()
    // text, and "Unknown error" for the thrown int.
    EXPECT_THAT(errors, ::testing::ElementsAre("The line cannot be played", "broken", "Unknown error"));
    EXPECT_THAT(taken, ::testing::ElementsAre("click cmdOK", "click cmdOK", "click cmdOK"));
}
#endif
