#pragma once

// Keys pressed with an entry still in a value cell, on every window system: the entry goes to the row
// the operator saw before the grid scrolls, and Enter, which presses OK without the cell losing the
// focus, returns what the cell, the name box and the identification hold. Each window system's
// program instantiates the suite with its own way of pressing a key as the keyboard does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ReportDialogFixture.h"
#include "platform/ScopeExit.h"
#include "platform/Services.h"
#include "platform/portable/PortableHelpViewer.h"
#include "support/Utilities.h"

namespace tolvane::test {

// How a key reaches the report from the keyboard. The headless operator presses it.
template <class Windows> struct Keyboard {
    static void Press(forms::OperatorScript& script, std::string_view key) { script.Press(key); }
};

// A distance with six rows chosen: DS, X, Y, Z fill the grid and R, DI lie below it. The nominals by
// DA row: R 0, X 2, Y 3, Z 4, DI 5, DS 8.
inline constexpr std::pair<int, double> SixNominals[] = {{0, 30}, {2, 10}, {3, 20}, {4, -4}, {5, 8}, {8, 25}};
inline constexpr const char* SixRowsWorld = R"({
    "informationFile": {"path": "program.ini", "content": "[LastSeqUsed]\r\nMeasureDistance=4\r\n"},
    "coreData": {"S4": 19, "S6A": [6, 3, 2], "s": {
        "0": [30, 30, 0.1, 0.1, 0, 0],
        "2": [10, 10, 0.1, 0.1, 0, 0],
        "3": [20, 20, 0.1, 0.1, 0, 0],
        "4": [-4, -4, 0.1, 0.1, 0, 0],
        "5": [8, 8, 0.1, 0.1, 0, 0],
        "8": [25, 25, 0.1, 0.1, 0, 0]}}
})";

template <class Windows> class ReportKeys : public ReportDialogOn<Windows> {
protected:
    void SetUp() override {
        ReportDialogOn<Windows>::SetUp();
        this->Put("Operator\\InspectionDefaults\\Distance", "Rows", "DS,X,Y,Z,R,DI");
    }

    // The returned "DV" lines of the nominals.
    std::vector<std::string> NominalLines() const {
        std::vector<std::string> found;
        std::copy_if(this->lines.begin(), this->lines.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.rfind("DV ", 0) == 0; });
        return found;
    }
};

TYPED_TEST_SUITE_P(ReportKeys);

TYPED_TEST_P(ReportKeys, AScrollKeyCommitsTheCellToTheRowItShowed) {
    // The grid shows four rows from the top row on.
    const struct {
        const char* what;
        int16_t top;      // where the operator scrolled first
        const char* cell; // the nominal typed into
        const char* key;
        int daRow;            // the row of that cell
        const char* topTitle; // the first row shown afterwards
    } cases[] = {
        {"Down in Z, the last row shown", 0, "txtData(19)", "Down", 4, "X:"},
        {"Up in X, the first row shown", 1, "txtData(1)", "Up", 2, "DS:"},
        {"Page Down in Z", 0, "txtData(19)", "PageDown", 4, "Z:"},
        {"Page Up in Z, the first row shown", 3, "txtData(1)", "PageUp", 4, "DS:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->Start(SixRowsWorld);
        auto script = this->Script();
        if (c.top > 0)
            script.Scroll("vsResults", c.top);
        script.Type(c.cell, "-4.5");
        Keyboard<TypeParam>::Press(script, c.key);
        std::string topTitle;
        script
            .Do("look", Look([&topTitle](forms::Form& f) {
                    topTitle = TestFixture::Box(f, "txtRowTitle", 0).Text();
                    EXPECT_TRUE(f.Get<forms::VScrollBar>("vsResults").HasFocus());
                }))
            .Click("cmdOK");
        EXPECT_EQ(this->Invoke(), 1);
        EXPECT_EQ(topTitle, c.topTitle);
        EXPECT_EQ(this->NominalLines(),
                  std::vector<std::string>{"DV " + std::to_string(c.daRow) + ",1,-4.5"});
        for (const auto& [row, nominal] : SixNominals)
            EXPECT_EQ(this->CoreValue(row, 1), row == c.daRow ? -4.5 : nominal) << "row " << row;
    }
}

TYPED_TEST_P(ReportKeys, EnterReturnsWhatTheFocusedBoxHolds) {
    const struct {
        const char* what;
        const char* box;
        const char* typed;
        const char* name;
        const char* line; // a returned line besides the report's
        double dsNominal; // in the core data afterwards
    } cases[] = {
        {"a nominal", "txtData(1)", "25.5", "_DIST5", "DV 8,1,25.5", 25.5},
        {"the name", "txtFeatureName", "NEW1", "NEW1", nullptr, 25},
        {"the identification", "txtID", "LOT7", "_DIST5", "ID LOT7", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->Start(SixRowsWorld);
        auto script = this->Script();
        if (std::string_view(c.box) == "txtID")
            script.Toggle("chkIDData");
        script.Type(c.box, c.typed);
        Keyboard<TypeParam>::Press(script, "Enter");
        EXPECT_EQ(this->Invoke(), 1);
        EXPECT_EQ(this->name, c.name);
        ASSERT_FALSE(this->lines.empty());
        EXPECT_EQ(this->lines.back(), "RP #ANPMDO:DS,X,Y,Z,R,DI");
        const std::vector<std::string> others(this->lines.begin(), this->lines.end() - 1);
        EXPECT_EQ(others, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_EQ(this->CoreValue(8, 1), c.dsNominal);
    }
}

TYPED_TEST_P(ReportKeys, F1InAnyControlOpensTheReportsTopicOverTheReport) {
    auto viewer = std::make_unique<platform::portable::PortableHelpViewer>();
    const auto& requests = viewer->Requests();
    const platform::ScopedService<platform::HelpViewer> viewerScope(std::move(viewer));
    modUtilities::SetHelpFile("ENUQX.chm");
    const ScopeExit noHelpFile([] { modUtilities::SetHelpFile(""); });
    this->Start(SixRowsWorld);
    const char* const controls[] = {"txtData(1)", "txtFeatureName", "vsResults", "cmdOK"};
    std::uintptr_t report = 0;
    std::string cellBefore, cell;
    auto script = this->Script();
    script.Do("look before",
              Look([&cellBefore](forms::Form& f) { cellBefore = TestFixture::Box(f, "txtData", 1).Text(); }));
    for (const char* control : controls) {
        script.Focus(control);
        Keyboard<TypeParam>::Press(script, "F1");
    }
    script
        .Do("look", Look([this, &report, &cell](forms::Form& f) {
                report = this->ws.WindowHandle(f);
                cell = TestFixture::Box(f, "txtData", 1).Text();
            }))
        .Click("cmdCancel");
    EXPECT_EQ(this->Invoke(), 2);
    ASSERT_NE(report, 0u);
    std::vector<std::pair<uint32_t, std::uintptr_t>> topics;
    for (const auto& request : requests)
        topics.emplace_back(request.contextId, request.ownerWindow);
    EXPECT_EQ(topics,
              (std::vector<std::pair<uint32_t, std::uintptr_t>>(std::size(controls), {12000u, report})));
    // F1 typed nothing into the cell.
    EXPECT_FALSE(cellBefore.empty());
    EXPECT_EQ(cell, cellBefore);
}

REGISTER_TYPED_TEST_SUITE_P(ReportKeys, AScrollKeyCommitsTheCellToTheRowItShowed,
                            EnterReturnsWhatTheFocusedBoxHolds,
                            F1InAnyControlOpensTheReportsTopicOverTheReport);

} // namespace tolvane::test
