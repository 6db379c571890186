/*
 * Tests SafeArray bounds, element coercion, two-dimensional storage, ReDim and ReDimPreserve, and
 * how a Variant holds an array. A default SafeArray has no bounds, and each access shown on it
 * raises SubscriptOutOfRange until it is dimensioned. Errors are compared as codes through
 * ErrorOf.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "common/ErrorOf.h"

using namespace tolvane;

using test::ErrorOf;

TEST(SafeArray, ArrayWithoutBoundsRaisesSubscriptOutOfRange) {
    SafeArray a;
    EXPECT_FALSE(a.IsAllocated());
    EXPECT_EQ(ErrorOf([&] { a.LBound(); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.UBound(); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.Get(0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.ReDimPreserve(3); }), err::SubscriptOutOfRange);
}

// Vector(lo, hi) gives inclusive bounds, and String elements start as empty text. Using the wrong
// number of subscripts or asking for a dimension that does not exist raises the same error.
// Vector(0, -1) is allocated but has no elements.
TEST(SafeArray, BoundsAndIndexChecks) {
    SafeArray a = SafeArray::Vector(1, 3, VarType::String);
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.UBound(), 3);
    EXPECT_EQ(a.Get(1).Str(), "");
    EXPECT_EQ(ErrorOf([&] { a.Get(0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.Get(4); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.Get(1, 1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a.UBound(2); }), err::SubscriptOutOfRange);
    SafeArray empty = SafeArray::Vector(0, -1);
    EXPECT_TRUE(empty.IsAllocated());
    EXPECT_EQ(empty.UBound(), -1);
    EXPECT_EQ(ErrorOf([&] { empty.Get(0); }), err::SubscriptOutOfRange);
}

// Set converts each value to the element type by the CInt rules: 2.5 stores 2, "12" stores 12, "x"
// is a type mismatch and 70000 overflows. String elements take the CStr text, so 7 becomes "7".
TEST(SafeArray, ElementsAreCoercedToTheElementType) {
    SafeArray codes = SafeArray::Vector(0, 1, VarType::Integer);
    codes.Set(0, Variant(2.5));
    codes.Set(1, Variant("12"));
    EXPECT_EQ(codes.Get(0).Type(), VarType::Integer);
    EXPECT_EQ(CInt(codes.Get(0)), 2);
    EXPECT_EQ(CInt(codes.Get(1)), 12);
    EXPECT_EQ(ErrorOf([&] { codes.Set(0, Variant("x")); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { codes.Set(0, Variant(70000.0)); }), err::Overflow);
    SafeArray names = SafeArray::Vector(0, 0, VarType::String);
    names.Set(0, Variant(int32_t{7}));
    EXPECT_EQ(names.Get(0).Str(), "7");
}

TEST(SafeArray, TwoDimensionsAndPreserveOfTheLastDimension) {
    // Each pair is a lower bound and an element count, so {0, 2} spans 0..1. The second subscript
    // is the last dimension.
    SafeArray table(VarType::Variant, {{0, 2}, {0, 2}}); // rows 0..1, columns 0..1
    table.Set(0, 0, Variant("PL1"));
    table.Set(1, 0, Variant(int16_t{2}));
    table.Set(0, 1, Variant("CIR1"));
    table.Set(1, 1, Variant(int16_t{4}));
    // Only the last dimension changes, and the argument is its new upper bound. Growing to 3 adds
    // empty columns 2 and 3; shrinking to 0 drops column 1 and keeps column 0.
    table.ReDimPreserve(3);
    EXPECT_EQ(table.UBound(2), 3);
    EXPECT_EQ(table.UBound(1), 1);
    EXPECT_EQ(table.Get(0, 0).Str(), "PL1");
    EXPECT_EQ(table.Get(0, 1).Str(), "CIR1");
    EXPECT_EQ(CInt(table.Get(1, 1)), 4);
    EXPECT_TRUE(table.Get(0, 3).IsEmpty());
    table.ReDimPreserve(0);
    EXPECT_EQ(table.Get(0, 0).Str(), "PL1");
    EXPECT_EQ(ErrorOf([&] { table.Get(0, 1); }), err::SubscriptOutOfRange);
    // ReDim drops the contents and may change the number of dimensions.
    table.ReDim({{1, 3}});
    EXPECT_EQ(table.Dims(), 1);
    EXPECT_TRUE(table.Get(1).IsEmpty());
}

// Copying a Variant copies the array, so a change made through b leaves a unchanged.
TEST(SafeArray, VariantHoldsArraysByValue) {
    Variant a = SafeArray::FromValues({Variant(int16_t{3}), Variant("Compute")});
    Variant b = a;
    b.Array().Set(1, Variant("changed"));
    EXPECT_EQ(a.Array().Get(1).Str(), "Compute");
    EXPECT_EQ(a.Type(), static_cast<VarType>(0x2000 | 12));
    // Assigning an element of an array to the variant that holds the array.
    a = a.Array().Get(1);
    EXPECT_EQ(a.Str(), "Compute");
    Variant nested = SafeArray::FromValues({Variant(SafeArray::FromStrings({"x", "y"}))});
    nested = nested.Array().Get(0);
    EXPECT_EQ(nested.Array().Get(1).Str(), "y");
}

// These bounds and a three-dimensional ReDim are rejected with InvalidCall, and the array stays
// unallocated after the failures.
TEST(SafeArray, InvalidDimensionsAreRejected) {
    SafeArray a;
    EXPECT_EQ(ErrorOf([&] { a.ReDim(5, 3); }), err::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { a.ReDim({{0, 1}, {0, 1}, {0, 1}}); }), err::InvalidCall);
    EXPECT_FALSE(a.IsAllocated());
}
