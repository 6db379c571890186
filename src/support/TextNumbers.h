#pragma once

#include <cstdint>

// Numbers of the texts that several forms show, named once. A text that one form alone shows keeps its
// number beside that form. The build's text check reads the numbers here as it reads them anywhere in
// the sources.
namespace tolvane::texts {

// Button captions.
inline constexpr int32_t Ok = 110004;
inline constexpr int32_t Cancel = 110005;
inline constexpr int32_t Help = 110008;
inline constexpr int32_t Enter = 110036;

// Titles of the message box: a numbered message, and a run-time error's own description.
inline constexpr int32_t MessageTitle = 121049;
inline constexpr int32_t ErrorTitle = 110089;
// The host could not execute a command line.
inline constexpr int32_t CommandFailed = 121068;

// Titles above the fields of the relation dialogs.
inline constexpr int32_t FeatureTitle = 116010;
inline constexpr int32_t ToleranceTitle = 116014;
inline constexpr int32_t DatumTitle = 116015;
inline constexpr int32_t NominalAngleTitle = 116016;

// Column titles of the feature lists (select feature dialog, inspection report).
inline constexpr int32_t FeatureNameColumn = 121002;
inline constexpr int32_t FeatureTypeColumn = 121003;
// Tabs that operator scripts and galleries pick by their caption.
inline constexpr int32_t ReferenceFrameTab = 121024;
inline constexpr int32_t NominalsTab = 121073;

} // namespace tolvane::texts
