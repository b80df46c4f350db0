// The one painter of display lists: images through the skin's cache, texts in the DC's font and
// colour (or the item's colour), fills.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "skin/display_list.h"
#include "skin/win/skin_image_cache.h"

namespace ventrio {

// The text of a table entry, for the items that name one.
using TextOfEntry = std::function<std::string(int entry)>;

void PaintDisplayList(HDC dc, SkinImageCache& images, const DisplayList& list,
                      const TextOfEntry& textOf = {});

}  // namespace ventrio
