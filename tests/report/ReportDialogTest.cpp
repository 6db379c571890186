/*
 * Drives the inspection report dialog through the headless window system. Each test loads a
 * simulated world with Start, queues operator steps with Script(), then calls Invoke, which shows
 * the dialog, plays the queued steps and returns its result along with the name, the saved layout
 * and the report lines. The test caller records each host line and the pointer on screen when it
 * was sent, and the message observer records each message box, so the tests check afterwards what
 * the dialog sent, showed and stored. In these tests OK returns 1, Cancel or a failed load returns
 * 2, and Repeat returns 4.
 */
#include <gtest/gtest.h>

#include "ReportDialogFixture.h"
#include "platform/HelpViewer.h"
#include "platform/ScopeExit.h"
#include "platform/portable/PortableHelpViewer.h"
#include "support/RegEntry.h"
#include "support/StringRes.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;
using modStringRes::ResString;

TEST_F(ReportDialogTest, OKReturnsTheNameAndTheReportLines) {
    Start(DistanceWorld);
    Script()
        .Do("check", Look([](forms::Form& f) {
                // The default name follows the information file: MeasureDistance=4 gives the next
                // distance number, 5.
                EXPECT_EQ(Box(f, "txtFeatureName").Text(), "_DIST5");
                EXPECT_TRUE(Box(f, "txtFeatureName").HasFocus());
                EXPECT_EQ(f.Get<forms::Label>("lblSeqNum").Caption(), "7");
                EXPECT_EQ(Box(f, "txtRowTitle", 0).Text(), "X:");
                // The shown value is row 2 of the world's core data, 10.5, against a nominal of
                // 10, which makes it out of tolerance.
                EXPECT_EQ(Box(f, "txtData", 0).Text(), "10.500");
                EXPECT_EQ(Box(f, "txtData", 0).ForeColor(), 0x0000FFu); // out of tolerance: red
                EXPECT_EQ(Box(f, "txtData", 6).ForeColor(), 0u);
                EXPECT_FALSE(f.Get<forms::CheckBox>("chkFeatureName").Enabled());
                EXPECT_FALSE(f.Get<forms::CommandButton>("cmdRemeasure").Visible());
            }))
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    EXPECT_EQ(name, "_DIST5");
    // The columns ANPMDO are the Bilateral defaults A,N,P,M,D,O from SetUp, and X,Y are the
    // Distance rows.
    EXPECT_EQ(lines, Lines{"RP #ANPMDO:X,Y"});
    EXPECT_TRUE(messages.empty());
    // The host computed every row and previewed the report.
    ASSERT_GE(caller->sent.size(), 19u);
    // Loading sends one line per row, "DT 0" through "DT 17" (18 lines), so the preview line is at
    // index 18.
    EXPECT_EQ(caller->sent[0], "DT 0");
    EXPECT_EQ(caller->sent[17], "DT 17");
    EXPECT_EQ(caller->sent[18], "FM 0,#ANPMDO:X,Y");
    // Taking the default name advances the stored sequence from 4 to 5.
    EXPECT_NE(InfoFile().find("MeasureDistance=5"), std::string::npos);
    EXPECT_NE(InfoFile().find("Compute_DIST5=1"), std::string::npos);
}

TEST_F(ReportDialogTest, AnotherNameLeavesTheSequenceNumber) {
    Start(DistanceWorld);
    Script().Type("txtFeatureName", "d-1.a").Click("cmdOK");
    // The scope is created before Invoke so that the beeps made while the dialog plays are
    // counted.
    const TestSystemScope system(platform::Service<platform::System>().ExecutableFolder());
    EXPECT_EQ(Invoke(), 1);
    // Typing replaced the selected default; lower case became upper case, "-" and "." beeped.
    EXPECT_EQ(name, "D1A");
    EXPECT_EQ(system.Beeps(), 2);
    // A typed name leaves the stored sequence at 4, unlike the default name in the OK test.
    EXPECT_NE(InfoFile().find("MeasureDistance=4"), std::string::npos);
}

TEST_F(ReportDialogTest, NoInformationFileIsToldOnce) {
    // With no information file in the world, numbering starts at 1, which gives _DIST1.
    Start(R"({"coreData": {"S4": 19}})");
    // The first click dismisses the message box that opens with the dialog; only then can OK be
    // clicked.
    Script().Click("cmdButton(1)").Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    EXPECT_EQ(name, "_DIST1");
    EXPECT_EQ(MessageTexts(messages),
              Lines{"No program information file is named. Sequence numbers cannot be read or saved."});
    EXPECT_EQ(messages[0].title, "Tolvane");
}

TEST_F(ReportDialogTest, ReservedNamesAreRefused) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"_X", true}, {"F3", true}, {"FR", true}, {"F10", false},
                 {"", false},  {"\b", true}}; // Backspace deletes the selected default: no name at all
    // Start builds a new host and caller for each case, and messages are cleared, so the cases do
    // not share state.
    for (const auto& c : cases) {
        messages.clear();
        Start(DistanceWorld);
        auto script = Script();
        // An empty entry types nothing and keeps the selected default.
        if (*c.typed)
            script.Type("txtFeatureName", c.typed);
        script.Click("cmdOK");
        if (c.refused) {
            // A refused name shows a message. Its button returns the focus to the name box, and
            // Cancel then ends the case with 2.
            script.Click("cmdButton(1)")
                .Do("check",
                    [](forms::OperatorDriver& d) {
                        EXPECT_TRUE(Box(d.ActiveForm(), "txtFeatureName").HasFocus());
                    })
                .Click("cmdCancel");
        }
        // Mode 5001 uses the angle sequence: RelationAngle=2 gives the default _ANGL3.
        EXPECT_EQ(Invoke(5001), c.refused ? 2 : 1) << c.typed;
        // TearDown checks only once, so each case checks here that its own steps were used up.
        ExpectEveryStepPlayed();
        EXPECT_EQ(MessageTexts(messages), c.refused
                                              ? Lines{"This name is reserved. Choose a name that does not "
                                                      "begin with \"_\" and is not FR or F1 to F9."}
                                              : Lines{})
            << c.typed;
        if (!c.refused) {
            EXPECT_EQ(name, *c.typed ? c.typed : "_ANGL3");
        }
    }
}

TEST_F(ReportDialogTest, AnExistingResultIsReplacedOnlyWhenConfirmed) {
    // OLD counts as an existing result because the information file holds ComputeOLD=1.
    Start(DistanceWorld);
    Script()
        .Type("txtFeatureName", "OLD")
        .Click("cmdOK")
        .Click("cmdButton(2)") // No: the dialog stays
        .Click("cmdRepeat")
        .Click("cmdButton(1)"); // Yes
    // Repeat asks the same question again, and Yes ends the dialog with the Repeat result, 4.
    EXPECT_EQ(Invoke(), 4);
    EXPECT_EQ(name, "OLD");
    // The replace question is shown twice, once for OK and once for Repeat.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "A result named OLD already exists. Do you want to replace it?");
}

TEST_F(ReportDialogTest, CancelRestoresTheCoreData) {
    Start(DistanceWorld);
    // The six backspaces clear the displayed "10.000" before 10.25 is typed, and Tab commits the
    // entry.
    Script().Type("txtData(1)", "\b\b\b\b\b\b10.25").Press("Tab").Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    EXPECT_TRUE(lines.empty());
    // Cancel puts row 2's nominal (kind 1) back to the world's 10.
    EXPECT_EQ(CoreValue(2, 1), 10);
    EXPECT_EQ(CoreValue(2, 4), 0);
    EXPECT_NE(std::find(caller->sent.begin(), caller->sent.end(), "DT 2"), caller->sent.end());
}

TEST_F(ReportDialogTest, ChangedNominalsBecomeValueLines) {
    Start(DistanceWorld);
    Script()
        .Focus("txtData(1)")
        .Type("txtData(1)", "10.5")
        .Focus("txtData(8)")
        .Type("txtData(8)", "0.25")
        .Focus("txtData(2)")
        .Do("check", Look([](forms::Form& f) {
                EXPECT_EQ(Box(f, "txtData", 0).ForeColor(), 0u); // X is now within its tolerance
                EXPECT_EQ(Box(f, "txtData", 9).Text(), "0.250");
            }))
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    // Numbers are written without a leading zero (.25). The single entry in cell 8 changed two
    // values of row 3.
    EXPECT_EQ(lines, (Lines{"DV 2,1,10.5", "DV 3,2,.25", "DV 3,3,.25", "RP #ANPMDO:X,Y"}));
}

TEST_F(ReportDialogTest, MissingDefaultsEndTheReportBeforeItShows) {
    Start(DistanceWorld);
    // Q is not one of the known column letters. The defaults are written after Start and are still
    // read, because Invoke reads them.
    Put("Operator\\InspectionDefaults\\Columns", "Bilateral", "A,Q");
    EXPECT_EQ(Invoke(), 2);
    EXPECT_TRUE(lines.empty());
    // The dialog ends before its form is ever shown, so no operator step is needed.
    EXPECT_EQ(ws.FindForm("FormInspectionRpt"), nullptr);
}

TEST_F(ReportDialogTest, RecentIdentificationTexts) {
    RegEntry entry;
    // The key is filled with 21 texts, MRU00 to MRU20 holding ID0 to ID20.
    entry.CreateKey("Common\\ISData");
    for (int i = 0; i <= 20; ++i)
        entry.SetString("MRU" + std::string(i < 10 ? "0" : "") + std::to_string(i), "ID" + std::to_string(i));
    // The first run checks the identification, which is then the stored default of the second.
    const struct {
        const char* typed;
        bool checked;
        Lines first;
        const char* last;
    } cases[] = {
        {"NEW", false, {"NEW", "ID0"}, "ID19"}, // the 22nd text pushes the oldest out
        {"ID5", true, {"NEW", "ID0"}, "ID19"},  // a known text keeps its place
    };
    for (const auto& c : cases) {
        Start(DistanceWorld);
        auto script = Script().Do("check", Look([&c](forms::Form& f) {
                                      EXPECT_EQ(f.Get<forms::ComboBox>("cboIDData").ListCount(), 21);
                                      EXPECT_EQ(f.Get<forms::TextBox>("txtID").Enabled(), c.checked);
                                      EXPECT_EQ(f.Get<forms::ComboBox>("cboIDData").Enabled(), c.checked);
                                  }));
        // Only the first run has to tick the box; the second run finds it ticked as its stored
        // default.
        if (!c.checked)
            script.Toggle("chkIDData");
        script.Type("txtID", c.typed).Click("cmdOK");
        EXPECT_EQ(Invoke(), 1);
        ExpectEveryStepPlayed();
        EXPECT_EQ(lines, (Lines{std::string("ID ") + c.typed, "RP #ANPMDO:X,Y"}));
        entry.OpenKey("Common\\ISData");
        EXPECT_EQ(entry.GetString("MRU00"), c.first[0]);
        EXPECT_EQ(entry.GetString("MRU01"), c.first[1]);
        // After NEW is pushed to the front, ID19 moves to MRU20 and ID20 falls off the list, so
        // MRU21 stays empty.
        EXPECT_EQ(entry.GetString("MRU20"), c.last);
        EXPECT_EQ(entry.GetString("MRU21"), "");
    }
}

TEST_F(ReportDialogTest, PickingRowsAndColumns) {
    Start(DistanceWorld);
    Script()
        .Click("txtColTitle(1)")
        .Do("check", Look([](forms::Form& f) {
                const auto& picker = f.Get<forms::ComboBox>("cboColTitle");
                EXPECT_TRUE(picker.Visible());
                // Clicking a column title opens the picker on that column's current entry, which
                // is N, shown as Nominal.
                EXPECT_EQ(picker.Text(), "Nominal");
            }))
        .Pick("cboColTitle", "Blank")
        .Click("txtRowTitle(1)")
        .Pick("cboRowTitle", "None")
        .Click("txtRowTitle(1)")
        .Pick("cboRowTitle", "PS")
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    // The Blank pick turns column N into B. The row title first set to None is then refilled with
    // PS, which appears as TP.
    EXPECT_EQ(lines, Lines{"RP #ABPMDO:X,TP"});
    // Each pick previews the report: after None the preview lists only the row X.
    EXPECT_NE(std::find(caller->sent.begin(), caller->sent.end(), "FM 0,#ABPMDO:X"), caller->sent.end());
}

TEST_F(ReportDialogTest, ATitleOpensItsPickerOnTheFormatPageOnlyAndOpeningChoosesNothing) {
    Start(DistanceWorld);
    // Starts true so that the check proves the picker stayed hidden on the nominals page.
    bool pickerOnNominals = true;
    std::string pickerOnFormat;
    // Lines sent to the host while a picker opened: its preselected entry is no choice, so none.
    std::vector<size_t> sentWhileOpening;
    size_t sentBefore = 0;
    // Records the count of host lines before a picker opens; opened then stores how many lines
    // were added while it opened.
    const auto mark = [&](forms::OperatorDriver&) { sentBefore = caller->sent.size(); };
    const auto opened = [&](forms::OperatorDriver&) {
        sentWhileOpening.push_back(caller->sent.size() - sentBefore);
    };
    Script()
        .Pick("tabReport", ResString(121073))
        .Click("txtColTitle(2)")
        .Do("nominals page",
            Look([&](forms::Form& f) { pickerOnNominals = f.Get<forms::ComboBox>("cboColTitle").Visible(); }))
        .Pick("tabReport", ResString(121072))
        .Do("before the column picker", mark)
        .Click("txtColTitle(4)")
        .Do("column picker", opened)
        .Do("format page", Look([&](forms::Form& f) {
                const auto& picker = f.Get<forms::ComboBox>("cboColTitle");
                pickerOnFormat = picker.Visible() ? picker.Text() : "hidden";
            }))
        .Pick("cboColTitle", "Blank")
        .Do("before the row picker", mark)
        .Click("txtRowTitle(1)")
        .Do("row picker", opened)
        .Pick("cboRowTitle", "PS")
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    EXPECT_FALSE(pickerOnNominals);
    // Column 4 of ANPMDO is D, so the picker opens on Deviation.
    EXPECT_EQ(pickerOnFormat, "Deviation");
    EXPECT_EQ(sentWhileOpening, (std::vector<size_t>{0, 0}));
    // Only the Blank pick on column 4 changes the columns, which gives ANPMBO.
    EXPECT_EQ(lines, Lines{"RP #ANPMBO:X,TP"});
}

TEST_F(ReportDialogTest, TheNominalsPageAndRepeat) {
    // Rows are set before Start. The nominals page then shows its own rows, Z and X, not the
    // format page's.
    Put("Operator\\InspectionDefaults\\Distance", "Rows", "R,PS");
    Start(DistanceWorld);
    Script()
        .Toggle("chkShowValues")
        .Pick("tabReport", ResString(121073))
        .Do("check", Look([](forms::Form& f) {
                EXPECT_EQ(Box(f, "txtColTitle", 0).Text(), "Nominal");
                EXPECT_EQ(Box(f, "txtRowTitle", 0).Text(), "Z:");
                EXPECT_EQ(Box(f, "txtRowTitle", 1).Text(), "X:");
                EXPECT_TRUE(Box(f, "txtData", 0).HasFocus());
            }))
        .Click("cmdRepeat");
    EXPECT_EQ(Invoke(), 4);
    EXPECT_TRUE(lines.empty());
    // Repeat keeps the format page's layout, not the nominals page's.
    EXPECT_EQ(saved.colSaveColumns, (std::vector<int16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(saved.colSaveRows, (std::vector<int16_t>{0, 11}));
}

TEST_F(ReportDialogTest, KeysScrollTheGridNoFurtherThanItsEnd) {
    // Eight rows make the grid taller than its view, so it can scroll.
    Put("Operator\\InspectionDefaults\\Distance", "Rows", "R,A,X,Y,Z,DI,RD,AN");
    Start(DistanceWorld);
    // Each look records the top row title together with the scroll bar value, for example "Z:4".
    auto topRows = [](std::vector<std::string>& seen) {
        return Look([&seen](forms::Form& f) {
            seen.push_back(Box(f, "txtRowTitle", 0).Text() +
                           std::to_string(f.Get<forms::VScrollBar>("vsResults").Value()));
        });
    };
    std::vector<std::string> seen;
    Script()
        .Focus("txtData(1)")
        .Press("PageDown")
        .Do("look", topRows(seen))
        .Press("PageDown")
        .Do("look", topRows(seen))
        .Press("PageUp")
        .Do("look", topRows(seen))
        .Focus("txtData(19)")
        .Press("Down")
        .Do("look", topRows(seen))
        .Focus("txtData(1)")
        .Press("Up")
        .Do("look", topRows(seen))
        .Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    // The second PageDown stops at value 5 instead of moving a full page. Down from cell 19
    // scrolls by one, and Up from cell 1 scrolls back by one.
    EXPECT_EQ(seen, (Lines{"Z:4", "DI:5", "A:1", "X:2", "A:1"}));
}

TEST_F(ReportDialogTest, TheCallerEndsOrDisablesTheOpenReport) {
    Start(DistanceWorld);
    Script()
        .Do("disable", [this](forms::OperatorDriver&) { dlg->EnableReport(false); })
        .Do("look", Look([](forms::Form& f) { EXPECT_FALSE(f.Enabled()); }))
        .Do("enable", [this](forms::OperatorDriver&) { dlg->EnableReport(true); })
        .Type("txtData(1)", "1")
        .Do("terminate", [this](forms::OperatorDriver&) { dlg->Terminate(); });
    // Terminate ends the dialog with 2, and the entry typed before it produces no lines.
    EXPECT_EQ(Invoke(), 2);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ws.FindForm("FormInspectionRpt"), nullptr);
}

TEST_F(ReportDialogTest, TouchOpensTheKeyboardForTheIdentification) {
    Start(DistanceWorld);
    Script().Toggle("chkIDData").Click("txtID").Click("cmdCancel");
    // In touch mode, clicking the identification box asks the caller for its keyboard and does not
    // edit the text directly.
    EXPECT_EQ(Invoke(5009, true), 2);
    EXPECT_EQ(caller->keyboards, Lines{"Identification"});
}

// On a touch screen a cell that takes entries opens the numeric keypad, prompted with its row and column
// titles; the number is committed at once. A locked cell (the actual value) opens nothing.
TEST_F(ReportDialogTest, TouchEntersACellThroughTheKeypad) {
    Start(DistanceWorld);
    std::string prompt;
    Script()
        .Click("txtData(0)")
        .Click("txtData(1)")
        .Do("look",
            [&prompt](forms::OperatorDriver& d) {
                // The keypad form is active here, so its prompt label can be read.
                prompt = d.ActiveForm().Get<forms::Label>("lblPrompt").Caption();
            })
        .Click("FormKeypad.cmdClear")
        .Click("FormKeypad.cmdTwo")
        .Click("FormKeypad.cmdEnter")
        .Do("check", Look([](forms::Form& f) { EXPECT_EQ(Box(f, "txtData", 1).Text(), "2.000"); }))
        .Click("cmdOK");
    EXPECT_EQ(Invoke(5009, true), 1);
    EXPECT_EQ(prompt, "X: - Nominal");
    // The keypad's 2 is committed as a nominal value of row 2.
    EXPECT_EQ(lines, (Lines{"DV 2,1,2", "RP #ANPMDO:X,Y"}));
}

// A press on Cancel that the operator releases away from the button clicks nothing: the entries, picks
// and scrolls that follow act as ever.
TEST_F(ReportDialogTest, APressOnCancelReleasedElsewhereCancelsNothing) {
    Put("Operator\\InspectionDefaults\\Distance", "Rows", "X,Y,Z,DI");
    Start(DistanceWorld);
    std::string topTitle;
    Script()
        .Do("press on Cancel, release elsewhere",
            [](forms::OperatorDriver& d) {
                // What either window system delivers for the press: the focus moves to the button, then
                // MouseDown; the release away from the button clicks nothing.
                d.Focus("cmdCancel");
                // Only the press is delivered; no release over the button follows, so Cancel never
                // fires.
                d.ActiveForm().Get<forms::CommandButton>("cmdCancel").OnMouseDown(1, 0, 0, 0);
            })
        .Type("txtData(1)", "10.5")
        .Press("Tab")
        .Click("txtColTitle(4)")
        .Pick("cboColTitle", "Blank")
        .Scroll("vsResults", 1)
        .Do("look", Look([&topTitle](forms::Form& f) { topTitle = Box(f, "txtRowTitle", 0).Text(); }))
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    // One scroll step puts the second row, Y, at the top.
    EXPECT_EQ(topTitle, "Y:");
    // The later entry and pick still take effect after the unfinished press on Cancel.
    EXPECT_EQ(lines, (Lines{"DV 2,1,10.5", "RP #ANPMBO:X,Y,Z,DI"}));
}

// On a touch screen the name box takes the keypad's number only when it is a name: a sign or a decimal
// separator is refused with a beep, and the name stays as it was.
TEST_F(ReportDialogTest, TheKeypadGivesTheNameBoxOnlyAName) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        const char* name;
        int beeps;
    } cases[] = {
        {"a decimal number", {"cmdOne", "cmdPeriod", "cmdFive"}, "_DIST5", 1},
        {"a negative number", {"cmdSign", "cmdThree"}, "_DIST5", 1},
        {"a whole number", {"cmdFour", "cmdTwo"}, "42", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(DistanceWorld);
        auto script = Script();
        // Clear empties the keypad before the keys of the case are entered.
        script.Click("txtFeatureName").Click("FormKeypad.cmdClear");
        for (const std::string& key : c.keys)
            script.Click("FormKeypad." + key);
        script.Click("FormKeypad.cmdEnter").Click("cmdOK");
        const TestSystemScope system(platform::Service<platform::System>().ExecutableFolder());
        EXPECT_EQ(Invoke(5009, true), 1);
        // A refused number leaves the default name, _DIST5, in the box.
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(system.Beeps(), c.beeps);
    }
}

// The hourglass stands while the report loads (the host computes every row and previews the report)
// and while Cancel restores the core data; the operator works under the normal pointer.
TEST_F(ReportDialogTest, TheHourglassShowsWhileTheReportLoadsOrCancels) {
    using forms::Pointer;
    const struct {
        const char* button;
        std::vector<Pointer> changes;
    } cases[] = {
        {"cmdOK", {Pointer::Hourglass, Pointer::Normal}},
        {"cmdCancel", {Pointer::Hourglass, Pointer::Normal, Pointer::Hourglass, Pointer::Normal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Start(DistanceWorld);
        // Pointer changes made before Invoke are skipped, so only the dialog's own changes are
        // compared.
        const std::size_t before = ws.PointerChanges().size();
        std::size_t loadingLines = 0;
        Pointer shown = Pointer::Hourglass;
        Script()
            .Do("look",
                [&](forms::OperatorDriver&) {
                    // The first step plays once the dialog is shown, so the count covers exactly
                    // the lines sent while loading.
                    loadingLines = caller->sent.size();
                    shown = ws.ScreenPointer();
                })
            .Click(c.button);
        Invoke();
        EXPECT_EQ(shown, Pointer::Normal);
        // "DT 0" to "DT 17" plus the preview make at least 19 lines.
        ASSERT_GE(loadingLines, 19u); // "DT 0" to "DT 17" and the preview
        for (std::size_t i = 0; i < loadingLines; ++i)
            EXPECT_EQ(caller->pointers[i], Pointer::Hourglass) << caller->sent[i];
        EXPECT_EQ(std::vector<Pointer>(ws.PointerChanges().begin() + static_cast<std::ptrdiff_t>(before),
                                       ws.PointerChanges().end()),
                  c.changes);
        EXPECT_EQ(ws.ScreenPointer(), Pointer::Normal);
    }
}

// However the report ends before it shows, the normal pointer comes back.
TEST_F(ReportDialogTest, TheNormalPointerComesBackWhenTheReportFails) {
    using forms::Pointer;
    const struct {
        const char* what;
        std::function<void()> fault;
    } cases[] = {
        {"a host line raises an error while loading", [this] { caller->failingLine = "DT 3"; }},
        {"the defaults are missing",
         [] { Put("Operator\\InspectionDefaults\\Columns", "Bilateral", "A,Q"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(DistanceWorld);
        // The fault is applied after Start, because Start builds a new caller that would not keep
        // a failing line set earlier.
        c.fault();
        const std::size_t before = ws.PointerChanges().size();
        EXPECT_EQ(Invoke(), 2);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(ws.FindForm("FormInspectionRpt"), nullptr);
        EXPECT_EQ(std::vector<Pointer>(ws.PointerChanges().begin() + static_cast<std::ptrdiff_t>(before),
                                       ws.PointerChanges().end()),
                  (std::vector<Pointer>{Pointer::Hourglass, Pointer::Normal}));
        EXPECT_EQ(ws.ScreenPointer(), Pointer::Normal);
    }
}

TEST_F(ReportDialogTest, HelpOpensItsTopicOverTheReport) {
    Start(DistanceWorld);
    auto viewer = std::make_unique<platform::portable::PortableHelpViewer>();
    // The reference is taken before the viewer moves into the scoped service, which then owns it
    // and keeps it alive for the test.
    const auto& requests = viewer->Requests();
    platform::ScopedService<platform::HelpViewer> viewerScope(std::move(viewer));
    modUtilities::SetHelpFile("ENUQX.chm");
    // The help file is cleared on exit so that later tests do not see it.
    const ScopeExit noHelpFile([] { modUtilities::SetHelpFile(""); });
    std::uintptr_t report = 0;
    Script()
        .Click("cmdHelp")
        .Do("look", [&](forms::OperatorDriver& d) { report = ws.WindowHandle(d.ActiveForm()); })
        .Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].contextId, 12000u);
    EXPECT_NE(report, 0u);
    // The help opens over the report's own window, not over a separate window.
    EXPECT_EQ(requests[0].ownerWindow, report);
}

} // namespace
} // namespace tolvane::test
