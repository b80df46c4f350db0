/*
 * Turns the assignment menu's commands into button settings. BuildAssignmentMenu lays out the
 * entries and their command ids. AssignmentFor maps a chosen id, with any dialog answer, to a
 * function code, its parameter fields and a label. ApplyAssignment writes that into one button's
 * slots of the record and label list. Every per-button field is addressed as the field's offset
 * plus the button index, so the same Assignment can be applied to any button.
 */
#include "assign/assignment_dispatch.h"

#include "assign/button_catalogue.h"
#include "assign/key_tables.h"

namespace ventrio {
namespace {

// The help menu's web address and version items.
constexpr int kFirstRoutedCommand = 1001;
constexpr int kLastRoutedCommand = 4000;
// Both help commands sit inside the routed range, and this one equals kFirstRoutedCommand, so the
// routed range effectively starts at 1003.
constexpr int kHelpWebCommand = 1001;
constexpr int kHelpSecondCommand = 1002;

// Item widths for the sub-menus, each passed to its own sub-menu; the main menu uses
// AssignmentMenuContent::kWidth instead.
constexpr int kDpiSubMenuWidth = 50;
constexpr int kListSubMenuWidth = 100;
constexpr int kAdditionalSubMenuWidth = 120;

// The texts of the menu's own entries.
constexpr int kTextDpiSetting = 504;
constexpr int kTextMultimedia = 509;
constexpr int kTextBasic = 510;
constexpr int kTextAdditional = 508;

// Builds one sub-menu entry whose own command stays 0, which marks it as an opener; each item
// takes its command and its label in the list language derived from the localisation code.
template <size_t N>
AssignmentMenuEntry ListSubMenu(const Localisation& localisation, int text, int width,
                                const std::array<CatalogueItem, N>& items) {
    const Language language = ListLanguage(localisation.code);
    AssignmentMenuEntry entry{.text = localisation.texts.Text(text), .subMenuWidth = width};
    for (const CatalogueItem& item : items) {
        entry.subMenu.push_back({.command = item.command, .text = item.Label(language)});
    }
    return entry;
}

// Carries no parameter fields, so applying it leaves the button's parameter fields as they were;
// the label is composed with parameter 0.
Assignment Plain(const Localisation& localisation, uint8_t function) {
    return {function, {}, ComposeButtonLabel(localisation, function, 0)};
}

// A function whose parameter is the code of an entry of one of the per-language lists.
Assignment FromList(const Localisation& localisation, uint8_t function, size_t field,
                    uint8_t code) {
    // Writes one parameter field and composes the label from the same code, so the row names the
    // chosen list entry.
    return {function, {{field, code}}, ComposeButtonLabel(localisation, function, code)};
}

}  // namespace

// For example, 1001 and 1002 give false, 2011 gives true and 4001 gives false.
bool RoutesToAssignment(int command) {
    return command >= kFirstRoutedCommand && command <= kLastRoutedCommand &&
           command != kHelpWebCommand && command != kHelpSecondCommand;
}

AssignmentMenuContent BuildAssignmentMenu(const Localisation& localisation) {
    const TextTable& texts = localisation.texts;
    const auto command = [&](int id, uint8_t function) {
        return AssignmentMenuEntry{.command = id,
                                   .text = ComposeButtonLabel(localisation, function, 0)};
    };
    AssignmentMenuEntry dpi{.text = texts.Text(kTextDpiSetting), .subMenuWidth = kDpiSubMenuWidth};
    // Label i of dpiLabels belongs to command 2020 + i, which AssignmentFor turns into DpiAction i
    // + 1 (up, down, loop).
    for (int action = 0; action < 3; ++action) {
        dpi.subMenu.push_back({.command = cmd::kDpiFirst + action,
                               .text = localisation.dpiLabels[static_cast<size_t>(action)]});
    }
    AssignmentMenuContent menu;
    // The four commands after kClick rely on AssignmentFor subtracting kClick, so 2002 to 2005
    // pick functions 1 to 4 in the order listed here.
    menu.entries = {
        command(cmd::kClick, kFunctionClick),
        command(cmd::kClick + 1, kFunctionMenu),
        command(cmd::kClick + 2, kFunctionScroll),
        command(cmd::kClick + 3, kFunctionForward),
        command(cmd::kClick + 4, kFunctionBack),
        command(cmd::kDoubleClick, kFunctionDoubleClick),
        std::move(dpi),
        ListSubMenu(localisation, kTextMultimedia, kListSubMenuWidth, MultimediaCommands()),
        ListSubMenu(localisation, kTextBasic, kListSubMenuWidth, BasicCommands()),
        ListSubMenu(localisation, kTextAdditional, kAdditionalSubMenuWidth, AdditionalCommands()),
        {.command = cmd::kSingleKey, .text = texts.Text(512)},
        {.command = cmd::kMacro, .text = texts.Text(515)},
        command(cmd::kDeactivated, kFunctionDeactivated),
    };
    return menu;
}

ScreenPoint AssignmentMenuOrigin(const PixelRect& rowScreen) {
    return {rowScreen.right + 5, rowScreen.top};
}

AssignmentDialog DialogFor(int command) {
    switch (command) {
        case cmd::kSingleKey:
            return AssignmentDialog::KeyCapture;
        case cmd::kMacro:
            return AssignmentDialog::MacroAssign;
        default:
            return AssignmentDialog::None;
    }
}

// An out-of-range button and a stored code of 0 both give an empty name; the code is read even
// when the button holds another function.
std::string KeyCapturePreset(const ConfigRecord& record, size_t button) {
    if (button >= kButtonCount) {
        return {};
    }
    const uint8_t code = record[rec::kKeyCode + button];
    return code == 0 ? std::string() : KeyCodeToName(code);
}

std::optional<Assignment> AssignmentFor(int command, const Localisation& localisation,
                                        const DialogAnswers& answers) {
    // The ranges below do not overlap, and the single commands 2007 to 2013 lie outside all of
    // them, so the order of the checks does not change the result. Example: 2003 gives function 2,
    // Scroll.
    if (command >= cmd::kClick && command <= cmd::kDoubleClick) {
        return Plain(localisation, static_cast<uint8_t>(command - cmd::kClick));
    }
    if (command >= cmd::kDpiFirst && command <= cmd::kDpiLast) {
        // Example: 2021 becomes 2021 - 2020 + 1 = 2, which is kDpiDown.
        return FromList(localisation, kFunctionDpi, rec::kDpiAction,
                        static_cast<uint8_t>(command - cmd::kDpiFirst + kDpiUp));
    }
    if (command >= cmd::kAdditionalFirst && command <= cmd::kAdditionalLast) {
        // The list index itself is the stored code: 2032 stores 2.
        return FromList(localisation, kFunctionAdditionalCommand, rec::kAdditionalCommand,
                        static_cast<uint8_t>(command - cmd::kAdditionalFirst));
    }
    if (command >= cmd::kMultimediaFirst && command <= cmd::kMultimediaLast) {
        return FromList(localisation, kFunctionMultimedia, rec::kMultimediaCode,
                        MultimediaUsage(command - cmd::kMultimediaFirst));
    }
    if (command >= cmd::kBasicFirst && command <= cmd::kBasicLast) {
        return FromList(localisation, kFunctionBasicCommand, rec::kBasicCommandKey,
                        BasicCommandCode(command - cmd::kBasicFirst));
    }
    switch (command) {
        case cmd::kLeftTilt:
            return Plain(localisation, kFunctionLeftTilt);
        case cmd::kRightTilt:
            return Plain(localisation, kFunctionRightTilt);
        case cmd::kFn:
            return Plain(localisation, kFunctionFn);
        case cmd::kDeactivated:
            return Plain(localisation, kFunctionDeactivated);
        case cmd::kSingleKey: {
            // No answer means the dialog was cancelled, so nothing is written.
            if (!answers.key) {
                return std::nullopt;
            }
            const std::string& name = answers.key->keyName;
            // A name the key table does not know keeps its label but sends nothing.
            return Assignment{kFunctionSingleKey,
                              {{rec::kKeyCode, KeyNameToCode(name)}},
                              ComposeButtonLabel(localisation, kFunctionSingleKey, 0, name)};
        }
        case cmd::kMacro: {
            // Only twelve macros have a slot in the mouse; a later one would play nothing.
            if (!answers.macro || answers.macro->macroNumber < 0 ||
                answers.macro->macroNumber >= static_cast<int>(kMacroBlockCount)) {
                return std::nullopt;
            }
            const MacroAssignResult& macro = *answers.macro;
            return Assignment{kFunctionMacro,
                              {{rec::kMacroIndex, static_cast<uint8_t>(macro.macroNumber)},
                               {rec::kMacroRunMode, macro.runMode}},
                              ComposeButtonLabel(localisation, kFunctionMacro, 0, macro.macroName)};
        }
        // Ids in none of the ranges, such as 2010, change nothing.
        default:
            return std::nullopt;
    }
}

// Every write happens even when the value is unchanged. changed is computed from the old value
// first, so a new parameter under the same function still reports true.
bool ApplyAssignment(const Assignment& assignment, size_t button, ConfigRecord& record,
                     LabelList& labels) {
    if (button >= kButtonCount) {
        return false;
    }
    bool changed = false;
    const auto write = [&](size_t field, uint8_t value) {
        uint8_t& entry = record[field + button];
        changed = changed || entry != value;
        entry = value;
    };
    write(rec::kButtonFunction, assignment.function);
    for (const FieldValue& parameter : assignment.parameters) {
        write(parameter.field, parameter.value);
    }
    changed = changed || labels[button] != assignment.label;
    labels[button] = assignment.label;
    return changed;
}

}  // namespace ventrio
