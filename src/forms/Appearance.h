#pragma once

#include <string>
#include <utility>

#include "forms/Types.h"

namespace tolvane::forms {

// The font and colours that forms and controls share: each read loads the form on first use, each
// change tells the window. A control starts with its form's font.
class Appearance {
public:
    const forms::Font& Font() const;
    // Error 380 for a font without a name or size.
    void SetFont(const forms::Font& font);
    void SetFontName(std::string name);
    void SetFontSize(double size);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);

    Color ForeColor() const;
    void SetForeColor(Color value);
    Color BackColor() const;
    void SetBackColor(Color value);

protected:
    Appearance() = default;
    explicit Appearance(forms::Font font) : mFont(std::move(font)) {}
    Appearance(const Appearance&) = default;
    Appearance& operator=(const Appearance&) = delete;
    ~Appearance() = default;

    const forms::Font& DesignFont() const noexcept { return mFont; }

private:
    // Loads the form on first use after its design phase.
    virtual void TouchAppearance() const = 0;
    virtual void AppearanceChanged(Property property) = 0;
    // The name an error message gives the form or control.
    virtual std::string AppearanceOwner() const = 0;

    forms::Font mFont;
    Color mForeColor = SysButtonText;
    Color mBackColor = SysButtonFace;
};

} // namespace tolvane::forms
