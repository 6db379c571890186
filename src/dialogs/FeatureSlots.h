#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "automation/SafeArray.h"
#include "forms/Controls.h"

namespace tolvane {

class SelectParent;

// The feature a slot keeps: its name and type code.
struct FeatureChoice {
    std::string name;
    int16_t type = 0;
};

// The feature slots of a relation dialog: the label in which each slot shows its feature (or the
// no-feature text), the choice each slot keeps, the slot a pick fills, and the shared ways of filling a
// slot from the feature query or the host's last feature. The label is what the command lines use; the
// kept choice only goes back to the select feature dialog as its preselection, so a slot whose label
// comes to show the no-feature text keeps its choice.
class FeatureSlots {
public:
    // One label per slot; `features` is the dialog whose feature query and last feature fill them.
    FeatureSlots(const forms::ControlArray<forms::Label>& labels, SelectParent& features);

    // The text a slot without a feature shows; the dialog sets it with its other texts.
    const std::string& NoFeatureText() const noexcept { return msNoFeature; }
    void SetNoFeatureText(std::string text) { msNoFeature = std::move(text); }

    bool ShowsFeature(int16_t slot) const;
    bool AllShowFeatures() const;
    // The choice a slot keeps; none before the slot first held a feature.
    std::optional<FeatureChoice> Choice(int16_t slot) const;
    // The select feature dialog's preselection for a slot that shows a feature: a 2 x 1 table, the
    // name in row 0 and the type code in row 1.
    std::optional<Variant> Preselection(int16_t slot) const;

    // Shows the name in the slot's label and keeps name and type code as the slot's choice.
    void Fill(int16_t slot, const std::string& name, int16_t type);
    // The label shows the no-feature text; the slot keeps its choice.
    void ShowNoFeature(int16_t slot);

    // The slot whose "..." button was pressed last: the one a chosen feature fills.
    int16_t Current() const noexcept { return miSlot; }
    void SetCurrent(int16_t slot) noexcept { miSlot = slot; }
    void FillCurrent(const std::string& name, int16_t type) { Fill(miSlot, name, type); }

    // The shared fillers; a slot they find no feature for shows the no-feature text.
    // Slot i takes column i of the feature query.
    void FillAllFromQuery();
    // The slot takes column 0 of the feature query.
    void FillFromQuery(int16_t slot);
    // The slot takes the first column of the feature query that slot 0 does not show (a feature is
    // never its own datum).
    void FillOtherFromQuery(int16_t slot);
    // The slot takes the host's last feature of a legal type.
    void FillFromLastFeature(int16_t slot);

private:
    void FillFromColumn(int16_t slot, int16_t column);

    forms::ControlArray<forms::Label> mLabels;
    SelectParent& mFeatures;
    int16_t miSlot = 0;
    // Row 0 the name, row 1 the type code; a column per slot.
    SafeArray mvSlots;
    std::string msNoFeature;
};

} // namespace tolvane
