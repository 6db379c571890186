#pragma once

#include <cstdint>
#include <vector>

namespace tolvane::host {
class FeatureLibrary;
}

namespace tolvane::report {

// One nominal value the feature library proposes: DA row and value.
struct AutomaticNominal {
    int16_t daRow = 0;
    double value = 0;

    bool operator==(const AutomaticNominal&) const = default;
};

// The nominals the feature library holds for a result of the feature type code, in the order they
// are taken: position (X, Y, Z), direction (I, J, K), diameter and radius, ellipse axes and angle,
// cone angle. Nothing unless the library is in automatic mode and not teaching.
std::vector<AutomaticNominal> AutomaticNominals(const host::FeatureLibrary& library, int16_t featureType);

} // namespace tolvane::report
