/*
 * Reads world JSON with strict types: each accessor checks the JSON kind, and Whole also the
 * range, and calls Fail, which throws WorldError prefixed by the field's path. Members, Entries
 * and Elements walk objects and arrays, giving each child a JsonField whose path extends the
 * parent's, a path p becoming p.key or p[2].
 */
#include "sim/JsonField.h"

#include <cmath>

#include "sim/WorldError.h"

namespace tolvane::sim {

void JsonField::Fail(std::string_view problem) const {
    throw WorldError(mPath + ": " + std::string(problem));
}

bool JsonField::Bool() const {
    if (!mValue.is_boolean())
        Fail("expected true or false");
    return mValue.get<bool>();
}

std::string JsonField::Text() const {
    if (!mValue.is_string())
        Fail("expected a text");
    return mValue.get<std::string>();
}

double JsonField::Number() const {
    if (!mValue.is_number())
        Fail("expected a number");
    return mValue.get<double>();
}

int32_t JsonField::Whole(int32_t lowest, int32_t highest) const {
    // A non-number becomes NaN, which fails both comparisons and so gets the same range message;
    // the floor test rejects fractions such as 2.5.
    const double d = mValue.is_number() ? mValue.get<double>() : NAN;
    if (!(d >= lowest && d <= highest) || std::floor(d) != d)
        Fail("expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return static_cast<int32_t>(d);
}

Variant JsonField::Scalar() const {
    if (mValue.is_null())
        return Variant::Null();
    if (mValue.is_boolean())
        return Variant(mValue.get<bool>());
    if (mValue.is_number())
        return Variant(mValue.get<double>());
    if (mValue.is_string())
        return Variant(mValue.get<std::string>());
    // Fail never returns, so no value is needed after it.
    Fail("expected true, false, null, a number or a text");
}

template <size_t N> std::array<double, N> JsonField::Numbers(std::string_view problem) const {
    // The length must match exactly; e.g. a two-element array read as Numbers3 fails with the
    // array message, as does any non-numeric element.
    if (!mValue.is_array() || mValue.size() != N)
        Fail(problem);
    std::array<double, N> values{};
    for (size_t i = 0; i < N; ++i) {
        if (!mValue[i].is_number())
            Fail(problem);
        values[i] = mValue[i].get<double>();
    }
    return values;
}

Triple JsonField::Numbers3() const {
    return Numbers<3>("expected an array of three numbers");
}

ResultRow JsonField::Numbers6() const {
    return Numbers<ValueKinds>("expected an array of six numbers");
}

void JsonField::Members(const std::map<std::string_view, Handler>& handlers) const {
    if (!mValue.is_object())
        Fail("expected an object");
    for (const auto& [key, value] : mValue.items()) {
        const JsonField member(value, mPath + "." + key);
        const auto it = handlers.find(key);
        // An unknown key is reported at its own path, not its parent's.
        if (it == handlers.end())
            member.Fail("unknown key");
        it->second(member);
    }
}

void JsonField::Entries(const std::function<void(const std::string&, const JsonField&)>& handler) const {
    if (!mValue.is_object())
        Fail("expected an object");
    for (const auto& [key, value] : mValue.items())
        handler(key, JsonField(value, mPath + "." + key));
}

void JsonField::Elements(const Handler& handler) const {
    if (!mValue.is_array())
        Fail("expected an array");
    for (size_t i = 0; i < mValue.size(); ++i)
        handler(JsonField(mValue[i], mPath + "[" + std::to_string(i) + "]"));
}

} // namespace tolvane::sim
