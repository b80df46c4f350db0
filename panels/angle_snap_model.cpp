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

PanelPaint AngleSnapModel::PaintSteps() const {
    const char* on = On() ? "Skins\\Enable.png" : "Skins\\Disable.png";
    const char* off = On() ? "Skins\\Disable.png" : "Skins\\Enable.png";
    return {
        ImageStep("Skins\\AngleSnap\\BK_AngleSnap.png", 0, 0),
        ImageStep(off, kOffRadio.left, kOffRadio.top),
        ImageStep(on, kOnRadio.left, kOnRadio.top),
        TextStep(589, {kOnRadio.right + 5, kOnRadio.top, kOnRadio.right + 5, kOnRadio.top},
                 PanelTextPlace::At),
        TextStep(588, {kOffRadio.right + 5, kOffRadio.top, kOffRadio.right + 5, kOffRadio.top},
                 PanelTextPlace::At),
    };
}

}  // namespace ventrio
