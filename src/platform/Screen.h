#pragma once

namespace tolvane::platform {

// The primary screen's size. Twips are 1/1440 inch; twips per pixel follow from the display's DPI
// (15 at 96 DPI).
class Screen {
public:
    virtual ~Screen() = default;

    virtual int WidthTwips() const = 0;
    virtual int HeightTwips() const = 0;
    virtual int TwipsPerPixelX() const = 0;
    virtual int TwipsPerPixelY() const = 0;
};

} // namespace tolvane::platform
