#include "panels/polling_dial.h"

#include <cmath>

namespace ventrio {

std::optional<uint8_t> PollingDividerAt(int x, int y) {
    const int cx = kPollingDial.left + kPollingDial.Width() / 2;
    const int cy = kPollingDial.top + kPollingDial.Height() / 2;
    const int dx = x - cx;
    const int dy = y - cy;
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (distance < 35.0 || distance > 64.0 || dx == 0 || dy == 0) {
        return std::nullopt;
    }
    if (dy < 0) {
        return dx > 0 ? 1 : 8;
    }
    return dx > 0 ? 2 : 4;
}

std::string PollingDialImage(uint8_t divider) {
    return "Skins\\/USBReportRate/" + std::to_string(1000 / divider) + "HZ.png";
}

bool PollingRateModel::Click(int x, int y) {
    const std::optional<uint8_t> divider = PollingDividerAt(x, y);
    if (divider) {
        m_record[rec::kPollingDivisor] = *divider;
    }
    return divider.has_value();
}

DisplayList PollingRateModel::PaintSteps() {
    uint8_t& divider = m_record[rec::kPollingDivisor];
    if (divider == 0) {
        divider = 2;
    }
    return {DisplayItem::Image(PollingDialImage(divider), kPollingDial.left, kPollingDial.top)};
}

}  // namespace ventrio
