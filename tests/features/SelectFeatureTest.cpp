/*
 * Behaviour tests for the Select Feature dialog. They cover filling the feature list from the
 * parent's query, single and multi-select choice, the reference-frame tab, measuring through the
 * host agent, and teardown while a measurement runs. Each test fills the fake parent, queues
 * operator steps with Script or Check, then calls Invoke. Invoke returns 1 after OK and 2 after
 * Cancel or the close box. In single-select mode the choice reaches the parent's answers; in
 * multi-select mode it is written back into the features variant only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectFeatureFixture.h"
#include "platform/Diagnostics.h"
#include "ui/MessageBox.h"

namespace tolvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Collects row captions in display order; ListView items are numbered from 1 to ItemCount.
std::vector<std::string> RowTexts(const forms::ListView& list) {
    std::vector<std::string> texts;
    for (int32_t i = 1; i <= list.ItemCount(); ++i)
        texts.push_back(list.Item(i).Text());
    return texts;
}

// With no rows, nothing can be chosen: OK stays disabled, Cancel returns 2 and the dialog is
// unloaded afterwards.
TEST_F(SelectFeatureTest, AnEmptyQueryLeavesOkDisabledAndCancelReturnsTwo) {
    Check([&] {
        EXPECT_EQ(dlg->lvFeatures.ItemCount(), 0);
        EXPECT_FALSE(dlg->cmdOK.Enabled());
        EXPECT_EQ(dlg->SelCount(), 0);
    }).Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    EXPECT_THAT(parent->answers, IsEmpty());
    EXPECT_FALSE(dlg->IsLoaded());
}

// Names are trimmed (" PL1 " shows as "PL1"). Listed kinds get the icon "G" plus their code. Codes
// 30 and 29 have no listed kind and get "FNULL" and "Unknown Type". The tag always matches the
// icon here.
TEST_F(SelectFeatureTest, RowsShowTrimmedNameKindIconAndTagAndOkHandsTheChoiceToTheParent) {
    parent->query = {{" PL1 ", 2}, {"CIR2", 5}, {"SCN3", 30}, {"RCT4", 29}};
    Check([&] {
        const forms::ListView& lv = dlg->lvFeatures;
        ASSERT_EQ(lv.ItemCount(), 4);
        struct Row {
            const char* text;
            const char* kind;
            const char* icon;
        };
        const Row rows[] = {{"PL1", "Plane", "G2"},
                            {"CIR2", "Circle", "G5"},
                            {"SCN3", "Unknown Type", "FNULL"},
                            {"RCT4", "Unknown Type", "FNULL"}};
        for (int32_t i = 1; i <= 4; ++i) {
            const Row& r = rows[i - 1];
            EXPECT_EQ(lv.Item(i).Text(), r.text);
            EXPECT_EQ(lv.Item(i).SubItem(1), r.kind);
            EXPECT_EQ(lv.Item(i).SmallIcon(), r.icon);
            EXPECT_EQ(lv.Item(i).Tag(), r.icon);
        }
        EXPECT_FALSE(dlg->cmdOK.Enabled());
        // The selection-count label is hidden in single-select mode.
        EXPECT_FALSE(dlg->lblFeatSel.Visible());
    })
        .Pick("lvFeatures", "CIR2")
        .Do("OK enabled", [&](forms::OperatorDriver&) { EXPECT_TRUE(dlg->cmdOK.Enabled()); })
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    // OK hands the parent the trimmed name and the code of the chosen row.
    EXPECT_THAT(parent->answers, ElementsAre(Feature{"CIR2", 5}));
}

// Picking an "Unknown Type" row enables nothing: both OK and a double-click leave the dialog open.
TEST_F(SelectFeatureTest, ARowOfAKindListsCannotShowCannotBeChosen) {
    parent->query = {{"SCN3", 30}, {"PL1", 2}};
    Script()
        .Pick("lvFeatures", "SCN3")
        .Click("cmdOK")
        .Do("still open", [&](forms::OperatorDriver&) { EXPECT_TRUE(dlg->Visible()); })
        .DoubleClickRow("lvFeatures", "SCN3")
        .Do("still open", [&](forms::OperatorDriver&) { EXPECT_TRUE(dlg->Visible()); })
        .Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
    EXPECT_THAT(parent->answers, IsEmpty());
}

// A datum that matches a query row starts selected, so Enter (the default OK) returns 1 without
// any pick.
TEST_F(SelectFeatureTest, APreselectedDatumStartsSelectedWithOkEnabled) {
    parent->query = {{"PL1", 2}, {"CIR2", 5}, {"CYL3", 11}};
    Variant datum(FeatureTable({{"CYL3", 11}}));
    Check([&] {
        ASSERT_NE(dlg->lvFeatures.SelectedItem(), nullptr);
        EXPECT_EQ(dlg->lvFeatures.SelectedItem()->Text(), "CYL3");
        EXPECT_EQ(dlg->lvFeatures.SelectedItem()->Tag(), "G11") << "single-select rows keep their G tag";
        EXPECT_TRUE(dlg->cmdOK.Enabled());
        EXPECT_EQ(dlg->SelCount(), 1);
    }).Press("Enter");
    EXPECT_EQ(Invoke(Variant::Missing(), &datum), 1);
    EXPECT_THAT(parent->answers, ElementsAre(Feature{"CYL3", 11}));
    // Single-select mode leaves the datum array as it was given.
    EXPECT_EQ(FeaturesOf(datum.Array()), (std::vector<Feature>{{"CYL3", 11}}))
        << "single-select keeps vFeatures";
}

// Each option answers a two-letter name and a type code, for example ZX Plane gives ZX with code 2
// and Datum Point gives DP with code 1.
TEST_F(SelectFeatureTest, ReferenceFrameOptionsAnswerWithTheirNamesAndCodes) {
    struct Case {
        const char* caption;
        Feature answer;
    };
    const Case cases[] = {
        {"ZX Plane", {"ZX", 2}}, {"Y Axis", {"YA", 3}}, {"Datum Point", {"DP", 1}}, {"XY Plane", {"XY", 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        parent->answers.clear();
        // Each case needs a new dialog, because the previous Invoke unloaded it.
        dlg = FormSelectFeature::Create();
        dlg->Initialize(false);
        Script().Pick("TabStrip1", "Reference Frame").Pick("optRefFrame", c.caption).Click("cmdOK");
        EXPECT_EQ(Invoke(), 1);
        EXPECT_THAT(parent->answers, ElementsAre(c.answer));
    }
}

TEST_F(SelectFeatureTest, TheSecondTabChecksTheFirstEnabledOptionAndOneOptionAcrossTheFrames) {
    dlg->SetDatumFeature(0, false);
    dlg->SetDatumFeature(1, false);
    auto checked = [&] {
        std::vector<int16_t> on;
        for (int16_t i = 0; i <= 6; ++i)
            if (dlg->optRefFrame(i).Value())
                on.push_back(i);
        return on;
    };
    Script()
        .Pick("TabStrip1", "Reference Frame")
        .Do("Y axis checked",
            [&](forms::OperatorDriver&) {
                EXPECT_THAT(checked(), ElementsAre(2));
                EXPECT_TRUE(dlg->cmdOK.Enabled());
                EXPECT_FALSE(dlg->lvFeatures.IsShown());
            })
        .Pick("optRefFrame", "YZ Plane")
        .Do("one across frames", [&](forms::OperatorDriver&) { EXPECT_THAT(checked(), ElementsAre(5)); })
        .Pick("optRefFrame", "Z Axis")
        .Do("one across frames", [&](forms::OperatorDriver&) { EXPECT_THAT(checked(), ElementsAre(3)); })
        .Pick("TabStrip1", "Features")
        .Do("back on the list",
            [&](forms::OperatorDriver&) {
                EXPECT_TRUE(dlg->lvFeatures.IsShown());
                // Back on the list nothing is picked, so OK turns off again.
                EXPECT_FALSE(dlg->cmdOK.Enabled());
            })
        .Pick("TabStrip1", "Reference Frame")
        .Click("cmdOK");
    EXPECT_EQ(Invoke(), 1);
    // Re-entering the tab checks the first enabled option again, so OK answers Y Axis and not the
    // Z Axis picked earlier.
    EXPECT_THAT(parent->answers, ElementsAre(Feature{"YA", 3}));
}

// A second removal finds no tab to remove and raises nothing; the Features tab stays as tab 1.
TEST_F(SelectFeatureTest, RemovingTheReferenceFrameTabTwiceIsNoError) {
    dlg->DisableRefFrameFeatures();
    dlg->DisableRefFrameFeatures();
    EXPECT_EQ(dlg->TabStrip1.TabCount(), 1);
    EXPECT_EQ(dlg->TabStrip1.GetTab(1).Caption(), "Features");
}

// With a command file set, all eleven buttons stay disabled even though the parent enabled ten.
// With an empty command file, only button 3, the one the parent turned off, is disabled.
TEST_F(SelectFeatureTest, OfflineDisablesEveryGalleryButtonWhateverTheParentEnabled) {
    struct Case {
        const char* commandFile;
        bool expectEnabled[11];
    };
    const Case cases[] = {
        {"C:\\Programs\\part.txt", {}},
        {"", {true, true, false, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandFile);
        dlg = FormSelectFeature::Create();
        dlg->Initialize(false);
        for (int16_t i = 1; i <= 11; ++i)
            dlg->SetMeasure(i, i != 3);
        parent->agent->commandFile = c.commandFile;
        Check([&] {
            for (int32_t i = 1; i <= 11; ++i)
                EXPECT_EQ(dlg->tbMeasure.Button(i).Enabled(), c.expectEnabled[i - 1]) << "button " << i;
        }).Click("cmdCancel");
        EXPECT_EQ(Invoke(), 2);
    }
    // Neither case measured anything, so the agent received no lines.
    EXPECT_THAT(parent->agent->lines, IsEmpty());
}

// A measurement sends one agent line with the error check off, then answers with the host's last
// feature, trimmed and without a pick.
TEST_F(SelectFeatureTest, ASuccessfulMeasurementAnswersWithTheHostsLastFeature) {
    parent->query = {{"PL1", 2}};
    parent->last = Feature{"  CYL9 ", 11};
    Script().ClickToolbarButton("tbMeasure", "Cylinder");
    EXPECT_EQ(Invoke(), 1);
    EXPECT_THAT(parent->agent->lines, ElementsAre("AG Pellodor.Measure Cylinder"));
    EXPECT_THAT(parent->agent->errorChecks, ElementsAre(std::optional<bool>(false)));
    EXPECT_THAT(parent->answers, ElementsAre(Feature{"CYL9", 11}));
}

// A non-zero host status and a missing last feature both count as failures. The dialog stays the
// active form, and the list does not take up afterRefresh.
TEST_F(SelectFeatureTest, AMeasurementWithoutAUsableResultLeavesTheDialogOpenAndTheListUnchanged) {
    struct Case {
        const char* what;
        int32_t status;
        std::optional<Feature> last;
    };
    const Case cases[] = {{"host status not 0", 1, Feature{"CIR7", 5}},
                          {"no feature of a legal type", 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg = FormSelectFeature::Create();
        dlg->Initialize(false);
        parent->query = {{"PL1", 2}};
        parent->afterRefresh = std::vector<Feature>{{"CIR7", 5}, {"PL1", 2}};
        parent->vok->s0 = c.status;
        parent->last = c.last;
        Script()
            .ClickToolbarButton("tbMeasure", "Circle")
            .Do("still open",
                [&](forms::OperatorDriver& op) {
                    EXPECT_EQ(&op.ActiveForm(), static_cast<forms::Form*>(dlg.Get()));
                    EXPECT_THAT(RowTexts(dlg->lvFeatures), ElementsAre("PL1"));
                })
            .Click("cmdCancel");
        EXPECT_EQ(Invoke(), 2);
        EXPECT_THAT(parent->answers, IsEmpty());
    }
    // One agent line per case: the command was sent in both.
    EXPECT_EQ(parent->agent->lines.size(), 2u);
}

// A refused send shows the message box; clicking its button 1 dismisses it, and the dialog then
// cancels and unloads.
TEST_F(SelectFeatureTest, ARefusedMeasureCommandShowsTheMessageAndCancels) {
    parent->query = {{"PL1", 2}};
    parent->agent->sendSucceeds = false;
    parent->last = Feature{"PNT1", 1};
    std::vector<std::string> shown;
    modMessageBox::SetMessageObserver(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    Script().ClickToolbarButton("tbMeasure", "Point").Click("cmdButton(1)");
    EXPECT_EQ(Invoke(), 2);
    modMessageBox::SetMessageObserver({});
    EXPECT_THAT(shown, ElementsAre("Tolvane|The measure command could not be executed."));
    EXPECT_THAT(parent->answers, IsEmpty());
    EXPECT_FALSE(dlg->IsLoaded());
}

TEST_F(SelectFeatureTest, TerminatedWhileTheHostMeasuresTheDialogStopsAndAnswersNothing) {
    // The agent answers a line that the host's Terminate ended with false; one that completed just
    // before the teardown with true. Either way the operator is gone: no message box, one log line.
    for (const bool sent : {false, true}) {
        // Each pass gets a fresh parent, so the reference count at the end reflects only this
        // pass.
        SCOPED_TRACE(sent);
        dlg = FormSelectFeature::Create();
        dlg->Initialize(false);
        parent = MakeRef<FakeParent>();
        parent->query = {{"PL1", 2}};
        parent->last = Feature{"PNT1", 1};
        // The terminate and release happen inside the send, the way a parent teardown would while
        // the host measures.
        parent->agent->onSend = [&](const std::string&) {
            // The parent is torn down during the wait and terminates the dialog, then releases it.
            dlg->Terminate();
            dlg.Reset();
            return sent;
        };
        std::vector<std::string> shown;
        modMessageBox::SetMessageObserver(
            [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
        const platform::DiagnosticCapture diagnostics;
        // keep holds the dialog so that it outlives dlg.Reset inside onSend, and the test calls
        // Invoke directly on it.
        Ref<FormSelectFeature> keep = dlg;
        Script().ClickToolbarButton("tbMeasure", "Point");
        EXPECT_EQ(keep->Invoke(1, RoleRef<SelectParent>(parent), "Pellodor.Measure"), 2);
        modMessageBox::SetMessageObserver({});
        EXPECT_THAT(shown, IsEmpty());
        // The teardown leaves one diagnostic line and no message box, whether the send reports
        // success or not.
        EXPECT_THAT(diagnostics.Lines(), ElementsAre(HasSubstr("121069")));
        EXPECT_THAT(parent->answers, IsEmpty());
        // Only the test's own reference to the parent remains.
        EXPECT_EQ(parent->RefCount(), 1u) << "the dialog let go of its parent";
        EXPECT_FALSE(keep->IsLoaded());
    }
}

// A minimum of 2. The preselected LIN3 gets the tag and icon "S3", with "S" marking a chosen row,
// and the count label starts at "1".
TEST_F(SelectFeatureTest, MultiSelectNeedsTheMinimumAndReturnsTheChosenRowsInListOrder) {
    parent->query = {{"PL1", 2}, {"CIR2", 5}, {"LIN3", 3}, {"SCN4", 30}};
    Variant features(FeatureTable({{"LIN3", 3}}));
    Check([&] {
        EXPECT_TRUE(dlg->lblFeatSel.Visible());
        EXPECT_EQ(dlg->TabStrip1.TabCount(), 1) << "no reference frame in multi-select mode";
        EXPECT_EQ(dlg->lvFeatures.Item(3).Tag(), "S3");
        EXPECT_EQ(dlg->lvFeatures.Item(3).SmallIcon(), "S3");
        EXPECT_EQ(dlg->lblFeatSelCount.Caption(), "1");
        EXPECT_FALSE(dlg->cmdOK.Enabled());
    })
        .Pick("lvFeatures", "SCN4")
        .Do("an unlisted kind does not count",
            [&](forms::OperatorDriver&) {
                // Choosing an unlisted kind marks it "SNULL" but adds nothing to the count. With
                // no "SNULL" picture, the icon shows "FNULL".
                EXPECT_EQ(dlg->lvFeatures.Item(4).Tag(), "SNULL");
                EXPECT_EQ(dlg->lvFeatures.Item(4).SmallIcon(), "FNULL") << "no picture for SNULL";
                EXPECT_EQ(dlg->SelCount(), 1);
                EXPECT_FALSE(dlg->cmdOK.Enabled());
            })
        .Pick("lvFeatures", "PL1")
        .Do("two chosen",
            [&](forms::OperatorDriver&) {
                EXPECT_EQ(dlg->lblFeatSelCount.Caption(), "2");
                EXPECT_TRUE(dlg->cmdOK.Enabled());
            })
        .Pick("lvFeatures", "LIN3")
        .Do("toggled off again",
            [&](forms::OperatorDriver&) {
                // A second pick on a chosen row toggles it back to "G3". That leaves one chosen
                // row, below the minimum of 2.
                EXPECT_EQ(dlg->lvFeatures.Item(3).Tag(), "G3");
                EXPECT_FALSE(dlg->cmdOK.Enabled());
            })
        .Pick("lvFeatures", "CIR2")
        .Click("cmdOK");
    EXPECT_EQ(Invoke(int16_t{2}, &features), 1);
    // The chosen rows come back in list order, not in pick order.
    EXPECT_EQ(FeaturesOf(features.Array()), (std::vector<Feature>{{"PL1", 2}, {"CIR2", 5}}));
    EXPECT_THAT(parent->answers, IsEmpty()) << "multi-select answers through vFeatures only";
}

TEST_F(SelectFeatureTest, MultiSelectWithTrueStillNeedsOneRow) {
    parent->query = {{"PL1", 2}};
    Variant features;
    Check([&] { EXPECT_FALSE(dlg->cmdOK.Enabled()); }).Pick("lvFeatures", "PL1").Click("cmdOK");
    // A boolean true asks for multi-select with a minimum of one row.
    EXPECT_EQ(Invoke(Variant(true), &features), 1);
    EXPECT_EQ(dlg->MinSelect(), 1);
    EXPECT_EQ(FeaturesOf(features.Array()), (std::vector<Feature>{{"PL1", 2}}));
}

// After a measurement the list refreshes once. Rows new to the list (PNT8, SCN9) go to the top in
// refresh order, and the rows already there keep their order and their selection.
TEST_F(SelectFeatureTest, AMeasurementInMultiSelectModeAddsTheNewFeaturesAtTheTop) {
    parent->query = {{"PL1", 2}, {"CIR2", 5}};
    parent->afterRefresh = std::vector<Feature>{{"PNT8", 1}, {"PL1", 2}, {"SCN9", 30}, {"CIR2", 5}};
    Variant features;
    Script()
        .Pick("lvFeatures", "CIR2")
        .ClickToolbarButton("tbMeasure", "Point")
        .Do("new rows first",
            [&](forms::OperatorDriver&) {
                EXPECT_THAT(RowTexts(dlg->lvFeatures), ElementsAre("PNT8", "SCN9", "PL1", "CIR2"));
                // A new row starts unchosen with a "G" tag; SCN9 has no listed kind, so its tag is
                // "FNULL".
                EXPECT_EQ(dlg->lvFeatures.Item(1).Tag(), "G1");
                EXPECT_EQ(dlg->lvFeatures.Item(2).Tag(), "FNULL");
                EXPECT_EQ(dlg->lvFeatures.Item(2).SubItem(1), "Unknown Type");
                EXPECT_EQ(dlg->SelCount(), 1);
            })
        .Pick("lvFeatures", "PNT8")
        .Click("cmdOK");
    EXPECT_EQ(Invoke(int16_t{1}, &features), 1);
    EXPECT_EQ(parent->refreshes, 1);
    EXPECT_EQ(FeaturesOf(features.Array()), (std::vector<Feature>{{"PNT8", 1}, {"CIR2", 5}}));
}

TEST_F(SelectFeatureTest, TheCloseBoxReturnsTwoWithoutSetFeature) {
    parent->query = {{"PL1", 2}};
    // The close box cancels even with a row picked, so the parent receives no answer.
    Script().Pick("lvFeatures", "PL1").CloseBox();
    EXPECT_EQ(Invoke(), 2);
    EXPECT_THAT(parent->answers, IsEmpty());
}

TEST_F(SelectFeatureTest, APressOnEmptySpaceChoosesNothingAndADoubleClickActsAsOk) {
    parent->query = {{"PL1", 2}, {"CIR2", 5}};
    Script()
        .Pick("lvFeatures", "PL1")
        .Click("lvFeatures")
        .Do("nothing chosen",
            [&](forms::OperatorDriver&) {
                EXPECT_FALSE(dlg->cmdOK.Enabled());
                EXPECT_EQ(dlg->SelCount(), 0);
                EXPECT_EQ(dlg->lblFeatSelCount.Caption(), "0");
            })
        .DoubleClickRow("lvFeatures", "CIR2");
    EXPECT_EQ(Invoke(), 1);
    EXPECT_THAT(parent->answers, ElementsAre(Feature{"CIR2", 5}));
}

TEST_F(SelectFeatureTest, TheParentDisablesAndEnablesTheOpenDialog) {
    parent->query = {{"PL1", 2}};
    Script()
        .Do("host command starts",
            [&](forms::OperatorDriver& op) {
                dlg->SetEnabled(false);
                EXPECT_FALSE(dlg->Enabled());
                // While the parent keeps the dialog disabled, operator clicks throw Error instead
                // of reaching the buttons.
                EXPECT_THROW(op.Click("cmdCancel"), Error);
                dlg->SetEnabled(true);
            })
        .Click("cmdCancel");
    EXPECT_EQ(Invoke(), 2);
}

} // namespace
} // namespace tolvane::test
