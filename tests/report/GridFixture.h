#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "ReportFixture.h"
#include "host/HostContext.h"
#include "report/ValuesGrid.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"

namespace tolvane::test {

// A values grid over a simulated host: the lines it sends are executed at once and recorded.
class GridTest : public ReportTest {
private:
    TempFolder mFolder;
    simtest::TaskQueue mQueue;
    std::unique_ptr<sim::SimHost> mHost;

protected:
    // A new host and a new model with the texts of the current language.
    void Start(const std::string& worldJson, int16_t featureType = 5009) {
        model = RptResults();
        mHost = std::make_unique<sim::SimHost>(sim::LoadWorld(worldJson), mQueue.Poster(), mFolder.Path());
        mHost->RegisterComponents();
        host::HostContext context(mHost->Context());
        host::CoreData core = host::CoreData::Create();
        ASSERT_TRUE(core.Initialize(context.CommonDataProcess(), context.CommonDataHandle()));
        host::FeatureLibrary library = host::FeatureLibrary::Create();
        ASSERT_TRUE(library.Initialize());
        report::GridHost gridHost{core, library,
                                  [this, context](const std::string& line) {
                                      sent.push_back(line);
                                      context.CommandPost(Variant(line), true, true);
                                      mQueue.Drain();
                                  },
                                  [this] { return flags; }};
        grid = std::make_unique<report::ValuesGrid>(
            model, std::move(gridHost),
            report::ValuesGrid::Settings{featureType, int16_t(core.S6A(1)), int16_t(core.S6A(2)), "(none)"});
    }

    // Selects these rows at orders 0, 1, 2 ...
    void SelectRows(std::initializer_list<const char*> rows) {
        int16_t order = 0;
        for (const char* mnemonic : rows) {
            const int16_t row = model.RowMnemonicToIndex(mnemonic);
            model.SetRowSelected(row, true);
            model.SetRowOrder(row, order++);
        }
    }

    // Puts columns into the slots by mnemonic ("" for an empty slot) and marks them selected.
    void SetColumns(std::initializer_list<const char*> mnemonics) {
        report::ColumnSlots slots{-1, -1, -1, -1, -1, -1};
        std::size_t slot = 0;
        for (const char* mnemonic : mnemonics) {
            slots[slot] = *mnemonic ? model.ColMnemonicToIndex(mnemonic) : int16_t{-1};
            model.SetColSelected(slots[slot], true);
            ++slot;
        }
        grid->SetColumns(slots);
    }

    std::vector<std::string> RowTitles() const {
        std::vector<std::string> titles;
        for (const report::GridRow& row : grid->Rows())
            titles.push_back(row.title);
        return titles;
    }

    double CoreValue(int row, int kind) const { return mHost->State().coreData.s[row][kind]; }

    // The lines sent since the last call.
    std::vector<std::string> TakeSent() { return std::exchange(sent, {}); }

    RptResults model;
    report::ReportFlags flags{false, false, true, true, false, false};
    std::vector<std::string> sent;
    std::unique_ptr<report::ValuesGrid> grid;
};

} // namespace tolvane::test
