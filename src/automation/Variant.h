#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "automation/Ref.h"

namespace tolvane {

class Object;
class SafeArray;
using ObjectRef = Ref<Object>;

// Variant types with their automation (VT_*) numbers; Array is combined with the element type.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    String = 8,
    Object = 9,
    Error = 10, // only as the missing-argument marker
    Boolean = 11,
    Variant = 12, // element type of an array of variants
    Array = 0x2000,
};

// Payloads of the variant kinds that have no C++ value type of their own.
struct NullTag {};
struct MissingTag {};
struct VBool {
    bool value;
};
// Owns an array by value; out of line so that Variant.h needs no complete SafeArray.
class ArrayBox {
public:
    explicit ArrayBox(SafeArray a);
    ArrayBox(const ArrayBox& other);
    ArrayBox(ArrayBox&& other) noexcept;
    ArrayBox& operator=(const ArrayBox& other);
    ArrayBox& operator=(ArrayBox&& other) noexcept;
    ~ArrayBox();
    SafeArray& Get() const noexcept { return *mArray; }

private:
    std::unique_ptr<SafeArray> mArray;
};

// An automation value. Strings are UTF-8. Arrays are values: copying a Variant copies its array.
class Variant {
public:
    Variant() noexcept = default;
    Variant(bool b) : mValue(VBool{b}) {}
    Variant(int16_t i) : mValue(i) {}
    Variant(int32_t l) : mValue(l) {}
    Variant(double d) : mValue(d) {}
    Variant(std::string s) : mValue(std::move(s)) {}
    Variant(std::string_view s) : mValue(std::string(s)) {}
    Variant(const char* s) : mValue(std::string(s)) {}
    Variant(ObjectRef o) : mValue(std::move(o)) {}
    template <class T> Variant(Ref<T> o) : mValue(ObjectRef(o.Get())) {}
    Variant(SafeArray a);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    static Variant Null() { return Variant(NullTag{}); }
    // The marker of an optional argument that the caller left out.
    static Variant Missing() { return Variant(MissingTag{}); }

    VarType Type() const noexcept;
    bool IsEmpty() const noexcept { return mValue.index() == 0; }
    bool IsNull() const noexcept { return std::holds_alternative<NullTag>(mValue); }
    bool IsMissing() const noexcept { return std::holds_alternative<MissingTag>(mValue); }
    bool IsObject() const noexcept { return std::holds_alternative<ObjectRef>(mValue); }
    bool IsArray() const noexcept { return std::holds_alternative<ArrayBox>(mValue); }
    bool IsString() const noexcept { return std::holds_alternative<std::string>(mValue); }
    // Integer, Long, Double or Boolean.
    bool IsNumeric() const noexcept;

    // Exact access without conversion: error 13 when the value has another type (error 424 for the
    // object accessor, 91 is left to the use of an empty reference).
    const std::string& Str() const;
    const ObjectRef& Obj() const;
    const SafeArray& Array() const;
    SafeArray& Array();

    using Storage = std::variant<std::monostate, NullTag, MissingTag, VBool, int16_t, int32_t, double,
                                 std::string, ObjectRef, ArrayBox>;
    const Storage& Raw() const noexcept { return mValue; }

    // A readable form for diagnostics and transcripts (no locale, no errors).
    std::string Describe() const;

private:
    explicit Variant(NullTag v) : mValue(v) {}
    explicit Variant(MissingTag v) : mValue(v) {}

    Storage mValue;
};

// Automation Boolean values as 16-bit integers.
inline constexpr int16_t VbTrue = -1;
inline constexpr int16_t VbFalse = 0;

} // namespace tolvane

// Object references inside Variants need the complete Object type wherever a Variant is used.
#include "automation/Object.h" // IWYU pragma: export
