#pragma once

#include <cstdint>
#include <vector>

#include "automation/Variant.h"
#include "sim/World.h"

namespace tolvane::sim {

// Answers to the host's feature queries. `legalTypes` is an array of type codes (error 13 otherwise).

// Fills `table` with the features of a legal type in creation order, two rows (0 names, 1 type codes
// as Integer) by one column per feature from column 0, and returns their count. Without a match the
// table becomes Empty and the count 0.
int16_t QueryFeatures(const std::vector<Feature>& features, const Variant& legalTypes, Variant& table);

// The most recently created feature of a legal type as a 0..1 array (name, type code as Integer);
// false and an Empty `feature` when there is none.
bool LastFeature(const std::vector<Feature>& features, const Variant& legalTypes, Variant& feature);

} // namespace tolvane::sim
