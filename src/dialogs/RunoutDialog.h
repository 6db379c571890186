#pragma once

#include "dialogs/RelationDialog.h"
#include "dialogs/RunoutRelation.h"

namespace tolvane {

// The total and circular runout dialogs (FormTotalRunout, FormCircularRunout): the runout of one
// feature (plane, cylinder, cone, circle or ellipse) about a datum axis (line, cylinder or cone)
// within a tolerance, optionally at a nominal angle and, for circular runout, in a zone width. They
// run no report: the result is named from the kind's next sequence number, the feature is recalled
// first unless it is the host's current one, and the lines are recorded when the host succeeded.
class RunoutDialog : public RelationDialog {
public:
    explicit RunoutDialog(const RunoutKind& kind);

    const RunoutKind& Kind() const noexcept { return mKind; }

    forms::Label& lblFeatureTitle;
    forms::Label& lblDatum;
    forms::Label& lblTolerance;
    forms::Image& imgTolerance;
    forms::TextBox& txtTolerance;
    forms::Label& lblNomAngle;
    forms::TextBox& txtAngle;
    forms::Label* lblZoneWidth = nullptr;
    forms::TextBox* txtZoneWidth = nullptr;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t slot) override { return slot == 0 ? lblFeatureTitle : lblDatum; }
    // Both slots in one row, below the feature title.
    int32_t SlotTop(int16_t) override;
    int32_t SlotHeight() override { return txtTolerance.Height(); }
    void LayOutRelation() override;
    int32_t ContentBottom() override { return txtAngle.Top() + txtAngle.Height(); }
    void FillSlotsAtLoad() override { SetDefaultFeatures(); }
    void UpdateOKButton() override;
    const SafeArray& LastFeatureTypes() const override { return miDefaultFeatureTypes; }
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    bool PreselectsSlot(int16_t slot) const override { return slot == 1; }
    bool ValidateOK() override;
    int16_t ExecuteRelation() override;
    void ReleaseOnUnload() override;

private:
    void SetDefaultFeatures();
    RunoutEntries Entries() const;

    const RunoutKind& mKind;
    SafeArray miDefaultFeatureTypes;
};

} // namespace tolvane
