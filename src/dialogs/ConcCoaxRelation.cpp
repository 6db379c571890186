#include "dialogs/ConcCoaxRelation.h"

#include "platform/Text.h"
#include "support/NumberText.h"

namespace tolvane::conccoax {

namespace {

constexpr int16_t All[] = {1, 4, 5, 6, 18, 17, 16, 9, 8, 7, 3, 12, 11, 10, 15, 14, 13};
constexpr int16_t Concentric[] = {1, 4, 5, 6, 18, 17, 16, 9, 8, 7};
constexpr int16_t Coaxial[] = {3, 12, 11, 10, 15, 14, 13};

constexpr int16_t PointType = 1;
constexpr int16_t LineType = 3;
constexpr int16_t FirstCircleType = 4;
constexpr int16_t FirstSphereType = 7;
constexpr int16_t LastSphereType = 9;
constexpr int16_t FirstCylinderType = 10;
constexpr int16_t LastConeType = 15;
constexpr int16_t FirstEllipseType = 16;
constexpr int16_t LastEllipseType = 18;

constexpr int16_t NoPlane = 0;
// The reference-frame axis normal to the plane XY, YZ, ZX: Z (3), X (1), Y (2).
constexpr int16_t NormalAxis[] = {0, 3, 1, 2};

constexpr const char* Command = "I6 ";

bool InRange(int16_t type, int16_t first, int16_t last) {
    return type >= first && type <= last;
}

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

bool IsAxisType(int16_t type) {
    return type == LineType || InRange(type, FirstCylinderType, LastConeType);
}

bool IsSphereType(int16_t type) {
    return InRange(type, FirstSphereType, LastSphereType);
}

bool IsSpatial(int16_t featureType, int16_t plane) {
    return IsAxisType(featureType) || (IsSphereType(featureType) && plane == NoPlane);
}

PlaneChoice PlaneRule(int16_t featureType) {
    if (IsAxisType(featureType))
        return {{true, false, false, false}, 0};
    if (IsSphereType(featureType))
        return {{true, true, true, true}, 0};
    return {{false, true, true, true}, 1};
}

bool DatumAcceptable(int16_t featureType, int16_t datumType, int16_t plane) {
    if (!IsSpatial(featureType, plane))
        return datumType == PointType || InRange(datumType, LineType, LastEllipseType);
    if (IsSphereType(featureType))
        return datumType == PointType || InRange(datumType, FirstCircleType, LastSphereType) ||
               InRange(datumType, FirstEllipseType, LastEllipseType);
    return IsAxisType(datumType);
}

std::span<const int16_t> DatumTypes(int16_t featureType, int16_t plane) {
    if (!IsSpatial(featureType, plane))
        return All;
    return IsSphereType(featureType) ? ConcentricTypes() : CoaxialTypes();
}

bool ReferenceAxisOffered(int16_t axisOption, int16_t plane) {
    return plane == NoPlane || NormalAxis[plane] == axisOption;
}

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
