#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/SafeArray.h"

// The catalogue of feature type codes: the host's geometric kinds (0 to 32) and the relation results
// (5001 to 5008), each with its display name, the icon key of feature lists, the suffix of automatic
// result names and the kind key under which the last sequence number of the kind is kept.
namespace tolvane::modFeatureTypes {

// One row of the catalogue. Zero or empty stands for "none".
struct FeatureType {
    int16_t code;
    std::string_view kindKey;
    int32_t nameText;  // text number of the display name
    int16_t nameIndex; // position in the type name table (1 to 32); 0 when the name is kept apart
    std::string_view suffix;
    std::string_view listIcon;
};

// The whole catalogue in code order.
std::span<const FeatureType> Catalogue();
// The row of a code; nullptr for a code the catalogue does not list.
const FeatureType* FindFeatureType(int32_t code);

// Size of the type name table.
inline constexpr int16_t TypeNameCount = 32;
// The name of a feature whose code a feature list cannot show: text 110042 at index 1.
inline constexpr int32_t UnlistedNameText = 110042;
inline constexpr int16_t UnlistedNameIndex = 1;
inline constexpr std::string_view UnlistedIcon = "FNULL";

// Dimensions `names` as a string array 1 to 32 and fills it with the type names of the current
// language, loads the three relation names and makes sure the suffixes are available. Returns 32.
int16_t LoadFeatureTypeNames(SafeArray& names);
// The distinct name suffixes of the catalogue, in table order (22 of them).
std::vector<std::string_view> LoadFeatureSuffixes();
// The name suffix of a code; "" for a code without one.
std::string FeatureSuffix(int32_t code);

// Feature lists show codes 0 to 28 with their own name and icon; every other code as unknown.
bool IsListedCode(int32_t code);
// Index into the type name table of a feature list row: code + 2, or 1 for an unlisted code.
int16_t ListNameIndex(int32_t code);
// Icon key of a feature list row: "G" (or "S" for a row marked selected) followed by the code, or
// "FNULL" for an unlisted code.
std::string ListIconKey(int32_t code, bool selected = false);
// The kind name a feature list shows for a code.
std::string ListTypeName(const SafeArray& names, int32_t code);
// The kind name the inspection report shows: the table's name up to code 30, the relation names for
// 5001 to 5003, "" for every other code.
std::string ReportTypeName(const SafeArray& names, int32_t code);
// The name of relation result 5001, 5002 or 5003 as loaded by LoadFeatureTypeNames; "" otherwise.
std::string RelationName(int32_t code);

// Families of the host's geometric kinds, as the relations and the report tell features apart.
inline constexpr int16_t PointType = 1;
inline constexpr int16_t PlaneType = 2;
inline constexpr int16_t LineType = 3;
constexpr bool IsPlaneType(int32_t code) {
    return code == PlaneType;
}
constexpr bool IsSphereType(int32_t code) {
    return code >= 7 && code <= 9;
}
constexpr bool IsConeType(int32_t code) {
    return code >= 13 && code <= 15;
}
constexpr bool IsEllipseType(int32_t code) {
    return code >= 16 && code <= 18;
}
// Evaluated in a plane: points, circles (4 to 6) and ellipses.
constexpr bool IsFlatType(int32_t code) {
    return code == PointType || (code >= 4 && code <= 6) || IsEllipseType(code);
}
// A feature with a centre: the flat ones and spheres.
constexpr bool IsPointLikeType(int32_t code) {
    return IsFlatType(code) || IsSphereType(code);
}
// A feature with an axis: lines, cylinders (10 to 12) and cones.
constexpr bool IsAxisType(int32_t code) {
    return code == LineType || (code >= 10 && code <= 12) || IsConeType(code);
}

} // namespace tolvane::modFeatureTypes
