// The file steps of start-up: the current profile's configuration, the backup copy, the interface
// language and the button labels. ventrioctl runs the same steps.
#pragma once

#include "config/config_files.h"
#include "text/localisation.h"

namespace ventrio {

void LoadProfileAtStartup(ConfigFiles& files, ConfigState& state, Localisation& localisation);

}  // namespace ventrio
