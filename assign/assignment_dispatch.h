// Choosing what a button does: the assignment menu as data (its items, command ids, sub-menus,
// widths and texts in the current language), where it opens, and the dispatcher's decisions: what
// a menu command writes into the working record and which label the button's row then shows.
// The two commands that ask the user first (a keyboard key, a macro) take the answer of their
// dialog as a plain value, so every decision is made here and the windows only show and forward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/config_state.h"
#include "skin/pixel_rect.h"
#include "text/localisation.h"

namespace ventrio {

// The main window hands the dispatcher every command from 1001 to 4000 but the two of the help
// menu that have handlers of their own.
bool RoutesToAssignment(int command);

// One entry of the assignment menu: a command, or (command 0) an entry that opens a sub-menu of
// its own width.
struct AssignmentMenuEntry {
    int command = 0;
    std::string text;
    int subMenuWidth = 0;
    std::vector<AssignmentMenuEntry> subMenu;
};

struct AssignmentMenuContent {
    static constexpr int kWidth = 120;
    std::vector<AssignmentMenuEntry> entries;
};

// The menu in the current language: the six mouse functions, the four sub-menus (DPI actions
// under the DPI labels, then the multimedia, basic and additional lists of the language), then
// the keyboard key, the macro and Deactivated. Built afresh for every opening.
AssignmentMenuContent BuildAssignmentMenu(const Localisation& localisation);

// The menu's top-left corner beside a row given in screen coordinates.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
ScreenPoint AssignmentMenuOrigin(const PixelRect& rowScreen);

// The key capture dialog's data: the key name it opens with, and the name it shows when it closes
// with OK.
struct KeyCaptureResult {
    std::string keyName;
};

// The macro assignment dialog's answer: the chosen macro's position in the store (-1: none
// chosen), its name, and the run mode ticked (0, 1 or 2).
struct MacroAssignResult {
    int macroNumber = -1;
    std::string macroName;
    uint8_t runMode = 0;
};

// The dialog a command needs an answer from before it can be dispatched.
enum class AssignmentDialog { None, KeyCapture, MacroAssign };
AssignmentDialog DialogFor(int command);

// The key name the key capture dialog of a button starts with: the name of its stored key code,
// whatever the button does now; empty when the code is 0.
std::string KeyCapturePreset(const ConfigRecord& record, size_t button);

// What the user answered in the dialog of the command; nullopt when the dialog was cancelled.
struct DialogAnswers {
    std::optional<KeyCaptureResult> key;
    std::optional<MacroAssignResult> macro;
};

// One per-button field a command writes, by the offset of the field's first entry.
struct FieldValue {
    size_t field = 0;
    uint8_t value = 0;
    bool operator==(const FieldValue&) const = default;
};

// What a command does to its button: the function code, the parameter fields of that function,
// and the row's new label.
struct Assignment {
    uint8_t function = 0;
    std::vector<FieldValue> parameters;
    std::string label;
    bool operator==(const Assignment&) const = default;
};

// The dispatcher's decision for a command; nullopt when nothing changes (a command of no function,
// a cancelled dialog, a macro dialog closed with OK but no macro chosen).
std::optional<Assignment> AssignmentFor(int command, const Localisation& localisation,
                                        const DialogAnswers& answers = {});

// Writes the assignment into button `button`'s entries of the record and the label list; the
// parameter fields of other functions keep their values. Returns whether anything changed.
bool ApplyAssignment(const Assignment& assignment, size_t button, ConfigRecord& record,
                     LabelList& labels);

}  // namespace ventrio
