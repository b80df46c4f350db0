#include "skin/skinned_dialog.h"

#include <utility>

namespace ventrio {

DialogPaintStep DialogPaintStep::Image(std::string image, int x, int y) {
    DialogPaintStep step;
    step.kind = Kind::Image;
    step.image = std::move(image);
    step.x = x;
    step.y = y;
    return step;
}

DialogPaintStep DialogPaintStep::Text(std::string text, const PixelRect& rect, Layout layout) {
    DialogPaintStep step;
    step.kind = Kind::Text;
    step.text = std::move(text);
    step.rect = rect;
    step.layout = layout;
    return step;
}

DialogButton DialogButtons::At(int x, int y) const {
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
    return std::exchange(m_hover, button) != button;
}

void DialogButtons::AppendPaintSteps(std::vector<DialogPaintStep>& steps) const {
    for (const DialogButtonArea& area : m_areas) {
        const bool over = area.button == m_hover;
        steps.push_back(DialogPaintStep::Image(over ? area.overImage : area.normalImage,
                                               area.rect.left, area.rect.top));
        if (!area.caption.empty()) {
            const PixelRect& rect = area.captionRect.Empty() ? area.rect : area.captionRect;
            steps.push_back(
                DialogPaintStep::Text(area.caption, rect, DialogPaintStep::Layout::CentredLine));
        }
    }
}

}  // namespace ventrio
