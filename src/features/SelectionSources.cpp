/*
 * Holds the fixed tables behind the dialog's reference-frame options and measure gallery, and maps
 * viewing planes to plane codes and normal axes.
 */
#include "features/SelectionSources.h"

namespace tolvane::selectionsources {

namespace {

// The order is the option index and matches RefFrameOption: DP is option 0, ZX is option 6.
constexpr RefFrameElement Elements[] = {
    {"DP", 1, 121030}, {"XA", 3, 121031}, {"YA", 3, 121032}, {"ZA", 3, 121033},
    {"XY", 2, 121034}, {"YZ", 2, 121035}, {"ZX", 2, 121036},
};

// Entry i is gallery button i + 1, following the Measure enumeration from Point (1) to OffsetPlane
// (11).
constexpr GalleryButton Buttons[] = {
    {"Point", 121037}, {"Circle", 121038},   {"Ellipse", 121039},     {"Sphere", 121040},
    {"Line", 121041},  {"Cylinder", 121042}, {"Cone", 121043},        {"StepCylinder", 121044},
    {"Width", 121045}, {"Plane", 121046},    {"OffsetPlane", 121047},
};

} // namespace

std::span<const RefFrameElement> RefFrameElements() {
    return Elements;
}

std::span<const GalleryButton> GalleryButtons() {
    return Buttons;
}

std::string_view PlaneCode(int16_t plane) {
    static constexpr std::string_view Codes[] = {"", "XY", "YZ", "ZX"};
    // The number is checked against 1 to 3 before indexing, so any other value gives "" instead of
    // reading past the table.
    return plane > NoPlane && plane <= ZXPlane ? Codes[plane] : "";
}

std::optional<RefFrameOption> NormalAxisOption(int16_t plane) {
    switch (plane) {
    case XYPlane:
        return ZAxisOption;
    case YZPlane:
        return XAxisOption;
    case ZXPlane:
        return YAxisOption;
    default:
        return std::nullopt;
    }
}

} // namespace tolvane::selectionsources
