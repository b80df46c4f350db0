#include "macro/win/macro_manager.h"

#include "macro/macro_assignments.h"
#include "macro/win/macro_program_dialog.h"

namespace ventrio {

bool RunMacroManager(HWND owner, MacroManagerServices& services) {
    MacroStore store(services.config.macroStore);
    CMacroProgramDialog dialog(store, services.clock, services.localisation, services.images);
    if (dialog.DoModal(owner) != IDOK || !dialog.HasControls()) {
        return false;
    }
    ConfigState& config = services.config;
    dialog.Model().Blocks().CopyInto(config.working);
    FollowMacroChanges(config.working, config.labels, services.localisation,
                       dialog.Model().Renumbering());
    return true;
}

}  // namespace ventrio
