#include "panels/settings_container_model.h"

#include <algorithm>
#include <cstdlib>

namespace ventrio {

SettingsContainerModel::SettingsContainerModel(
    const std::array<PanelSize, kContainerSections>& panels)
    : m_sizes(panels) {
    for (int k = 0; k < kContainerSections; ++k) {
        const int top = 2 + (kHeaderHeight + kGap) * k;
        m_headers[k] = PixelRect{0, top, kHeaderWidth, top + kHeaderHeight};
    }
}

PixelRect SettingsContainerModel::PanelRect(int section) const {
    const PixelRect& header = m_headers[section];
    return PixelRect{header.left, header.bottom, header.left + m_sizes[section].width,
                     header.bottom + m_sizes[section].height};
}

int SettingsContainerModel::VirtualHeight() const {
    // The running content height starts at 120, but the seven closed headers already reach 172:
    // with few sections open the end of the range would stop short of the last header. The
    // range reaches at least the bottom of the last section, header or panel, and a gap.
    const int last = kContainerSections - 1;
    const int bottom = m_open[last] ? PanelRect(last).bottom : m_headers[last].bottom;
    return std::max({kMinimumVirtualHeight, m_contentHeight, bottom + kGap});
}

void SettingsContainerModel::Toggle(int section) {
    if (section < 0 || section >= kContainerSections) {
        return;
    }
    m_open[section] = !m_open[section];
    const int change = m_sizes[section].height + 10;
    m_contentHeight += m_open[section] ? change : -change;
    Restack(section);
}

// A panel always opens right under its own header, wherever earlier toggles left its window.
void SettingsContainerModel::Restack(int from) {
    int bottom = m_open[from] ? PanelRect(from).bottom : m_headers[from].bottom;
    for (int j = from + 1; j < kContainerSections; ++j) {
        PixelRect& header = m_headers[j];
        header = PixelRect{header.left, bottom + kGap, header.right, bottom + kGap + kHeaderHeight};
        bottom = m_open[j] ? PanelRect(j).bottom : header.bottom;
    }
}

std::vector<int> SettingsContainerModel::OpenSectionsFromTheLast() const {
    std::vector<int> open;
    for (int k = kContainerSections - 1; k >= 0; --k) {
        if (m_open[k]) {
            open.push_back(k);
        }
    }
    return open;
}

ContainerScroll SettingsContainerModel::UpdateScroll(int visible,
                                                     const ContainerScroll& previous) const {
    const int virtualHeight = VirtualHeight();
    // With everything in view there is nothing to scroll: an empty range, which also keeps the
    // wheel from scrolling.
    if (visible >= virtualHeight) {
        return ContainerScroll{};
    }
    int position = previous.position;
    if (previous.page > 0 && previous.position > 0) {
        position = position * visible / previous.page;
    }
    position = std::max(0, std::min(position, virtualHeight - visible - 1));
    return ContainerScroll{virtualHeight - 1, visible, position};
}

int SettingsContainerModel::ScrollStep(ContainerScrollRequest request, int thumb,
                                       const ContainerScroll& scroll) const {
    if (scroll.page <= 0) {
        return 0;
    }
    int step = 0;
    switch (request) {
        case ContainerScrollRequest::LineUp:
            step = -kLine;
            break;
        case ContainerScrollRequest::LineDown:
            step = kLine;
            break;
        case ContainerScrollRequest::PageUp:
            step = -scroll.page;
            break;
        case ContainerScrollRequest::PageDown:
            step = scroll.page;
            break;
        case ContainerScrollRequest::ThumbPosition:
        case ContainerScrollRequest::ThumbTrack:
            step = thumb - scroll.position;
            break;
    }
    const int last = VirtualHeight() - scroll.page;
    if (scroll.position + step > last) {
        step = last - scroll.position;
    }
    if (scroll.position + step < 0) {
        step = -scroll.position;
    }
    return step;
}

WheelScroll SettingsContainerModel::WheelRequests(int delta, std::optional<unsigned> lines) {
    const bool down = delta <= 0;
    if (!lines) {
        return WheelScroll{down ? ContainerScrollRequest::PageDown : ContainerScrollRequest::PageUp,
                           1};
    }
    const int notches = std::abs(delta) / 120;
    const int count = std::max(1, static_cast<int>(*lines) * notches / 3);
    return WheelScroll{down ? ContainerScrollRequest::LineDown : ContainerScrollRequest::LineUp,
                       count};
}

}  // namespace ventrio
