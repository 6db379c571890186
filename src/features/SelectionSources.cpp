#include "features/SelectionSources.h"

namespace tolvane::selectionsources {

namespace {

constexpr RefFrameElement Elements[] = {
    {"DP", 1, 121030}, {"XA", 3, 121031}, {"YA", 3, 121032}, {"ZA", 3, 121033},
    {"XY", 2, 121034}, {"YZ", 2, 121035}, {"ZX", 2, 121036},
};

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

} // namespace tolvane::selectionsources
