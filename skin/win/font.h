// The one place the skinned pages make their fonts.
#pragma once

#include "platform/win/handles.h"
#include "skin/font_spec.h"

namespace ventrio {

ScopedFont CreateSkinFont(const FontSpec& spec);

}  // namespace ventrio
