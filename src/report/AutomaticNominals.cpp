#include "report/AutomaticNominals.h"

#include "features/FeatureTypes.h"
#include "host/FeatureLibrary.h"

namespace tolvane::report {

using namespace modFeatureTypes;

namespace {

// DA rows of the quantities the library proposes; X, Y, Z and I, J, K each fill three rows in a row.
constexpr int16_t RowX = 2, RowDI = 5, RowRD = 6, RowAN = 7;
constexpr int16_t RowI = 14, RowMR = 17;
// The step cylinder's two ends: type 12 is measured from the first position with its axis reversed,
// type 10 carries the second diameter.
constexpr int16_t StepCylinderFirstEnd = 12;
constexpr int16_t StepCylinderSecondDiameter = 10;

// Circles, spheres and cylinders (4 to 12), widths and the further groups (20 to 28): the library's
// diameter is their nominal.
bool HasDiameter(int16_t type) {
    return (type >= 4 && type <= 12) || (type >= 20 && type <= 28);
}

} // namespace

std::vector<AutomaticNominal> AutomaticNominals(const host::FeatureLibrary& library, int16_t type) {
    std::vector<AutomaticNominal> nominals;
    if (!library.AutoMode() || library.TeachMode()) {
        return nominals;
    }
    const bool stepCylinder = library.TypeIsStepCylinder();
    auto add = [&](int16_t row, double value) { nominals.push_back({row, value}); };
    auto addTriple = [&](int16_t first, double a, double b, double c) {
        add(first, a);
        add(static_cast<int16_t>(first + 1), b);
        add(static_cast<int16_t>(first + 2), c);
    };

    double x = 0, y = 0, z = 0;
    if (stepCylinder) {
        if (type == StepCylinderFirstEnd) {
            library.GetFirstPosition(x, y, z);
        } else {
            library.GetThirdPosition(x, y, z);
        }
        addTriple(RowX, x, y, z);
    } else if (IsPointLikeType(type) || type == LineType) {
        library.GetFirstPosition(x, y, z);
        addTriple(RowX, x, y, z);
    }
    if (IsPlaneType(type) || IsAxisType(type)) {
        double i = 0, j = 0, k = 0;
        library.GetDirectionVector(i, j, k);
        const double sign = stepCylinder && type == StepCylinderFirstEnd ? -1.0 : 1.0;
        addTriple(RowI, sign * i, sign * j, sign * k);
    }
    if (HasDiameter(type)) {
        const double diameter =
            stepCylinder && type == StepCylinderSecondDiameter ? library.Diameter2() : library.Diameter();
        add(RowDI, diameter);
        add(RowRD, diameter / 2);
    }
    if (IsEllipseType(type)) {
        add(RowDI, 2 * library.Diameter2());
        add(RowRD, library.Diameter2());
        add(RowAN, library.Offset());
        add(RowMR, library.Diameter());
    }
    if (IsConeType(type)) {
        add(RowAN, library.Offset());
    }
    return nominals;
}

} // namespace tolvane::report
