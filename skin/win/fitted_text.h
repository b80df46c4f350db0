// One line of text that fits its box: drawn in the DC's font when it fits, otherwise in the same
// font a pixel smaller at a time, down to a floor that stays legible. A text that fits is drawn
// exactly as DrawTextW draws it, so only texts that did not fit look different.
#pragma once

#include <windows.h>

#include <string_view>

namespace ventrio {

// The smallest character height a text is shrunk to, in pixels at 100 %.
inline constexpr int kMinFittedTextHeight = 9;

// DrawTextW of one line (`format` holds DT_SINGLELINE) in `rect`, shrunk to fit its width.
void DrawFittedLine(HDC dc, std::wstring_view text, RECT rect, UINT format);

}  // namespace ventrio
