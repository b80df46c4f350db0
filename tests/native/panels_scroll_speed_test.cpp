// The scroll speed panel's rules: the number box, its arrows and the two radios.
#include <gtest/gtest.h>

#include "panels/scroll_speed_model.h"

namespace ventrio {
namespace {

using L = ScrollSpeedLayout;

// Only the page-scroll flag and the line count are set; every other byte keeps its default, so a
// whole-record comparison shows any other write.
ConfigRecord ScrollRecord(uint8_t pageScroll, uint8_t lines) {
    ConfigRecord record;
    record[rec::kPageScroll] = pageScroll;
    record[rec::kScrollLines] = lines;
    return record;
}

// TextChanged returns a replacement text only when the box must be rewritten. Any value from 1 to
// 100 is stored as typed. Anything else stores 1 and asks for "1", including text that does not
// parse and a number too large for the type.
TEST(PanelsScrollSpeed, TheBoxKeepsOneToAHundredAndTurnsAnythingElseIntoOne) {
    struct Case {
        const char* typed;
        std::optional<std::string> replaced;
        uint8_t stored;
    };
    const Case cases[] = {
        {"150", "1", 1},
        {"100", std::nullopt, 100},
        {"1", std::nullopt, 1},
        {"0", "1", 1},
        {"", "1", 1},
        {"abc", "1", 1},
        {"-3", "1", 1},
        {"101", "1", 1},
        {"37", std::nullopt, 37},
        {" 42x", std::nullopt, 42},        // read the way the C library reads a number
        {"99999999999999999999", "1", 1},  // saturates instead of wrapping into range
    };
    // Each case starts from a count of 9, so even a stored 1 proves that the record was written.
    for (const Case& c : cases) {
        ConfigRecord record = ScrollRecord(0, 9);
        EXPECT_EQ(ScrollSpeedModel(record).TextChanged(c.typed), c.replaced) << c.typed;
        EXPECT_EQ(record, ScrollRecord(0, c.stored)) << c.typed;
    }
}

// With page scrolling on, the disabled box shows the stored count and nothing overwrites it, so
// the user finds their number again when they go back to scrolling by lines.
TEST(PanelsScrollSpeed, PageScrollingKeepsTheStoredLineCount) {
    // With page scrolling on, the box is disabled and shows the stored 7. The two TextChanged
    // calls neither reply nor write, not even for an out-of-range "0".
    ConfigRecord record = ScrollRecord(1, 7);
    ScrollSpeedModel model(record);
    EXPECT_EQ(model.Box(), (ScrollBox{false, "7"}));
    EXPECT_EQ(model.TextChanged("7"), std::nullopt);
    EXPECT_EQ(model.TextChanged("0"), std::nullopt);
    EXPECT_EQ(record, ScrollRecord(1, 7));

    // The radio's top-left corner counts as inside it. The click clears page scrolling, keeps the
    // count, and returns the text to show with the box enabled again.
    EXPECT_EQ(model.Click(L::kRowsRadio.left, L::kRowsRadio.top),
              (ScrollClick{.text = "7", .enabled = true}));
    EXPECT_EQ(record, ScrollRecord(0, 7));
    EXPECT_EQ(model.Box(), (ScrollBox{true, "7"}));
}

// The up arrow adds one and caps at 100, and a stored 150 comes back as 100. The down arrow stops
// at 1, so a stored 0 becomes 1. While page scrolling is on, neither arrow answers or writes.
TEST(PanelsScrollSpeed, ArrowsStepWithinOneToAHundredWhileScrollingByLines) {
    struct Case {
        uint8_t pageScroll;
        uint8_t lines;
        PixelRect arrow;
        std::optional<std::string> text;
        uint8_t after;
    };
    const Case cases[] = {
        {0, 3, L::kUpArrow, "4", 4},
        {0, 99, L::kUpArrow, "100", 100},
        {0, 100, L::kUpArrow, "100", 100},
        {0, 150, L::kUpArrow, "100", 100},  // a stored count out of range comes back in
        {0, 2, L::kDownArrow, "1", 1},
        {0, 1, L::kDownArrow, "1", 1},
        {0, 0, L::kDownArrow, "1", 1},
        {1, 3, L::kUpArrow, std::nullopt, 3},  // the arrows rest while page scrolling is on
        {1, 3, L::kDownArrow, std::nullopt, 3},
    };
    for (const Case& c : cases) {
        ConfigRecord record = ScrollRecord(c.pageScroll, c.lines);
        // bottom - 1 is the lowest row inside the arrow, since rectangles exclude their bottom and
        // right edges.
        const ScrollClick click = ScrollSpeedModel(record).Click(c.arrow.left, c.arrow.bottom - 1);
        EXPECT_EQ(click, (ScrollClick{.text = c.text})) << int(c.lines);
        EXPECT_EQ(record, ScrollRecord(c.pageScroll, c.after)) << int(c.lines);
    }
}

// Clicking the screen radio sets page scrolling to 1 and disables the box, with no text. The
// radio's right edge and the box itself answer nothing and write nothing.
TEST(PanelsScrollSpeed, TheRadiosSwitchBetweenLinesAndScreens) {
    ConfigRecord record = ScrollRecord(0, 12);
    ScrollSpeedModel model(record);
    EXPECT_EQ(model.Click(L::kScreenRadio.right - 1, L::kScreenRadio.bottom - 1),
              (ScrollClick{.enabled = false}));
    EXPECT_EQ(record, ScrollRecord(1, 12));
    // kScreenRadio.right lies just outside the radio, so this click is a miss.
    EXPECT_EQ(model.Click(L::kScreenRadio.right, L::kScreenRadio.top), ScrollClick{});
    EXPECT_EQ(model.Click(L::kBox.left + 5, L::kBox.top + 5), ScrollClick{});
    EXPECT_EQ(record, ScrollRecord(1, 12));
}

// Any nonzero page-scroll byte, 2 included, counts as scrolling by screens. It puts Enable at y 50
// and Disable at y 17.
TEST(PanelsScrollSpeed, PaintMarksTheSelectedRadio) {
    const char* selected = "Skins\\MouseAttribute\\ScrollSpeed\\Enable.png";
    const char* other = "Skins\\MouseAttribute\\ScrollSpeed\\Disable.png";
    for (const uint8_t pageScroll : {0, 1, 2}) {
        ConfigRecord record = ScrollRecord(pageScroll, 3);
        const DisplayList expected = {
            DisplayItem::Image("Skins\\MouseAttribute\\ScrollSpeed\\ScrollLines.png", 150, 15),
            DisplayItem::Image(pageScroll != 0 ? other : selected, 5, 17),
            DisplayItem::Image(pageScroll != 0 ? selected : other, 5, 50),
            DisplayItem::Entry(45, {24, 14, 156, 30}, TextPlace::Left),
            DisplayItem::Entry(46, {24, 50, 156, 62}, TextPlace::Left),
        };
        EXPECT_EQ(ScrollSpeedModel(record).PaintSteps(), expected) << int(pageScroll);
    }
}

}  // namespace
}  // namespace ventrio
