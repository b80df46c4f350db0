// The rules behind the bitmap button and the owner-drawn menu, and the hit test every skinned
// page uses.
#include <gtest/gtest.h>

#include "skin/bitmap_button_rules.h"
#include "skin/menu_items.h"
#include "skin/pixel_rect.h"

namespace ventrio {
namespace {

// Each case changes only the flags that differ from a default ButtonStateFlags, which has
// parentActive and showStatesWhileInactive set. Outside toggle mode, checked or pressed shows
// Pressed and disabled outranks hover. In toggle mode, hover is ignored and checked outranks
// disabled. An inactive parent still shows hover unless showStatesWhileInactive is cleared, and
// even then disabled still shows.
TEST(SkinButton, ImageChoiceFollowsModeAndState) {
    using L = ButtonLook;
    struct Case {
        ButtonStateFlags state;
        L expected;
    };
    ButtonStateFlags toggleChecked;
    // The chained assignment sets all three flags to true.
    toggleChecked.toggleMode = toggleChecked.checked = toggleChecked.hover = true;
    ButtonStateFlags toggleHover;
    toggleHover.toggleMode = toggleHover.hover = true;  // a toggle has no hover look
    ButtonStateFlags toggleDisabled;
    toggleDisabled.toggleMode = toggleDisabled.disabled = true;
    // This is a copy, so it keeps toggleMode and disabled and only adds checked.
    ButtonStateFlags toggleCheckedDisabled = toggleDisabled;
    toggleCheckedDisabled.checked = true;  // checked wins in toggle mode
    ButtonStateFlags hover;
    hover.hover = true;
    ButtonStateFlags pressed = hover;
    pressed.pressed = true;
    ButtonStateFlags checked;
    checked.checked = true;
    ButtonStateFlags disabledHover = hover;
    disabledHover.disabled = true;
    ButtonStateFlags inactiveHover = hover;
    inactiveHover.parentActive = false;
    ButtonStateFlags inactiveHoverPlain = inactiveHover;
    inactiveHoverPlain.showStatesWhileInactive = false;
    ButtonStateFlags inactiveDisabledPlain = inactiveHoverPlain;
    inactiveDisabledPlain.disabled = true;

    const Case cases[] = {
        {{}, L::Normal},
        {toggleChecked, L::Pressed},
        {toggleHover, L::Normal},
        {toggleDisabled, L::Disabled},
        {toggleCheckedDisabled, L::Pressed},
        {hover, L::Hover},
        {pressed, L::Pressed},
        {checked, L::Pressed},
        {disabledHover, L::Disabled},
        {inactiveHover, L::Hover},
        {inactiveHoverPlain, L::Normal},
        {inactiveDisabledPlain, L::Disabled},
    };
    // The index is streamed so that a failure names its row.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ChooseButtonImage(cases[i].state), cases[i].expected) << "case " << i;
    }
}

// Each flag added outranks the ones before it: checked gives Pressed, then disabled gives
// Disabled, then hover gives Hover. The text colour differs from the image choice here, because a
// disabled button under hover shows the Disabled image but the Hover text colour.
TEST(SkinButton, TextColourPrefersHoverThenDisabledThenPressed) {
    ButtonStateFlags state;
    EXPECT_EQ(ChooseButtonTextColour(state), ButtonLook::Normal);
    state.checked = true;
    EXPECT_EQ(ChooseButtonTextColour(state), ButtonLook::Pressed);
    state.disabled = true;
    EXPECT_EQ(ChooseButtonTextColour(state), ButtonLook::Disabled);
    state.hover = true;
    EXPECT_EQ(ChooseButtonTextColour(state), ButtonLook::Hover);
}

// The inset is 5 except for a left caption, where the indent is added (5 + 10 = 15). Wrapping
// needs multiple lines and an alignment that is not right. Clipping is off only for
// RightUnclipped.
TEST(SkinButton, CaptionLayoutByAlignmentIndentAndLines) {
    struct Case {
        CaptionAlign align;
        int indent;
        bool multiLine;
        int inset;
        bool wrap, clip;
    };
    const Case cases[] = {
        {CaptionAlign::Centre, 0, false, 5, false, true},
        {CaptionAlign::Centre, 7, true, 5, true, true},  // indent only counts when left
        {CaptionAlign::Left, 0, false, 5, false, true},
        {CaptionAlign::Left, 10, true, 15, true, true},
        {CaptionAlign::Right, 10, true, 5, false, true},  // right never wraps
        {CaptionAlign::RightUnclipped, 0, true, 5, false, false},
    };
    for (const Case& c : cases) {
        const CaptionLayout layout = LayoutCaption(c.align, c.indent, c.multiLine);
        // A range-for gives no index, so the row is taken from the pointer difference.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(layout.align, c.align) << row;
        EXPECT_EQ(layout.leftInset, c.inset) << row;
        EXPECT_EQ(layout.wrap, c.wrap) << row;
        EXPECT_EQ(layout.clip, c.clip) << row;
    }
    // These two calls pin InHoverZone on either side: it is false for 50 against 100 and true when
    // both values are 100.
    EXPECT_FALSE(InHoverZone(50, 100));
    EXPECT_TRUE(InHoverZone(100, 100));
}

// Each non-zero id measures itemWidth wide and 20 high and adds to totalHeight, so five items give
// 100. Id 0 measures 5 high and brings the total to 105.
TEST(SkinMenu, ItemsMeasureTwentyPixelsAndSeparatorsFive) {
    MenuMeasure menu;
    menu.itemWidth = 120;
    for (uintptr_t id : {2001u, 2002u, 2003u, 2004u, 2005u}) {
        const MenuItemSize size = menu.Measure(id);
        EXPECT_EQ(size.width, 120);
        EXPECT_EQ(size.height, 20);
    }
    EXPECT_EQ(menu.totalHeight, 100);
    EXPECT_EQ(menu.Measure(0).height, 5);
    EXPECT_EQ(menu.totalHeight, 105);

    MenuMeasure tall;
    tall.itemHeight = 24;
    // An itemHeight of 24 measures as 26, two more than the setting.
    EXPECT_EQ(tall.Measure(7).height, 26);
    // The text top moves with the item height: 45 for the taller item and 42 for the default one,
    // both over a top of 40 with text 14 high.
    EXPECT_EQ(tall.TextTop(40, 14), 45);
    EXPECT_EQ(menu.TextTop(40, 14), 42);
}

// Add keeps duplicate ids, so Count is 3. Find returns the first entry with the id, and nullptr
// for an id that was never added.
TEST(SkinMenu, ItemTextsAreFoundByIdFirstMatchWinning) {
    CMenuItemList items;
    items.Add(1001, "www.example.com");
    items.Add(1003, "Version:1.0");
    items.Add(1003, "later duplicate");
    ASSERT_NE(items.Find(1003), nullptr);
    EXPECT_EQ(*items.Find(1003), "Version:1.0");
    EXPECT_EQ(items.Find(1002), nullptr);  // drawn as an empty label
    EXPECT_EQ(items.Count(), 3u);
}

// With {10, 20, 30, 40}, x runs from 10 up to but not including 30, and y from 20 up to but not
// including 40, so only the left and top edges are inside.
TEST(PixelRect, ContainsItsLeftAndTopEdgesButNotItsRightAndBottomOnes) {
    const PixelRect rect{10, 20, 30, 40};
    const struct {
        int x;
        int y;
        bool inside;
    } cases[] = {
        {10, 20, true},  {29, 39, true}, {20, 30, true},  {30, 30, false},
        {20, 40, false}, {9, 30, false}, {20, 19, false}, {30, 40, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rect.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // Left equals right here, so the half-open range in x is empty and no point can be inside.
    EXPECT_FALSE((PixelRect{5, 5, 5, 9}).Contains(5, 6)) << "an empty rectangle holds nothing";
}

}  // namespace
}  // namespace ventrio
