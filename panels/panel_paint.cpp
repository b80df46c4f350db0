#include "panels/panel_paint.h"

#include <utility>

namespace ventrio {

PanelPaintStep ImageStep(std::string image, int x, int y) {
    PanelPaintStep step;
    step.image = std::move(image);
    step.x = x;
    step.y = y;
    return step;
}

PanelPaintStep TextStep(int entry, const PixelRect& rect, PanelTextPlace place) {
    PanelPaintStep step;
    step.kind = PanelPaintStep::Kind::Text;
    step.textEntry = entry;
    step.rect = rect;
    step.place = place;
    return step;
}

PanelPaintStep LiteralStep(std::string text, const PixelRect& rect, PanelTextPlace place) {
    PanelPaintStep step = TextStep(-1, rect, place);
    step.literal = std::move(text);
    return step;
}

}  // namespace ventrio
