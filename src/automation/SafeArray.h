#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace tolvane {

// One dimension of an array: lower bound and element count.
struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0;
    int32_t Upper() const { return lower + count - 1; }
};

// A one- or two-dimensional automation array with lower bounds. Elements are Variants coerced to the
// element type (Integer, Long, Double, String, Boolean, Object) unless the element type is Variant.
// Two-dimensional arrays are stored with the first index varying fastest, as automation arrays are,
// so that ReDim Preserve of the last dimension keeps every element in place.
// An array that was never dimensioned has no bounds: LBound, UBound and element access raise error 9.
class SafeArray {
public:
    explicit SafeArray(VarType elementType = VarType::Variant) : mElementType(elementType) {}

    // A dimensioned array of `bounds.size()` (1 or 2) dimensions, every element the type's default.
    SafeArray(VarType elementType, std::initializer_list<ArrayBound> bounds);

    // A vector from lower to upper (inclusive), as ReDim a(lower To upper).
    static SafeArray Vector(int32_t lower, int32_t upper, VarType elementType = VarType::Variant);
    // A vector holding `values` from index `lower` on.
    static SafeArray FromValues(std::initializer_list<Variant> values, int32_t lower = 0,
                                VarType elementType = VarType::Variant);
    static SafeArray FromStrings(const std::vector<std::string>& values, int32_t lower = 0);

    VarType ElementType() const noexcept { return mElementType; }
    bool IsAllocated() const noexcept { return !mBounds.empty(); }
    int Dims() const noexcept { return static_cast<int>(mBounds.size()); }
    // Bounds of dimension `dim` (1-based); error 9 without bounds or for a dimension out of range.
    int32_t LBound(int dim = 1) const;
    int32_t UBound(int dim = 1) const;
    size_t ElementCount() const noexcept { return mData.size(); }

    // ReDim: new bounds, every element reset. Error 5 for a count below 0 or more than two dimensions.
    void ReDim(std::initializer_list<ArrayBound> bounds);
    void ReDim(int32_t lower, int32_t upper) { ReDim({ArrayBound{lower, upper - lower + 1}}); }
    // ReDim Preserve: only the upper bound of the last dimension changes; elements are kept.
    // Error 9 without bounds.
    void ReDimPreserve(int32_t newUpper);
    // Erase: back to no bounds.
    void Erase();

    // Element access by index (one index per dimension); error 9 when out of range or when the count
    // of indexes does not match the dimensions.
    const Variant& Get(int32_t i) const;
    const Variant& Get(int32_t i, int32_t j) const;
    void Set(int32_t i, Variant value);
    void Set(int32_t i, int32_t j, Variant value);

    const std::vector<ArrayBound>& Bounds() const noexcept { return mBounds; }
    // Elements in storage order (first index fastest).
    const std::vector<Variant>& Data() const noexcept { return mData; }

private:
    size_t Offset(int32_t i) const;
    size_t Offset(int32_t i, int32_t j) const;
    Variant Coerce(Variant value) const;
    Variant DefaultElement() const;

    VarType mElementType;
    std::vector<ArrayBound> mBounds;
    std::vector<Variant> mData;
};

} // namespace tolvane
