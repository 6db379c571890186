/*
 * Supplies the out-of-line parts of the variant. ArrayBox copies its whole SafeArray on copy, so
 * arrays behave as values, while moves only transfer ownership. Type maps the stored alternative
 * to an automation type number. The accessors return the held value or raise. Describe renders any
 * value as text, descending into array elements.
 */
#include "automation/Variant.h"

#include "automation/Conversions.h"
#include "automation/Object.h"
#include "automation/SafeArray.h"
#include "platform/Locale.h"

namespace tolvane {

ArrayBox::ArrayBox(SafeArray a) : mArray(std::make_unique<SafeArray>(std::move(a))) {}
// Copying allocates a new SafeArray holding copies of every element, so two Variants never share
// one array.
ArrayBox::ArrayBox(const ArrayBox& other) : mArray(std::make_unique<SafeArray>(*other.mArray)) {}
ArrayBox::ArrayBox(ArrayBox&& other) noexcept = default;
ArrayBox& ArrayBox::operator=(const ArrayBox& other) {
    mArray = std::make_unique<SafeArray>(*other.mArray);
    return *this;
}
ArrayBox& ArrayBox::operator=(ArrayBox&& other) noexcept = default;
ArrayBox::~ArrayBox() = default;

Variant::Variant(SafeArray a) : mValue(ArrayBox(std::move(a))) {}

Variant::Variant(const Variant& other) : mValue(other.mValue) {}

Variant& Variant::operator=(const Variant& other) {
    // Copy first: `other` may live inside the array that this variant holds.
    Storage copy(other.mValue);
    mValue = std::move(copy);
    return *this;
}

Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

// The case numbers are the positions of the alternatives in Storage, in declaration order, and
// must change if Storage is reordered.
VarType Variant::Type() const noexcept {
    switch (mValue.index()) {
    case 0:
        return VarType::Empty;
    case 1:
        return VarType::Null;
    case 2:
        return VarType::Error;
    case 3:
        return VarType::Boolean;
    case 4:
        return VarType::Integer;
    case 5:
        return VarType::Long;
    case 6:
        return VarType::Double;
    case 7:
        return VarType::String;
    case 8:
        return VarType::Object;
    // Index 9 is ArrayBox. The result is Array combined with the element type, so a Long array
    // gives 0x2000 | 3 = 0x2003.
    default: {
        const auto& box = std::get<ArrayBox>(mValue);
        return static_cast<VarType>(static_cast<uint16_t>(VarType::Array) |
                                    static_cast<uint16_t>(box.Get().ElementType()));
    }
    }
}

// Only the held alternative is checked, so a string of digits is not numeric, while a Boolean is.
bool Variant::IsNumeric() const noexcept {
    return std::holds_alternative<VBool>(mValue) || std::holds_alternative<int16_t>(mValue) ||
           std::holds_alternative<int32_t>(mValue) || std::holds_alternative<double>(mValue);
}

const std::string& Variant::Str() const {
    if (const auto* s = std::get_if<std::string>(&mValue))
        return *s;
    Raise(err::TypeMismatch);
}

const ObjectRef& Variant::Obj() const {
    if (const auto* o = std::get_if<ObjectRef>(&mValue))
        return *o;
    Raise(err::ObjectRequired);
}

const SafeArray& Variant::Array() const {
    if (const auto* box = std::get_if<ArrayBox>(&mValue))
        return box->Get();
    Raise(err::TypeMismatch);
}

SafeArray& Variant::Array() {
    if (auto* box = std::get_if<ArrayBox>(&mValue))
        return box->Get();
    Raise(err::TypeMismatch);
}

std::string Variant::Describe() const {
    switch (Type()) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Error:
        // Error is used only as the missing-argument marker, so it prints as Missing.
        return "Missing";
    case VarType::String:
        return std::get<std::string>(mValue);
    case VarType::Object:
        // An empty reference prints as Nothing.
        return std::get<ObjectRef>(mValue) ? "Object" : "Nothing";
    case VarType::Boolean:
        return std::get<VBool>(mValue).value ? "True" : "False";
    case VarType::Integer:
        return std::to_string(std::get<int16_t>(mValue));
    case VarType::Long:
        return std::to_string(std::get<int32_t>(mValue));
    case VarType::Double: {
        // The ScopedLocale holds default-constructed settings for the rest of this block, so the
        // number is formatted under them rather than under the current settings.
        platform::ScopedLocale invariant(platform::LocaleSettings{});
        return FormatNumber(std::get<double>(mValue));
    }
    default: {
        const SafeArray& a = Array();
        std::string text = "Array(";
        // Elements are listed in storage order, first index fastest, with no bounds shown.
        // Elements that are arrays are described recursively.
        for (size_t i = 0; i < a.Data().size(); ++i)
            text += (i ? ", " : "") + a.Data()[i].Describe();
        return text + ")";
    }
    }
}

} // namespace tolvane
