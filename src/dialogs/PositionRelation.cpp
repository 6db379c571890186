/*
 * Turns the position dialog's typed entries and viewing plane into decisions and text: the legal
 * feature types, what each plane enables, whether the orientation shows, whether OK may run, and
 * the evaluation line for the host. Numbers are read through ParseLocaleNumber. A failed read
 * raises the type-mismatch error, which PositionEntriesComplete catches as incomplete entries,
 * while PositionValues and PositionLine let it reach their caller. PositionValues is built first
 * and then handed to PositionLine.
 */
#include "dialogs/PositionRelation.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"
#include "support/NumberText.h"

namespace tolvane {

namespace {

// Both lists keep the same order; the spatial one only appends type 2, the plane, so they differ
// by exactly one element.
constexpr int16_t InPlaneTypes[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 17, 16};
constexpr int16_t SpatialTypes[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 17, 16, 2};

// Indexed by viewing plane: only 3-D shows the tolerance picture, enables all three boxes and
// allows planes; XY enables X and Y, YZ enables Y and Z, ZX enables X and Z.
constexpr PositionPlane Planes[] = {
    {true, true, true, true, true},
    {false, true, true, false, false},
    {false, false, true, true, false},
    {false, true, false, true, false},
};

// The value of a box, an error 13 when its text is not a number.
double ValueOf(const std::string& text) {
    const std::optional<double> value = ParseLocaleNumber(text);
    if (!value)
        Raise(err::TypeMismatch, "PositionValue");
    return *value;
}

// Both components of the direction in the plane zero; both are read, so that either one that does not
// convert raises.
bool NoComponentIn(const std::string& first, const std::string& second) {
    const double a = ValueOf(first);
    const double b = ValueOf(second);
    return a == 0 && b == 0;
}

std::string NumberOrZero(const std::string& text) {
    return text.empty() ? std::string("0") : NumberTextFromInput(text);
}

} // namespace

std::span<const int16_t> PositionLegalTypes(bool planesAllowed) {
    if (planesAllowed)
        return SpatialTypes;
    return InPlaneTypes;
}

const PositionPlane& PositionPlaneRow(int16_t viewingPlane) {
    // Out-of-range planes are clamped, so a negative value reads row 0 and anything above 3 reads
    // row 3.
    return Planes[std::clamp<int16_t>(viewingPlane, 0, 3)];
}

bool OrientationShown(std::optional<int16_t> type, int16_t viewingPlane) {
    if (!type)
        return viewingPlane == 0;
    return !modFeatureTypes::IsPointLikeType(*type);
}

bool ForcesPlane(int16_t type, int16_t viewingPlane) {
    return modFeatureTypes::IsFlatType(type) && viewingPlane == selectionsources::NoPlane;
}

bool PositionEntriesComplete(const PositionEntries& e, std::optional<int16_t> type, int16_t viewingPlane,
                             bool orientationShown) {
    try {
        if (e.tolerance.empty())
            return false;
        const bool axis = type && modFeatureTypes::IsAxisType(*type);
        switch (viewingPlane) {
        case 0:
            if (e.x.empty() || e.y.empty() || e.z.empty())
                return false;
            break;
        case 1:
            if (e.x.empty() || e.y.empty() || (axis && NoComponentIn(e.i, e.j)))
                return false;
            break;
        case 2:
            if (e.y.empty() || e.z.empty() || (axis && NoComponentIn(e.j, e.k)))
                return false;
            break;
        default:
            if (e.x.empty() || e.z.empty() || (axis && NoComponentIn(e.i, e.k)))
                return false;
            break;
        }
        if (orientationShown) {
            if (e.i.empty() || e.j.empty() || e.k.empty())
                return false;
            const bool jkZero = NoComponentIn(e.j, e.k);
            if (ValueOf(e.i) == 0 && jkZero)
                return false;
        }
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string PositionValues(const PositionEntries& e) {
    // Appended piece by piece: gcc 12 at -O3 misreads concatenations of temporaries (-Wrestrict).
    std::string values(NumberOrZero(e.x));
    values.push_back(',');
    values.append(NumberOrZero(e.y));
    values.push_back(',');
    values.append(NumberOrZero(e.z));
    return values;
}

std::string PositionLine(const std::string& positionValues, const PositionEntries& e, bool orientationUsed,
                         int16_t viewingPlane) {
    // With orientation off and plane 1 the line reads "I5 ", the three values, ",XY", then ",T"
    // and the tolerance text; the tolerance gets no "0" default, and PositionEntriesComplete
    // requires it non-empty before OK.
    std::string line("I5 ");
    line.append(positionValues);
    if (orientationUsed) {
        line.append(",V");
        line.append(NumberOrZero(e.i));
        line.push_back(',');
        line.append(NumberOrZero(e.j));
        line.push_back(',');
        line.append(NumberOrZero(e.k));
    }
    const std::string_view code = selectionsources::PlaneCode(viewingPlane);
    if (!code.empty()) {
        line.push_back(',');
        line.append(code);
    }
    line.append(",T");
    line.append(NumberTextFromInput(e.tolerance));
    return line;
}

} // namespace tolvane
