// The stored sequence number of the relations that name their results themselves. A value that is no
// sequence number (a text, a fraction, a negative number, one whose next is no 16-bit integer) must
// not name a second result like an earlier one: the run stops with the run-time error before any
// line is sent, records nothing and leaves the information file as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogSession.h"
#include "automation/Error.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

// A relation ready for OK once `prepare` has run, and what it sends and records for sequence 8.
struct RelationCase {
    const char* what;
    std::string_view agent;
    std::vector<sim::Feature> features;
    std::string current;
    std::function<void(forms::OperatorScript&)> prepare;
    const char* key;
    bool staysOpen; // after a run-time error: shown again, or closed
    std::vector<std::string> posted;
    const char* recorded; // the record with the name of sequence 8
};

const std::vector<RelationCase>& Relations() {
    static const std::vector<RelationCase> relations = {
        {"angularity",
         "Tolvane.AngularityAgent",
         {{"LN1", 3}, {"CY1", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.1").Type("txtAngle", "30"); },
         "RelationAngularity",
         false,
         {"DV 7,2,.1", "I1 LN1,30,XY"},
         "3 | Compute_ANGR8 | DV 7,2,.1 | I1 LN1,30,XY"},
        {"concentricity",
         "Tolvane.ConcCoaxAgent",
         {{"CY1", 10}, {"CY2", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.1"); },
         "RelationConcentricityCoaxiality",
         false,
         {"I6 CY2,T.1"},
         "3 | Compute_CONC8 | I6 CY2,T.1"},
        {"position",
         "Tolvane.PositionAgent",
         {{"PT1", 1}, {"CIR1", 4}},
         "PT1",
         [](forms::OperatorScript& s) {
             s.Type("txtXNominal", "10").Type("txtYNominal", "20").Type("txtTolerance", "0.5");
         },
         "RelationPosition",
         false,
         {"I5 10,20,0,XY,T.5"},
         "3 | Compute_POSN8 | I5 10,20,0,XY,T.5"},
        {"total runout",
         "Tolvane.TotalRunoutAgent",
         {{"CY1", 10}, {"CY2", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.02"); },
         "RelationTotalRunout",
         false,
         {"I4 CY2,T.02"},
         "3 | Compute_TRUN8 | I4 CY2,T.02"},
        {"circular runout",
         "Tolvane.CircularRunoutAgent",
         {{"CIR1", 4}, {"CYL1", 10}},
         "CIR1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.05"); },
         "RelationCircularRunout",
         false,
         {"I7 CYL1,T.05"},
         "3 | Compute_CRUN8 | I7 CYL1,T.05"},
        {"parallelism zone",
         "Tolvane.ParallelismAgent",
         {{"LN1", 3}, {"CY1", 10}, {"CY2", 10}},
         "CY2",
         [](forms::OperatorScript& s) { s.Click("optZone").Type("txtTolerance", "1.5"); },
         "RelationParallelism",
         true,
         {"DV 11,2,1.5", "I2 LN1,XY"},
         "3 | Compute_PARL8 | DV 11,2,1.5 | I2 LN1,XY"},
        {"perpendicularity zone",
         "Tolvane.PerpendicularityAgent",
         {{"LN1", 3}, {"CY1", 10}, {"CY2", 10}},
         "CY2",
         [](forms::OperatorScript& s) { s.Click("optZone").Type("txtTolerance", "1.5"); },
         "RelationPerpendicularity",
         true,
         {"DV 10,2,1.5", "I3 LN1,XY"},
         "3 | Compute_PERP8 | DV 10,2,1.5 | I3 LN1,XY"},
    };
    return relations;
}

class StoredSequenceTest : public DialogSession {
protected:
    // Starts the relation with `stored` as its kind's entry and plays the operator's entries and OK.
    void RunWithStored(const RelationCase& relation, const std::string& stored) {
        ASSERT_EQ(
            Start(relation.agent, WorldWithSequences(relation.features, relation.current,
                                                     std::string(relation.key) + "=" + stored + "\r\n")),
            VbTrue);
        information = test::ReadFileBytes(folder / "program.ini");
        auto script = windows.Script();
        relation.prepare(script);
        script.Click("cmdOK");
        // The message box is answered when it is the form the operator faces, so that a run that
        // shows none reports what it did instead of stopping at the missing form.
        script.Do("answer the message box", [this](forms::OperatorDriver& d) {
            const forms::Form* form = windows.ActiveForm();
            if (form && form->Name() == "frmMessageBox")
                d.Click("cmdButton(1)");
        });
        Run();
    }

    // The messages shown, each as its title and text.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const test::ShownMessage& m : messages)
            shown.push_back(m.title + ": " + m.text);
        return shown;
    }

    std::string information; // the information file as the run found it
};

} // namespace

TEST_F(StoredSequenceTest, AStoredValueThatIsNoSequenceNumberStopsTheRunBeforeAnyLine) {
    const struct {
        const char* stored;
        int32_t error;
    } values[] = {
        {"abc", err::TypeMismatch}, {"x7", err::TypeMismatch},  {"7x", err::TypeMismatch},
        {"1.5", err::TypeMismatch}, {"1 2", err::TypeMismatch}, {"-3", err::Overflow},
        {"40000", err::Overflow},   {"32767", err::Overflow},   {"99999999999999999999", err::Overflow},
    };
    for (const RelationCase& relation : Relations()) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(relation.what) + ": \"" + value.stored + "\"");
            RunWithStored(relation, value.stored);
            EXPECT_EQ(Shown(), std::vector<std::string>{"Error: " + StandardErrorText(value.error)});
            EXPECT_TRUE(Posted().empty());
            EXPECT_TRUE(Recorded().empty());
            EXPECT_EQ(test::ReadFileBytes(folder / "program.ini"), information)
                << "the entry is left as it was";
            forms::Form* form = windows.ActiveForm();
            EXPECT_EQ(form != nullptr && form->Visible(), relation.staysOpen);
            EXPECT_EQ(TranscriptHas("complete"), !relation.staysOpen);
            EndAgent();
            messages.clear();
        }
    }
}

TEST_F(StoredSequenceTest, TheNextNumberFollowsAStoredWholeNumberFrom0To32766) {
    const struct {
        const char* stored;
        const char* next;
        const char* afterward;
    } values[] = {
        {"7", "8", "8"}, {" 7\t", "8", "8"}, {"\" 7 \"", "8", "8"},       {"007", "8", "8"},
        {"", "1", "1"},  {"0", "1", "1"},    {"32766", "32767", "32767"},
    };
    for (const RelationCase& relation : Relations()) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(relation.what) + ": \"" + value.stored + "\"");
            RunWithStored(relation, value.stored);
            EXPECT_EQ(Shown(), std::vector<std::string>{});
            EXPECT_EQ(Posted(), relation.posted);
            std::string recorded = relation.recorded;
            recorded.replace(recorded.find("8 |"), 1, value.next);
            EXPECT_EQ(Recorded(), std::vector<std::string>{recorded});
            EXPECT_EQ(StoredSequence(relation.key), value.afterward);
            EndAgent();
        }
    }
}
