/*
 * Hit-tests, routes clicks and paints the buttons of a skinned dialog from its list of areas.
 * SetHover records the button under the pointer, and AppendPaintSteps reads it to choose each
 * area's image.
 */
#include "skin/skinned_dialog.h"

#include <utility>

namespace ventrio {

DialogButton DialogButtons::At(int x, int y) const {
    // Areas are tried in list order, so where two overlap the earlier one wins.
    for (const DialogButtonArea& area : m_areas) {
        if (area.rect.Contains(x, y)) {
            return area.button;
        }
    }
    return DialogButton::None;
}

DialogEnd DialogButtons::ClickEnd(int x, int y) const {
    switch (At(x, y)) {
        case DialogButton::Ok:
            return DialogEnd::Ok;
        case DialogButton::Cancel:
        case DialogButton::Close:
            return DialogEnd::Cancel;
        case DialogButton::None:
            break;
    }
    return DialogEnd::None;
}

bool DialogButtons::SetHover(DialogButton button) {
    // exchange stores the new button and returns the old one, so the result is true only when the
    // hover moved.
    return std::exchange(m_hover, button) != button;
}

void DialogButtons::AppendPaintSteps(DisplayList& steps) const {
    for (const DialogButtonArea& area : m_areas) {
        const bool over = area.button == m_hover;
        steps.push_back(DisplayItem::Image(over ? area.overImage : area.normalImage, area.rect.left,
                                           area.rect.top));
        if (!area.caption.empty()) {
            // An area with an empty captionRect centres its caption on the whole area.
            const PixelRect& rect = area.captionRect.Empty() ? area.rect : area.captionRect;
            steps.push_back(DisplayItem::Text(area.caption, rect, TextPlace::Centre));
        }
    }
}

}  // namespace ventrio
