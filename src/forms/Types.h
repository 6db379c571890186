#pragma once

#include <cstdint>
#include <string>

namespace tolvane::forms {

// Colours are OLE colours: 0x00BBGGRR, or a system colour 0x800000nn.
using Color = uint32_t;
inline constexpr Color SysButtonFace = 0x8000000F;
inline constexpr Color SysButtonText = 0x80000012;
inline constexpr Color SysWindowBackground = 0x80000005;
inline constexpr Color SysWindowText = 0x80000008;

struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// What kind of control an object is, so that generic loops can pick e.g. all labels and frames.
enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    OptionButton,
    CheckBox,
    ComboBox,
    Frame,
    PictureBox,
    Image,
    VScrollBar,
    Timer,
    ListView,
    Toolbar,
    TabStrip,
    ImageList,
};

const char* KindName(ControlKind kind) noexcept;

// The property groups a backend peer is told about when they change; the peer reads the new values
// from the control itself.
enum class Property {
    Text, // Caption or Text
    Enabled,
    Visible,
    Geometry, // Left, Top, Width, Height
    Font,
    Colors,
    Value,     // option, check box, scroll bar value
    Items,     // list entries, columns, tabs, toolbar buttons, images
    Selection, // ListIndex, SelectedItem, SelStart/SelLength, selected rows
    Style,     // border, alignment, mouse pointer, tool tip, locked, flags
    Focus,     // the form's active control
};

// Values of BorderStyle for forms; controls use 0 (none) and 1 (fixed single).
namespace border {
inline constexpr int16_t None = 0;
inline constexpr int16_t FixedSingle = 1;
inline constexpr int16_t Sizable = 2;
inline constexpr int16_t FixedDialog = 3;
} // namespace border

namespace align {
inline constexpr int16_t Left = 0;
inline constexpr int16_t Right = 1;
inline constexpr int16_t Center = 2;
} // namespace align

// Unload modes passed to QueryUnload.
namespace unloadmode {
inline constexpr int16_t CloseBox = 0;
inline constexpr int16_t Code = 1;
} // namespace unloadmode

// Check box values.
namespace check {
inline constexpr int16_t Unchecked = 0;
inline constexpr int16_t Checked = 1;
inline constexpr int16_t Grayed = 2;
} // namespace check

// Combo box styles.
namespace combostyle {
inline constexpr int16_t DropDownCombo = 0;
inline constexpr int16_t DropDownList = 2;
} // namespace combostyle

// Mouse pointers a control shows over itself.
namespace mousepointer {
inline constexpr int16_t Arrow = 1;
inline constexpr int16_t UpArrow = 10;
} // namespace mousepointer

// Virtual key codes of the keys a dialog reacts to.
namespace key {
inline constexpr int16_t Back = 8;
inline constexpr int16_t Tab = 9;
inline constexpr int16_t Return = 13;
inline constexpr int16_t Shift = 16;
inline constexpr int16_t Escape = 27;
inline constexpr int16_t Space = 32;
inline constexpr int16_t PageUp = 33;
inline constexpr int16_t PageDown = 34;
inline constexpr int16_t End = 35;
inline constexpr int16_t Home = 36;
inline constexpr int16_t Left = 37;
inline constexpr int16_t Up = 38;
inline constexpr int16_t Right = 39;
inline constexpr int16_t Down = 40;
inline constexpr int16_t Delete = 46;
inline constexpr int16_t F1 = 112;
} // namespace key

// Shift state bits of key and mouse events.
namespace shift {
inline constexpr int16_t Shift = 1;
inline constexpr int16_t Ctrl = 2;
inline constexpr int16_t Alt = 4;
} // namespace shift

inline constexpr int16_t LeftButton = 1;

} // namespace tolvane::forms
