#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "automation/Variant.h"
#include "sim/World.h"

namespace tolvane::sim {

// A JSON value together with its key path, read with strict types. Every failure throws WorldError
// with a message that begins with the path.
class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string path) : mValue(value), mPath(std::move(path)) {}

    const std::string& Path() const noexcept { return mPath; }
    [[noreturn]] void Fail(std::string_view problem) const;

    bool Bool() const;
    std::string Text() const;
    double Number() const;
    int32_t Whole(int32_t lowest, int32_t highest) const;
    int16_t Int16() const { return static_cast<int16_t>(Whole(INT16_MIN, INT16_MAX)); }
    int32_t Int32() const { return Whole(INT32_MIN, INT32_MAX); }
    // true, false, null, a number or a text, as an automation value.
    Variant Scalar() const;
    Triple Numbers3() const;
    ResultRow Numbers6() const;

    using Handler = std::function<void(const JsonField&)>;
    // An object whose keys must all be among `handlers`; each present key's handler is called.
    void Members(const std::map<std::string_view, Handler>& handlers) const;
    // An object with free keys: `handler(key, value)` for each.
    void Entries(const std::function<void(const std::string&, const JsonField&)>& handler) const;
    // An array: `handler` for each element in order.
    void Elements(const Handler& handler) const;

private:
    template <size_t N> std::array<double, N> Numbers(std::string_view problem) const;

    const nlohmann::json& mValue;
    std::string mPath;
};

} // namespace tolvane::sim
