#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::conccoax {

// What the concentricity and coaxiality dialog decides from the feature's and the datum's type codes
// and the viewing plane (0 none (3-D), 1 XY, 2 YZ, 3 ZX), without windows.

// The legal type lists, each in the order the host is asked with.
std::span<const int16_t> AllTypes();        // every concentric and coaxial type
std::span<const int16_t> ConcentricTypes(); // point, circles, ellipses, spheres
std::span<const int16_t> CoaxialTypes();    // line, cylinders, cones

// A feature evaluated in space: an axis, or a sphere while no viewing plane is chosen.
bool IsSpatial(int16_t featureType, int16_t plane);

// Which viewing plane options a feature type leaves enabled, and which one it selects.
struct PlaneChoice {
    std::array<bool, 4> enabled;
    int16_t selected;
};
PlaneChoice PlaneRule(int16_t featureType);

// Whether a datum of `datumType` suits the feature; a plane datum never does.
bool DatumAcceptable(int16_t featureType, int16_t datumType, int16_t plane);
// The types the datum slot offers for the feature.
std::span<const int16_t> DatumTypes(int16_t featureType, int16_t plane);
// Whether the reference frame's axis option (1 X, 2 Y, 3 Z) may be the datum in the viewing plane:
// in 3-D every axis, in a plane only the axis normal to it.
bool ReferenceAxisOffered(int16_t axisOption, int16_t plane);

// The evaluation line: "I6 ", the datum without blanks at its ends, the plane code ("" in 3-D, else
// "XY", "YZ" or "ZX") after a comma, and ",T" with the tolerance as number text. Error 13 when the
// tolerance is not a number.
std::string EvaluationLine(std::string_view datum, std::string_view planeCode, std::string_view tolerance);

} // namespace tolvane::conccoax
