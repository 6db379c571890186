#pragma once

#include <optional>

#include "dialogs/PositionRelation.h"
#include "dialogs/RelationDialog.h"

namespace tolvane {

// The position dialog (FormPosition): the position of one feature at a nominal position and, for
// features with an axis or a normal, a nominal orientation, within a tolerance, in 3-D or in a
// viewing plane. It runs no report: the evaluation line is named from the kind's next sequence
// number, the feature is recalled first unless it is the host's current one, and the lines are
// recorded when the host succeeded.
class PositionDialog : public RelationDialog {
public:
    PositionDialog();

    // Stores the feature, then applies the orientation rule and the plane rule.
    void SetFeature(const std::string& sName, int16_t iType) override;

    bool PlanesAllowed() const noexcept { return mbPlanesAllowed; }
    bool OrientationUsed() const noexcept { return fraNomOrient.Visible(); }

    forms::Label& lblFeatureTitle;
    forms::Label& lblTolerance;
    forms::Image& imgTolerance;
    forms::TextBox& txtTolerance;
    forms::Label& lblViewingPlane;
    forms::Frame& fraNomPos;
    forms::Label& XLabel;
    forms::Label& YLabel;
    forms::Label& ZLabel;
    forms::TextBox& txtXNominal;
    forms::TextBox& txtYNominal;
    forms::TextBox& txtZNominal;
    forms::Frame& fraNomOrient;
    forms::Label& ILabel;
    forms::Label& JLabel;
    forms::Label& KLabel;
    forms::TextBox& txtINominal;
    forms::TextBox& txtJNominal;
    forms::TextBox& txtKNominal;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t) override { return lblFeatureTitle; }
    int32_t SlotHeight() override { return txtTolerance.Height(); }
    void LayOutRelation() override;
    // The main frame keeps its designed height.
    int32_t ContentBottom() override;
    void UpdateOKButton() override;
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    bool PreselectsSlot(int16_t) const override { return false; }
    int16_t ExecuteRelation() override;
    void ReleaseOnUnload() override { ReleaseAgent(); }
    // The plane's row (plane code, tolerance picture, position boxes), the legal list with the default
    // feature, the orientation rule, the plane rule and the OK state.
    void ApplyViewingPlane() override;

private:
    void SetDefaultFeature();
    // The type of the feature in the slot; none before any feature was chosen.
    std::optional<int16_t> SlotType() const;
    void ApplyOrientationRule();
    void ApplyPlaneRule();
    PositionEntries Entries() const;

    bool mbPlanesAllowed = false;
};

} // namespace tolvane
