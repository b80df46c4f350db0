#include "panels/scroll_speed_model.h"

#include <algorithm>

#include "platform/ini_file.h"

namespace ventrio {

ScrollBox ScrollSpeedModel::Box() const {
    return {.enabled = !PageScroll(), .text = std::to_string(LineCount())};
}

std::optional<std::string> ScrollSpeedModel::TextChanged(std::string_view text) {
    if (PageScroll()) {
        return std::nullopt;
    }
    const long count = DecimalToLong(text);
    if (count < kScrollLinesMinimum || count > kScrollLinesMaximum) {
        SetLineCount(kScrollLinesMinimum);
        return std::to_string(kScrollLinesMinimum);
    }
    SetLineCount(static_cast<int>(count));
    return std::nullopt;
}

void ScrollSpeedModel::SetLineCount(int count) {
    m_record[rec::kScrollLines] = static_cast<uint8_t>(count);
}

ScrollClick ScrollSpeedModel::Click(int x, int y) {
    using L = ScrollSpeedLayout;
    ScrollClick click;
    if (L::kUpArrow.Contains(x, y) && !PageScroll()) {
        SetLineCount(std::min(LineCount() + 1, kScrollLinesMaximum));
        click.text = std::to_string(LineCount());
    }
    if (L::kDownArrow.Contains(x, y) && !PageScroll()) {
        SetLineCount(std::max(LineCount() - 1, kScrollLinesMinimum));
        click.text = std::to_string(LineCount());
    }
    if (L::kRowsRadio.Contains(x, y)) {
        m_record[rec::kPageScroll] = 0;
        click.enabled = true;
        click.text = std::to_string(LineCount());
    }
    if (L::kScreenRadio.Contains(x, y)) {
        click.enabled = false;
        m_record[rec::kPageScroll] = 1;
    }
    return click;
}

DisplayList ScrollSpeedModel::PaintSteps() const {
    using L = ScrollSpeedLayout;
    const char* selected = "Skins\\MouseAttribute\\ScrollSpeed\\Enable.png";
    const char* other = "Skins\\MouseAttribute\\ScrollSpeed\\Disable.png";
    return {
        DisplayItem::Image("Skins\\MouseAttribute\\ScrollSpeed\\ScrollLines.png", L::kBox.left,
                           L::kBox.top),
        DisplayItem::Image(PageScroll() ? other : selected, L::kRowsRadio.left, L::kRowsRadio.top),
        DisplayItem::Image(PageScroll() ? selected : other, L::kScreenRadio.left,
                           L::kScreenRadio.top),
        DisplayItem::Entry(45, L::kRowsText, TextPlace::Left),
        DisplayItem::Entry(46, L::kScreenText, TextPlace::Left),
    };
}

}  // namespace ventrio
