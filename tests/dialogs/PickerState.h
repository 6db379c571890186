#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "forms/ListView.h"
#include "forms/OperatorDriver.h"

namespace tolvane::dialogstest {

// What the select feature dialog offers while a pick is open.
struct PickerState {
    std::vector<std::string> rows;     // the listed features
    std::string selected;              // the preselected row, "" for none
    std::vector<std::string> gallery;  // keys of all gallery buttons, in order
    std::vector<std::string> measures; // keys of the enabled gallery buttons
    std::vector<int16_t> references;   // enabled reference-frame choices; empty without the page
    bool referencePage = false;

    static PickerState Of(forms::OperatorDriver& driver) {
        auto& picker = dynamic_cast<FormSelectFeature&>(driver.ActiveForm());
        PickerState state;
        for (int32_t i = 1; i <= picker.lvFeatures.ItemCount(); ++i)
            state.rows.push_back(picker.lvFeatures.Item(i).Text());
        state.selected = picker.lvFeatures.SelectedItem() ? picker.lvFeatures.SelectedItem()->Text() : "";
        for (int32_t i = 1; i <= picker.tbMeasure.ButtonCount(); ++i) {
            state.gallery.push_back(picker.tbMeasure.Button(i).Key());
            if (picker.tbMeasure.Button(i).Enabled())
                state.measures.push_back(picker.tbMeasure.Button(i).Key());
        }
        for (int32_t i = 1; i <= picker.TabStrip1.TabCount(); ++i)
            state.referencePage = state.referencePage || picker.TabStrip1.GetTab(i).Key() == "RefFrame";
        if (state.referencePage)
            for (int16_t option = selectionsources::DatumPointOption;
                 option <= selectionsources::ZXPlaneOption; ++option)
                if (picker.optRefFrame(option).Enabled())
                    state.references.push_back(option);
        return state;
    }

    // Keys of the disabled gallery buttons, in order.
    std::vector<std::string> DisabledMeasures() const {
        std::vector<std::string> disabled;
        for (const std::string& key : gallery)
            if (std::find(measures.begin(), measures.end(), key) == measures.end())
                disabled.push_back(key);
        return disabled;
    }
    // "1" for an enabled gallery button, "0" for a disabled one, in the gallery's order.
    std::string MeasureFlags() const {
        std::string flags;
        for (const std::string& key : gallery)
            flags += std::find(measures.begin(), measures.end(), key) != measures.end() ? '1' : '0';
        return flags;
    }
    // The same for the reference-frame choices from the datum point to the ZX plane; "-" without the
    // page.
    std::string ReferenceFlags() const {
        if (!referencePage)
            return "-";
        std::string flags;
        for (int16_t option = selectionsources::DatumPointOption; option <= selectionsources::ZXPlaneOption;
             ++option)
            flags += std::find(references.begin(), references.end(), option) != references.end() ? '1' : '0';
        return flags;
    }
};

} // namespace tolvane::dialogstest
