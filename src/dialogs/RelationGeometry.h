#pragma once

#include <cstdint>

// The designed geometry the relation dialogs share (twips), before the load step scales and lays out.
namespace tolvane::geometry {

constexpr int32_t Margin = 120;
constexpr int32_t TitleHeight = 255;
constexpr int32_t TitleGap = 60;
constexpr int32_t BoxHeight = 315;
constexpr int32_t BoxWidth = 1200;
constexpr int32_t SlotWidth = 1800;
constexpr int32_t PictureSize = 360;
constexpr int32_t PictureGap = 60;
// The relation's icon left of the instruction, both above the main frame.
constexpr int32_t IconSize = 480;
constexpr int32_t InstructionLeft = 720;
constexpr int32_t InstructionHeight = 735;
constexpr int32_t MainTop = 960;
// The viewing plane frame across the top of the main frame, its four options in a row.
constexpr int32_t PlaneFrameHeight = 615;
constexpr int32_t PlaneOptionWidth = 1440;
constexpr int32_t PlaneOptionTop = 270;

// A row of a relation with a tolerance zone: the feature, the tolerance (picture and box), and the
// datum closed by the plane code.
namespace zone {
constexpr int32_t ToleranceColumn = Margin + SlotWidth + BoxHeight + 2 * Margin;
constexpr int32_t BoxColumn = ToleranceColumn + PictureSize + PictureGap;
constexpr int32_t DatumColumn = BoxColumn + BoxWidth + 2 * Margin;
constexpr int32_t DatumWidth = 2100;
constexpr int32_t PlaneCodeWidth = 480;
constexpr int32_t PlaneCodeColumn = DatumColumn + DatumWidth;
constexpr int32_t RowWidth = PlaneCodeColumn + PlaneCodeWidth + Margin;
} // namespace zone

} // namespace tolvane::geometry
