/*
 * Turns the working record into what the mouse stores and sends it. The image's settings pages are
 * cleared, the bank is reset to 0 and the polling rate is set. One settings page is then read
 * back, and PatchSettingsPage overwrites only the bytes the record decides before the page is
 * written. Last, the button table and the macro area are filled from the record and written. The
 * write commands take no arguments and send what the image holds, so each part of the image is
 * filled before its write call.
 */
#include "device/upload.h"

#include <algorithm>

#include "assign/button_catalogue.h"

namespace ventrio {
namespace {

// Mode 1 at level 1 writes only byte 0. Modes 0 and 3 and any unknown mode leave byte 2 as read.
// For example, mode 1 at level 3 gives 1, 6, 3, and mode 3 with a third level byte of 2 gives 3, 6
// and keeps byte 2.
void PatchLighting(std::span<uint8_t, kSettingsPageSize> settingsPage, const ConfigRecord& record) {
    uint8_t* lighting = settingsPage.data() + page::kLighting;
    const uint8_t mode = record[rec::kLightingMode];
    const uint8_t modeOneLevel = record[rec::kLightingLevel];
    switch (mode) {
        case 0:
            lighting[0] = 0;
            lighting[1] = 0;
            break;
        case 1:
            if (modeOneLevel == 1) {
                lighting[0] = 0;
            } else {
                lighting[0] = 1;
                lighting[1] = static_cast<uint8_t>(modeOneLevel * 2);
                lighting[2] = 3;
            }
            break;
        case 2:
            lighting[0] = 2;
            lighting[1] = record[rec::kLightingLevel + 1];
            lighting[2] = 3;
            break;
        case 3:
            lighting[0] = 3;
            lighting[1] = static_cast<uint8_t>(record[rec::kLightingLevel + 2] * 3);
            break;
        default:
            lighting[0] = mode;
            break;
    }
}

}  // namespace

uint8_t StageMask(const ConfigRecord& record) {
    // Starts from the last stage and shifts left once per lower stage, so stage 1 lands in bit 0.
    // Flags 1, 0, 1 for stages 1 to 3, with 0 elsewhere, give 0b101 = 5.
    unsigned mask = record[rec::StageEnabled(kStageCount)];
    for (size_t stage = kStageCount - 1; stage >= 1; --stage) {
        mask = (mask * 2) | record[rec::StageEnabled(stage)];
    }
    return static_cast<uint8_t>(mask);
}

void PatchSettingsPage(std::span<uint8_t, kSettingsPageSize> settingsPage,
                       const ConfigRecord& record) {
    settingsPage[page::kFixed2] = 1;
    settingsPage[page::kFixed48] = 0x1E;
    settingsPage[page::kAngleSnap] = record[rec::kAngleSnap] != 0 ? 0x84 : 0x04;
    settingsPage[page::kFixed64] = 0x0F;
    settingsPage[page::kFixed70] = 7;
    PatchLighting(settingsPage, record);
    // Scaled by 20 and cut to 8 bits, so a record value of 5 becomes 100.
    settingsPage[page::kXSensitivity] = static_cast<uint8_t>(record[rec::kXSensitivity] * 20);
    settingsPage[page::kYSensitivity] = static_cast<uint8_t>(record[rec::kYSensitivity] * 20);
    for (size_t stage = 1; stage <= kStageCount; ++stage) {
        settingsPage[page::kStageResolution + stage - 1] =
            static_cast<uint8_t>(record[rec::StageResolution(stage)] >> 1);
    }
    std::fill_n(settingsPage.begin() + page::kFixedOnes, page::kFixedOnesCount, 1);
    settingsPage[page::kStageMask] = StageMask(record);
    // Zeroing to the end of the page first leaves every byte after the colours at 0; the copy then
    // fills 3 bytes per stage.
    std::fill(settingsPage.begin() + page::kStageColours, settingsPage.end(), 0);
    std::copy_n(record.bytes.begin() + rec::kStageColour, 3 * kStageCount,
                settingsPage.begin() + page::kStageColours);
}

void SendConfiguration(DeviceLink& link, ConfigRecord& record) {
    DeviceImage& image = link.Image();

    // Cleared first, so any part of the page that the mouse does not send back stays zero.
    std::fill(image.SettingsPages().begin(), image.SettingsPages().end(), 0);
    link.SetFunctionOption();
    record[rec::kBank] = 0;
    // Bank-bound commands take their bank from image byte 0. This must therefore come before the
    // page read and write, so that they use bank 0.
    image[img::kBank] = 0;
    link.SelectBank(0);
    link.SetPollingRate(record[rec::kPollingDivisor]);

    link.ReadSettingsPage();
    PatchSettingsPage(image.SettingsPage(), record);
    link.WriteSettingsPage();

    const DeviceButtonTable table = BuildDeviceButtonTable(record);
    std::copy(table.begin(), table.end(), image.ButtonTable().begin());
    link.WriteButtonTable();

    const auto macroArea = record.MacroArea();
    std::copy(macroArea.begin(), macroArea.end(), image.MacroArea().begin());
    link.WriteMacroSlots();
}

}  // namespace ventrio
