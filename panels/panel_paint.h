// What a panel's paint draws, in order. Each panel's model lists the steps; its window draws them
// and nothing else.
#pragma once

#include <string>
#include <vector>

#include "skin/pixel_rect.h"

namespace ventrio {

// How a text sits in its rectangle. Left, Centre and Right keep it on one line, vertically
// centred and clipped to the rectangle; At starts it at the rectangle's top-left corner, unclipped.
enum class PanelTextPlace { Left, Centre, Right, At };

struct PanelPaintStep {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string image;  // Image, at its natural size with its top-left corner at (x, y)
    int x = 0;
    int y = 0;
    int textEntry = -1;   // Text: an entry of the text table, or -1 for `literal`
    std::string literal;  // Text
    PixelRect rect;       // Text
    PanelTextPlace place = PanelTextPlace::Left;

    bool operator==(const PanelPaintStep&) const = default;
};

using PanelPaint = std::vector<PanelPaintStep>;

PanelPaintStep ImageStep(std::string image, int x, int y);
PanelPaintStep TextStep(int entry, const PixelRect& rect, PanelTextPlace place);
PanelPaintStep LiteralStep(std::string text, const PixelRect& rect, PanelTextPlace place);

// The system's rule for a point in a rectangle: the left and top edges belong to it, the right and
// bottom edges do not.

}  // namespace ventrio
