/*
 * Converts the record's Windows pointer bytes into system values, then hands each value to the
 * system.
 */
#include "config/pointer_conversion.h"

#include "platform/trace.h"

namespace ventrio {

PointerSettings PointerSettingsFromRecord(const ConfigRecord& record) {
    PointerSettings settings;
    if (record[rec::kEnhancePrecision] == 1) {
        // Only a byte of exactly 1 replaces the default mouse values.
        settings.mouse = {6, 10, 1};
    }
    const int speedLevel = record[rec::kPointerSpeed];
    // Level 1 maps to 1 and level n to 2n-2, so level 2 gives 2 and level 6 gives 10.
    settings.speed = static_cast<uint32_t>(speedLevel == 1 ? 1 : 2 * speedLevel - 2);
    settings.wheelScrollLines =
        record[rec::kPageScroll] != 0 ? kWheelPageScroll : record[rec::kScrollLines];
    const int doubleClickLevel = record[rec::kDoubleClickSpeed];
    // Each level above 1 takes 70 ms off 900: level 1 gives 900 ms and level 5 gives 620 ms.
    settings.doubleClickTime = static_cast<uint32_t>(900 - 70 * (doubleClickLevel - 1));
    return settings;
}

void ApplyPointerSettings(const ConfigRecord& record, SystemPointerSettings& system) {
    const PointerSettings settings = PointerSettingsFromRecord(record);
    if (!system.SetMouse(settings.mouse)) {
        Trace("SETMOUSE failed.\n");
    }
    if (!system.SetMouseSpeed(settings.speed)) {
        Trace("SETMOUSESPEED failed.\n");
    }
    if (!system.SetWheelScrollLines(settings.wheelScrollLines)) {
        Trace("SETWHEELSCROLLLINES failed.\n");
    }
    if (!system.SetDoubleClickTime(settings.doubleClickTime)) {
        Trace("SPI_SETDOUBLECLICKTIME failed.\n");
    }
}

}  // namespace ventrio
