/*
 * Links each slot's label to a table of kept names and type codes, and fills slots from the owning
 * dialog's feature query or its last feature. Every filler ends in Fill, which writes the label
 * and the table together, or in ShowNoFeature, which changes only the label, so the table keeps
 * the last feature each slot held. ShowsFeature compares the label with the no-feature text, so
 * that text must be set before slots are tested.
 */
#include "dialogs/FeatureSlots.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "roles/SelectParent.h"

namespace tolvane {

namespace {

// Row indexes shared by mvSlots and the feature query's columns: name in row 0, type code in row
// 1.
constexpr int16_t NameRow = 0;
constexpr int16_t TypeRow = 1;
constexpr int32_t ChoiceRows = 2;
constexpr int32_t MaxSlots = 2;

} // namespace

FeatureSlots::FeatureSlots(const forms::ControlArray<forms::Label>& labels, SelectParent& features)
    : mLabels(labels), mFeatures(features),
      mvSlots(VarType::Variant, {ArrayBound{0, ChoiceRows}, ArrayBound{0, MaxSlots}}) {}

bool FeatureSlots::ShowsFeature(int16_t slot) const {
    return mLabels(slot).Caption() != msNoFeature;
}

bool FeatureSlots::AllShowFeatures() const {
    const std::vector<int16_t> slots = mLabels.Indexes();
    return std::all_of(slots.begin(), slots.end(), [this](int16_t slot) { return ShowsFeature(slot); });
}

// Emptiness is judged by the name cell alone; ShowNoFeature never clears it, so a slot that once
// held a feature keeps returning it.
std::optional<FeatureChoice> FeatureSlots::Choice(int16_t slot) const {
    const Variant& name = mvSlots.Get(NameRow, slot);
    if (name.IsEmpty())
        return std::nullopt;
    return FeatureChoice{CStr(name), CInt(mvSlots.Get(TypeRow, slot))};
}

// Copies the kept name and type into a new one-column table, so the select feature dialog never
// touches mvSlots.
std::optional<Variant> FeatureSlots::Preselection(int16_t slot) const {
    if (!ShowsFeature(slot))
        return std::nullopt;
    SafeArray table(VarType::Variant, {ArrayBound{0, ChoiceRows}, ArrayBound{0, 1}});
    table.Set(NameRow, 0, mvSlots.Get(NameRow, slot));
    table.Set(TypeRow, 0, mvSlots.Get(TypeRow, slot));
    return Variant(std::move(table));
}

void FeatureSlots::Fill(int16_t slot, const std::string& name, int16_t type) {
    mLabels(slot).SetCaption(name);
    mvSlots.Set(NameRow, slot, Variant(name));
    mvSlots.Set(TypeRow, slot, Variant(type));
}

void FeatureSlots::ShowNoFeature(int16_t slot) {
    mLabels(slot).SetCaption(msNoFeature);
}

void FeatureSlots::FillFromColumn(int16_t slot, int16_t column) {
    Fill(slot, CStr(mFeatures.Feature(NameRow, column)), CInt(mFeatures.Feature(TypeRow, column)));
}

// With one queried feature and slots 0 and 1, slot 0 takes column 0 and slot 1 shows the
// no-feature text.
void FeatureSlots::FillAllFromQuery() {
    const int16_t count = mFeatures.FeatureCount();
    for (int16_t slot : mLabels.Indexes()) {
        if (count > slot)
            FillFromColumn(slot, slot);
        else
            ShowNoFeature(slot);
    }
}

void FeatureSlots::FillFromQuery(int16_t slot) {
    if (mFeatures.FeatureCount() <= 0)
        ShowNoFeature(slot);
    else
        FillFromColumn(slot, 0);
}

// Only column 0 is compared with slot 0's label: with query C1, C2 and slot 0 showing C1, the slot
// takes C2; with C1 alone it shows no feature; with C3, C1 it takes C3.
void FeatureSlots::FillOtherFromQuery(int16_t slot) {
    const int16_t count = mFeatures.FeatureCount();
    const bool firstIsFeature = count > 0 && CStr(mFeatures.Feature(NameRow, 0)) == mLabels(0).Caption();
    if (count <= 0 || (count == 1 && firstIsFeature)) {
        ShowNoFeature(slot);
        return;
    }
    FillFromColumn(slot, firstIsFeature ? 1 : 0);
}

// The name and type are the array's first two elements from its lower bound; a failed call or a
// non-array result shows the no-feature text.
void FeatureSlots::FillFromLastFeature(int16_t slot) {
    Variant last;
    if (!mFeatures.GetLastFeature(last) || !last.IsArray()) {
        ShowNoFeature(slot);
        return;
    }
    const SafeArray& feature = last.Array();
    Fill(slot, CStr(feature.Get(feature.LBound())), CInt(feature.Get(feature.LBound() + 1)));
}

} // namespace tolvane
