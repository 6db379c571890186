#pragma once

#include "platform/Screen.h"

namespace tolvane::platform::portable {

// A screen of fixed size: 1024 x 768 pixels at 15 twips per pixel (96 DPI) unless a test sets others.
class PortableScreen final : public Screen {
public:
    int WidthTwips() const override { return mWidthPixels * mTwipsPerPixel; }
    int HeightTwips() const override { return mHeightPixels * mTwipsPerPixel; }
    int TwipsPerPixelX() const override { return mTwipsPerPixel; }
    int TwipsPerPixelY() const override { return mTwipsPerPixel; }

    void SetSize(int widthPixels, int heightPixels) {
        mWidthPixels = widthPixels;
        mHeightPixels = heightPixels;
    }
    void SetTwipsPerPixel(int twipsPerPixel) { mTwipsPerPixel = twipsPerPixel; }

private:
    int mWidthPixels = 1024;
    int mHeightPixels = 768;
    int mTwipsPerPixel = 15;
};

} // namespace tolvane::platform::portable
