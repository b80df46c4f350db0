// The speed dial of the pointer speed and double-click speed panels: the upper half of a ring
// whose left end is level 1 (slow) and right end level 11 (fast).
#pragma once

#include <optional>

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr PixelRect kSpeedDial{50, 20, 192, 103};
inline constexpr int kSpeedDialCentreX = 121;
inline constexpr int kSpeedDialCentreY = 91;
inline constexpr int kSpeedLevelMinimum = 1;
inline constexpr int kSpeedLevelMaximum = 11;

// What a left click on the dial means.
struct SpeedDialClick {
    bool ignored = false;  // below the centre line: nothing at all happens
    int level = 0;         // the level to store, within 1 to 11
    // On the ring: the angle from the right end, in degrees (the left end's last 5 degrees count
    // as 185).
    std::optional<double> angle;
};
SpeedDialClick SpeedDialAt(int x, int y, int storedLevel);

// Which record field a dial sets.
enum class SpeedDialField { PointerSpeed, DoubleClick };

class SpeedDialModel {
  public:
    SpeedDialModel(ConfigRecord& record, SpeedDialField field);

    int Level() const { return m_record[m_offset]; }
    // Stores the level a click chooses; false for a click the dial ignores. The double-click
    // dial traces the angle of each click on its ring.
    bool Click(int x, int y);

    DisplayList PaintSteps() const;

  private:
    ConfigRecord& m_record;
    SpeedDialField m_field;
    size_t m_offset;
};

}  // namespace ventrio
