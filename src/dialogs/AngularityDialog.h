#pragma once

#include "dialogs/RelationDialog.h"

namespace tolvane {

// The angularity dialog (FormAngularity): a feature within a tolerance zone at a nominal angle to a
// datum, in 3-D (planes only) or in a viewing plane. It runs no report: the tolerance line and the
// evaluation line are named from the kind's next sequence number, the feature is recalled first
// unless it is the host's current one, and the lines are recorded when the host succeeded.
class AngularityDialog : public RelationDialog {
public:
    AngularityDialog();

    forms::Label& lblFeatureTitle;
    forms::Label& lblTolerance;
    forms::Image& imgTolerance;
    forms::TextBox& txtTolerance;
    forms::Label& lblDatum;
    forms::Label& lblViewingPlane;
    forms::Label& lblNomAngle;
    forms::TextBox& txtAngle;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t slot) override { return slot == 0 ? lblFeatureTitle : lblDatum; }
    int32_t SlotTop(int16_t slot) override;
    int32_t SlotHeight() override { return txtTolerance.Height(); }
    void LayOutRelation() override;
    int32_t ContentBottom() override { return txtAngle.Top() + txtAngle.Height(); }
    void FillSlotsAtLoad() override { SetDefaultFeatures(); }
    void UpdateOKButton() override;
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    bool PreselectsSlot(int16_t slot) const override { return slot == 1; }
    int16_t ExecuteRelation() override;
    void ApplyViewingPlane() override;

private:
    // The legal list of the viewing plane, then the last feature for slot 0 and the first other
    // queried feature for the datum.
    void SetDefaultFeatures();
};

} // namespace tolvane
