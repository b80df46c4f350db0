// A rectangle of the portable models as the system takes it.
#pragma once

#include <windows.h>

#include "skin/pixel_rect.h"

namespace ventrio {

inline RECT ToRect(const PixelRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace ventrio
