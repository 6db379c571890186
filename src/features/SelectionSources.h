#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The fixed choices of the select feature dialog besides the host's named features, and the viewing
// planes of the relation dialogs that decide which of them lie in the plane.
namespace tolvane::selectionsources {

// An element of the current reference frame: the name and type code it answers with.
struct RefFrameElement {
    std::string_view name;
    int16_t code;
    int32_t captionText;
};
// Indexed 0 (datum point) to 6 (ZX plane), as the option buttons.
std::span<const RefFrameElement> RefFrameElements();

// A button of the measure gallery: its key, which is also the kind the measure agent measures.
struct GalleryButton {
    std::string_view key;
    int32_t toolTipText;
};
// Buttons 1 to 11 at positions 0 to 10.
std::span<const GalleryButton> GalleryButtons();

// The gallery buttons as SetMeasure numbers them.
enum Measure : int16_t {
    PointButton = 1,
    CircleButton,
    EllipseButton,
    SphereButton,
    LineButton,
    CylinderButton,
    ConeButton,
    StepCylinderButton,
    WidthButton,
    PlaneButton,
    OffsetPlaneButton,
    LastButton = OffsetPlaneButton
};

// The reference-frame options as SetDatumFeature numbers them.
enum RefFrameOption : int16_t {
    DatumPointOption = 0,
    XAxisOption,
    YAxisOption,
    ZAxisOption,
    XYPlaneOption,
    YZPlaneOption,
    ZXPlaneOption
};
inline constexpr RefFrameOption AxisOptions[] = {XAxisOption, YAxisOption, ZAxisOption};
inline constexpr RefFrameOption PlaneOptions[] = {XYPlaneOption, YZPlaneOption, ZXPlaneOption};

// The viewing planes of the relation dialogs, numbered as their options.
enum ViewingPlane : int16_t { NoPlane = 0, XYPlane, YZPlane, ZXPlane };
// The plane code a command line carries for a viewing plane: "" for none (3-D) and for a number that
// names no plane, "XY", "YZ", "ZX".
std::string_view PlaneCode(int16_t plane);
// The reference-frame axis normal to a viewing plane (XY the Z axis, YZ the X axis, ZX the Y axis); none
// for none (3-D) and for a number that names no plane.
std::optional<RefFrameOption> NormalAxisOption(int16_t plane);

} // namespace tolvane::selectionsources
