/*
 * Paints a display list in order onto a DC. Image items go through the skin image cache, and fill
 * items use a temporary solid brush. Text items use their own string or a table entry's text,
 * placed according to their TextPlace.
 */
#include "skin/win/display_painter.h"

#include "platform/win/handles.h"
#include "platform/win/wide_text.h"
#include "skin/win/fitted_text.h"

namespace ventrio {
namespace {

// Items hold colours as 0xRRGGBB, while COLORREF orders the bytes the other way; for example,
// 0x123456 becomes RGB(0x12, 0x34, 0x56).
COLORREF FromRgb(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void DrawText(HDC dc, const std::wstring& text, const DisplayItem& item) {
    RECT rect{item.rect.left, item.rect.top, item.rect.right, item.rect.bottom};
    const int length = static_cast<int>(text.size());
    UINT format = DT_NOPREFIX;
    switch (item.place) {
        case TextPlace::At:
            // At draws from the rectangle's top-left point, with no clipping or alignment.
            TextOutW(dc, item.rect.left, item.rect.top, text.c_str(), length);
            return;
        case TextPlace::Left:
        case TextPlace::Centre:
        case TextPlace::Right:
            format |= item.place == TextPlace::Centre  ? DT_CENTER
                      : item.place == TextPlace::Right ? DT_RIGHT
                                                       : DT_LEFT;
            // Single-line places are centred vertically in the rectangle; whether the text ends in
            // an ellipsis is chosen per item.
            format |= DT_VCENTER | DT_SINGLELINE | (item.ellipsis ? DT_END_ELLIPSIS : 0);
            DrawFittedLine(dc, text, rect, format);
            return;
        case TextPlace::Wrapped:
            DrawTextW(dc, text.c_str(), length, &rect, format | DT_LEFT | DT_WORDBREAK);
            return;
        case TextPlace::CentredWrapped:
        case TextPlace::LeftWrappedMiddle: {
            format |=
                (item.place == TextPlace::CentredWrapped ? DT_CENTER : DT_LEFT) | DT_WORDBREAK;
            // Word-wrapped text has no vertical centring of its own: the block is measured first.
            RECT measured = rect;
            DrawTextW(dc, text.c_str(), length, &measured, format | DT_CALCRECT);
            // For example, a rectangle 60 high and a block measuring 30 move the top down by 15.
            rect.top += (item.rect.Height() - (measured.bottom - measured.top)) / 2;
            DrawTextW(dc, text.c_str(), length, &rect, format);
            return;
        }
    }
}

}  // namespace

void PaintDisplayList(HDC dc, SkinImageCache& images, const DisplayList& list,
                      const TextOfEntry& textOf) {
    for (const DisplayItem& item : list) {
        switch (item.kind) {
            case DisplayItem::Kind::Image:
                images.Draw(dc, item.image, item.x, item.y);
                break;
            case DisplayItem::Kind::Fill: {
                const RECT rect{item.rect.left, item.rect.top, item.rect.right, item.rect.bottom};
                // A fill without a colour is black; the brush lives only for this one fill.
                const ScopedBrush brush(CreateSolidBrush(FromRgb(item.colour.value_or(0))));
                FillRect(dc, &rect, brush.Get());
                break;
            }
            case DisplayItem::Kind::Text: {
                const std::string text =
                    item.textEntry >= 0 && textOf ? textOf(item.textEntry) : item.text;
                // Empty text draws nothing and leaves the DC's colour as it was.
                if (text.empty()) {
                    break;
                }
                if (item.colour) {
                    // The colour is set on the DC and not restored, so later text items without a
                    // colour draw in it too.
                    SetTextColor(dc, FromRgb(*item.colour));
                }
                DrawText(dc, Widen(text), item);
                break;
            }
        }
    }
}

}  // namespace ventrio
