#pragma once

#include "dialogs/RelationDialog.h"

namespace tolvane {

// The concentricity and coaxiality dialog (FormConcCoax): a point-like or circular feature (point,
// circle, ellipse, sphere) concentric to a datum, or an axis feature (line, cylinder, cone) coaxial
// to a datum axis, within a tolerance zone. The feature's type decides which viewing planes may be
// chosen and which datums suit it. It runs no report: the result is named from the kind's next
// sequence number, the feature is recalled first unless it is the host's current one, and the lines
// are recorded when the host succeeded.
class ConcCoaxDialog : public RelationDialog {
public:
    ConcCoaxDialog();

    // The slot's kept type code; a slot never filled counts as 0.
    int16_t SlotType(int16_t slot) const;
    void SetFeature(const std::string& sName, int16_t iType) override;

    forms::Label& lblFeatureTitle;
    forms::Label& lblTolerance;
    forms::Image& imgTolerance;
    forms::TextBox& txtTolerance;
    forms::Label& lblDatum;
    forms::Label& lblViewingPlane;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t slot) override { return slot == 0 ? lblFeatureTitle : lblDatum; }
    // Both slots in one row, below the feature title.
    int32_t SlotTop(int16_t) override;
    int32_t SlotHeight() override { return txtTolerance.Height(); }
    void LayOutRelation() override;
    void FillSlotsAtLoad() override { SetDefaultFeatures(); }
    void UpdateOKButton() override;
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    int16_t ExecuteRelation() override;
    // The plane change shows the plane's code beside the datum and re-evaluates nothing else.
    void ApplyViewingPlane() override;

private:
    void SetDefaultFeatures();
    // Enables and selects the viewing plane options for the feature's type.
    void ApplyPlaneRule();
    bool Spatial() const;
};

} // namespace tolvane
