#include "macro/macro_assignments.h"

#include "assign/button_catalogue.h"

namespace ventrio {

bool MacroRenumbering::Changes() const {
    for (size_t number = 0; number < macros.size(); ++number) {
        const Macro& macro = macros[number];
        if (macro.newNumber != number || macro.newName != macro.oldName) {
            return true;
        }
    }
    return false;
}

void FollowMacroChanges(ConfigRecord& record, LabelList& labels, const Localisation& localisation,
                        const MacroRenumbering& renumbering) {
    for (size_t button = 0; button < kButtonCount; ++button) {
        if (record[rec::kButtonFunction + button] != kFunctionMacro) {
            continue;
        }
        const size_t number = record[rec::kMacroIndex + button];
        if (number >= renumbering.macros.size()) {
            continue;  // it played no macro the manager knew; nothing to follow
        }
        const MacroRenumbering::Macro& macro = renumbering.macros[number];
        if (!macro.newNumber) {
            record[rec::kButtonFunction + button] = kFunctionDeactivated;
            labels[button] = ComposeButtonLabel(localisation, kFunctionDeactivated, 0);
            continue;
        }
        record[rec::kMacroIndex + button] = static_cast<uint8_t>(*macro.newNumber);
        // Only a label that said what the button played is brought up to date; a label of
        // another language or one written by hand stays.
        if (macro.newName != macro.oldName &&
            labels[button] == ComposeButtonLabel(localisation, kFunctionMacro, 0, macro.oldName)) {
            labels[button] = ComposeButtonLabel(localisation, kFunctionMacro, 0, macro.newName);
        }
    }
}

}  // namespace ventrio
