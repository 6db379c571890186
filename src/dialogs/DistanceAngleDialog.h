#pragma once

#include "dialogs/DistanceAngleRelation.h"
#include "dialogs/RelationDialog.h"

namespace tolvane {

// The distance and angle dialogs (FormDistance, FormAngle): two features side by side, related in 3-D
// or in a viewing plane. OK has the host compute the relation, then the inspection report names and
// shapes its result; its lines are sent and everything is recorded when the host ran them all.
class DistanceAngleDialog : public RelationDialog {
public:
    explicit DistanceAngleDialog(const DistanceAngleKind& kind);

    const DistanceAngleKind& Kind() const noexcept { return mKind; }

    forms::ControlArray<forms::Label> lblFeatureTitle;

protected:
    std::vector<int16_t> StartLegalTypes() const override;
    void LocalizeRelationTexts() override;
    forms::Label& SlotTitle(int16_t slot) override { return lblFeatureTitle(slot); }
    void LayOutRelation() override;
    void RestrictPick(FormSelectFeature& selectFeature, int16_t slot) override;
    int16_t ExecuteRelation() override;

private:
    const DistanceAngleKind& mKind;
};

} // namespace tolvane
