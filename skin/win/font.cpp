/*
 * Turns a font description into a GDI font: height, weight, charset, quality and pitch come from
 * the spec, and the face name is widened to UTF-16.
 */
#include "skin/win/font.h"

#include <windows.h>

#include "platform/win/wide_text.h"

namespace ventrio {

ScopedFont CreateSkinFont(const FontSpec& font) {
    return ScopedFont(CreateFontW(
        font.height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, static_cast<BYTE>(font.charset),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, static_cast<BYTE>(font.quality),
        static_cast<BYTE>(font.pitchAndFamily), Widen(font.face).c_str()));
}

}  // namespace ventrio
