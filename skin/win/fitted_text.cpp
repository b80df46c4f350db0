#include "skin/win/fitted_text.h"

#include <cstdlib>

#include "platform/win/handles.h"

namespace ventrio {
namespace {

int TextWidth(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void DrawFittedLine(HDC dc, std::wstring_view text, RECT rect, UINT format) {
    const int width = rect.right - rect.left;
    LOGFONTW font{};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (TextWidth(dc, text) <= width || current == nullptr ||
        GetObjectW(current, sizeof(font), &font) != sizeof(font)) {
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
        return;
    }
    // A negative height asks for the character height, a positive one for the cell's; either
    // way the text shrinks a pixel at a time, in the sign it was asked in.
    const int sign = font.lfHeight < 0 ? -1 : 1;
    int height = std::abs(font.lfHeight);
    ScopedFont smaller;
    while (height > kMinFittedTextHeight) {
        --height;
        font.lfHeight = sign * height;
        font.lfWidth = 0;
        smaller.Reset(CreateFontIndirectW(&font));
        if (!smaller) {
            break;
        }
        SelectObject(dc, smaller.Get());
        if (TextWidth(dc, text) <= width) {
            break;
        }
    }
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
    SelectObject(dc, current);
}

}  // namespace ventrio
