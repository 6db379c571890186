/*
 * Checks Owned, which holds one handle and calls the close function given as its template argument
 * when it lets go of that handle. A test Close records each int in closed, which the fixture
 * clears before each test, so the tests can check which handles were closed, and in what order,
 * through moves, reset, release and receive. The Windows owners are then checked against the
 * system itself, with LiveGdiObjects counting GDI objects before and after.
 */
#include "platform/win32/Owned.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Diagnostics.h"
#include "platform/win32/LiveGdiObjects.h"

namespace tolvane::platform::win32 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by every test in the file; the fixture's SetUp empties it before each fixture test.
std::vector<int> closed;
void Close(int handle) {
    closed.push_back(handle);
}
using OwnedInt = Owned<int, &Close>;

class OwnedTest : public ::testing::Test {
protected:
    void SetUp() override { closed.clear(); }
};

TEST_F(OwnedTest, EachHandleIsClosedOnceByItsLastOwner) {
    {
        OwnedInt empty;
        OwnedInt first(1);
        // A move leaves the source empty, so only the new owner will close 1.
        OwnedInt moved(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_TRUE(moved);
        OwnedInt target(2);
        target = std::move(moved); // closes 2, takes 1
        EXPECT_THAT(closed, ElementsAre(2));
        // Self-move assignment through a reference must keep the handle and close nothing.
        auto& self = target;
        target = std::move(self);
        EXPECT_EQ(target.get(), 1);
    }
    // Closed on scope exit: only target still holds a handle, 1, while the empty and moved-from
    // owners add nothing.
    EXPECT_THAT(closed, ElementsAre(2, 1));
}

TEST_F(OwnedTest, ReleaseResetAndReceive) {
    OwnedInt owner(3);
    // release hands the handle back without closing it.
    EXPECT_EQ(owner.release(), 3);
    EXPECT_FALSE(owner);
    owner.reset(4);
    owner.reset(5);
    EXPECT_THAT(closed, ElementsAre(4));
    *owner.receive() = 6; // an output parameter replaces what was held
    // receive closes the held 5 before handing out the slot, so the 6 written into it is owned
    // afterwards.
    EXPECT_THAT(closed, ElementsAre(4, 5));
    EXPECT_EQ(owner.get(), 6);
    owner.reset();
    EXPECT_THAT(closed, ElementsAre(4, 5, 6));
    owner.reset();
    EXPECT_THAT(closed, ElementsAre(4, 5, 6)) << "an empty owner closes nothing";
}

TEST_F(OwnedTest, WindowsHandlesAreGivenBack) {
    OwnedKey key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, key.receive()), ERROR_SUCCESS);
    const HKEY raw = key.get();
    key.reset();
    DWORD subkeys = 0;
    EXPECT_NE(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "the key is closed";
    OwnedBstr text(SysAllocString(L"text"));
    EXPECT_EQ(SysStringLen(text.get()), 4u);
    // The Windows owners close through their own functions, never through the test Close.
    EXPECT_THAT(closed, IsEmpty());
}

TEST_F(OwnedTest, DeviceContextsSelectionsAndVariantsAreGivenBack) {
    const OwnedDc memory(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(memory);
    const HGDIOBJ before = GetCurrentObject(memory.get(), OBJ_FONT);
    const OwnedFont font(
        CreateFontW(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    ASSERT_TRUE(font);
    {
        // The selection puts the font into the context and, when destroyed, selects back what was
        // there before.
        const OwnedSelection selected = SelectInto(memory.get(), font.get());
        EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_FONT), font.get());
    }
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_FONT), before) << "the font selected before is back";
    EXPECT_TRUE(GetScreenDc()) << "the screen's context is there to measure with";

    // A VARIANT holds something by its type, not by its bytes: a Long 0 is a value.
    OwnedVariant number;
    V_VT(number.receive()) = VT_I4;
    EXPECT_TRUE(number);
    OwnedVariant text;
    VARIANT* slot = text.receive();
    V_VT(slot) = VT_BSTR;
    V_BSTR(slot) = SysAllocString(L"text");
    // release hands out the whole VARIANT, so the caller must clear it.
    VARIANT given = text.release();
    EXPECT_FALSE(text);
    EXPECT_EQ(SysStringLen(V_BSTR(&given)), 4u) << "a released value stays with the caller";
    VariantClear(&given);
}

TEST_F(OwnedTest, GdiObjectsAreCountedWhileOwned) {
    const GdiObjectCounts before = LiveGdiObjects();
    const auto font = [] {
        return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                           L"Tahoma");
    };
    {
        OwnedFont first(font());
        OwnedFont moved(std::move(first));
        EXPECT_EQ(LiveGdiObjects().fonts, before.fonts + 1) << "a move hands the font on";
        OwnedFont other(font());
        other = std::move(moved); // deletes its own font, takes the moved one
        EXPECT_EQ(LiveGdiObjects().fonts, before.fonts + 1);
        other.reset(font());
        EXPECT_EQ(LiveGdiObjects().fonts, before.fonts + 1) << "a reset deletes what it held";

        OwnedBitmap bitmap(CreateBitmap(1, 1, 1, 1, nullptr));
        const OwnedDc memory(CreateCompatibleDC(nullptr));
        EXPECT_EQ(LiveGdiObjects().bitmaps, before.bitmaps + 1);
        EXPECT_EQ(LiveGdiObjects().deviceContexts, before.deviceContexts + 1);
        const HBITMAP given = bitmap.release();
        EXPECT_EQ(LiveGdiObjects().bitmaps, before.bitmaps) << "a released bitmap is no longer ours";
        DeleteObject(given);
        OwnedBrush none(nullptr);
        EXPECT_EQ(LiveGdiObjects().brushes, before.brushes) << "an empty owner holds nothing";
    }
    // With every owner out of scope and the released bitmap deleted by hand, every count matches
    // the start.
    EXPECT_EQ(LiveGdiObjects(), before);
}

// DiagnoseGdiObjects writes one line that parses back to the live counts; a line of another kind,
// or one cut short, gives nullopt.
TEST(LiveGdiObjects, TheDiagnosticLineReadsBack) {
    DiagnosticCapture capture;
    DiagnoseGdiObjects();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(ParseGdiObjectsLine(capture.Lines()[0]), LiveGdiObjects());
    EXPECT_EQ(ParseGdiObjectsLine("startup: process-entry +0.0 ms (clock 1 us)"), std::nullopt);
    EXPECT_EQ(ParseGdiObjectsLine("gdi-objects: fonts 1 bitmaps"), std::nullopt);
}

} // namespace
} // namespace tolvane::platform::win32
