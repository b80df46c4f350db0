/*
 * Tests the rules of the in-place list editor, none of which need a window. They cover which
 * inputs end an edit and whether the edit is accepted or cancelled, and what text an accepted edit
 * stores in each mode. They also check that a ListEditSession reports only its first end, with the
 * item index it was opened on. Finally they check the rectangle the editor box takes and which
 * rows may open one.
 */
#include "skin/list_editor_rules.h"

#include <gtest/gtest.h>

namespace ventrio {
namespace {

// Every input except a click inside ends the edit, and Escape is the only one that cancels.
TEST(ListEditorRules, WhichInputsEndTheEditAndHow) {
    struct Case {
        EditorInput input;
        std::optional<EditorEnd> end;
    };
    const Case cases[] = {
        {EditorInput::Enter, EditorEnd::Accept},
        {EditorInput::Tab, EditorEnd::Accept},
        {EditorInput::ClickOutside, EditorEnd::Accept},
        {EditorInput::FocusLost, EditorEnd::Accept},
        {EditorInput::Escape, EditorEnd::Cancel},
        {EditorInput::ClickInside, std::nullopt},  // moves the caret
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndFor(c.input), c.end) << static_cast<int>(c.input);
    }
}

// In Delay mode the number is clamped to the range 50 to 65535 and " ms" is appended. Empty text,
// negative values and values below 50 all become 50 ms, and values too large to read become 65535
// ms. Text already in the item's form, such as "120 ms", is kept. Name and Text modes store
// exactly what was typed.
TEST(ListEditorRules, WhatAnAcceptedEditMakesOfTheTypedText) {
    struct Case {
        ListEditMode mode;
        const char* typed;
        const char* item;
    };
    const Case cases[] = {
        {ListEditMode::Delay, "10", "50 ms"},
        {ListEditMode::Delay, "50", "50 ms"},
        {ListEditMode::Delay, "1271", "1271 ms"},
        {ListEditMode::Delay, "65535", "65535 ms"},
        {ListEditMode::Delay, "65536", "65535 ms"},
        {ListEditMode::Delay, "99999999999999999999", "65535 ms"},
        {ListEditMode::Delay, "", "50 ms"},
        {ListEditMode::Delay, "120 ms", "120 ms"},  // the item's own text, accepted unchanged
        {ListEditMode::Delay, "-300", "50 ms"},
        {ListEditMode::Name, "My keys", "My keys"},
        {ListEditMode::Name, "", ""},  // the editor does not judge names; its page does
        {ListEditMode::Text, "Profile 1", "Profile 1"},
        {ListEditMode::Text, "  ", "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptedItemText(c.mode, c.typed), c.item)
            << static_cast<int>(c.mode) << " \"" << c.typed << '"';
    }
    // A mode byte outside the three leaves the item alone.
    EXPECT_EQ(AcceptedItemText(static_cast<ListEditMode>(0), "x"), std::nullopt);
    // Mode 0 and mode 4 bound the valid modes on both sides.
    EXPECT_EQ(AcceptedItemText(static_cast<ListEditMode>(4), "x"), std::nullopt);
}

TEST(ListEditorRules, AnEditEndsOnceWithTheOutcomeOfItsFirstEnd) {
    // This is a Delay edit of item 3, so the typed "7" is clamped up to "50 ms", and the outcome
    // carries that text and the index.
    ListEditSession session(ListEditMode::Delay, 3);
    EXPECT_EQ(session.OnInput(EditorInput::ClickInside, "7"), std::nullopt);
    EXPECT_FALSE(session.Ended());
    const auto outcome = session.OnInput(EditorInput::Enter, "7");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, (ListEditSession::Outcome{EditorEnd::Accept, "50 ms", 3}));
    EXPECT_TRUE(session.Ended());
    // The focus loss that follows the end, and any later key, change nothing more.
    EXPECT_EQ(session.OnInput(EditorInput::FocusLost, "7"), std::nullopt);
    // Once the session has ended, even a direct End call returns nothing.
    EXPECT_EQ(session.End(EditorEnd::Cancel, ""), std::nullopt);

    // A cancelled edit carries no item text, but it still carries the item index.
    ListEditSession cancelled(ListEditMode::Name, 0);
    EXPECT_EQ(cancelled.OnInput(EditorInput::Escape, "typed"),
              (ListEditSession::Outcome{EditorEnd::Cancel, std::nullopt, 0}));
    EXPECT_EQ(cancelled.OnInput(EditorInput::FocusLost, "typed"), std::nullopt);
}

TEST(ListEditorRules, WhereAndOverWhichItemsAnEditorOpens) {
    // The editor box is the item's rectangle grown by one pixel on every side: {2, 34, 108, 50}
    // becomes {1, 33, 109, 51}.
    EXPECT_EQ(EditorRect({2, 34, 108, 50}), (PixelRect{1, 33, 109, 51}));
    struct Case {
        int index;
        int count;
        bool opens;
    };
    // An editor opens only when 0 <= index < count, so an empty list never opens one.
    const Case cases[] = {{0, 1, true}, {4, 5, true}, {5, 5, false}, {-1, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListEditSession::CanStart(c.index, c.count), c.opens)
            << c.index << " of " << c.count;
    }
}

}  // namespace
}  // namespace ventrio
