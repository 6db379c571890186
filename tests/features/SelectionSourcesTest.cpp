/*
 * Checks the static tables the dialog is built from: the gallery buttons, the reference-frame
 * elements, and the mapping from viewing planes to their codes and normal axes. The enum values
 * serve as indexes into those tables, so these tests pin the order of each table to its enum.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"

namespace tolvane::test {
namespace {

using namespace selectionsources;

// The named buttons and options are the rows of the tables the dialog is built from.
TEST(SelectionSources, NamedButtonsAndOptionsAreTheRowsOfTheTables) {
    const std::pair<Measure, std::string_view> buttons[] = {
        {PointButton, "Point"},
        {CircleButton, "Circle"},
        {EllipseButton, "Ellipse"},
        {SphereButton, "Sphere"},
        {LineButton, "Line"},
        {CylinderButton, "Cylinder"},
        {ConeButton, "Cone"},
        {StepCylinderButton, "StepCylinder"},
        {WidthButton, "Width"},
        {PlaneButton, "Plane"},
        {OffsetPlaneButton, "OffsetPlane"},
    };
    // Guards the indexing below: the gallery has one row per button value up to LastButton.
    ASSERT_EQ(GalleryButtons().size(), static_cast<size_t>(LastButton));
    for (const auto& [button, key] : buttons)
        EXPECT_EQ(GalleryButtons()[static_cast<size_t>(button - PointButton)].key, key) << key;

    const std::pair<RefFrameOption, std::string_view> options[] = {
        {DatumPointOption, "DP"}, {XAxisOption, "XA"},   {YAxisOption, "YA"},   {ZAxisOption, "ZA"},
        {XYPlaneOption, "XY"},    {YZPlaneOption, "YZ"}, {ZXPlaneOption, "ZX"},
    };
    ASSERT_EQ(RefFrameElements().size(), std::size(options));
    for (const auto& [option, name] : options)
        EXPECT_EQ(RefFrameElements()[static_cast<size_t>(option)].name, name) << name;
    for (RefFrameOption axis : AxisOptions)
        EXPECT_EQ(RefFrameElements()[static_cast<size_t>(axis)].code, modFeatureTypes::LineType);
    for (RefFrameOption plane : PlaneOptions)
        EXPECT_EQ(RefFrameElements()[static_cast<size_t>(plane)].code, modFeatureTypes::PlaneType);
}

// A viewing plane's code is the name of the reference-frame plane it is, and its normal axis the one
// axis whose letter the code lacks.
TEST(SelectionSources, ViewingPlanesGiveTheirCodeAndNormalAxis) {
    struct Case {
        int16_t plane;
        std::string_view code;
        std::optional<std::string_view> normalAxis;
    };
    // NoPlane and the values outside the three planes (4 and -1) give an empty code and no axis.
    // For example, XY lacks Z, so its normal is ZA.
    const Case cases[] = {
        {NoPlane, "", std::nullopt}, {XYPlane, "XY", "ZA"}, {YZPlane, "YZ", "XA"},
        {ZXPlane, "ZX", "YA"},       {4, "", std::nullopt}, {-1, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        EXPECT_EQ(PlaneCode(c.plane), c.code);
        const std::optional<RefFrameOption> axis = NormalAxisOption(c.plane);
        ASSERT_EQ(axis.has_value(), c.normalAxis.has_value());
        if (axis) {
            EXPECT_EQ(RefFrameElements()[static_cast<size_t>(*axis)].name, *c.normalAxis);
        }
    }
}

} // namespace
} // namespace tolvane::test
