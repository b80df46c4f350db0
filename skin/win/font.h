// The one place the skinned pages make their fonts.
#pragma once

#include "platform/win/handles.h"
#include "skin/page_font.h"

namespace ventrio {

ScopedFont CreateSkinFont(const FontSpec& font);

}  // namespace ventrio
