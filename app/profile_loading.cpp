/*
 * Loads the configuration and backs it up, sets the language from the label file, then reads
 * labels and backs them up.
 */
#include "app/profile_loading.h"

namespace ventrio {

void LoadProfileAtStartup(ConfigFiles& files, ConfigState& state, Localisation& localisation) {
    files.LoadConfiguration();
    state.CopyWorkingToBackup();
    localisation.Load(LoadLanguageCode(state.labelFile));
    state.labelSection = localisation.texts.Text(0);
    files.ReadLabels();
    state.backupLabels = state.labels;
}

}  // namespace ventrio
