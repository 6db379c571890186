#include "support/StringRes.h"

#include <optional>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace tolvane::modStringRes {

namespace {

// The value as text, or nothing for a value without a text form (Null, an object, an array).
std::optional<std::string> TextOf(const Variant& value) {
    try {
        return CStr(value);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// "%" + index + "%", appended piece by piece: gcc 12 warns falsely about "literal" + std::string at -O3.
std::string Marker(int32_t index) {
    std::string marker(1, '%');
    marker += std::to_string(index);
    marker += '%';
    return marker;
}

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
    if (search.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t from = 0;
    for (auto found = text.find(search); found != std::string_view::npos; found = text.find(search, from)) {
        result.append(text, from, found - from);
        result += replacement;
        from = found + search.size();
    }
    result.append(text, from);
    return result;
}

std::string ReplacePlaceholders(std::string_view text, const SafeArray& values) {
    std::string result(text);
    if (!values.IsAllocated() || values.Dims() != 1) {
        return result;
    }
    for (int32_t i = values.LBound(); i <= values.UBound(); ++i) {
        const Variant& value = values.Get(i);
        if (value.IsMissing()) {
            continue;
        }
        if (const auto replacement = TextOf(value)) {
            result = ReplaceAll(result, Marker(i), *replacement);
        }
    }
    return result;
}

} // namespace tolvane::modStringRes
