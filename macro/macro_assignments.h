// Button assignments that follow their macros. A button plays a macro by its number, its position
// in the store's list, so deleting a macro moves every macro after it one place up, and a rename
// leaves the button's label naming the old name. When the macro manager closes, the buttons
// follow: a button whose macro moved plays it at its new number, a button whose macro was deleted
// becomes Deactivated (with that label), and a label that named a renamed macro names it anew; in
// the working and backup records, and in every profile's files (profiles/profile_files.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/config_state.h"
#include "text/localisation.h"

namespace ventrio {

// What became of each macro the manager found when it opened, by its number then.
struct MacroRenumbering {
    struct Macro {
        std::optional<size_t> newNumber;  // nullopt: deleted
        std::string oldName;
        std::string newName;
        bool operator==(const Macro&) const = default;
    };
    std::vector<Macro> macros;

    bool Changes() const;
};

// Updates the record's macro buttons and their labels.
void FollowMacroChanges(ConfigRecord& record, LabelList& labels, const Localisation& localisation,
                        const MacroRenumbering& renumbering);

}  // namespace ventrio
