// A font as the skinned pages ask for it, in the terms of a LOGFONT: every page's font is made from
// one of these in one place (skin/win/font.h), so that what differs between pages is data.
#pragma once

#include <string>

namespace ventrio {

struct FontSpec {
    std::string face;
    int height = 13;  // in pixels, as the character cell's height
    int weight = 400;
    int charset = 1;            // DEFAULT_CHARSET
    int pitchAndFamily = 0x20;  // DEFAULT_PITCH | FF_SWISS
    int quality = 0;            // DEFAULT_QUALITY
    bool operator==(const FontSpec&) const = default;
};

}  // namespace ventrio
