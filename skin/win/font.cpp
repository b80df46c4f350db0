#include "skin/win/font.h"

#include <windows.h>

#include "platform/win/wide_text.h"

namespace ventrio {

ScopedFont CreateSkinFont(const FontSpec& spec) {
    return ScopedFont(CreateFontW(
        spec.height, 0, 0, 0, spec.weight, FALSE, FALSE, FALSE, static_cast<BYTE>(spec.charset),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, static_cast<BYTE>(spec.quality),
        static_cast<BYTE>(spec.pitchAndFamily), Widen(spec.face).c_str()));
}

}  // namespace ventrio
