#include "panels/angle_snap_model.h"

namespace ventrio {

bool AngleSnapModel::Click(int x, int y) {
    bool hit = false;
    if (kOffRadio.Contains(x, y)) {
        m_record[rec::kAngleSnap] = 0;
        hit = true;
    }
    if (kOnRadio.Contains(x, y)) {
        m_record[rec::kAngleSnap] = 1;
        hit = true;
    }
    return hit;
}

DisplayList AngleSnapModel::PaintSteps() const {
    const char* on = On() ? "Skins\\Enable.png" : "Skins\\Disable.png";
    const char* off = On() ? "Skins\\Disable.png" : "Skins\\Enable.png";
    return {
        DisplayItem::Image("Skins\\AngleSnap\\BK_AngleSnap.png", 0, 0),
        DisplayItem::Image(off, kOffRadio.left, kOffRadio.top),
        DisplayItem::Image(on, kOnRadio.left, kOnRadio.top),
        DisplayItem::Entry(589,
                           {kOnRadio.right + 5, kOnRadio.top, kOnRadio.right + 5, kOnRadio.top},
                           TextPlace::At),
        DisplayItem::Entry(588,
                           {kOffRadio.right + 5, kOffRadio.top, kOffRadio.right + 5, kOffRadio.top},
                           TextPlace::At),
    };
}

}  // namespace ventrio
