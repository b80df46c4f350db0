/*
 * Turns a left click on the half-ring dial into a level from 1 to 11. SpeedDialAt works only from
 * the click's offset from the dial's centre. SpeedDialModel picks its record offset from the field
 * once, reads that byte as the current level for clicks and painting, and writes back each level a
 * click chooses.
 */
#include "panels/speed_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/trace.h"

namespace ventrio {
namespace {

constexpr double kDegreesPerRadian = 57.295780490442965;

}  // namespace

SpeedDialClick SpeedDialAt(int x, int y, int storedLevel) {
    // Screen y grows downward, so a positive dy is below the centre line.
    const int dy = y - kSpeedDialCentreY;
    const int dx = x - kSpeedDialCentreX;
    SpeedDialClick click;
    if (dy > 0) {
        click.ignored = true;
        return click;
    }
    int level = storedLevel;
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // Only clicks 43 to 71 pixels from the centre, both ends included, are on the ring; anywhere
    // else the stored level stands, though still clamped.
    if (distance >= 43.0 && distance <= 71.0) {
        const double ax = std::abs(dx);
        const double ay = std::abs(dy);
        double angle = 90.0;
        if (dx > 0) {
            // Right of the centre this is the angle up from the right end, 0 to 90. Left of it,
            // atan(ax/ay) is the angle off the vertical, so adding 90 gives 90 to 180. Straight
            // above stays 90.
            angle = std::atan(ay / ax) * kDegreesPerRadian;
        } else if (dx < 0) {
            // On the centre line left of the centre the arctangent would be of an infinite ratio.
            angle = dy == 0 ? 180.0 : std::atan(ax / ay) * kDegreesPerRadian + 90.0;
            if (angle >= 175.0) {
                angle = 185.0;
            }
        }
        // Truncation makes each 18 degrees one level: 90 gives 12 - 5 = 7, 174 gives 2.33 so 2,
        // and the forced 185 gives 1.72 so 1. An angle of exactly 0 gives 12, which the clamp
        // brings to 11.
        level = static_cast<int>(12.0 - angle / 18.0);
        click.angle = angle;
    }
    click.level = std::clamp(level, kSpeedLevelMinimum, kSpeedLevelMaximum);
    return click;
}

SpeedDialModel::SpeedDialModel(ConfigRecord& record, SpeedDialField field)
    : m_record(record),
      m_field(field),
      m_offset(field == SpeedDialField::PointerSpeed ? rec::kPointerSpeed
                                                     : rec::kDoubleClickSpeed) {}

bool SpeedDialModel::Click(int x, int y) {
    const SpeedDialClick click = SpeedDialAt(x, y, Level());
    if (click.ignored) {
        return false;
    }
    if (click.angle && m_field == SpeedDialField::DoubleClick) {
        TraceF("angle/18:angle=%f,angle/18=%d\n", *click.angle,
               static_cast<int>(*click.angle / 18.0));
    }
    // A click off the ring still writes, storing the clamped current level.
    m_record[m_offset] = static_cast<uint8_t>(click.level);
    return true;
}

DisplayList SpeedDialModel::PaintSteps() const {
    return {
        DisplayItem::Image("Skins\\MouseAttribute\\BK_MouseAttribute.png", 0, 0),
        DisplayItem::Image("Skins\\/MouseAttribute/Speed/" + std::to_string(Level()) + ".png",
                           kSpeedDial.left, kSpeedDial.top),
        DisplayItem::Entry(43, {5, 73, 50, 103}, TextPlace::Right),
        DisplayItem::Entry(44, {192, 73, 237, 103}, TextPlace::Left),
    };
}

}  // namespace ventrio
