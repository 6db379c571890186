#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolvane {

// The feature types the position dialog accepts: points, lines and the circle, sphere, cylinder, cone
// and ellipse families; planes (type 2) only while planes are allowed, that is in 3-D.
std::span<const int16_t> PositionLegalTypes(bool planesAllowed);

// What a viewing plane (0 none (3-D), 1 XY, 2 YZ, 3 ZX) makes of the position dialog's controls.
struct PositionPlane {
    bool tolerancePicture; // the tolerance picture is shown
    bool x, y, z;          // the nominal position boxes enabled
    bool planesAllowed;    // the legal list holds planes
};
const PositionPlane& PositionPlaneRow(int16_t viewingPlane);

// Whether the nominal orientation is shown for the feature type in slot 0 (none yet: no type): in 3-D
// without a feature; never for point, circle, sphere and ellipse families; always for the others.
bool OrientationShown(std::optional<int16_t> type, int16_t viewingPlane);
// Whether a feature of the type moves the viewing plane from none (3-D) to XY: points, circles and
// ellipses are evaluated in a plane.
bool ForcesPlane(int16_t type, int16_t viewingPlane);

// The operator's entries as typed.
struct PositionEntries {
    std::string x, y, z;
    std::string i, j, k;
    std::string tolerance;
};

// Whether the entries let OK run in the viewing plane for a feature of the type (with a feature
// shown in the slot): the tolerance and the position values of the plane, for an axis in a plane a
// direction with a component in it, and while the orientation is shown I, J and K not all zero.
// False also when a value read does not convert to a number.
bool PositionEntriesComplete(const PositionEntries& entries, std::optional<int16_t> type,
                             int16_t viewingPlane, bool orientationShown);

// The nominal position as the evaluation line carries it, X,Y,Z: each value as number text, "0" for an
// empty box. Error 13 for a value that is not a number.
std::string PositionValues(const PositionEntries& entries);

// The evaluation line: "I5 " and the position values, with the orientation ",V" I,J,K, the plane code,
// and ",T" with the tolerance; each value as number text, "0" for an empty box. Error 13 for a value
// that is not a number.
std::string PositionLine(const std::string& positionValues, const PositionEntries& entries,
                         bool orientationUsed, int16_t viewingPlane);

} // namespace tolvane
