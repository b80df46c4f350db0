// The Windows pointer settings the configuration record carries, converted to the system's values
// and handed to the system.
#pragma once

#include "config/config_record.h"
#include "platform/pointer_settings.h"

namespace ventrio {

PointerSettings PointerSettingsFromRecord(const ConfigRecord& record);

// Hands the record's pointer settings to the system, all four in order; a failure is traced and
// the next setting is still tried.
void ApplyPointerSettings(const ConfigRecord& record, SystemPointerSettings& system);

}  // namespace ventrio
