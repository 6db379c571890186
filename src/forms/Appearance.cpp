/*
 * Holds the font and two colours that forms and controls share, and sends every read and write
 * through three hooks a subclass supplies. TouchAppearance runs before each access,
 * AppearanceChanged reports the changed property group after each write, and AppearanceOwner names
 * the object in error messages. Each single-field font setter copies the current font, changes one
 * field and passes the copy to SetFont, so all of them share its check.
 */
#include "forms/Appearance.h"

#include <utility>

#include "automation/Error.h"

namespace tolvane::forms {

const forms::Font& Appearance::Font() const {
    return TouchAppearance(), mFont;
}

void Appearance::SetFont(const forms::Font& font) {
    TouchAppearance();
    // The check comes after the touch and before the store, so a rejected font leaves mFont
    // unchanged and sends no change notice. A size of 0 is rejected as well as a negative one.
    if (font.Size <= 0 || font.Name.empty())
        Raise(err::InvalidPropertyValue, "Forms", "Invalid font for " + AppearanceOwner());
    mFont = font;
    AppearanceChanged(Property::Font);
}

void Appearance::SetFontName(std::string name) {
    forms::Font f = Font();
    f.Name = std::move(name);
    SetFont(f);
}

void Appearance::SetFontSize(double size) {
    forms::Font f = Font();
    f.Size = size;
    SetFont(f);
}

void Appearance::SetFontBold(bool bold) {
    forms::Font f = Font();
    f.Bold = bold;
    SetFont(f);
}

void Appearance::SetFontItalic(bool italic) {
    forms::Font f = Font();
    f.Italic = italic;
    SetFont(f);
}

Color Appearance::ForeColor() const {
    return TouchAppearance(), mForeColor;
}

void Appearance::SetForeColor(Color value) {
    TouchAppearance();
    mForeColor = value;
    AppearanceChanged(Property::Colors);
}

Color Appearance::BackColor() const {
    return TouchAppearance(), mBackColor;
}

void Appearance::SetBackColor(Color value) {
    TouchAppearance();
    mBackColor = value;
    AppearanceChanged(Property::Colors);
}

} // namespace tolvane::forms
