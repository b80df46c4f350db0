#include "macro/win/macro_manager.h"

#include "macro/macro_encoder.h"
#include "macro/win/macro_program_dialog.h"

namespace ventrio {

MacroManagerOutcome RunMacroManager(HWND owner, MacroManagerServices& services) {
    MacroStore store(services.config.macroStore);
    CMacroProgramDialog dialog(store, services.clock, services.localisation, services.images);
    const INT_PTR result = dialog.DoModal(owner);
    MacroManagerOutcome outcome;
    if (!dialog.HasControls()) {
        return outcome;  // it never opened: nothing changed
    }
    ConfigState& config = services.config;
    outcome.renumbering = dialog.Model().Renumbering();
    const bool renumbered = outcome.renumbering.Changes();
    if (result == IDOK) {
        dialog.Model().Blocks().CopyInto(config.working);
    }
    if (renumbered) {
        // The store moved under the records: their macro areas hold its blocks, as OK gives them.
        MacroManagerBlocks blocks;
        blocks.EncodeMacroStore(store, store.ReadMacroNames());
        if (result != IDOK) {
            blocks.CopyInto(config.working);
        }
        blocks.CopyInto(config.backup);
        FollowMacroChanges(config.working, config.labels, services.localisation,
                           outcome.renumbering);
        FollowMacroChanges(config.backup, config.backupLabels, services.localisation,
                           outcome.renumbering);
    }
    outcome.recordChanged = result == IDOK || renumbered;
    return outcome;
}

}  // namespace ventrio
