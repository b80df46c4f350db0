/*
 * Factory functions that each build one DisplayItem, setting its kind and only the fields that
 * kind uses.
 */
#include "skin/display_list.h"

#include <utility>

namespace ventrio {

DisplayItem DisplayItem::Image(std::string image, int x, int y) {
    DisplayItem item;
    item.kind = Kind::Image;
    item.image = std::move(image);
    item.x = x;
    item.y = y;
    return item;
}

DisplayItem DisplayItem::Text(std::string text, const PixelRect& rect, TextPlace place) {
    DisplayItem item;
    item.kind = Kind::Text;
    item.text = std::move(text);
    item.rect = rect;
    item.place = place;
    return item;
}

// A text-table entry is a Text item with an empty text and textEntry set.
DisplayItem DisplayItem::Entry(int entry, const PixelRect& rect, TextPlace place) {
    DisplayItem item;
    item.kind = Kind::Text;
    item.textEntry = entry;
    item.rect = rect;
    item.place = place;
    return item;
}

DisplayItem DisplayItem::Fill(const PixelRect& rect, uint32_t colour) {
    DisplayItem item;
    item.kind = Kind::Fill;
    item.rect = rect;
    item.colour = colour;
    return item;
}

}  // namespace ventrio
