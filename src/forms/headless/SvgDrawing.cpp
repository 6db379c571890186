/*
 * Renders a Form as SVG text for review. DrawSvg writes the svg root, a window background and a
 * title bar sized from the window system's non-client extent. It then gives each shown control,
 * except timers and image lists, an annotated group drawn by DrawControl at the box Placement
 * computes. All geometry stays in twips until Px turns it into pixels at output, and Painter
 * writes every rect and text element into the one ostringstream that DrawSvg owns. Text heights
 * come from the headless TextMetric.
 */
#include "forms/headless/SvgDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "forms/Controls.h"
#include "forms/headless/TextMetric.h"
#include "platform/Text.h"

namespace tolvane::forms::headless {

namespace {
// 15 twips to the pixel is the 96-dpi ratio that all Px output assumes.
constexpr double TwipsPerPixel = 15.0;
constexpr const char* Grey = "#808080";
constexpr const char* Ink = "#000000";

std::string Px(double twips) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", std::round(twips / TwipsPerPixel * 100.0) / 100.0);
    return buffer;
}

// Replaces the four characters that would break a double-quoted attribute or element text. Other
// bytes, including multibyte UTF-8, pass through unchanged.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct Box {
    double X, Y, W, H; // twips, absolute within the drawing
};

// Holds only a reference to the output stream, so a Painter must not outlive the stream DrawSvg
// creates.
class Painter {
public:
    explicit Painter(std::ostringstream& out) : mOut(out) {}

    void Rect(const Box& b, std::string_view fill, std::string_view stroke, double strokeWidth = 1,
              bool dashed = false) {
        mOut << "<rect x=\"" << Px(b.X) << "\" y=\"" << Px(b.Y) << "\" width=\"" << Px(b.W) << "\" height=\""
             << Px(b.H) << "\" fill=\"" << fill << "\" stroke=\"" << stroke << "\" stroke-width=\""
             << strokeWidth << "\"";
        if (dashed)
            mOut << " stroke-dasharray=\"2,2\"";
        mOut << "/>\n";
    }

    // Text with its baseline placed for a line whose top is `top`.
    void Text(double x, double top, std::string_view text, const Font& font, std::string_view fill,
              std::string_view anchor = "start") {
        // Converts points to CSS pixels at 96 per inch, so 9 pt becomes 12 px. The baseline sits
        // Size*20 twips below the line top: 180 twips for 9 pt, inside its 216-twip LineHeight.
        const double sizePx = font.Size * 96.0 / 72.0;
        mOut << "<text x=\"" << Px(x) << "\" y=\"" << Px(top + font.Size * 20.0) << "\" font-family=\""
             << Escape(font.Name) << ", sans-serif\" font-size=\"" << std::round(sizePx * 100.0) / 100.0
             << "\"";
        if (font.Bold)
            mOut << " font-weight=\"bold\"";
        if (font.Italic)
            mOut << " font-style=\"italic\"";
        // The anchor attribute is omitted for "start" because that is the SVG default.
        if (anchor != "start")
            mOut << " text-anchor=\"" << anchor << "\"";
        mOut << " fill=\"" << fill << "\">" << Escape(text) << "</text>\n";
    }

    // Text placed inside a box by the control's alignment, centred vertically when `middle`.
    void TextIn(const Box& b, std::string_view text, const Font& font, std::string_view fill,
                int16_t alignment, bool middle, double inset = 60) {
        // Centring uses one LineHeight. For a 375-twip box and a 9 pt font (216 twips), the top is
        // b.Y + 79.5.
        const double top = middle ? b.Y + (b.H - LineHeight(font)) / 2.0 : b.Y;
        // Centre anchors at the box middle and Right anchors its end inset from the right edge.
        // Any other alignment value is drawn left-aligned at the inset, which defaults to 60 twips
        // (4 px).
        if (alignment == align::Center)
            Text(b.X + b.W / 2, top, text, font, fill, "middle");
        else if (alignment == align::Right)
            Text(b.X + b.W - inset, top, text, font, fill, "end");
        else
            Text(b.X + inset, top, text, font, fill);
    }

private:
    std::ostringstream& mOut;
};

// Where a control's container puts its (0, 0).
Box Placement(const Control& c, double originX, double originY) {
    double x = originX + c.Left();
    double y = originY + c.Top();
    for (const Control* k = c.Container(); k; k = k->Container()) {
        x += k->Left();
        y += k->Top();
    }
    return Box{x, y, static_cast<double>(c.Width()), static_cast<double>(c.Height())};
}

// Rows are LineHeight + 30 twips tall. Headers are drawn only when they are not hidden and there
// is at least one column. Columns and items are 1-based.
void DrawListView(Painter& p, const ListView& lv, const Box& b, std::string_view ink) {
    p.Rect(b, "#ffffff", "#7a7a7a");
    const int32_t row = LineHeight(lv.Font()) + 30;
    double y = b.Y + 15;
    if (!lv.HideColumnHeaders() && lv.ColumnCount() > 0) {
        double x = b.X;
        for (int32_t i = 1; i <= lv.ColumnCount(); ++i) {
            const ColumnHeader& column = lv.Column(i);
            p.Rect(Box{x, y, static_cast<double>(column.Width), static_cast<double>(row)}, "#e8e8e8",
                   "#a0a0a0");
            p.Text(x + 60, y + 15, column.Text, lv.Font(), ink);
            x += column.Width;
        }
        y += row;
    }
    // Stops before a row that would cross the box bottom, so items past the visible height are not
    // drawn.
    for (int32_t i = 1; i <= lv.ItemCount() && y + row <= b.Y + b.H; ++i, y += row) {
        const ListItem& item = lv.Item(i);
        const bool selected = item.Selected();
        if (selected)
            p.Rect(Box{b.X + 15, y, b.W - 30, static_cast<double>(row)}, "#3399ff", "none");
        const std::string_view fill = selected ? std::string_view("#ffffff") : ink;
        double x = b.X;
        // Runs at least once so a list without columns still shows item text across the full
        // width. Column 0 is the item text, later columns are SubItem(col), and Column(col + 1)
        // supplies the width because columns count from 1.
        for (int32_t col = 0; col < std::max<int32_t>(1, lv.ColumnCount()); ++col) {
            const std::string& text = col == 0 ? item.Text() : item.SubItem(col);
            // With a small icon, a 240-twip placeholder square is drawn and the text moves right
            // to 300 twips.
            const double indent = col == 0 && !item.SmallIcon().empty() ? 300 : 60;
            if (col == 0 && !item.SmallIcon().empty())
                p.Rect(Box{x + 45, y + 15, 240, 240}, "#c0d8f0", "#6080a0");
            p.Text(x + indent, y + 15, text, lv.Font(), fill);
            x += lv.ColumnCount() > 0 ? lv.Column(col + 1).Width : b.W;
        }
    }
}

void DrawControl(Painter& p, const Control& c, const Box& b) {
    const bool reachable = c.IsReachable();
    const std::string_view ink = reachable ? std::string_view(Ink) : std::string_view(Grey);
    const Font& font = c.Font();
    switch (c.Kind()) {
    case ControlKind::Label: {
        const auto& label = static_cast<const Label&>(c);
        if (c.BorderStyle() == border::FixedSingle)
            p.Rect(b, "none", "#7a7a7a");
        // Characters that fit in the width; the max calls keep the result at least 1 and avoid
        // division by zero. Width 1200 with a 9 pt CharWidth of 108 gives 11.
        const int32_t perLine = std::max(1, c.Width() / std::max(1, CharWidth(font)));
        std::string_view rest = label.Caption();
        double top = b.Y;
        // Lines as the label would break them: at line breaks, and at blanks when word-wrapping.
        while (!rest.empty() && top < b.Y + std::max<double>(b.H, LineHeight(font))) {
            size_t cut = rest.find('\n');
            std::string_view line = rest.substr(0, cut);
            if (CharCount(line) > perLine && label.WordWrap()) {
                // Searches the first perLine + 1 characters, so a word that ends exactly at the
                // limit still fits. ByteOffset turns the character count into a byte offset. With
                // no blank, or a blank at 0, the line stays whole and overflows.
                const size_t blank = line.substr(0, ByteOffset(line, perLine + 1)).rfind(' ');
                if (blank != std::string_view::npos && blank > 0) {
                    line = line.substr(0, blank);
                    cut = blank;
                }
            }
            std::string_view shown = line;
            // Drops the carriage return of a CRLF break so it is not drawn.
            if (!shown.empty() && shown.back() == '\r')
                shown.remove_suffix(1);
            p.TextIn(Box{b.X, top, b.W, b.H}, shown, font, ink, c.Alignment(), false, 0);
            // Resumes after the cut character, which is the newline or the chosen blank; no cut
            // ends the loop.
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            top += LineHeight(font);
        }
        return;
    }
    case ControlKind::TextBox: {
        const auto& box = static_cast<const TextBox&>(c);
        p.Rect(b, reachable ? "#ffffff" : "#f0f0f0", "#7a7a7a");
        std::string text = box.Text();
        // Repeats the password string once per character rather than per byte, so multibyte text
        // masks to the same length as ASCII.
        if (!box.PasswordChar().empty()) {
            std::string masked;
            for (int32_t i = 0; i < CharCount(text); ++i)
                masked += box.PasswordChar();
            text = masked;
        }
        // Single-line boxes are centred vertically; multiline text starts at the top.
        p.TextIn(b, text, font, ink, c.Alignment(), !box.MultiLine());
        return;
    }
    case ControlKind::CommandButton: {
        const auto& button = static_cast<const CommandButton&>(c);
        // The default button gets a black 2-wide stroke instead of a 1-wide grey one.
        p.Rect(b, "#e1e1e1", button.Default() ? "#000000" : "#adadad", button.Default() ? 2 : 1);
        p.TextIn(b, button.Caption(), font, ink, align::Center, true);
        return;
    }
    case ControlKind::OptionButton: {
        const auto& option = static_cast<const OptionButton&>(c);
        const double cy = b.Y + b.H / 2;
        // A 195-twip (13 px) square centred on cy, with a 75-twip inner square when Value is set.
        p.Rect(Box{b.X, cy - 97, 195, 195}, "#ffffff", "#333333");
        if (option.Value())
            p.Rect(Box{b.X + 60, cy - 37, 75, 75}, std::string(ink), "none");
        p.Text(b.X + 270, cy - LineHeight(font) / 2.0, option.Caption(), font, ink);
        return;
    }
    case ControlKind::CheckBox: {
        const auto& box = static_cast<const CheckBox&>(c);
        const double cy = b.Y + b.H / 2;
        // Grayed fills the square grey; only Checked draws the glyph.
        const char* fill = box.Value() == check::Grayed ? "#c0c0c0" : "#ffffff";
        p.Rect(Box{b.X, cy - 97, 195, 195}, fill, "#333333");
        if (box.Value() == check::Checked)
            p.Text(b.X + 97, cy - LineHeight(font) / 2.0, "\xE2\x9C\x93", font, ink, "middle");
        p.Text(b.X + 270, cy - LineHeight(font) / 2.0, box.Caption(), font, ink);
        return;
    }
    case ControlKind::ComboBox: {
        p.Rect(b, reachable ? "#ffffff" : "#f0f0f0", "#7a7a7a");
        // A 255-twip drop button at the right, and the text box is narrowed by the same width.
        p.Rect(Box{b.X + b.W - 255, b.Y, 255, b.H}, "#e1e1e1", "#7a7a7a");
        p.Text(b.X + b.W - 127, b.Y + (b.H - LineHeight(font)) / 2.0, "\xE2\x96\xBE", font, ink, "middle");
        p.TextIn(Box{b.X, b.Y, b.W - 255, b.H}, static_cast<const ComboBox&>(c).Text(), font, ink,
                 align::Left, true);
        return;
    }
    case ControlKind::Frame: {
        // The border starts half a line down so the caption straddles its top edge. The caption's
        // background rect hides the line behind the text.
        p.Rect(Box{b.X, b.Y + LineHeight(font) / 2.0, b.W, b.H - LineHeight(font) / 2.0}, "none", "#a0a0a0");
        const std::string& caption = static_cast<const Frame&>(c).Caption();
        if (!caption.empty()) {
            p.Rect(Box{b.X + 90, b.Y, static_cast<double>(TextWidth(font, caption) + 60),
                       static_cast<double>(LineHeight(font))},
                   "#f0f0f0", "none");
            p.Text(b.X + 120, b.Y, caption, font, ink);
        }
        return;
    }
    case ControlKind::PictureBox:
        p.Rect(b, "#f0f0f0", c.BorderStyle() == border::FixedSingle ? "#7a7a7a" : "none");
        return;
    case ControlKind::Image:
        p.Rect(b, "#f8f8f8", "#b0b0b0", 1, true);
        // An Image shows its picture name in 6 pt grey, not the picture itself.
        p.TextIn(b, static_cast<const Image&>(c).Picture(), Font{font.Name, 6, false, false, false}, Grey,
                 align::Center, true);
        return;
    case ControlKind::VScrollBar: {
        const auto& bar = static_cast<const VScrollBar&>(c);
        p.Rect(b, "#f0f0f0", "#a0a0a0");
        // The thumb sits at the value's fraction of |Max - Min|, so reversed ranges work too. The
        // track is the height less three widths. With H 3000, W 255, Min 0, Max 100 and Value 50,
        // the track is 2235 and the thumb top is b.Y + 255 + 1117.5. A zero range pins the thumb
        // to the top.
        const double range = std::abs(static_cast<double>(bar.Max()) - bar.Min());
        const double track = std::max(0.0, b.H - 3 * b.W);
        const double at = range > 0 ? std::abs(static_cast<double>(bar.Value()) - bar.Min()) / range : 0;
        p.Rect(Box{b.X + 15, b.Y + b.W + at * track, b.W - 30, b.W}, reachable ? "#c0c0c0" : "#e0e0e0",
               "#909090");
        return;
    }
    case ControlKind::ListView:
        DrawListView(p, static_cast<const ListView&>(c), b, ink);
        return;
    case ControlKind::Toolbar: {
        const auto& toolbar = static_cast<const Toolbar&>(c);
        double x = b.X;
        double y = b.Y;
        for (int32_t i = 1; i <= toolbar.ButtonCount(); ++i) {
            const ToolbarButton& button = toolbar.Button(i);
            // Invisible buttons take no space in the row.
            if (!button.Visible())
                continue;
            // Buttons wrap into the next row where the toolbar is narrower than the row of buttons.
            if (x > b.X && x + toolbar.ButtonWidth() > b.X + b.W) {
                x = b.X;
                y += toolbar.ButtonHeight();
            }
            const Box square{x, y, static_cast<double>(toolbar.ButtonWidth()),
                             static_cast<double>(toolbar.ButtonHeight())};
            p.Rect(square, "#e8e8e8", "#a0a0a0");
            // An empty caption falls back to the button key.
            const std::string& label = button.Caption().empty() ? button.Key() : button.Caption();
            p.TextIn(square, label, Font{font.Name, 6, false, false, false},
                     reachable && button.Enabled() ? Ink : Grey, align::Center, true);
            x += toolbar.ButtonWidth();
        }
        return;
    }
    case ControlKind::TabStrip: {
        const auto& tabs = static_cast<const TabStrip&>(c);
        // The strip is LineHeight + 90 tall and each tab is its caption width + 240. Unselected
        // tabs start 45 twips lower, so the selected tab, found by pointer identity, stands
        // taller.
        const double height = LineHeight(font) + 90;
        p.Rect(Box{b.X, b.Y + height, b.W, b.H - height}, "none", "#a0a0a0");
        double x = b.X;
        for (int32_t i = 1; i <= tabs.TabCount(); ++i) {
            const Tab& tab = tabs.GetTab(i);
            const double width = TextWidth(font, tab.Caption()) + 240;
            const bool selected = tabs.SelectedItem() == &tab;
            p.Rect(Box{x, b.Y + (selected ? 0 : 45), width, height - (selected ? 0 : 45)},
                   selected ? "#ffffff" : "#e8e8e8", "#a0a0a0");
            Font tabFont = font;
            tabFont.Bold = selected;
            p.Text(x + 120, b.Y + 45, tab.Caption(), tabFont, ink);
            x += width;
        }
        return;
    }
    // These kinds have nothing to draw; DrawSvg skips them as well.
    case ControlKind::Timer:
    case ControlKind::ImageList:
        return;
    }
}
} // namespace

std::string DrawSvg(const Form& form) {
    std::ostringstream out;
    Painter p(out);
    // NonClientSize's width counts both side borders, and its height less that width is the title
    // bar. For 120 x 480, the border is 60, the title is 360 and the client origin is (60, 420).
    const TextExtent frame = CurrentWindowSystem().NonClientSize(form);
    const double border = frame.Width / 2.0;
    const double title = frame.Height - frame.Width;
    const double originX = border;
    const double originY = border + title;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Px(form.Width()) << "\" height=\""
        << Px(form.Height()) << "\" viewBox=\"0 0 " << Px(form.Width()) << " " << Px(form.Height())
        << "\" data-form=\"" << Escape(form.Name()) << "\">\n";
    p.Rect(Box{0, 0, static_cast<double>(form.Width()), static_cast<double>(form.Height())}, "#f0f0f0",
           "#404040");
    if (title > 0) {
        // The title bar colour depends on IsActive.
        p.Rect(Box{border, border, form.Width() - 2 * border, title}, form.IsActive() ? "#0078d7" : "#a0a0a0",
               "none");
        Font titleFont = form.Font();
        titleFont.Bold = true;
        p.Text(border + 90, border + (title - LineHeight(titleFont)) / 2.0, form.Caption(), titleFont,
               "#ffffff");
        // The close-box glyph is drawn 180 twips in from the right border only when ControlBox is
        // set.
        if (form.ControlBox())
            p.Text(form.Width() - border - 180, border + (title - LineHeight(titleFont)) / 2.0, "\xC3\x97",
                   titleFont, "#ffffff", "middle");
    }
    for (const Control* c : form.Controls()) {
        if (c->Kind() == ControlKind::Timer || c->Kind() == ControlKind::ImageList || !c->IsShown())
            continue;
        const Box b = Placement(*c, originX, originY);
        out << "<g data-control=\"" << Escape(c->DisplayName()) << "\" data-kind=\"" << KindName(c->Kind())
            << "\"";
        // Unreachable controls are marked in the group so reviewers or tests can find them.
        if (!c->IsReachable())
            out << " data-disabled=\"true\"";
        out << ">\n";
        DrawControl(p, *c, b);
        // Drawn after the control so the dashed focus outline, 30 twips outside the box, stays on
        // top.
        if (c->HasFocus())
            p.Rect(Box{b.X - 30, b.Y - 30, b.W + 60, b.H + 60}, "none", "#000000", 1, true);
        out << "</g>\n";
    }
    out << "</svg>\n";
    return out.str();
}

} // namespace tolvane::forms::headless
