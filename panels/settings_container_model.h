// The settings container's model: seven sections stacked as an accordion (a header each, its panel
// below it while open), the scrolling area's heights, and what a scroll request, the wheel or a
// resize does to the scroll position.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr int kContainerSections = 7;

struct PanelSize {
    int width = 0;
    int height = 0;
};

// What the scroll bar shows: range 0 to maximum, the page and the position. A page of 0 is the
// bar with nothing to scroll.
struct ContainerScroll {
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool operator==(const ContainerScroll&) const = default;
};

// The scroll requests the container answers, as the bar sends them.
enum class ContainerScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack };

// What the wheel asks for: `count` requests of one kind.
struct WheelScroll {
    ContainerScrollRequest request = ContainerScrollRequest::LineDown;
    int count = 0;
    bool operator==(const WheelScroll&) const = default;
};

class SettingsContainerModel {
  public:
    static constexpr int kHeaderWidth = 242;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kGap = 5;
    static constexpr int kLine = 60;
    static constexpr int kStartContentHeight = 120;
    static constexpr int kMinimumVirtualHeight = 563;

    explicit SettingsContainerModel(const std::array<PanelSize, kContainerSections>& panels);

    PixelRect HeaderRect(int section) const { return m_headers[section]; }
    // Where the panel of `section` sits; meaningful while the section is open.
    PixelRect PanelRect(int section) const;
    bool IsOpen(int section) const { return m_open[section]; }
    int ContentHeight() const { return m_contentHeight; }
    // How far the area scrolls: at least the minimum, the content height and the bottom of the
    // last section.
    int VirtualHeight() const;

    // Opens a closed section or closes an open one and restacks the sections below it.
    void Toggle(int section);
    // The sections CollapseAll closes, in the order it closes them (from the last up).
    std::vector<int> OpenSectionsFromTheLast() const;

    // The scroll bar after a toggle or a resize, with `visible` pixels of the area in view and
    // `previous` what the bar showed before.
    ContainerScroll UpdateScroll(int visible, const ContainerScroll& previous) const;
    // How far a request moves `scroll` (pixels, positive downwards), kept inside the range; 0
    // for a request that does not move it. `thumb` is the thumb position of the thumb requests.
    int ScrollStep(ContainerScrollRequest request, int thumb, const ContainerScroll& scroll) const;
    // The requests one wheel message makes: `delta` in multiples of 120, positive away from the
    // user; `lines` the system's lines per notch, or nullopt when it scrolls a page per notch.
    static WheelScroll WheelRequests(int delta, std::optional<unsigned> lines);

  private:
    void Restack(int from);

    std::array<PanelSize, kContainerSections> m_sizes;
    std::array<PixelRect, kContainerSections> m_headers;
    std::array<bool, kContainerSections> m_open{};
    int m_contentHeight = kStartContentHeight;
};

}  // namespace ventrio
