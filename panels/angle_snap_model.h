// The angle snapping panel's model: two radios, on and off.
#pragma once

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

class AngleSnapModel {
  public:
    static constexpr PixelRect kOnRadio{25, 30, 35, 40};
    static constexpr PixelRect kOffRadio{140, 30, 150, 40};

    explicit AngleSnapModel(ConfigRecord& record) : m_record(record) {}

    bool On() const { return m_record[rec::kAngleSnap] != 0; }
    // Stores the radio under the point; false outside both.
    bool Click(int x, int y);

    DisplayList PaintSteps() const;

  private:
    ConfigRecord& m_record;
};

}  // namespace ventrio
