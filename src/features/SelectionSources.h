#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The fixed choices of the select feature dialog besides the host's named features.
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

} // namespace tolvane::selectionsources
