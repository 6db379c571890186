#pragma once

#include "dialogs/ParallelPerpRelation.h"
#include "dialogs/RelationDialog.h"

namespace tolvane {

// The parallelism and perpendicularity dialogs (FormParallelism, FormPerpendicularity): one orientation
// tolerance evaluated either between two features (Unit/Unit: the relation line, then the inspection
// report and its lines) or for a feature against a tolerance zone relative to a datum (Zone: the zone
// width and the evaluation line, named from the kind's next sequence number, no report).
class ParallelPerpDialog : public RelationDialog {
public:
    explicit ParallelPerpDialog(const ParallelPerpKind& kind);

    const ParallelPerpKind& Kind() const noexcept { return mKind; }
    bool ZoneMode() const { return optZone.Value(); }

    void Terminate() override;

    forms::Frame& fraType;
    forms::OptionButton& optUnitUnit;
    forms::OptionButton& optZone;
    forms::Label& lblFeatureTitle;
    forms::Label& lblDatum;
    forms::Label& lblTolerance;
    forms::Image& imgTolerance;
    forms::TextBox& txtTolerance;
    forms::Label& lblViewingPlane;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t slot) override { return slot == 0 ? lblFeatureTitle : lblDatum; }
    int32_t SlotTop(int16_t) override;
    int32_t SlotHeight() override { return txtTolerance.Height(); }
    void LayOutRelation() override;
    void FillSlotsAtLoad() override { OnModeChange(); }
    void UpdateOKButton() override;
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    int16_t ExecuteRelation() override;
    void ApplyViewingPlane() override;

private:
    void OnModeChange();
    void SetDefaultFeatures();
    int16_t ExecuteZone();
    // Tells the agent the dialog has finished, as the perpendicularity dialog does before it unloads.
    void CloseBeforeUnload();

    const ParallelPerpKind& mKind;
};

} // namespace tolvane
