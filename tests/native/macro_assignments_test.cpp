/*
 * Checks FollowMacroChanges and MacroRenumbering::Changes. FollowMacroChanges updates each
 * button's macro fields in a ConfigRecord, and its label, after a macro-manager session
 * renumbered, renamed or deleted macros; Changes tells whether a session did any of that. Entries
 * of MacroRenumbering::macros are indexed by the old macro number. Each holds the new number,
 * empty when the macro was deleted, followed by the old and new name.
 */
#include "macro/macro_assignments.h"

#include <gtest/gtest.h>

#include "assign/button_catalogue.h"

namespace ventrio {
namespace {

TEST(MacroAssignments, ButtonsFollowTheirMacrosAndLoseDeletedOnes) {
    Localisation localisation;
    localisation.Load("EN");
    localisation.code = "EN";
    // Macro_1 deleted, Macro_2 one place up, Fire one place up and renamed Blaze.
    MacroRenumbering renumbering;
    renumbering.macros = {
        {std::nullopt, "Macro_1", "Macro_1"}, {0, "Macro_2", "Macro_2"}, {1, "Fire", "Blaze"}};
    struct Button {
        uint8_t function;
        uint8_t macro;
        const char* label;
        uint8_t functionAfter;
        uint8_t macroAfter;
        const char* labelAfter;
    };
    // A button whose macro index points past the list keeps everything. A label not starting with
    // the loaded language's "Macro:" keeps its text, though its index is still renumbered. A
    // button of a deleted macro becomes Deactivated with index 0 and the localised label.
    const Button buttons[kButtonCount] = {
        {kFunctionClick, 0, "Click", kFunctionClick, 0, "Click"},
        {kFunctionMacro, 0, "Macro:Macro_1", kFunctionDeactivated, 0, "Deactivated"},
        {kFunctionMacro, 1, "Macro:Macro_2", kFunctionMacro, 0, "Macro:Macro_2"},
        {kFunctionMacro, 2, "Macro:Fire", kFunctionMacro, 1, "Macro:Blaze"},
        {kFunctionMacro, 7, "Macro:Lost", kFunctionMacro, 7, "Macro:Lost"},  // no such macro
        {kFunctionMacro, 2, "Makro:Fire", kFunctionMacro, 1, "Makro:Fire"},  // another language's
        {kFunctionDeactivated, 0, "Deactivated", kFunctionDeactivated, 0, "Deactivated"},
    };
    ConfigRecord record;
    LabelList labels;
    for (size_t b = 0; b < kButtonCount; ++b) {
        record[rec::kButtonFunction + b] = buttons[b].function;
        record[rec::kMacroIndex + b] = buttons[b].macro;
        // A run mode of 2 on every button lets the checks below show that FollowMacroChanges
        // leaves it alone.
        record[rec::kMacroRunMode + b] = 2;
        labels[b] = buttons[b].label;
    }
    const ConfigRecord before = record;

    FollowMacroChanges(record, labels, localisation, renumbering);

    for (size_t b = 0; b < kButtonCount; ++b) {
        EXPECT_EQ(record[rec::kButtonFunction + b], buttons[b].functionAfter) << "button " << b;
        EXPECT_EQ(record[rec::kMacroIndex + b], buttons[b].macroAfter) << "button " << b;
        EXPECT_EQ(record[rec::kMacroRunMode + b], 2) << "button " << b;
        EXPECT_EQ(labels[b], buttons[b].labelAfter) << "button " << b;
    }
    // Nothing but the buttons' function and macro fields changes.
    for (size_t offset = 0; offset < kConfigRecordSize; ++offset) {
        // Only the seven bytes starting at kButtonFunction and the seven starting at kMacroIndex
        // may differ from the copy taken before the call.
        const bool buttonField =
            (offset >= rec::kButtonFunction && offset < rec::kButtonFunction + 7) ||
            (offset >= rec::kMacroIndex && offset < rec::kMacroIndex + 7);
        if (!buttonField) {
            EXPECT_EQ(record[offset], before[offset]) << "offset " << offset;
        }
    }
}

// Changes() is false only when each macro keeps both its number and its name; a rename or a
// deletion alone makes it true.
TEST(MacroAssignments, ASessionThatMovedAndRenamedNothingChangesNothing) {
    MacroRenumbering same;
    same.macros = {{0, "Macro_1", "Macro_1"}, {1, "Macro_2", "Macro_2"}};
    EXPECT_FALSE(same.Changes());
    MacroRenumbering renamed = same;
    renamed.macros[1].newName = "Other";
    EXPECT_TRUE(renamed.Changes());
    MacroRenumbering deleted = same;
    deleted.macros[0].newNumber.reset();
    EXPECT_TRUE(deleted.Changes());
}

}  // namespace
}  // namespace ventrio
