#include "profiles/apply.h"

#include "config/pointer_conversion.h"
#include "device/upload.h"

namespace ventrio {

void UploadConfiguration(DeviceLink& link, ConfigState& state, ConfigFiles& files) {
    SendConfiguration(link, state.working);
    files.SaveConfiguration();
    files.WriteLabels();
}

// The upload has saved the configuration and the labels already; saving them a second time
// would write the same bytes again.
bool Apply(DeviceLink& link, ConfigState& state, ConfigFiles& files,
           SystemPointerSettings& pointerSettings) {
    if (link.DevicePresent() != 1) {
        return false;
    }
    UploadConfiguration(link, state, files);
    state.CopyWorkingToBackup();
    ApplyPointerSettings(state.working, pointerSettings);
    return true;
}

}  // namespace ventrio
