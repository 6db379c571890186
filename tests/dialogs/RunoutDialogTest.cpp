/*
 * Tests for the total and circular runout agents and for the RunoutLine function that builds their
 * host command lines. Each dialog test calls Start with an agent's ProgID and a simulated host
 * world, then drives the form through the driver or through a queued script that acts only when
 * Run is called. It then checks the posted host lines, the recorded lines, the operator messages
 * and the state of the form. Table-driven tests call EndAgent at the end of each case, so the next
 * Start opens a fresh dialog. The RunoutLine tests need no session and call the function directly
 * with a kind and its entries.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DialogSession.h"
#include "PickerState.h"
#include "automation/Error.h"
#include "dialogs/RunoutDialog.h"
#include "forms/ListView.h"
#include "platform/Locale.h"
#include "support/Utilities.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view TotalAgent = "Tolvane.TotalRunoutAgent";
constexpr std::string_view CircularAgent = "Tolvane.CircularRunoutAgent";
constexpr std::string_view TotalForm = "FormTotalRunout";
constexpr std::string_view CircularForm = "FormCircularRunout";
// Caption a slot label shows when the host offers no feature for it. The tests also use it as the
// marker for an empty slot.
constexpr std::string_view NoFeature = "(none)";

// Mixed host features for tests that only need both slots filled at load, with "CY1" as the
// current feature where one is given.
const std::vector<sim::Feature> Shop = {{"PL1", 2}, {"CY1", 10}, {"CY2", 10}, {"LN1", 3}, {"PT1", 1}};

class RunoutDialogTest : public DialogSession {
protected:
    // Total and Circular find the form by name, so each is valid only after Start has opened the
    // matching agent.
    RunoutDialog& Total() { return Dialog<RunoutDialog>(TotalForm); }
    RunoutDialog& Circular() { return Dialog<RunoutDialog>(CircularForm); }
    // The select feature dialog while a pick is open.
    static forms::Form& Picker(forms::OperatorDriver& driver) { return driver.ActiveForm(); }
};

} // namespace

TEST_F(RunoutDialogTest, LoadFillsFeatureAndDatumFromTheHostsFeatures) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        std::string_view feature;
        std::string_view datum;
    } cases[] = {
        {"no feature", {{"PT1", 1}}, NoFeature, NoFeature},
        {"one cylinder: it cannot be its own datum", {{"CY1", 10}}, "CY1", NoFeature},
        {"first datum candidate is the feature itself", {{"CY1", 10}, {"CY2", 11}}, "CY1", "CY2"},
        {"plane evaluated about a line", {{"LN1", 3}, {"PL1", 2}, {"CON1", 13}}, "PL1", "LN1"},
        {"circle first in the host's order", {{"CIR1", 4}, {"ELL1", 16}, {"CON1", 14}}, "CIR1", "CON1"},
    };
    // Each case starts its own agent from its own features, so a slot never keeps a value from an
    // earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(TotalAgent, WorldWith(c.features)), VbTrue);
        RunoutDialog& dialog = Total();
        EXPECT_EQ(dialog.lblFeature(0).Caption(), c.feature);
        EXPECT_EQ(dialog.lblFeature(1).Caption(), c.datum);
        if (c.datum != NoFeature) {
            // The slot's choice is checked only when a datum was found. value_or gives a default
            // choice, so an empty slot fails the comparison instead of reading an empty optional.
            EXPECT_EQ(dialog.Slots().Choice(1).value_or(FeatureChoice{}).name, c.datum);
        }
        // The tolerance is the one further entry OK waits for.
        EXPECT_FALSE(dialog.cmdOK.Enabled());
        // ".1" makes the tolerance non-empty. OK then turns on only when both slots were filled at
        // load.
        windows.Driver().Type("txtTolerance", ".1");
        EXPECT_EQ(dialog.cmdOK.Enabled(), c.feature != NoFeature && c.datum != NoFeature);
        // The two backspaces erase ".1", which leaves the tolerance empty again and OK off.
        windows.Driver().Type("txtTolerance", "\b\b");
        EXPECT_FALSE(dialog.cmdOK.Enabled());
        // The agent is ended before the next case starts another one.
        EndAgent();
    }
}

// The RF recall line comes first only when the feature slot's feature is not the host's current
// one. The tolerance 0.02 is written "T.02", without its leading zero, and an empty angle writes
// no angle field.
TEST_F(RunoutDialogTest, TotalRunoutRecallsTheFeatureOnlyWhenItIsNotCurrent) {
    struct Case {
        const char* what;
        std::string current;
        std::string angle;
        std::vector<std::string> posted;
        std::string recorded;
    } cases[] = {
        {"current feature", "CY1", "", {"I4 CY2,T.02"}, "3 | Compute_TRUN1 | I4 CY2,T.02"},
        {"another feature current",
         "PL1",
         "30.5",
         {"RF CY1", "I4 CY2,30.5,T.02"},
         "3 | Compute_TRUN1 | RF CY1 | I4 CY2,30.5,T.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(TotalAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, c.current)), VbTrue);
        // The script only queues the steps. They act on the dialog at Run.
        auto script = windows.Script();
        script.Type("txtTolerance", "0.02");
        if (!c.angle.empty())
            script.Type("txtAngle", c.angle);
        script.Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), c.posted);
        // A recorded entry joins "3", the label name and each posted line with " | ".
        EXPECT_EQ(Recorded(), std::vector<std::string>{c.recorded});
        EXPECT_TRUE(TranscriptHas("complete"));
        // Result 1 follows OK. The close box gives 2, as a later test shows.
        EXPECT_EQ(Total().Result(), 1);
        EXPECT_FALSE(Total().Visible());
        EndAgent();
    }
}

// The datum slot holds CYL1, the candidate after CIR1. Traced: angle "45" gives "45", zone width
// "2" gives "W2" and tolerance "0.05" gives "T.05", written in that order after the datum.
TEST_F(RunoutDialogTest, CircularRunoutWritesAngleZoneWidthAndToleranceAsNumbers) {
    ASSERT_EQ(Start(CircularAgent, WorldWith({{"CIR1", 4}, {"CYL1", 10}}, "CIR1")), VbTrue);
    windows.Script()
        .Type("txtAngle", "45")
        .Type("txtZoneWidth", "2")
        .Type("txtTolerance", "0.05")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"I7 CYL1,45,W2,T.05"});
    EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | Compute_CRUN1 | I7 CYL1,45,W2,T.05"});
}

// The entries are, in order, the feature, tolerance, angle and zone width. An empty tolerance is
// written "T0.0", and empty angle or zone fields are left out. The total runout ignores the zone
// width ("7" is dropped) and keeps the angle's digits as typed ("030.50"). The circular runout
// writes the angle as a number ("30.5"). Tolerance "1.50" becomes "T1.5" and zone width "0.25"
// becomes "W.25".
TEST(RunoutLine, ComposesEachRelationsNumberForms) {
    struct Case {
        const RunoutKind& kind;
        RunoutEntries entries;
        const char* line;
    } cases[] = {
        {TotalRunout(), {"CYL2", "0.02", "30.5", ""}, "I4 CYL2,30.5,T.02"},
        {TotalRunout(), {"CYL2", "", "", ""}, "I4 CYL2,T0.0"},
        {TotalRunout(), {"LN1", "1.50", "030.50", "7"}, "I4 LN1,030.50,T1.5"}, // the angle as typed
        {CircularRunout(), {"CYL1", "", "", ""}, "I7 CYL1,T0.0"},
        {CircularRunout(), {"CYL1", "0.05", "45", "2"}, "I7 CYL1,45,W2,T.05"},
        {CircularRunout(), {"CON1", "0.5", "030.50", ""}, "I7 CON1,30.5,T.5"},
        {CircularRunout(), {"CON1", "2", "", "0.25"}, "I7 CON1,W.25,T2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunoutLine(c.kind, c.entries), c.line);
}

// The total runout writes its angle as typed, so a text that is no number as the box types one would
// reach the host's line as it stands: it is refused as the other entries are.
TEST(RunoutLine, TheTotalRunoutsAngleIsWrittenAsTypedOnlyWhenItIsANumber) {
    // Each angle either yields the line with the text unchanged or throws an Error. When no error
    // is expected, a throw fails the check against 0. When an error is expected, a missing throw
    // fails the EXPECT_EQ(c.error, 0).
    const struct {
        std::string angle;
        int32_t error; // 0: written as typed
    } cases[] = {
        {"-030.50", 0},
        {"abc", err::TypeMismatch},
        {"-", err::TypeMismatch},
        {".", err::TypeMismatch},
        {"1.2.3", err::TypeMismatch},
        {"1,234.5", err::TypeMismatch},
        {" 30", err::TypeMismatch},
        {"3-0", err::TypeMismatch},
        {"1e5", err::TypeMismatch},
        {std::string(400, '9'), err::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        try {
            EXPECT_EQ(RunoutLine(TotalRunout(), {"CYL2", "0.02", c.angle, ""}),
                      "I4 CYL2," + c.angle + ",T.02");
            EXPECT_EQ(c.error, 0);
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
    }
}

// Under the scoped locale the entries are read with a decimal comma. The host line always uses a
// period, even for the total runout's angle: "30,5" is written "30.5". An entry with a stray
// letter still throws.
TEST(RunoutLine, ReadsTheOperatorsDecimalComma) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    EXPECT_EQ(RunoutLine(TotalRunout(), {"CYL2", "0,02", "30,5", ""}), "I4 CYL2,30.5,T.02");
    EXPECT_EQ(RunoutLine(CircularRunout(), {"CYL1", "0,05", "45,5", "1,5"}), "I7 CYL1,45.5,W1.5,T.05");
    EXPECT_THROW(RunoutLine(CircularRunout(), {"CYL1", "0,05", "4x", ""}), Error);
}

TEST_F(RunoutDialogTest, TotalRunoutAngleTypedWithTheLocalesDecimalComma) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    ASSERT_EQ(Start(TotalAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1")), VbTrue);
    windows.Script().Type("txtAngle", "30,5").Type("txtTolerance", "0,02").Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"I4 CY2,30.5,T.02"});
}

// Each numeric box gets the same keystrokes. The minus sign, the letter and the second decimal
// point are refused, which counts three beeps and leaves "1.52".
TEST_F(RunoutDialogTest, NumericBoxesRefuseTheMinusSignAndSelectOnFocus) {
    ASSERT_EQ(Start(CircularAgent, WorldWith(Shop, "CY1")), VbTrue);
    RunoutDialog& dialog = Circular();
    for (const char* box : {"txtTolerance", "txtAngle", "txtZoneWidth"}) {
        SCOPED_TRACE(box);
        const int beepsBefore = system->Beeps();
        windows.Driver().Type(box, "-1.5x.2");
        forms::TextBox& text = dialog.forms::Form::Get<forms::TextBox>(box);
        EXPECT_EQ(text.Text(), "1.52");
        EXPECT_EQ(system->Beeps(), beepsBefore + 3);
        // Focus moves away and back so that the select-on-focus behaviour fires. A SelLength of 4
        // means the whole of "1.52" is selected.
        windows.Driver().Focus("cmdHelp");
        windows.Driver().Focus(box);
        EXPECT_EQ(text.SelLength(), 4);
    }
}

// On a touch screen, clicking a numeric box opens the keypad form. Its buttons are reached by the
// "FormKeypad." prefix.
TEST_F(RunoutDialogTest, TouchModeEntersNumbersThroughTheKeypad) {
    sim::World world = WorldWith(Shop, "CY1");
    world.touchScreen = Variant(true);
    ASSERT_EQ(Start(TotalAgent, std::move(world)), VbTrue);
    windows.Script()
        .Click("txtTolerance")
        .Click("FormKeypad.cmdTwo")
        .Click("FormKeypad.cmdEnter")
        .Click("txtAngle")
        .Click("FormKeypad.cmdCancel");
    Run();
    EXPECT_EQ(Total().txtTolerance.Text(), "2");
    // A cancelled keypad on an empty box leaves 0 in it.
    EXPECT_EQ(Total().txtAngle.Text(), "0");
    // OK is on because the Shop world filled both slots at load and the tolerance now holds "2".
    EXPECT_TRUE(Total().cmdOK.Enabled());
}

// The stored number sits under a key per runout kind, and the next run's label is that number plus
// one. It is saved only once the relation line has run. A host status other than 0 still saves the
// new number but records nothing. A refused line, whether the recall or the relation, keeps the
// old number and shows the host error. A next number past 32767 stops the run before any line.
TEST_F(RunoutDialogTest, SequenceNumbersAreConsumedOnceTheRelationLineHasRun) {
    struct Case {
        const char* what;
        std::string stored;
        std::string rules;
        std::string name;      // in the recorded label line; empty when nothing is recorded
        std::string afterward; // stored number after the run
        std::string message;   // the one message the operator answers; empty when none
    } cases[] = {
        {"nothing stored yet", "", "[]", "Compute_TRUN1", "1", ""},
        {"next after three", "RelationTotalRunout=3\r\n", "[]", "Compute_TRUN4", "4", ""},
        // The next number would be no 16-bit integer: nothing runs, the stored number stays.
        {"at the end of the 16-bit range", "RelationTotalRunout=32767\r\n", "[]", "", "32767", "Overflow"},
        {"other kinds kept apart", "RelationCircularRunout=9\r\n", "[]", "Compute_TRUN1", "1", ""},
        {"host status not 0", "RelationTotalRunout=3\r\n", R"([{"match": "^I4", "status": 7}])", "", "4", ""},
        {"relation line refused", "RelationTotalRunout=3\r\n",
         R"([{"match": "^I4", "outcome": "terminate"}])", "", "3",
         "The host application could not execute the command."},
        {"recall refused", "RelationTotalRunout=3\r\n", R"([{"match": "^RF", "outcome": "terminate"}])", "",
         "3", "The host application could not execute the command."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // messages collects across cases, so it is cleared before each one.
        messages.clear();
        // The rules are wrapped into the world's line-matching object, for example {"lines": []}
        // for a host that answers every line normally.
        const std::string json = R"({"lines": )" + c.rules + "}";
        // The current feature PL9 is not CY1, so every run that gets past the sequence check posts
        // the RF recall first.
        ASSERT_EQ(Start(TotalAgent, WorldWithSequences({{"CY1", 10}, {"CY2", 10}}, "PL9", c.stored, json)),
                  VbTrue);
        windows.Script().Type("txtTolerance", ".01").Click("cmdOK");
        // When a message is expected, its box is answered after OK with its first button.
        if (!c.message.empty())
            windows.Script().Click("cmdButton(1)");
        Run();
        // An empty name in the table stands for "nothing recorded".
        if (c.name.empty()) {
            EXPECT_TRUE(Recorded().empty());
        } else {
            ASSERT_EQ(Recorded().size(), 1u);
            EXPECT_EQ(Recorded()[0], "3 | " + c.name + " | RF CY1 | I4 CY2,T.01");
        }
        EXPECT_EQ(StoredSequence("RelationTotalRunout"), c.afterward);
        if (!c.message.empty()) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EndAgent();
    }
}

// With /FILE the lines go to the named file instead of the host's record. Each line is written
// quoted and ends with CRLF, starting with the label and then the recall and the relation line.
TEST_F(RunoutDialogTest, OfflineRecordingGoesToTheCommandFileOnly) {
    const fs::path file = folder / "runout.txt";
    // Inside quotation marks a slash escapes the next character.
    std::string quoted;
    for (char c : file.string())
        quoted += c == '/' ? "//" : std::string(1, c);
    ASSERT_EQ(Start(CircularAgent, WorldWith({{"CIR1", 4}, {"CYL1", 10}}, "PL1"), "/FILE=\"" + quoted + "\""),
              VbTrue);
    windows.Script().Type("txtTolerance", "0.05").Click("cmdOK");
    Run();
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(test::ReadFileBytes(file), "\"Compute_CRUN1\"\r\n\"RF CIR1\"\r\n\"I7 CYL1,T.05\"\r\n");
}

// Status 2 on the I7 line leaves the earlier RF line posted. It adds no record and no operator
// message, and the dialog still ends as for OK.
TEST_F(RunoutDialogTest, AFailingLastLineRecordsNothingAlthoughEarlierLinesRan) {
    ASSERT_EQ(Start(CircularAgent, WorldWith({{"CIR1", 4}, {"CYL1", 10}}, "PL1",
                                             R"({"lines": [{"match": "^I7", "status": 2}]})")),
              VbTrue);
    windows.Script().Type("txtTolerance", "0.05").Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"RF CIR1", "I7 CYL1,T.05"}));
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(messages.empty());
    // The dialog closes whatever the execution met.
    EXPECT_EQ(Circular().Result(), 1);
    EXPECT_TRUE(TranscriptHas("complete"));
}

// The answer is queued before Start because the message box appears during Start itself. Start
// still returns VbTrue.
TEST_F(RunoutDialogTest, CoreDataUnavailableAtStartShowsTheMessageAndNoDialog) {
    sim::World world = WorldWith(Shop, "CY1");
    world.coreDataAvailable = false;
    windows.Script().Click("cmdButton(1)");
    EXPECT_EQ(Start(TotalAgent, std::move(world)), VbTrue);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The core data of the host application cannot be initialized.");
    EXPECT_EQ(messages[0].title, "Tolvane");
    forms::Form* form = windows.FindForm(TotalForm);
    // Either no form was created or it was created but not left loaded.
    EXPECT_TRUE(form == nullptr || !form->IsLoaded());
}

// For each slot in turn, the select step leaves that slot empty while the tolerance holds "1". OK
// then shows a plain system message and posts nothing, and the dialog stays open.
TEST_F(RunoutDialogTest, TotalRunoutRefusesOKWithPlainMessagesWhileASlotIsEmpty) {
    struct Case {
        int16_t slot;
        const char* text;
    } cases[] = {{0, "Error: A feature has not been selected"}, {1, "Error: A datum has not been selected"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        ASSERT_EQ(Start(TotalAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1")), VbTrue);
        windows.Script()
            .Type("txtTolerance", "1")
            .Click(c.slot == 0 ? "cmdFeature(0)" : "cmdFeature(1)")
            .Do("the select dialog answers an empty name",
                [this](forms::OperatorDriver&) {
                    // This stands in for the select dialog by handing back an empty name, then
                    // closes that dialog.
                    Total().SetFeature(std::string(), int16_t{10});
                    windows.ActiveForm()->UnloadForm();
                })
            .Click("cmdOK")
            .Do("a plain box with the text",
                [&](forms::OperatorDriver& driver) {
                    EXPECT_EQ(driver.ActiveForm().Name(), "frmSystemMessage");
                })
            .Click("cmdOK");
        Run();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_TRUE(Total().Visible());
        EXPECT_TRUE(Posted().empty());
        EndAgent();
    }
}

// Each slot's pick lists only the host features that suit it. Here LN1 is missing for the feature
// and PL1 for the datum, and PT1 is in neither list. Only the datum pick marks its slot's current
// value, LN1, which load chose as the first candidate after the feature CY1.
TEST_F(RunoutDialogTest, ThePickOffersTheSlotsCandidatesAndPreselectsOnlyTheDatum) {
    ASSERT_EQ(
        Start(TotalAgent, WorldWith({{"CY1", 10}, {"LN1", 3}, {"PL1", 2}, {"CY2", 10}, {"PT1", 1}}, "CY1")),
        VbTrue);
    PickerState feature, datum;
    // "-" stands for "not captured", so a capture that never ran differs from an empty selection.
    feature.selected = datum.selected = "-";
    windows.Script()
        .Click("cmdFeature(0)")
        .Do("feature rows", [&](forms::OperatorDriver& d) { feature = PickerState::Of(d); })
        .Click("cmdCancel")
        .Click("cmdFeature(1)")
        .Do("datum rows", [&](forms::OperatorDriver& d) { datum = PickerState::Of(d); })
        .Pick("lvFeatures", "CY2")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(feature.rows, (std::vector<std::string>{"CY1", "PL1", "CY2"}));
    EXPECT_EQ(feature.selected, "");
    EXPECT_EQ(datum.rows, (std::vector<std::string>{"CY1", "LN1", "CY2"}));
    EXPECT_EQ(datum.selected, "LN1");
    EXPECT_EQ(Total().lblFeature(1).Caption(), "CY2");
    // Picking CY2 also stores the host's feature type in the slot.
    EXPECT_EQ(Total().Slots().Choice(1).value_or(FeatureChoice{}).type, 10);
}

// With host version "0" the feature pick lists no rows while the datum pick still lists both
// features. The test title ties this to the pick offering only measuring for the feature.
TEST_F(RunoutDialogTest, AHostWithoutVersionOffersOnlyMeasuringForTheFeature) {
    sim::World world = WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1");
    world.hostVersion = "0";
    ASSERT_EQ(Start(TotalAgent, std::move(world)), VbTrue);
    std::optional<size_t> featureRows, datumRows;
    windows.Script()
        .Click("cmdFeature(0)")
        .Do("feature rows", [&](forms::OperatorDriver& d) { featureRows = PickerState::Of(d).rows.size(); })
        .Click("cmdCancel")
        .Click("cmdFeature(1)")
        .Do("datum rows", [&](forms::OperatorDriver& d) { datumRows = PickerState::Of(d).rows.size(); })
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(featureRows, 0u);
    EXPECT_EQ(datumRows, 2u);
}

// The toolbar button posts the host's measure command for "Cone". The feature slot then takes the
// feature the world's measure map gives for Cone, CON7 with its type.
TEST_F(RunoutDialogTest, MeasuringTheFeatureTakesTheHostsLastFeature) {
    sim::World world = WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1");
    world.measure["Cone"] = {"CON7", 13};
    ASSERT_EQ(Start(CircularAgent, std::move(world)), VbTrue);
    windows.Script().Click("cmdFeature(0)").ClickToolbarButton("tbMeasure", "Cone");
    Run();
    EXPECT_EQ(Circular().lblFeature(0).Caption(), "CON7");
    EXPECT_EQ(Posted(), std::vector<std::string>{"AG Pellodor.Measure Cone"});
}

// The close box ends the agent's work with Result 2, as Cancel would, but the window stays visible
// until Terminate removes the form.
TEST_F(RunoutDialogTest, CloseBoxCancelsAndTheWindowStaysUntilTerminate) {
    ASSERT_EQ(Start(TotalAgent, WorldWith(Shop, "CY1")), VbTrue);
    windows.Driver().CloseBox(TotalForm);
    EXPECT_TRUE(TranscriptHas("complete"));
    EXPECT_EQ(Total().Result(), 2);
    EXPECT_TRUE(Total().Visible());
    agent->Terminate();
    EXPECT_EQ(windows.FindForm(TotalForm), nullptr);
}

// The last form in ZOrder is taken as the frontmost one. ShowSelf brings the open select dialog
// there rather than the runout dialog.
TEST_F(RunoutDialogTest, ShowSelfWhileAPickIsOpenFocusesTheSelectDialog) {
    ASSERT_EQ(Start(TotalAgent, WorldWith(Shop, "CY1")), VbTrue);
    std::string front;
    windows.Script()
        .Click("cmdFeature(1)")
        .Do("host asks to show the agent",
            [&](forms::OperatorDriver&) {
                agent->ShowSelf();
                front = windows.ZOrder().back()->Name();
            })
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(front, "FormSelectFeature");
}

// Terminating while a pick is open unloads both forms and clears the agent's context.
TEST_F(RunoutDialogTest, TerminateDuringAPickClosesBothDialogs) {
    ASSERT_EQ(Start(TotalAgent, WorldWith(Shop, "CY1")), VbTrue);
    windows.Script().Click("cmdFeature(0)").Do("host terminates the agent", [&](forms::OperatorDriver&) {
        agent->Terminate();
    });
    Run();
    EXPECT_EQ(windows.FindForm(TotalForm), nullptr);
    EXPECT_EQ(windows.FindForm("FormSelectFeature"), nullptr);
    EXPECT_FALSE(agent->Context());
}

// While the form is disabled, typing into it throws. After PostEnable the same keystroke works,
// and OK turns on because the slots were filled at load.
TEST_F(RunoutDialogTest, PostDisableBlocksTheOperatorUntilPostEnable) {
    ASSERT_EQ(Start(TotalAgent, WorldWith(Shop, "CY1")), VbTrue);
    agent->PostDisable();
    EXPECT_FALSE(Total().Enabled());
    EXPECT_THROW(windows.Driver().Type("txtTolerance", "1"), Error);
    agent->PostEnable();
    EXPECT_TRUE(Total().Enabled());
    windows.Driver().Type("txtTolerance", "1");
    EXPECT_TRUE(Total().cmdOK.Enabled());
}

// Each kind is laid out once at desk size and once at large format. Both must keep the same
// relations between controls.
TEST_F(RunoutDialogTest, LayoutFollowsTheSlotsAndTheButtonRow) {
    struct Case {
        std::string_view progId;
        std::string_view form;
        bool large;
    } cases[] = {
        {TotalAgent, TotalForm, false},
        {CircularAgent, CircularForm, false},
        {TotalAgent, TotalForm, true},
        {CircularAgent, CircularForm, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.large ? " large" : " desk"));
        sim::World world = WorldWith(Shop, "CY1");
        world.largeFormat = Variant(c.large);
        ASSERT_EQ(Start(c.progId, std::move(world)), VbTrue);
        RunoutDialog& d = Dialog<RunoutDialog>(c.form);
        // bottom and right give a control's far edges in its container's units.
        const auto bottom = [](const forms::Control& control) { return control.Top() + control.Height(); };
        const auto right = [](const forms::Control& control) { return control.Left() + control.Width(); };
        for (int16_t slot = 0; slot < 2; ++slot) {
            // Both slot labels in one row below the feature title.
            EXPECT_EQ(d.lblFeature(slot).Height(), d.txtTolerance.Height());
            // The slot labels sit 60 units below the feature title. Each browse button is a square
            // of the label's height, joined to the label's right edge.
            EXPECT_EQ(d.lblFeature(slot).Top(), bottom(d.lblFeatureTitle) + 60);
            EXPECT_EQ(d.cmdFeature(slot).Left(), right(d.lblFeature(slot)));
            EXPECT_EQ(d.cmdFeature(slot).Top(), d.lblFeature(slot).Top());
            EXPECT_EQ(d.cmdFeature(slot).Width(), d.lblFeature(slot).Height());
            EXPECT_EQ(d.cmdFeature(slot).Height(), d.lblFeature(slot).Height());
        }
        EXPECT_EQ(d.txtTolerance.Top(), d.lblFeature(0).Top());
        // Centred on the box, to the twip that an odd difference of heights leaves.
        EXPECT_LE(std::abs(d.imgTolerance.Top() * 2 + d.imgTolerance.Height() -
                           (d.txtTolerance.Top() * 2 + d.txtTolerance.Height())),
                  1);
        // The main frame ends 210 below the angle box. Help is right-aligned with the frame and
        // 180 below it, and Cancel and OK sit to its left with 120 gaps. The form's inner height
        // leaves 120 under the buttons.
        EXPECT_EQ(d.picMain.Height(), bottom(d.txtAngle) + 210);
        EXPECT_EQ(right(d.cmdHelp), right(d.picMain));
        EXPECT_EQ(d.cmdHelp.Top(), bottom(d.picMain) + 180);
        EXPECT_EQ(right(d.cmdCancel) + 120, d.cmdHelp.Left());
        EXPECT_EQ(right(d.cmdOK) + 120, d.cmdCancel.Left());
        EXPECT_EQ(d.cmdOK.Top(), d.cmdHelp.Top());
        EXPECT_EQ(d.ScaleHeight(), bottom(d.cmdHelp) + 120);
        EXPECT_EQ(d.lblInstruct.Font().Size, 14);
        EXPECT_EQ(d.HelpContextID(), d.Kind().helpContext);
        // Nothing inside the main frame overlaps anything else there, and everything fits in it.
        std::vector<const forms::Control*> inside;
        // Only visible controls placed directly in the main frame are checked.
        for (const forms::Control* control : d.Controls())
            if (control->Container() == &d.picMain && control->Visible())
                inside.push_back(control);
        for (size_t i = 0; i < inside.size(); ++i) {
            EXPECT_LE(right(*inside[i]), d.picMain.Width()) << inside[i]->DisplayName();
            for (size_t j = i + 1; j < inside.size(); ++j) {
                const forms::Control& a = *inside[i];
                const forms::Control& b = *inside[j];
                // Two rectangles are apart when one lies wholly on one side of the other. Shared
                // edges count as apart.
                const bool apart = right(a) <= b.Left() || right(b) <= a.Left() || bottom(a) <= b.Top() ||
                                   bottom(b) <= a.Top();
                EXPECT_TRUE(apart) << a.DisplayName() << " overlaps " << b.DisplayName();
            }
        }
        EndAgent();
    }
}

TEST_F(RunoutDialogTest, PostDisableAndPostEnableReachAnOpenPick) {
    ASSERT_EQ(Start(TotalAgent, WorldWith(Shop, "CY1")), VbTrue);
    std::vector<bool> pickEnabled, dialogEnabled;
    // look records the enabled state of the open select dialog and of the runout dialog at each
    // step.
    const auto look = [&] {
        pickEnabled.push_back(windows.FindForm("FormSelectFeature")->Enabled());
        dialogEnabled.push_back(Total().Enabled());
    };
    windows.Script()
        .Click("cmdFeature(0)")
        .Do("host disables", [&](forms::OperatorDriver&) { agent->PostDisable(), look(); })
        .Do("host enables", [&](forms::OperatorDriver&) { agent->PostEnable(), look(); })
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(pickEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(dialogEnabled, (std::vector<bool>{false, true}));
}
