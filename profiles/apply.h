// Apply: the record goes to the mouse and into the current profile's files, becomes the state
// Cancel returns to, and hands its pointer settings to Windows.
#pragma once

#include "config/config_files.h"
#include "config/config_state.h"
#include "device/device_link.h"
#include "platform/pointer_settings.h"

namespace ventrio {

// Sends the working record to the mouse, then saves the configuration file and the labels.
void UploadConfiguration(DeviceLink& link, ConfigState& state, ConfigFiles& files);

// The apply button: with the mouse present, the upload with its saves, the backup copy and the
// Windows pointer settings; without it nothing. Returns whether anything ran.
bool Apply(DeviceLink& link, ConfigState& state, ConfigFiles& files,
           SystemPointerSettings& pointerSettings);

}  // namespace ventrio
