/*
 * Tests how script text becomes ScriptAction values. For each action kind it checks the control,
 * argument and command line that parsing yields, along with case folding, key-name normalising and
 * line numbering across comments and blank lines. It also checks that a bad line raises a
 * ScriptError whose text names the line. ParseOne and ErrorOf wrap ParseScript for the one-line
 * and failing cases.
 */
#include <gtest/gtest.h>

#include "sim/runner/DemoScript.h"
#include "sim/runner/ScriptParser.h"

using namespace tolvane::sim;
using namespace tolvane::operatorline;

namespace {

// Expects exactly one action. On an empty result it returns a default action, so the caller's
// checks fail instead of calling front() on an empty vector.
ScriptAction ParseOne(const std::string& line) {
    const std::vector<ScriptAction> actions = ParseScript(line);
    EXPECT_EQ(actions.size(), 1u) << line;
    return actions.empty() ? ScriptAction{} : actions.front();
}

// Gives the ScriptError text, or an empty string when the script parses. The empty string fails
// every prefix check that follows.
std::string ErrorOf(const std::string& script) {
    try {
        ParseScript(script);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Each row shows one parsing rule. The command line after a start ProgID keeps its inner double
// space but loses trailing blanks. Text for type and pick keeps its inner spaces. A control may
// carry an index in parentheses. Key names come back in one spelling whatever their case:
// "pagedown" and "ESCAPE" give "PageDown" and "Escape". The action word itself ignores case.
TEST(ScriptParser, EveryActionKindWithItsArguments) {
    struct Case {
        const char* line;
        ActionKind kind;
        const char* control;
        const char* argument;
        const char* commandLine;
    } cases[] = {
        {"start Tolvane.TotalRunoutAgent", ActionKind::Start, "", "Tolvane.TotalRunoutAgent", ""},
        {"start Tolvane.DistanceAgent /FILE=C:\\out.txt  /MEASURE=Lab.Probe ", ActionKind::Start, "",
         "Tolvane.DistanceAgent", "/FILE=C:\\out.txt  /MEASURE=Lab.Probe"},
        {"click cmdOK", ActionKind::Click, "cmdOK", "", ""},
        {"click cmdFeature(1)", ActionKind::Click, "cmdFeature(1)", "", ""},
        {"dblclick lvFeatures", ActionKind::DoubleClick, "lvFeatures", "", ""},
        {"type txtTolerance 0,02", ActionKind::Type, "txtTolerance", "0,02", ""},
        {"type txtName  two  words\t", ActionKind::Type, "txtName", "two  words", ""},
        {"pick lvFeatures CY1", ActionKind::Pick, "lvFeatures", "CY1", ""},
        {"pick optViewingPlane Plane XY", ActionKind::Pick, "optViewingPlane", "Plane XY", ""},
        {"pick tbMeasure Cylinder", ActionKind::Pick, "tbMeasure", "Cylinder", ""},
        {"key txtTolerance pagedown", ActionKind::Key, "txtTolerance", "PageDown", ""},
        {"KEY lvFeatures ESCAPE", ActionKind::Key, "lvFeatures", "Escape", ""},
        {"key txtTolerance f1", ActionKind::Key, "txtTolerance", "F1", ""},
        {"close", ActionKind::Close, "", "", ""},
    };
    for (const Case& c : cases) {
        const ScriptAction a = ParseOne(c.line);
        EXPECT_EQ(a.kind, c.kind) << c.line;
        EXPECT_EQ(a.control, c.control) << c.line;
        EXPECT_EQ(a.argument, c.argument) << c.line;
        EXPECT_EQ(a.commandLine, c.commandLine) << c.line;
    }
}

// On and off, and the host call names, are matched without regard to case. An answer line carries
// its button code as a number.
TEST(ScriptParser, CheckAnswerAndHostValues) {
    EXPECT_TRUE(ParseOne("check chkReport on").on);
    EXPECT_FALSE(ParseOne("check chkReport OFF").on);
    EXPECT_EQ(ParseOne("check chkReport(2) on").control, "chkReport(2)");
    EXPECT_EQ(ParseOne("answer 6").code, 6);
    EXPECT_EQ(ParseOne("answer 7").kind, ActionKind::Answer);
    const struct {
        const char* line;
        HostAction host;
    } hosts[] = {{"host showself", HostAction::ShowSelf},
                 {"host PostDisable", HostAction::PostDisable},
                 {"host postenable", HostAction::PostEnable},
                 {"host terminate", HostAction::Terminate},
                 {"host release", HostAction::Release}};
    for (const auto& h : hosts) {
        const ScriptAction a = ParseOne(h.line);
        EXPECT_EQ(a.kind, ActionKind::Host) << h.line;
        EXPECT_EQ(a.host, h.host) << h.line;
    }
}

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
    const std::vector<ScriptAction> actions = ParseScript("# a total runout\r\n"
                                                          "\r\n"
                                                          "start Tolvane.TotalRunoutAgent\r\n"
                                                          "   # indented comment\n"
                                                          "\t\n"
                                                          "  type txtLine A#1  \n"
                                                          "close");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[0].source, "start Tolvane.TotalRunoutAgent");
    EXPECT_EQ(actions[1].line, 6);
    EXPECT_EQ(actions[1].argument, "A#1"); // "#" inside a line is text
    // The source keeps the words but drops the line's leading and trailing blanks.
    EXPECT_EQ(actions[1].source, "type txtLine A#1");
    EXPECT_EQ(actions[2].line, 7);
    // A script with no text, or with only comments and blank lines, gives no actions rather than
    // an error.
    EXPECT_TRUE(ParseScript("").empty());
    EXPECT_TRUE(ParseScript("\n# only comments\n\n").empty());
}

// The cases reject control names with a non-numeric, unclosed, negative or too large index, text
// after the closing parenthesis, a leading digit or a dot. They also reject extra words, missing
// arguments and button codes that are zero, non-numeric or too large.
TEST(ScriptParser, BadLinesNameTheLineAndTheProblem) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"clik cmdOK", "line 1: unknown action \"clik\""},
        {"# comment\n\nstart", "line 3: start needs a ProgID"},
        {"click", "line 1: click needs a control"},
        {"click cmdOK cmdCancel", "line 1: click does not take \"cmdCancel\""},
        {"click cmdFeature(x)", "line 1: \"cmdFeature(x)\" is not a control name"},
        {"click cmdFeature(1", "line 1: \"cmdFeature(1\" is not a control name"},
        {"click cmdFeature(-1)", "line 1: \"cmdFeature(-1)\" is not a control name"},
        {"click cmdFeature(40000)", "line 1: \"cmdFeature(40000)\" is not a control name"},
        {"click cmdFeature(1)x", "line 1: \"cmdFeature(1)x\" is not a control name"},
        {"click 1cmd", "line 1: \"1cmd\" is not a control name"},
        {"click frm.cmdOK", "line 1: \"frm.cmdOK\" is not a control name"},
        {"type txtTolerance", "line 1: type needs the text to type"},
        {"pick lvFeatures   ", "line 1: pick needs the item to pick"},
        {"check chkReport yes", "line 1: check needs on or off, not \"yes\""},
        {"check chkReport", "line 1: check needs on or off"},
        {"key txtValue F2", "line 1: unknown key \"F2\""},
        {"key txtValue", "line 1: key needs a key name"},
        {"close frmMain", "line 1: close does not take \"frmMain\""},
        {"answer", "line 1: answer needs a button code"},
        {"answer OK", "line 1: \"OK\" is not a button code"},
        {"answer 0", "line 1: \"0\" is not a button code"},
        {"answer 6 7", "line 1: answer does not take \"7\""},
        {"host", "line 1: host needs a call"},
        {"host shutdown", "line 1: unknown host call \"shutdown\""},
        {"start A\nclick cmdOK\nanswer 99999", "line 3: \"99999\" is not a button code"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.script);
        // rfind at position 0 is a prefix test, so an error text may go on after the expected
        // words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
}

// Only the start of the built-in demo is pinned, so the demo can change without breaking this
// test.
TEST(ScriptParser, TheBuiltInDemoParsesAndStartsAnAgent) {
    const std::vector<ScriptAction> demo = ParseScript(DemoScript());
    ASSERT_FALSE(demo.empty());
    EXPECT_EQ(demo.front().kind, ActionKind::Start);
    EXPECT_EQ(demo.front().argument, "Tolvane.TotalRunoutAgent");
}
