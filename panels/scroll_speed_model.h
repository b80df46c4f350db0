// The scroll speed panel's model: scroll by a number of lines (1 to 100, typed into a box or
// stepped with two arrows) or by one screen per wheel notch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr int kScrollBoxId = 2035;
inline constexpr int kScrollLinesMinimum = 1;
inline constexpr int kScrollLinesMaximum = 100;

struct ScrollSpeedLayout {
    static constexpr PixelRect kRowsRadio{5, 17, 16, 30};
    static constexpr PixelRect kRowsText{24, 14, 156, 30};
    static constexpr PixelRect kScreenRadio{5, 50, 16, 62};
    static constexpr PixelRect kScreenText{24, 50, 156, 62};
    static constexpr PixelRect kBox{150, 15, 186, 29};
    static constexpr PixelRect kUpArrow{190, 15, 200, 21};
    static constexpr PixelRect kDownArrow{190, 23, 200, 29};
};

// How the number box shows.
struct ScrollBox {
    bool enabled = false;
    std::string text;
    bool operator==(const ScrollBox&) const = default;
};

// What a click asks of the number box.
struct ScrollClick {
    std::optional<std::string> text;  // new text, which comes back through TextChanged
    std::optional<bool> enabled;
    bool operator==(const ScrollClick&) const = default;
};

class ScrollSpeedModel {
  public:
    explicit ScrollSpeedModel(ConfigRecord& record) : m_record(record) {}

    bool PageScroll() const { return m_record[rec::kPageScroll] != 0; }
    int LineCount() const { return m_record[rec::kScrollLines]; }

    // The box for the stored settings: enabled while scrolling by lines. It always shows the
    // stored line count, so the count survives a time with page scrolling on.
    ScrollBox Box() const;
    // The box's text changed (typed, or set by the panel). While scrolling by lines, a number
    // from 1 to 100 (read as the C library reads one) is stored and anything else becomes 1, which
    // the returned text puts in the box. While page scrolling is on the box belongs to nobody and
    // nothing changes.
    std::optional<std::string> TextChanged(std::string_view text);
    // A left click on an arrow or a radio.
    ScrollClick Click(int x, int y);

    DisplayList PaintSteps() const;

  private:
    void SetLineCount(int count);

    ConfigRecord& m_record;
};

}  // namespace ventrio
