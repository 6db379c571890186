/*
 * Tests how inspection report defaults are loaded from and saved to the registry below a user's
 * key. The loaded defaults cover the row list of each feature type, the column list for bilateral
 * or limit tolerancing, and the headings, and a kept Repeat layout overrides the registry.
 * LoadReportDefaults fills an RptResults model with the selected rows, their orders, the selected
 * columns and the column names, and returns the row slots, column slots and headings.
 * TryLoadReportDefaults instead returns nullopt and logs exactly one line when the stored data is
 * bad. Tests write values with Put, rebuild a fresh model for each case and read the results back
 * from the model and the slots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "automation/Error.h"
#include "common/TempFolder.h"
#include "platform/Diagnostics.h"
#include "platform/portable/PortableRegistry.h"
#include "report/ReportDefaults.h"
#include "report/RptResults.h"

namespace tolvane::test {
namespace {

using namespace report;

// Passed in every context; the defaults live in the key Base below it.
constexpr const char* UserKey = "Users\\Operator";
constexpr const char* Base = "Users\\Operator\\InspectionDefaults";
// The mode used by every context unless a case sets another one; with this mode FeatureGraph reads
// as off.
constexpr int16_t DistanceMode = 5009;

// The selected rows' mnemonics in report order, joined by ",".
std::string SelectedRows(const RptResults& model) {
    // Walks orders 0 to RowsSelected−1 and fails on any order whose row is not selected, so it
    // also checks that the selected rows hold the lowest orders.
    std::string rows;
    for (int16_t order = 0; order < model.RowsSelected(); ++order) {
        const int16_t row = model.RowOrderToIndex(order);
        EXPECT_TRUE(model.GetRowSelected(row)) << "order " << order << " is not selected";
        rows += (rows.empty() ? "" : ",") + model.GetRowMnemonic(row);
    }
    return rows;
}

// The mnemonics of row or column slots, "-" for an empty one.
template <class Slots, class Name> std::string SlotText(const Slots& slots, Name name) {
    std::string text;
    for (const int16_t tag : slots) {
        // An empty slot (-1) shows as "-"; any other tag is turned into its mnemonic by name.
        text += (text.empty() ? "" : ",") + (tag == -1 ? std::string("-") : name(tag));
    }
    return text;
}

std::string RowSlotText(const ReportDefaults& d, const RptResults& model) {
    return SlotText(d.rows, [&](int16_t row) { return model.GetRowMnemonic(row); });
}
std::string ColumnSlotText(const ReportDefaults& d, const RptResults& model) {
    return SlotText(d.columns, [&](int16_t column) { return model.GetColMnemonic(column); });
}

class DefaultsTest : public ReportTest {
protected:
    // Headings and an empty column list, so that a test needs to store only what it is about.
    void SetUp() override {
        // Runs the base fixture's setup before writing the minimal defaults.
        ReportTest::SetUp();
        PutMinimalDefaults();
    }
    // Loading fails when the Headings key, the Columns key or the base key is missing, as the
    // bad-defaults cases show, so every test starts with all three present.
    static void PutMinimalDefaults() {
        Put(std::string(Base) + "\\Headings", "DisplayValues", "true");
        Put(std::string(Base) + "\\Columns", "Bilateral", "");
        Put(Base, "Rows", "");
    }

    ReportDefaults Load(RptResults& model, const DefaultsContext& context, const RepeatLayout& repeat = {}) {
        return LoadReportDefaults(context, repeat, model);
    }
    static DefaultsContext Context(int16_t featureType = 0, int16_t axisCode = 2, bool limits = false) {
        // The field order is user key, mode, feature type, limits, axis code; feature type 0 has
        // no key of its own and reads the base key's rows.
        return {UserKey, DistanceMode, featureType, limits, axisCode};
    }

    // What a report that loads its defaults logs: nothing when they load.
    static std::vector<std::string> LoadLog(const DefaultsContext& context) {
        // The capture collects log lines while it lives; the EXPECT ties a successful load to an
        // empty log.
        platform::DiagnosticCapture capture;
        RptResults model;
        const bool loaded = TryLoadReportDefaults(context, {}, model).has_value();
        std::vector<std::string> lines = capture.Lines();
        EXPECT_EQ(loaded, lines.empty());
        return lines;
    }
};

TEST_F(DefaultsTest, RowListsFillTheModelInOrderAndTheFirstFourSlots) {
    const struct {
        const char* stored;
        int16_t axisCode;
        const char* rows;
        const char* slots;
    } cases[] = {
        {"X,Y,Z", 2, "X,Y,Z", "X,Y,Z,-"},
        {"1,2,3", 3, "Y,Z,X", "Y,Z,X,-"},
        {"1,2,3", 4, "Z,X,Y", "Z,X,Y,-"},
        {"3,DI", 2, "Z,DI", "Z,DI,-,-"},
        {"X,Y,Z,DI,RD", 2, "X,Y,Z,DI,RD", "X,Y,Z,DI"},
        {"X,Y,", 2, "X,Y", "X,Y,-,-"},
        {" X , A' ,AN'", 2, "X,A',AN'", "X,A',AN',-"},
        {"PS,X", 2, "PS,X", "PS,X,-,-"},
        {"X,DI", 2, "X,DI", "X,DI,-,-"},
        {"DI,X", 2, "DI,X", "DI,X,-,-"},
        {"MR", 2, "MR", "MR,-,-,-"},
        {"X,Y,X,1", 2, "X,Y", "X,Y,-,-"},
        {"", 2, "", "-,-,-,-"},
        {" ", 2, "", "-,-,-,-"},
        {"R,A,A',X,Y,Z,DI,RD,AN,AN',DS,PS,PE,PA,RO,FM,I,J,K,MR", 2,
         "R,A,A',X,Y,Z,DI,RD,AN,AN',DS,PS,PE,PA,RO,FM,I,J,K,MR", "R,A,A',X"},
        {"MR,K,J,I,FM,RO,PA,PE,PS,DS,AN',AN,RD,DI,Z,Y,X,A',A,R", 2,
         "MR,K,J,I,FM,RO,PA,PE,PS,DS,AN',AN,RD,DI,Z,Y,X,A',A,R", "MR,K,J,I"},
    };
    // With axis code 2 the numbers 1, 2, 3 stand for X, Y, Z; code 3 maps them to Y, Z, X and code
    // 4 to Z, X, Y. Only the first four rows fill the slots. Spaces and a trailing comma are
    // ignored, and repeats are dropped, so "X,Y,X,1" gives X,Y because 1 is X again.
    for (const auto& c : cases) {
        Put(Base, "Rows", c.stored);
        RptResults model;
        const ReportDefaults d = Load(model, Context(0, c.axisCode));
        EXPECT_EQ(SelectedRows(model), c.rows) << c.stored;
        EXPECT_EQ(RowSlotText(d, model), c.slots) << c.stored;
        int16_t selected = 0;
        // The model has 20 rows, and the number of rows marked selected must agree with
        // RowsSelected.
        for (int16_t row = 0; row < 20; ++row) {
            selected += model.GetRowSelected(row) ? 1 : 0;
        }
        EXPECT_EQ(selected, model.RowsSelected()) << c.stored;
    }
}

// Several codes share one key, such as 4 and 6 for Circle. Codes with no name read the base key,
// which holds MR, while each named key holds K, so the loaded rows show which key was read.
TEST_F(DefaultsTest, EachFeatureTypeReadsTheRowsOfItsOwnKey) {
    const struct {
        int16_t code;
        const char* key; // "" for the base key
    } cases[] = {
        {1, "Point"},
        {2, "Plane"},
        {3, "Line"},
        {4, "Circle"},
        {6, "Circle"},
        {7, "Sphere"},
        {9, "Sphere"},
        {10, "Cylinder"},
        {12, "Cylinder"},
        {13, "Cone"},
        {15, "Cone"},
        {16, "Ellipse"},
        {18, "Ellipse"},
        {19, "Distance"},
        {20, "Width"},
        {22, "Width"},
        {23, "Cparlnf"},
        {25, "Cparlnf"},
        {26, "Cparlnr"},
        {28, "Cparlnr"},
        {5001, "Angle"},
        {5002, "Parallelism"},
        {5003, "Perpendicularity"},
        {0, ""},
        {29, ""},
        {30, ""},
        {32, ""},
        {5004, ""},
        {5009, ""},
        {-1, ""},
    };
    Put(Base, "Rows", "MR");
    for (const auto& c : cases) {
        EXPECT_EQ(RowsTypeName(c.code), c.key) << c.code;
        if (*c.key) {
            Put(std::string(Base) + "\\" + c.key, "Rows", "K");
        }
        RptResults model;
        Load(model, Context(c.code));
        EXPECT_EQ(SelectedRows(model), *c.key ? "K" : "MR") << c.code;
    }
}

TEST_F(DefaultsTest, HeadingsAsTheRegistryReadsThem) {
    const std::string headings = std::string(Base) + "\\Headings";
    const struct {
        const char* displayValues; // nullptr: missing
        const char* columnTitles;
        const char* featureGraph;
        int16_t mode;
        bool values, titles, graph;
    } cases[] = {
        {nullptr, "true", "true", 1, false, false, false},
        {"false", "true", "true", 1, false, false, false},
        {"0", "1", "yes", 1, false, false, false},
        {"TRUE", "true", "true", 1, true, true, true},
        {"true", "true", "true", DistanceMode, true, true, false},
        {"true", "true", "true", 5001, true, true, false},
        {"1", "No", "TRUE", 3, true, false, true},
        {"yes", "", "FALSE", 3, true, false, false},
    };
    for (const auto& c : cases) {
        // The key is deleted before each case so a DisplayValues value from the previous case
        // cannot stand in for a missing one; the registry service takes full paths, which carry
        // the root prefix that Put adds.
        platform::Service<platform::Registry>().DeleteKey("SOFTWARE\\Kestrand\\" + headings);
        Put(headings, "FeatureName", "FALSE");
        Put(headings, "FeatureType", "x");
        Put(headings, "SeqNum", "1");
        Put(headings, "IDData", "true");
        if (c.displayValues) {
            Put(headings, "DisplayValues", c.displayValues);
        }
        Put(headings, "ColumnTitles", c.columnTitles);
        Put(headings, "FeatureGraph", c.featureGraph);
        RptResults model;
        DefaultsContext context = Context();
        context.mode = c.mode;
        const ReportHeadings h = Load(model, context).headings;
        // The first four fields are expected as false, true, true, true in every case. When
        // DisplayValues reads false (missing, "false" or "0"), ColumnTitles and FeatureGraph come
        // out false too. Under DistanceMode and mode 5001, FeatureGraph is off even when stored
        // true.
        const ReportHeadings expected{false, true, true, true, c.values, c.titles, c.graph};
        EXPECT_EQ(h, expected) << (c.displayValues ? c.displayValues : "(missing)") << " mode " << c.mode;
    }
}

TEST_F(DefaultsTest, ColumnListsForLimitOrBilateralTolerancing) {
    const std::string columns = std::string(Base) + "\\Columns";
    const struct {
        bool limits;
        const char* bilateral;
        const char* limit;
        const char* slots;
        const char* marked; // mnemonics of the columns marked selected
    } cases[] = {
        {false, "A,N,P,M,D,O", "A,P", "A,N,P,M,D,O", "ANPMDO"},
        {true, "A,N,P,M,D,O", "A,P,M,O", "A,P,M,O,-,-", "APMO"},
        {false, "A,B,B,D", "", "A,B,B,D,-,-", "AD"},
        {false, " D , O ,", "", "D,O,-,-,-,-", "DO"},
        {false, "", "A", "-,-,-,-,-,-", ""},
        {true, "A", "", "-,-,-,-,-,-", ""},
    };
    for (const auto& c : cases) {
        Put(columns, "Bilateral", c.bilateral);
        Put(columns, "Limit", c.limit);
        RptResults model;
        // limits selects the Limit list and otherwise the Bilateral list. Slots beyond the list
        // stay -1. B may appear more than once and is never marked selected, so "A,B,B,D" marks
        // only A and D.
        const ReportDefaults d = Load(model, Context(0, 2, c.limits));
        EXPECT_EQ(ColumnSlotText(d, model), c.slots) << c.bilateral << " / " << c.limit;
        std::string marked;
        for (int16_t column = 0; column < 7; ++column) {
            marked += model.GetColSelected(column) ? model.GetColMnemonic(column) : "";
        }
        EXPECT_EQ(marked, c.marked);
        // Column 2's name depends on the tolerancing: "Upper Limit" with limits, "Plus Tol"
        // without.
        EXPECT_EQ(model.GetColName(2), c.limits ? "Upper Limit" : "Plus Tol");
    }
}

// Bad stored defaults end the report; the log names the key, the value and the entry.
TEST_F(DefaultsTest, BadStoredDefaultsRaiseWithWhatToFix) {
    // The root prefix of the full paths that the log and DeleteKey use.
    const std::string root = "SOFTWARE\\Kestrand\\";
    const struct {
        const char* key; // below the base key; "" for the base key itself
        const char* value;
        const char* stored; // nullptr: delete the key
        int16_t featureType;
        int16_t axisCode;
        int32_t number;
        std::vector<std::string> described;
    } cases[] = {
        {"\\Headings", nullptr, nullptr, 0, 2, 5001, {root + Base + "\\Headings"}},
        {"\\Columns", nullptr, nullptr, 0, 2, 5001, {root + Base + "\\Columns"}},
        {"\\Circle", nullptr, nullptr, 5, 2, 5001, {root + Base + "\\Circle"}},
        {"\\Columns",
         "Bilateral",
         "A,,D",
         0,
         2,
         380,
         {root + Base + "\\Columns", "\"Bilateral\"", "entry \"\""}},
        {"\\Columns", "Bilateral", ",A", 0, 2, 380, {"entry \"\""}},
        {"\\Columns", "Bilateral", "A,Q", 0, 2, 380, {"\"A,Q\"", "entry \"Q\" names no column"}},
        {"\\Columns", "Bilateral", "a", 0, 2, 380, {"entry \"a\""}},
        {"\\Columns", "Bilateral", "A,N,P,M,D,O,B", 0, 2, 380, {"7 columns"}},
        {"", "Rows", "X,TP", 0, 2, 380, {root + Base + ",", "\"Rows\"", "entry \"TP\" names no row"}},
        {"", "Rows", "X,,Y", 0, 2, 380, {"entry \"\" names no row"}},
        {"", "Rows", "x", 0, 2, 380, {"entry \"x\""}},
        {"\\Point", "Rows", "X,1", 1, 5, 380, {root + Base + "\\Point", "entry \"1\"", "axis code is 5"}},
        {"", "Rows", "3", 0, 0, 380, {"entry \"3\"", "axis code is 0"}},
    };
    for (const auto& c : cases) {
        // A fresh portable registry for each case, so earlier writes and deletions do not carry
        // over; the previous service returns at the end of each pass.
        platform::ScopedService<platform::Registry> fresh(
            std::make_unique<platform::portable::PortableRegistry>());
        PutMinimalDefaults();
        Put(std::string(Base) + "\\Circle", "Rows", "X");
        // The feature-type keys that some cases read, so that only the case's own change can make
        // loading fail.
        Put(std::string(Base) + "\\Point", "Rows", "X");
        const std::string key = root + Base + c.key;
        if (c.stored) {
            Put(std::string(Base) + c.key, c.value, c.stored);
        } else {
            platform::Service<platform::Registry>().DeleteKey(key);
        }
        // Feature type 5 reads the Circle key and 1 the Point key. Number rows such as "1" fail
        // under axis codes 5 and 0, and the log then names the axis code.
        const std::vector<std::string> log = LoadLog(Context(c.featureType, c.axisCode));
        ASSERT_EQ(log.size(), 1u) << key << " " << (c.stored ? c.stored : "(no key)");
        const std::string& line = log.front();
        // rfind with position 0 only matches at the start, so this checks that the line begins
        // with the prefix and the case's number.
        EXPECT_EQ(line.rfind("Inspection report defaults: " + std::to_string(c.number) + " ", 0), 0u) << line;
        for (const std::string& part : c.described) {
            EXPECT_NE(line.find(part), std::string::npos) << line << " lacks " << part;
        }
    }
}

// Whatever the lists hold, a report either ends (one logged reason) or starts with the selected rows
// at the lowest orders, every order taken once and the slots showing the first rows and columns.
TEST_F(DefaultsTest, AnyStoredListsLeaveAConsistentModelOrEndTheReport) {
    // Besides every mnemonic, the lists include the axis numbers and mnemonics padded with spaces;
    // junk holds entries that must fail.
    const std::vector<std::string> rows = {"R",   "A",  "A'", "X",  "Y",  "Z",  "DI", "RD", "AN",
                                           "AN'", "DS", "PS", "PE", "PA", "RO", "FM", "I",  "J",
                                           "K",   "MR", "1",  "2",  "3",  " X", "Y "};
    const std::vector<std::string> columns = {"A", "N", "P", "M", "D", "O", "B", " B "};
    const std::vector<std::string> junk = {"", "x", "TP", "X Y", "Q", "n"};
    // A fixed seed makes every run generate the same 3000 lists.
    std::mt19937 random(20261213);
    // A list of up to `most` entries, now and then a bad one.
    auto list = [&](const std::vector<std::string>& good, unsigned most) {
        std::string text;
        // Between 0 and most entries; about one entry in 40 comes from junk, and one list in four
        // ends in a comma.
        const unsigned count = random() % (most + 1);
        for (unsigned i = 0; i < count; ++i) {
            const std::vector<std::string>& from = random() % 40 == 0 ? junk : good;
            text += (i ? "," : "") + from[random() % from.size()];
        }
        return text + (random() % 4 == 0 ? "," : "");
    };
    int loaded = 0;
    for (int run = 0; run < 3000; ++run) {
        Put(std::string(Base) + "\\Columns", "Bilateral", list(columns, 7));
        Put(Base, "Rows", list(rows, 24));
        // Mostly a valid axis code, now and then none.
        const DefaultsContext context =
            Context(0, static_cast<int16_t>(random() % 30 == 0 ? 0 : 2 + random() % 3));
        platform::DiagnosticCapture capture;
        RptResults model;
        const std::optional<ReportDefaults> d = TryLoadReportDefaults(context, {}, model);
        if (!d) {
            EXPECT_EQ(capture.Lines().size(), 1u);
            continue;
        }
        ++loaded;
        ASSERT_TRUE(capture.Lines().empty());
        const int16_t selected = model.RowsSelected();
        // Every order from 0 to Rows−1 must map to a row. Orders below the selected count hold
        // selected rows and the remaining orders hold unselected ones, and the first RowSlotCount
        // slots mirror the selected orders.
        for (int16_t order = 0; order < RptResults::Rows; ++order) {
            const int16_t row = model.RowOrderToIndex(order);
            ASSERT_NE(row, -1) << "order " << order << " missing";
            ASSERT_EQ(model.GetRowSelected(row), order < selected) << "order " << order;
            if (order < static_cast<int16_t>(RowSlotCount)) {
                ASSERT_EQ(d->rows[order], order < selected ? row : -1);
            }
        }
        for (const int16_t column : d->columns) {
            // Each column slot is empty, the blank column, or a column marked selected.
            ASSERT_TRUE(column == -1 || column == RptResults::BlankColumn || model.GetColSelected(column));
        }
    }
    // Guards against a generator so harsh that the checks above would almost never run.
    EXPECT_GT(loaded, 1000) << "too few lists were valid to show anything";
}

TEST_F(DefaultsTest, SavingWritesExactlyTheFourChangeableHeadings) {
    const std::string headings = std::string(Base) + "\\Headings";
    for (const char* name :
         {"FeatureName", "FeatureType", "SeqNum", "IDData", "ColumnTitles", "FeatureGraph"}) {
        Put(headings, name, "keep");
    }
    // The last four fields go to IDData, DisplayValues, ColumnTitles and FeatureGraph, while
    // FeatureName, FeatureType and SeqNum keep "keep".
    SaveReportHeadings(UserKey, {true, true, true, true, false, false, false});
    const auto key = platform::Service<platform::Registry>().OpenKey("SOFTWARE\\Kestrand\\" + headings);
    ASSERT_TRUE(key);
    const struct {
        const char* name;
        const char* data;
    } expected[] = {{"FeatureName", "keep"},  {"FeatureType", "keep"},    {"SeqNum", "keep"},
                    {"IDData", "true"},       {"DisplayValues", "false"}, {"ColumnTitles", "false"},
                    {"FeatureGraph", "false"}};
    for (const auto& e : expected) {
        EXPECT_EQ(key->GetString(e.name).value_or("(missing)"), e.data) << e.name;
    }
    // Six values written with Put plus DisplayValues from SetUp make seven, so saving adds no
    // value of its own.
    EXPECT_EQ(key->Values().size(), 7u);

    // The flipped values are visible through the key opened earlier.
    SaveReportHeadings(UserKey, {false, false, false, false, true, true, true});
    EXPECT_EQ(key->GetString("IDData"), "false");
    EXPECT_EQ(key->GetString("DisplayValues"), "true");
    EXPECT_EQ(key->GetString("ColumnTitles"), "true");
    EXPECT_EQ(key->GetString("FeatureGraph"), "true");

    // With the key gone, saving throws Error number 5001 and does not create the key again.
    platform::Service<platform::Registry>().DeleteKey("SOFTWARE\\Kestrand\\" + headings);
    try {
        SaveReportHeadings(UserKey, {});
        ADD_FAILURE() << "saved without the key";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 5001);
    }
    EXPECT_FALSE(platform::Service<platform::Registry>().KeyExists("SOFTWARE\\Kestrand\\" + headings));
}

TEST_F(DefaultsTest, RepeatHandsTheLayoutToTheNextRunWhateverTheRegistryHolds) {
    Put(std::string(Base) + "\\Columns", "Limit", "A,P,M");
    Put(Base, "Rows", "X,Y,Z");
    const DefaultsContext limits = Context(0, 2, true);

    // The first run: the operator moves Z first, adds DI at the end and puts a blank column in slot 4.
    RptResults first;
    ReportDefaults run = Load(first, limits);
    // Z moves to order 0 and the other rows shift behind it, giving Z,X,Y and then DI at the end.
    first.SetRowOrder(first.RowMnemonicToIndex("Z"), 0);
    first.SetRowSelected(first.RowMnemonicToIndex("DI"), true);
    run.columns[4] = RptResults::BlankColumn;
    RepeatLayout repeat;
    repeat.colSaveRows = {7, 7, 7}; // replaced, not added to
    KeepRepeatLayout(run.columns, first, repeat);
    // The limit list A,P,M gives columns 0, 2 and 3, and the blank column placed in slot 4 has
    // index 6.
    EXPECT_EQ(repeat.colSaveColumns, (std::vector<int16_t>{0, 2, 3, -1, 6, -1}));
    // The row indices of Z, X, Y and DI in their new order.
    EXPECT_EQ(repeat.colSaveRows, (std::vector<int16_t>{5, 3, 4, 6}));

    // The registry changes meanwhile, its column key even goes: the next run does not read it.
    Put(Base, "Rows", "MR");
    platform::Service<platform::Registry>().DeleteKey(std::string("SOFTWARE\\Kestrand\\") + Base +
                                                      "\\Columns");
    RptResults next;
    // The kept layout wins over the registry: rows MR and the deleted Columns key are never read.
    const ReportDefaults again = Load(next, limits, repeat);
    EXPECT_EQ(SelectedRows(next), "Z,X,Y,DI");
    EXPECT_EQ(RowSlotText(again, next), "Z,X,Y,DI");
    EXPECT_EQ(ColumnSlotText(again, next), "A,P,M,-,B,-");
    // P, index 2, is marked selected, and N, index 1, is not.
    EXPECT_TRUE(next.GetColSelected(2)) << "a kept column is not offered again";
    EXPECT_FALSE(next.GetColSelected(1));
    EXPECT_EQ(next.GetColName(2), "Upper Limit");

    // A Repeat without rows keeps that too.
    RptResults none;
    // A model with no selected rows still counts as a kept layout, and the next run selects no
    // rows instead of reading the registry.
    KeepRepeatLayout(again.columns, none, repeat);
    EXPECT_TRUE(repeat.Kept());
    RptResults emptyRun;
    Load(emptyRun, limits, repeat);
    EXPECT_EQ(emptyRun.RowsSelected(), 0);

    // After OK the caller keeps nothing and the registry counts again.
    Put(std::string(Base) + "\\Columns", "Limit", "O");
    RptResults afterOk;
    // An empty RepeatLayout makes the registry count again: rows MR and the Limit column O.
    const ReportDefaults fresh = Load(afterOk, limits, RepeatLayout{});
    EXPECT_EQ(SelectedRows(afterOk), "MR");
    EXPECT_EQ(ColumnSlotText(fresh, afterOk), "O,-,-,-,-,-");
}

TEST_F(DefaultsTest, TheExampleForAdministratorsLoads) {
    TempFolder folder("tolvane-report");
    // The example is read from a copy in a temporary folder, so the registry built over it cannot
    // alter the example itself.
    const std::filesystem::path copy = folder / "report-defaults.reg";
    std::filesystem::copy_file(std::filesystem::path(TOLVANE_REPORT_EXAMPLES) / "report-defaults.reg", copy);
    platform::ScopedService<platform::Registry> example(
        std::make_unique<platform::portable::PortableRegistry>(copy));

    const struct {
        int16_t mode;
        int16_t featureType;
        int16_t axisCode;
        bool limits;
        const char* rows;
        const char* columns;
    } cases[] = {
        {DistanceMode, 19, 3, false, "DS,Y,Z,X", "A,N,P,M,D,O"},
        {DistanceMode, 5, 2, true, "X,Y,DI,RO", "A,P,M,O,-,-"},
        {DistanceMode, 2, 2, false, "FM,I,J,K", "A,N,P,M,D,O"},
        {DistanceMode, 1, 4, false, "Z,X,Y", "A,N,P,M,D,O"},
        {DistanceMode, 30, 2, false, "X,Y,Z", "A,N,P,M,D,O"},
        {5001, 5001, 2, false, "A,A'", "A,N,P,M,D,O"},
        {5002, 5002, 2, false, "PA", "A,N,P,M,D,O"},
        {5003, 5003, 2, false, "PE", "A,N,P,M,D,O"},
    };
    for (const auto& c : cases) {
        RptResults model;
        // Every case expects the same headings from the example.
        const ReportDefaults d =
            LoadReportDefaults({UserKey, c.mode, c.featureType, c.limits, c.axisCode}, {}, model);
        EXPECT_EQ(SelectedRows(model), c.rows) << c.featureType;
        EXPECT_EQ(ColumnSlotText(d, model), c.columns) << c.featureType;
        EXPECT_EQ(d.headings, (ReportHeadings{true, true, true, false, true, true, false}));
    }
}

} // namespace
} // namespace tolvane::test
