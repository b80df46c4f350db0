// What a skinned page draws, in order: the one description every page's model gives of its paint,
// and the one painter (skin/win/display_painter.h) draws it. A window paints nothing by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/pixel_rect.h"

namespace ventrio {

// How a text sits in its rectangle. The one-line places are vertically centred and shrink a text
// too wide for the rectangle; the wrapped ones break at words.
enum class TextPlace {
    Left,
    Centre,
    Right,
    At,                 // one line from the rectangle's top-left corner, unclipped
    Wrapped,            // left-aligned, from the top
    CentredWrapped,     // centred, the block vertically centred
    LeftWrappedMiddle,  // left-aligned, the block vertically centred
};

struct DisplayItem {
    enum class Kind { Image, Text, Fill };
    Kind kind = Kind::Image;
    std::string image;  // Image: at its natural size, its top-left corner at (x, y)
    int x = 0;
    int y = 0;
    std::string text;    // Text, when textEntry is -1
    int textEntry = -1;  // Text: an entry of the language's text table
    PixelRect rect;      // Text and Fill
    TextPlace place = TextPlace::Left;
    bool ellipsis = false;  // one line: "…" at the end when even the smallest size is too wide
    std::optional<uint32_t> colour;  // 0xRRGGBB: a Fill's, or a Text's instead of the page's

    static DisplayItem Image(std::string image, int x, int y);
    static DisplayItem Text(std::string text, const PixelRect& rect, TextPlace place);
    static DisplayItem Entry(int entry, const PixelRect& rect, TextPlace place);
    static DisplayItem Fill(const PixelRect& rect, uint32_t colour);

    bool operator==(const DisplayItem&) const = default;
};

using DisplayList = std::vector<DisplayItem>;

}  // namespace ventrio
