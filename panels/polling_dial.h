// The polling rate panel's model: a round dial of four quarters, one per rate. The record's
// divider is the report interval in milliseconds: 1, 2, 4 or 8 for 1000, 500, 250 or 125 Hz.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr PixelRect kPollingDial{57, 5, 185, 128};

// The divider a click on the dial chooses: only on the ring between 35 and 64 pixels from its
// centre (both included), never on the axes through the centre.
std::optional<uint8_t> PollingDividerAt(int x, int y);

// The picture of the dial for a divider: "Skins\" + "/USBReportRate/%dHZ.png" with 1000 / divider.
std::string PollingDialImage(uint8_t divider);

class PollingRateModel {
  public:
    explicit PollingRateModel(ConfigRecord& record) : m_record(record) {}

    // Stores the divider of the quarter under the point; false when the click chose none.
    bool Click(int x, int y);

    // What a paint draws. A record that holds no divider yet is given 500 Hz first.
    DisplayList PaintSteps();

  private:
    ConfigRecord& m_record;
};

}  // namespace ventrio
