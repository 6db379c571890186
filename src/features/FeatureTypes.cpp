/*
 * Answers lookups on a fixed table of feature type rows: row by code, list name index, list icon
 * key, name suffix and display names. LoadFeatureTypeNames fills the caller's name array from the
 * text service and, for relations 5001 to 5003, a function-local store. ListTypeName and
 * ReportTypeName read the array they are given, and RelationName reads that store, so names exist
 * only after a load and stay in the language current at that load. Codes outside 0 to 28 are
 * treated as unlisted by the list functions.
 */
#include "features/FeatureTypes.h"

#include <algorithm>
#include <array>

#include "support/StringRes.h"

namespace tolvane::modFeatureTypes {

namespace {

// Inside each group of three variants the text numbers do not follow the codes (code 4 takes 110048,
// code 5 110047): the rows below are authoritative.
constexpr FeatureType Types[] = {
    {0, "", 110043, 2, "", "G0"},
    {1, "MeasurePoint", 110044, 3, "_PNT", "G1"},
    {2, "MeasurePlane", 110045, 4, "_PLAN", "G2"},
    {3, "MeasureLine", 110046, 5, "_LINE", "G3"},
    {4, "MeasureCircle", 110048, 6, "_CIRC", "G4"},
    {5, "MeasureCircle", 110047, 7, "_CIRC", "G5"},
    {6, "MeasureCircle", 110049, 8, "_CIRC", "G6"},
    {7, "MeasureSphere", 110051, 9, "_SPHR", "G7"},
    {8, "MeasureSphere", 110050, 10, "_SPHR", "G8"},
    {9, "MeasureSphere", 110052, 11, "_SPHR", "G9"},
    {10, "MeasureCylinder", 110054, 12, "_CYL", "G10"},
    {11, "MeasureCylinder", 110053, 13, "_CYL", "G11"},
    {12, "MeasureCylinder", 110055, 14, "_CYL", "G12"},
    {13, "MeasureCone", 110057, 15, "_CONE", "G13"},
    {14, "MeasureCone", 110056, 16, "_CONE", "G14"},
    {15, "MeasureCone", 110058, 17, "_CONE", "G15"},
    {16, "MeasureEllipse", 110060, 18, "_ELIP", "G16"},
    {17, "MeasureEllipse", 110059, 19, "_ELIP", "G17"},
    {18, "MeasureEllipse", 110061, 20, "_ELIP", "G18"},
    {19, "MeasureDistance", 110062, 21, "_DIST", "G19"},
    {20, "MeasureWidth", 110063, 22, "_WDTH", "G20"},
    {21, "MeasureWidth", 110065, 23, "_WDTH", "G21"},
    {22, "MeasureWidth", 110064, 24, "_WDTH", "G22"},
    {23, "", 110099, 25, "_CPLF", "G23"},
    {24, "", 110100, 26, "_CPLF", "G24"},
    {25, "", 110101, 27, "_CPLF", "G25"},
    {26, "", 110102, 28, "_CPLR", "G26"},
    {27, "", 110103, 29, "_CPLR", "G27"},
    {28, "", 110104, 30, "_CPLR", "G28"},
    {29, "MeasureRectangle", 110088, 31, "", "FNULL"},
    {30, "UnknownScan", 110096, 32, "_UNK", "FNULL"},
    {32, "TargetScan", 0, 0, "_TRGT", "FNULL"},
    {5001, "RelationAngle", 110066, 0, "_ANGL", "FNULL"},
    {5002, "RelationParallelism", 110067, 0, "_PARL", "FNULL"},
    {5003, "RelationPerpendicularity", 110068, 0, "_PERP", "FNULL"},
    {5004, "RelationAngularity", 0, 0, "_ANGR", "FNULL"},
    {5005, "RelationTotalRunout", 0, 0, "_TRUN", "FNULL"},
    {5006, "RelationCircularRunout", 0, 0, "_CRUN", "FNULL"},
    {5007, "RelationPosition", 0, 0, "_POSN", "FNULL"},
    {5008, "RelationConcentricityCoaxiality", 0, 0, "_CONC", "FNULL"},
};

// The relation range used by the name store; only 5001 to 5003 get a stored name.
constexpr int16_t FirstRelation = 5001;
constexpr int16_t LastNamedRelation = 5003;
// The highest code that feature lists show with its own name and icon.
constexpr int16_t LastListedCode = 28;
// Codes up to this one take their report name from the type name table.
constexpr int32_t LastTableCode = 4999;

// Names of the relation results 5001 to 5003, loaded with the type names so that they follow the
// language of the text service.
std::array<std::string, LastNamedRelation - FirstRelation + 1>& RelationNames() {
    // Holds empty strings until LoadFeatureTypeNames runs; each load overwrites all three.
    static std::array<std::string, LastNamedRelation - FirstRelation + 1> names;
    return names;
}

// Returns "" for an unallocated array, an index outside its bounds or a non-string element, so
// callers never need to range-check.
std::string NameAt(const SafeArray& names, int32_t index) {
    if (!names.IsAllocated() || index < names.LBound() || index > names.UBound())
        return {};
    const Variant& v = names.Get(index);
    return v.IsString() ? v.Str() : std::string();
}

} // namespace

std::span<const FeatureType> Catalogue() {
    return Types;
}

// Linear search over the 40 rows; codes with no row, such as 31 or 4000, give nullptr.
const FeatureType* FindFeatureType(int32_t code) {
    const auto it = std::find_if(std::begin(Types), std::end(Types),
                                 [code](const FeatureType& t) { return t.code == code; });
    return it == std::end(Types) ? nullptr : &*it;
}

int16_t LoadFeatureTypeNames(SafeArray& names) {
    names = SafeArray(VarType::String);
    // The bounds run from 1 to 32, so a list name index (code + 2) ranges from 2 for code 0 to 32
    // for code 30.
    names.ReDim(1, TypeNameCount);
    // No row uses index 1, so the unlisted name cannot be overwritten by the loop.
    names.Set(UnlistedNameIndex, Variant(modStringRes::ResString(UnlistedNameText)));
    for (const FeatureType& t : Types) {
        // Rows with nameIndex 0 (32 and 5001 to 5008) stay out of the table; of these only 5001 to
        // 5003 get a stored name, and the others get no name at all.
        if (t.nameIndex > 0)
            names.Set(t.nameIndex, Variant(modStringRes::ResString(t.nameText)));
        else if (t.code >= FirstRelation && t.code <= LastNamedRelation)
            RelationNames()[static_cast<size_t>(t.code - FirstRelation)] =
                modStringRes::ResString(t.nameText);
    }
    LoadFeatureSuffixes();
    return TypeNameCount;
}

std::vector<std::string_view> LoadFeatureSuffixes() {
    std::vector<std::string_view> suffixes;
    // Only the first occurrence of each suffix is kept, in table order, so the three circle rows
    // give a single _CIRC.
    for (const FeatureType& t : Types)
        if (!t.suffix.empty() && std::find(suffixes.begin(), suffixes.end(), t.suffix) == suffixes.end())
            suffixes.push_back(t.suffix);
    return suffixes;
}

std::string FeatureSuffix(int32_t code) {
    const FeatureType* t = FindFeatureType(code);
    return t ? std::string(t->suffix) : std::string();
}

bool IsListedCode(int32_t code) {
    return code >= 0 && code <= LastListedCode;
}

// Every code from 0 to 28 has a row, so the lookup here is never null; code 4, for example, gives
// index 6.
int16_t ListNameIndex(int32_t code) {
    return IsListedCode(code) ? FindFeatureType(code)->nameIndex : UnlistedNameIndex;
}

// Code 7 with selected set takes row icon "G7" and becomes "S7"; any code outside 0 to 28 gives
// FNULL, whatever `selected` is.
std::string ListIconKey(int32_t code, bool selected) {
    if (!IsListedCode(code))
        return std::string(UnlistedIcon);
    const std::string_view icon = FindFeatureType(code)->listIcon;
    std::string key(1, selected ? 'S' : 'G');
    // Drops the row icon's first letter and keeps the rest, so each listed row's icon must be a
    // single letter followed by its code.
    key.append(icon.substr(1));
    return key;
}

std::string ListTypeName(const SafeArray& names, int32_t code) {
    return NameAt(names, ListNameIndex(code));
}

// Code 30 reads index 32, the last slot of the table; code 31 reads index 33 and gets "".
std::string ReportTypeName(const SafeArray& names, int32_t code) {
    // Index code + 2 beyond the table (codes 31 to 4999) or below it yields "", as codes 5004 to
    // 5008 do.
    if (code <= LastTableCode)
        return NameAt(names, code + 2);
    return RelationName(code);
}

// Reads the store that LoadFeatureTypeNames fills, so it returns "" before the first load.
std::string RelationName(int32_t code) {
    if (code < FirstRelation || code > LastNamedRelation)
        return {};
    return RelationNames()[static_cast<size_t>(code - FirstRelation)];
}

} // namespace tolvane::modFeatureTypes
