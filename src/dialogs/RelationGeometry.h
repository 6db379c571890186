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

} // namespace tolvane::geometry
