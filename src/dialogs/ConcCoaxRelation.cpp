/*
 * Decides from the type codes and the viewing plane which planes, datums and type lists the
 * concentricity and coaxiality dialog allows, and builds its evaluation line. IsSpatial is the
 * hinge: PlaneRule, DatumAcceptable and DatumTypes each branch on whether the feature is evaluated
 * in space. The lists are static arrays handed out as spans, so callers read fixed storage.
 */
#include "dialogs/ConcCoaxRelation.h"

#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"
#include "platform/Text.h"
#include "support/NumberText.h"

namespace tolvane::conccoax {

using namespace modFeatureTypes;

namespace {

// All is Concentric followed by Coaxial, in the same order.
constexpr int16_t All[] = {1, 4, 5, 6, 18, 17, 16, 9, 8, 7, 3, 12, 11, 10, 15, 14, 13};
constexpr int16_t Concentric[] = {1, 4, 5, 6, 18, 17, 16, 9, 8, 7};
constexpr int16_t Coaxial[] = {3, 12, 11, 10, 15, 14, 13};

constexpr const char* Command = "I6 ";

} // namespace

std::span<const int16_t> AllTypes() {
    return All;
}

std::span<const int16_t> ConcentricTypes() {
    return Concentric;
}

std::span<const int16_t> CoaxialTypes() {
    return Coaxial;
}

// A sphere with no plane is spatial, but the same sphere in XY (plane 1) is not; an axis type is
// spatial in every plane.
bool IsSpatial(int16_t featureType, int16_t plane) {
    return IsAxisType(featureType) || (IsSphereType(featureType) && plane == selectionsources::NoPlane);
}

// Axis types get only option 0 (3-D), selected; spheres get all four with 3-D selected; every
// other type gets the three planes with XY (1) selected.
PlaneChoice PlaneRule(int16_t featureType) {
    if (IsAxisType(featureType))
        return {{true, false, false, false}, 0};
    if (IsSphereType(featureType))
        return {{true, true, true, true}, 0};
    return {{false, true, true, true}, 1};
}

// A planar evaluation takes a point-like or axis datum; in space a sphere needs a point-like datum
// and an axis feature needs an axis datum.
bool DatumAcceptable(int16_t featureType, int16_t datumType, int16_t plane) {
    if (!IsSpatial(featureType, plane))
        return IsPointLikeType(datumType) || IsAxisType(datumType);
    if (IsSphereType(featureType))
        return IsPointLikeType(datumType);
    return IsAxisType(datumType);
}

// DatumAcceptable's rule as the lists the datum slot offers.
std::span<const int16_t> DatumTypes(int16_t featureType, int16_t plane) {
    if (!IsSpatial(featureType, plane))
        return All;
    return IsSphereType(featureType) ? ConcentricTypes() : CoaxialTypes();
}

// With plane 1 (XY), only the option that NormalAxisOption(1) returns is offered.
bool ReferenceAxisOffered(int16_t axisOption, int16_t plane) {
    return plane == selectionsources::NoPlane || selectionsources::NormalAxisOption(plane) == axisOption;
}

// For datum " D1 ", plane code "XY" and a tolerance, this gives "I6 D1,XY,T" followed by
// NumberTextFromInput's text.
std::string EvaluationLine(std::string_view datum, std::string_view planeCode, std::string_view tolerance) {
    std::string line(Command);
    line.append(TrimSpaces(datum));
    if (!planeCode.empty()) {
        line.push_back(',');
        line.append(planeCode);
    }
    line.append(",T");
    line.append(NumberTextFromInput(tolerance));
    return line;
}

} // namespace tolvane::conccoax
