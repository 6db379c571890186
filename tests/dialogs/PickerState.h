#pragma once

#include <string>
#include <vector>

#include "features/FormSelectFeature.h"
#include "forms/ListView.h"
#include "forms/OperatorDriver.h"

namespace tolvane::dialogstest {

// What the select feature dialog offers while a pick is open.
struct PickerState {
    std::vector<std::string> rows;     // the listed features
    std::string selected;              // the preselected row, "" for none
    std::vector<std::string> measures; // keys of the enabled gallery buttons
    std::vector<int16_t> references;   // enabled reference-frame choices; empty without the page
    bool referencePage = false;

    static PickerState Of(forms::OperatorDriver& driver) {
        auto& picker = dynamic_cast<FormSelectFeature&>(driver.ActiveForm());
        PickerState state;
        for (int32_t i = 1; i <= picker.lvFeatures.ItemCount(); ++i)
            state.rows.push_back(picker.lvFeatures.Item(i).Text());
        state.selected = picker.lvFeatures.SelectedItem() ? picker.lvFeatures.SelectedItem()->Text() : "";
        for (int32_t i = 1; i <= picker.tbMeasure.ButtonCount(); ++i)
            if (picker.tbMeasure.Button(i).Enabled())
                state.measures.push_back(picker.tbMeasure.Button(i).Key());
        for (int32_t i = 1; i <= picker.TabStrip1.TabCount(); ++i)
            state.referencePage = state.referencePage || picker.TabStrip1.GetTab(i).Key() == "RefFrame";
        if (state.referencePage)
            for (int16_t option = 0; option <= 6; ++option)
                if (picker.optRefFrame(option).Enabled())
                    state.references.push_back(option);
        return state;
    }
};

} // namespace tolvane::dialogstest
