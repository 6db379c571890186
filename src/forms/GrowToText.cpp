#include "forms/GrowToText.h"

#include <algorithm>
#include <vector>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/TextFit.h"

namespace tolvane::forms {

namespace {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

Rect RectOf(const Control& control) {
    return {control.Left(), control.Top(), control.Left() + control.Width(),
            control.Top() + control.Height()};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct Placed {
    Control* control;
    Rect design;
};

// Every control `container` holds directly, hidden ones too (they may show later in their place),
// with its place in the design.
std::vector<Placed> Held(const Form& form, const Control* container) {
    std::vector<Placed> held;
    for (Control* control : form.Controls())
        if (control->Container() == container && control->Kind() != ControlKind::Timer &&
            control->Kind() != ControlKind::ImageList)
            held.push_back({control, RectOf(*control)});
    return held;
}

// Moves `moved` and every control that shared its left (or top) edge in the design to at least `to`.
void MoveLine(std::vector<Placed>& held, const Placed& moved, int32_t to, bool across) {
    for (Placed& other : held) {
        Control& control = *other.control;
        if (across && other.design.left == moved.design.left && control.Left() < to)
            control.SetLeft(to);
        if (!across && other.design.top == moved.design.top && control.Top() < to)
            control.SetTop(to);
    }
}

// Moves the controls that a grown one covers now, until none does; every move goes right or down, so
// the moves settle; the rounds are bounded all the same.
void Separate(std::vector<Placed>& held) {
    constexpr int Rounds = 100;
    for (int round = 0; round < Rounds; ++round) {
        bool moved = false;
        for (const Placed& a : held) {
            for (const Placed& b : held) {
                if (&a == &b || Overlap(a.design, b.design) ||
                    !Overlap(RectOf(*a.control), RectOf(*b.control)))
                    continue;
                const Rect now = RectOf(*a.control);
                if (b.design.left >= a.design.right)
                    MoveLine(held, b, now.right + b.design.left - a.design.right, true);
                else if (b.design.top >= a.design.bottom)
                    MoveLine(held, b, now.bottom + b.design.top - a.design.bottom, false);
                else
                    continue;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    // A control laid over another (a text box over a combo box's field) moves with it.
    for (const Placed& over : held)
        for (const Placed& under : held)
            if (&over != &under && Inside(over.design, under.design) && !Inside(under.design, over.design)) {
                over.control->SetLeft(under.control->Left() + over.design.left - under.design.left);
                over.control->SetTop(under.control->Top() + over.design.top - under.design.top);
            }
}

struct Growth {
    int32_t width = 0;
    int32_t height = 0;
};

// Lays out the controls held by `container` (`width` x `height`) and returns how much the container
// must grow to hold them with the margins right of and below them that the design had (none where
// the design's controls reached out of it already).
Growth Fit(Form& form, Control* container, int32_t width, int32_t height) {
    std::vector<Placed> held = Held(form, container);
    for (Placed& placed : held) {
        Control& control = *placed.control;
        if (control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::PictureBox) {
            const Growth inner = Fit(form, &control, control.Width(), control.Height());
            control.SetWidth(control.Width() + inner.width);
            control.SetHeight(control.Height() + inner.height);
        }
        const TextExtent need = TextNeed(control);
        if (need.Width > control.Width())
            control.SetWidth(need.Width);
        if (need.Height > control.Height())
            control.SetHeight(need.Height);
    }
    Separate(held);
    int32_t designRight = 0, designBottom = 0, right = 0, bottom = 0;
    for (const Placed& placed : held) {
        designRight = std::max(designRight, placed.design.right);
        designBottom = std::max(designBottom, placed.design.bottom);
        const Rect now = RectOf(*placed.control);
        right = std::max(right, now.right);
        bottom = std::max(bottom, now.bottom);
    }
    return {std::max(0, right + std::max(0, width - designRight) - width),
            std::max(0, bottom + std::max(0, height - designBottom) - height)};
}

} // namespace

void GrowToText(Form& form, Control& container) {
    const Growth growth = Fit(form, &container, container.Width(), container.Height());
    container.SetWidth(container.Width() + growth.width);
    container.SetHeight(container.Height() + growth.height);
}

void GrowToText(Form& form) {
    const Growth growth = Fit(form, nullptr, form.ScaleWidth(), form.ScaleHeight());
    form.SetScaleWidth(form.ScaleWidth() + growth.width);
    form.SetScaleHeight(form.ScaleHeight() + growth.height);
}

int32_t GrowToWidest(const std::vector<Control*>& controls) {
    int32_t width = 0;
    for (const Control* control : controls)
        width = std::max({width, control->Width(), TextNeed(*control).Width});
    for (Control* control : controls)
        control->SetWidth(width);
    return width;
}

} // namespace tolvane::forms
