/*
 * Answers feature queries by filtering the world's features against an automation array of type
 * codes: LegalCodes converts the array once, IsLegal tests one feature, QueryFeatures collects
 * every match in order into a table, and LastFeature searches backward for the newest match.
 */
#include "sim/FeatureTable.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"

namespace tolvane::sim {

namespace {

// Each element goes through CInt, so a code that does not convert raises its conversion error; a
// non-array raises TypeMismatch.
std::vector<int16_t> LegalCodes(const Variant& legalTypes) {
    if (!legalTypes.IsArray())
        Raise(err::TypeMismatch);
    std::vector<int16_t> codes;
    const SafeArray& list = legalTypes.Array();
    for (const Variant& code : list.Data())
        codes.push_back(CInt(code));
    return codes;
}

bool IsLegal(const std::vector<int16_t>& codes, const Feature& feature) {
    return std::find(codes.begin(), codes.end(), feature.type) != codes.end();
}

} // namespace

int16_t QueryFeatures(const std::vector<Feature>& features, const Variant& legalTypes, Variant& table) {
    const std::vector<int16_t> codes = LegalCodes(legalTypes);
    std::vector<const Feature*> found;
    for (const Feature& feature : features)
        if (IsLegal(codes, feature))
            found.push_back(&feature);
    if (found.empty()) {
        table = Variant();
        return 0;
    }
    // The count is returned as a 16-bit integer, so more matches than INT16_MAX raise Overflow
    // instead of wrapping.
    if (found.size() > static_cast<size_t>(INT16_MAX))
        Raise(err::Overflow);
    const auto count = static_cast<int32_t>(found.size());
    SafeArray result(VarType::Variant, {ArrayBound{0, 2}, ArrayBound{0, count}});
    for (int32_t column = 0; column < count; ++column) {
        result.Set(0, column, Variant(found[column]->name));
        result.Set(1, column, Variant(found[column]->type));
    }
    table = Variant(std::move(result));
    return static_cast<int16_t>(count);
}

bool LastFeature(const std::vector<Feature>& features, const Variant& legalTypes, Variant& feature) {
    const std::vector<int16_t> codes = LegalCodes(legalTypes);
    // Reverse iteration makes the first match the most recently created one.
    const auto it =
        std::find_if(features.rbegin(), features.rend(), [&](const Feature& f) { return IsLegal(codes, f); });
    if (it == features.rend()) {
        feature = Variant();
        return false;
    }
    feature = Variant(SafeArray::FromValues({Variant(it->name), Variant(it->type)}));
    return true;
}

} // namespace tolvane::sim
