/*
 * Implements the dimensioned array as a bounds list plus one flat element vector, which must stay
 * in step. ReDim and ReDimPreserve size the storage, Erase empties it, and fresh slots get
 * DefaultElement. Set passes values through Coerce so they match the element type. Offset turns
 * indexes into storage positions and raises error 9 when the index count or a range is wrong.
 */
#include "automation/SafeArray.h"

#include <limits>

#include "automation/Conversions.h"
#include "automation/Object.h"

namespace tolvane {

namespace {
// Limit on the total element count, checked before any allocation, so an oversized ReDim raises
// Overflow with the text "Out of memory".
constexpr size_t kMaxElements = size_t{1} << 26;

size_t CountOf(std::initializer_list<ArrayBound> bounds) {
    if (bounds.size() == 0 || bounds.size() > 2)
        Raise(err::InvalidCall);
    size_t total = 1;
    for (const ArrayBound& b : bounds) {
        // The upper bound is computed in 64 bits so that lower + count - 1 cannot wrap. For
        // example, lower 2147483000 with count 1000 gives 2147483999, which is above INT32_MAX and
        // is rejected. A count of 0 is allowed and makes Upper equal lower - 1.
        if (b.count < 0 || static_cast<int64_t>(b.lower) + b.count - 1 > std::numeric_limits<int32_t>::max())
            Raise(err::InvalidCall);
        total *= static_cast<size_t>(b.count);
        if (total > kMaxElements)
            Raise(err::Overflow, {}, "Out of memory");
    }
    return total;
}
} // namespace

SafeArray::SafeArray(VarType elementType, std::initializer_list<ArrayBound> bounds)
    : mElementType(elementType) {
    ReDim(bounds);
}

SafeArray SafeArray::Vector(int32_t lower, int32_t upper, VarType elementType) {
    SafeArray a(elementType);
    a.ReDim(lower, upper);
    return a;
}

SafeArray SafeArray::FromValues(std::initializer_list<Variant> values, int32_t lower, VarType elementType) {
    // An empty list gives upper = lower - 1, which is a single dimension of count 0.
    SafeArray a = Vector(lower, lower + static_cast<int32_t>(values.size()) - 1, elementType);
    int32_t i = lower;
    for (const Variant& v : values)
        a.Set(i++, v);
    return a;
}

SafeArray SafeArray::FromStrings(const std::vector<std::string>& values, int32_t lower) {
    SafeArray a = Vector(lower, lower + static_cast<int32_t>(values.size()) - 1, VarType::String);
    int32_t i = lower;
    // Writes straight into storage without Coerce, since every value is already a string. The
    // offset i - lower is the one Offset would compute for a vector.
    for (const std::string& s : values)
        a.mData[static_cast<size_t>(i++ - lower)] = Variant(s);
    return a;
}

int32_t SafeArray::LBound(int dim) const {
    if (dim < 1 || dim > Dims())
        Raise(err::SubscriptOutOfRange);
    return mBounds[static_cast<size_t>(dim - 1)].lower;
}

int32_t SafeArray::UBound(int dim) const {
    if (dim < 1 || dim > Dims())
        Raise(err::SubscriptOutOfRange);
    return mBounds[static_cast<size_t>(dim - 1)].Upper();
}

void SafeArray::ReDim(std::initializer_list<ArrayBound> bounds) {
    const size_t total = CountOf(bounds);
    // CountOf validates everything before any member changes, so rejected bounds leave the array
    // as it was.
    mBounds.assign(bounds.begin(), bounds.end());
    // Every element is reset, even when the new total equals the old one.
    mData.assign(total, DefaultElement());
}

void SafeArray::ReDimPreserve(int32_t newUpper) {
    if (!IsAllocated())
        Raise(err::SubscriptOutOfRange);
    ArrayBound& last = mBounds.back();
    const int64_t count = static_cast<int64_t>(newUpper) - last.lower + 1;
    if (count < 0)
        Raise(err::SubscriptOutOfRange);
    size_t inner = 1;
    // Multiplies the counts of all dimensions except the last. Because the first index varies
    // fastest, growing the last dimension only appends. For bounds {1,3},{1,4} and newUpper 6:
    // inner 3, count 6, total 18, and the old 12 elements stay at the front.
    for (size_t d = 0; d + 1 < mBounds.size(); ++d)
        inner *= static_cast<size_t>(mBounds[d].count);
    const size_t total = inner * static_cast<size_t>(count);
    if (total > kMaxElements)
        Raise(err::Overflow, {}, "Out of memory");
    last.count = static_cast<int32_t>(count);
    // resize keeps the existing prefix, fills only new slots with the default, and drops the tail
    // when shrinking.
    mData.resize(total, DefaultElement());
}

void SafeArray::Erase() {
    mBounds.clear();
    mData.clear();
}

size_t SafeArray::Offset(int32_t i) const {
    if (Dims() != 1)
        Raise(err::SubscriptOutOfRange);
    const ArrayBound& b = mBounds[0];
    if (i < b.lower || i > b.Upper())
        Raise(err::SubscriptOutOfRange);
    return static_cast<size_t>(i - b.lower);
}

size_t SafeArray::Offset(int32_t i, int32_t j) const {
    if (Dims() != 2)
        Raise(err::SubscriptOutOfRange);
    const ArrayBound& b0 = mBounds[0];
    const ArrayBound& b1 = mBounds[1];
    if (i < b0.lower || i > b0.Upper() || j < b1.lower || j > b1.Upper())
        Raise(err::SubscriptOutOfRange);
    // The first index varies fastest, so the offset is (j - lower1) * count0 + (i - lower0). For
    // bounds {0,3},{1,2}, index (2,2) gives 1*3 + 2 = 5.
    return static_cast<size_t>(j - b1.lower) * static_cast<size_t>(b0.count) +
           static_cast<size_t>(i - b0.lower);
}

const Variant& SafeArray::Get(int32_t i) const {
    return mData[Offset(i)];
}
const Variant& SafeArray::Get(int32_t i, int32_t j) const {
    return mData[Offset(i, j)];
}
void SafeArray::Set(int32_t i, Variant value) {
    // If Coerce or Offset raises, the stored element is left unchanged.
    mData[Offset(i)] = Coerce(std::move(value));
}
void SafeArray::Set(int32_t i, int32_t j, Variant value) {
    mData[Offset(i, j)] = Coerce(std::move(value));
}

Variant SafeArray::DefaultElement() const {
    switch (mElementType) {
    case VarType::Integer:
        return Variant(int16_t{0});
    case VarType::Long:
        return Variant(int32_t{0});
    case VarType::Double:
        return Variant(0.0);
    case VarType::String:
        return Variant(std::string());
    case VarType::Boolean:
        return Variant(false);
    case VarType::Object:
        // Object arrays start out holding empty references (Nothing).
        return Variant(ObjectRef());
    default:
        // Variant arrays start out with Empty elements.
        return Variant();
    }
}

Variant SafeArray::Coerce(Variant value) const {
    switch (mElementType) {
    case VarType::Integer:
        return Variant(CInt(value));
    case VarType::Long:
        return Variant(CLng(value));
    case VarType::Double:
        return Variant(CDbl(value));
    case VarType::String:
        // A string is kept as it is, and anything else goes through CStr.
        return value.IsString() ? value : Variant(CStr(value));
    case VarType::Boolean:
        return Variant(CBool(value));
    case VarType::Object:
        // Object elements are never converted. Any non-object value, Empty included, raises Type
        // mismatch.
        if (!value.IsObject())
            Raise(err::TypeMismatch);
        return value;
    default:
        // Variant arrays store the value exactly as given.
        return value;
    }
}

} // namespace tolvane
