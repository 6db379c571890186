/*
 * Converts between twips and pixels, and keeps the fonts, brushes and text measurements the
 * windows share in maps keyed by their defining values, so each is created or measured once. Fonts
 * are keyed by face, pixel height and style, the height coming from points at a given DPI; texts
 * are measured in one lazily created memory device context at the system DPI.
 */
#include "forms/win32/Gdi.h"
#include "platform/win32/WideText.h"

#include <cmath>

namespace tolvane::forms::win32 {

namespace {
constexpr int TwipsPerInch = 1440;
constexpr Color SystemColorFlag = 0x80000000;
} // namespace

// The screen's horizontal pixels per inch, read once.
Gdi::Gdi() : mDpi(GetDeviceCaps(GetScreenDc().get(), LOGPIXELSX)) {}

int Gdi::PixelsAt(int32_t twips, int dpi) noexcept {
    // MulDiv rounds: 1440 twips at 96 DPI are 96 pixels, and 100 twips are 7.
    return MulDiv(twips, dpi, TwipsPerInch);
}

int32_t Gdi::TwipsAt(int pixels, int dpi) noexcept {
    return MulDiv(pixels, TwipsPerInch, dpi);
}

Gdi::FontKey Gdi::KeyOf(const Font& font, int dpi) {
    // Points times 100 keep two decimals: 8.25 points at 96 DPI give 825*96/7200 = 11, stored as
    // -11, which CreateFontW takes as character height rather than cell height.
    const int height = -MulDiv(static_cast<int>(std::lround(font.Size * 100)), dpi, 72 * 100);
    return FontKey{font.Name, height, font.Bold, font.Italic, font.Underline};
}

HFONT Gdi::FontOf(const Font& font, int dpi) {
    FontKey key = KeyOf(font, dpi);
    const int height = std::get<1>(key);
    auto it = mFonts.find(key);
    if (it == mFonts.end()) {
        const std::wstring face = platform::win32::ToWide(font.Name);
        HFONT created =
            CreateFontW(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, font.Underline, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        // A font that cannot be created falls back to the stock GUI font and is not cached, so the
        // next call tries again.
        if (!created)
            return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        it = mFonts.emplace(std::move(key), OwnedFont(created)).first;
    }
    return it->second.get();
}

HDC Gdi::MeasuringDc() {
    if (!mMeasuringDc)
        mMeasuringDc = OwnedDc(CreateCompatibleDC(GetScreenDc().get()));
    return mMeasuringDc.get();
}

SIZE Gdi::TextSize(const Font& font, std::string_view text) {
    // Keyed by font and exact text; entries are never removed.
    auto key = std::make_tuple(KeyOf(font, mDpi), std::string(text));
    if (const auto found = mExtents.find(key); found != mExtents.end())
        return found->second;
    const HDC dc = MeasuringDc();
    const OwnedSelection selected = SelectInto(dc, FontOf(font));
    const std::wstring wide = platform::win32::ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW metric{};
        GetTextMetricsW(dc, &metric);
        // An empty text measures no height, so the font's line height stands in.
        size.cy = metric.tmHeight;
    }
    return mExtents.emplace(std::move(key), size).first->second;
}

int Gdi::WrappedHeight(const Font& font, std::string_view text, int width) {
    auto key = std::make_tuple(KeyOf(font, mDpi), std::string(text), width);
    if (const auto found = mWrappedHeights.find(key); found != mWrappedHeights.end())
        return found->second;
    const HDC dc = MeasuringDc();
    const OwnedSelection selected = SelectInto(dc, FontOf(font));
    std::wstring wide = platform::win32::ToWide(text);
    RECT rect{0, 0, width, 0};
    // DT_CALCRECT only measures, extending rect.bottom to the lines the text wraps to in `width`;
    // DT_NOPREFIX keeps '&' as text.
    DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return mWrappedHeights.emplace(std::move(key), rect.bottom - rect.top).first->second;
}

COLORREF Gdi::ColorOf(Color color) noexcept {
    if ((color & SystemColorFlag) != 0)
        return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

HBRUSH Gdi::BrushOf(Color color) {
    const COLORREF rgb = ColorOf(color);
    // Brushes are keyed by the resolved RGB, so a system colour and an equal explicit colour share
    // one brush.
    auto it = mBrushes.find(rgb);
    if (it == mBrushes.end())
        it = mBrushes.emplace(rgb, OwnedBrush(CreateSolidBrush(rgb))).first;
    return it->second.get();
}

} // namespace tolvane::forms::win32
