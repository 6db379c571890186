#include "forms/TextFit.h"

#include <cmath>

#include "forms/ComboBox.h"
#include "forms/Control.h"
#include "forms/Label.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace tolvane::forms {

namespace {

// What the Windows controls draw around their texts, in pixels: these parts keep their size whatever
// the font, so the text's own extent comes from the window system and the rest from here.
constexpr int BorderPixels = 2;        // a thin border on each side
constexpr int SunkenBorderPixels = 6;  // a text box's sunken border and the inset of its text, both sides
constexpr int SunkenHeightPixels = 4;  // the sunken border above and below
constexpr int CheckGlyphPixels = 20;   // the box or circle, its gap to the text, the focus frame
constexpr int ButtonEdgePixels = 8;    // a push button's raised edges and its focus frame, both sides
constexpr int ButtonHeightPixels = 4;  // the same above and below
constexpr int DropButtonPixels = 26;   // a combo box's drop button, border and text margin
constexpr int ComboHeightPixels = 6;   // a combo box's field border and margin above and below
constexpr int FrameCaptionPixels = 20; // a group box's caption indent and the gaps beside it
constexpr int TabPaddingPixels = 14;   // each tab's padding and edges
constexpr int TabStripEdgePixels = 6;  // the first tab's indent and the selected tab's overhang
// An edit window keeps a margin of a third of the font's em on each side of its text.
constexpr double EditMarginsTwipsPerPoint = 2 * 20 / 3.0;

// What the control draws around its text, in twips.
TextExtent ChromeOf(const Control& control, int32_t pixel) {
    const bool bordered = control.BorderStyle() != border::None;
    const auto pixels = [pixel](int width, int height) { return TextExtent{width * pixel, height * pixel}; };
    switch (control.Kind()) {
    case ControlKind::Label:
        return bordered ? pixels(BorderPixels, BorderPixels) : TextExtent{};
    case ControlKind::TextBox: {
        TextExtent chrome = bordered ? pixels(SunkenBorderPixels, SunkenHeightPixels) : TextExtent{};
        chrome.Width += static_cast<int32_t>(std::lround(control.Font().Size * EditMarginsTwipsPerPoint));
        return chrome;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return pixels(CheckGlyphPixels, 0);
    case ControlKind::CommandButton:
        return pixels(ButtonEdgePixels, ButtonHeightPixels);
    case ControlKind::ComboBox:
        return pixels(DropButtonPixels, ComboHeightPixels);
    case ControlKind::Frame:
        return pixels(FrameCaptionPixels, 0);
    default:
        return {};
    }
}

TextExtent TabStripNeed(const TabStrip& strip, WindowSystem& windows, int32_t pixel) {
    int32_t width = TabStripEdgePixels * pixel;
    for (int32_t i = 1; i <= strip.TabCount(); ++i)
        width +=
            windows.MeasureText(strip.Font(), strip.GetTab(i).Caption()).Width + TabPaddingPixels * pixel;
    return {width, 0};
}

} // namespace

TextExtent TextNeed(const Control& control) {
    if (control.Kind() == ControlKind::TabStrip)
        return TabStripNeed(static_cast<const TabStrip&>(control), CurrentWindowSystem(),
                            platform::Service<platform::Screen>().TwipsPerPixelX());
    return TextNeed(control, control.DisplayText());
}

TextExtent TextNeed(const Control& control, std::string_view text) {
    switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::ComboBox:
    case ControlKind::Frame:
        break;
    default:
        return {};
    }
    if (control.Kind() == ControlKind::TextBox && static_cast<const TextBox&>(control).MultiLine())
        return {};
    WindowSystem& windows = CurrentWindowSystem();
    const int32_t pixel = platform::Service<platform::Screen>().TwipsPerPixelX();
    const TextExtent chrome = ChromeOf(control, pixel);
    if (text.empty()) {
        // A label, text box or combo box empty now shows a text later: it needs the height of a line.
        if (control.Kind() != ControlKind::Label && control.Kind() != ControlKind::TextBox &&
            control.Kind() != ControlKind::ComboBox)
            return {};
        return {0, windows.MeasureText(control.Font(), "").Height + chrome.Height};
    }
    if (control.Kind() == ControlKind::Label && static_cast<const Label&>(control).WordWrap()) {
        const int32_t room = control.Width() - chrome.Width;
        return {0, windows.WrappedTextHeight(control.Font(), text, room) + chrome.Height};
    }
    const TextExtent extent = windows.MeasureText(control.Font(), text);
    // A frame's caption lies on its border: the frame's height is not the caption's.
    const bool ownHeight = control.Kind() == ControlKind::Frame;
    return {extent.Width + chrome.Width, ownHeight ? 0 : extent.Height + chrome.Height};
}

bool TextFits(const Control& control) {
    const TextExtent need = TextNeed(control);
    return need.Width <= control.Width() && need.Height <= control.Height();
}

} // namespace tolvane::forms
