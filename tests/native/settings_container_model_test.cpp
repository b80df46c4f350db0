// The settings container's accordion and scrolling: where the headers and panels go as sections
// open and close, and how the scroll position follows requests, the wheel and resizes.
#include <gtest/gtest.h>

#include "panels/settings_container_model.h"

namespace ventrio {
namespace {

// The panels' image sizes: DPI, lighting, polling rate, speed, double-click, scroll, angle snap.
const std::array<PanelSize, kContainerSections> kPanels = {
    {{242, 231}, {242, 170}, {242, 135}, {242, 90}, {242, 90}, {242, 100}, {242, 40}}};

TEST(SettingsContainerModel, SectionsOpenUnderTheirHeadersAndPushTheOthersDown) {
    SettingsContainerModel model(kPanels);
    for (int k = 0; k < kContainerSections; ++k) {
        EXPECT_EQ(model.HeaderRect(k), (PixelRect{0, 2 + 25 * k, 242, 22 + 25 * k})) << k;
        EXPECT_FALSE(model.IsOpen(k));
    }
    EXPECT_EQ(model.VirtualHeight(), 563);

    // Opening the first section moves headers 2 to 7 down by its panel's height.
    model.Toggle(0);
    EXPECT_EQ(model.PanelRect(0), (PixelRect{0, 22, 242, 22 + 231}));
    EXPECT_EQ(model.HeaderRect(1).top, 22 + 231 + 5);
    EXPECT_EQ(model.HeaderRect(6).top, 2 + 25 * 6 + 231);
    EXPECT_EQ(model.ContentHeight(), 120 + 241);
    EXPECT_EQ(model.VirtualHeight(), 563);  // still within the minimum

    // A section opened after its header moved opens under the header where it is now.
    model.Toggle(2);
    EXPECT_EQ(model.PanelRect(2).top, model.HeaderRect(2).bottom);
    EXPECT_EQ(model.HeaderRect(3).top, model.PanelRect(2).bottom + 5);
    EXPECT_EQ(model.VirtualHeight(), 563);  // 120 + 241 + 145 is still below the minimum
    model.Toggle(1);
    EXPECT_EQ(model.HeaderRect(2).top, model.PanelRect(1).bottom + 5);
    EXPECT_EQ(model.PanelRect(2).top, model.HeaderRect(2).bottom);
    // The running content height (120 + 241 + 180 + 145) would stop 22 pixels above the last
    // header's bottom; the range reaches it and a gap.
    EXPECT_EQ(model.HeaderRect(6).bottom, 172 + 231 + 170 + 135);
    EXPECT_EQ(model.VirtualHeight(), model.HeaderRect(6).bottom + 5);

    // Closing everything from the last up gives back the first layout.
    EXPECT_EQ(model.OpenSectionsFromTheLast(), (std::vector<int>{2, 1, 0}));
    for (int k : model.OpenSectionsFromTheLast()) {
        model.Toggle(k);
    }
    for (int k = 0; k < kContainerSections; ++k) {
        EXPECT_EQ(model.HeaderRect(k), (PixelRect{0, 2 + 25 * k, 242, 22 + 25 * k})) << k;
    }
    EXPECT_EQ(model.ContentHeight(), 120);
}

TEST(SettingsContainerModel, ScrollRangePageAndPosition) {
    SettingsContainerModel model(kPanels);
    // Everything in view: nothing to scroll. The minimum virtual height is two pixels more than
    // the container shows, so a closed container still scrolls by those two.
    EXPECT_EQ(model.UpdateScroll(563, {}), (ContainerScroll{}));
    EXPECT_EQ(model.UpdateScroll(561, {}), (ContainerScroll{562, 561, 0}));
    model.Toggle(0);
    model.Toggle(1);
    model.Toggle(2);
    const int virtualHeight = model.VirtualHeight();  // down to the last header and a gap
    const ContainerScroll opened = model.UpdateScroll(561, {});
    EXPECT_EQ(opened, (ContainerScroll{virtualHeight - 1, 561, 0}));

    // Requests move the position and stop exactly at either end.
    struct Case {
        ContainerScrollRequest request;
        int thumb, position, step;
    };
    const int last = virtualHeight - 561;
    const Case cases[] = {
        {ContainerScrollRequest::LineDown, 0, 0, 60},
        {ContainerScrollRequest::LineDown, 0, last - 10, 10},
        {ContainerScrollRequest::LineUp, 0, 30, -30},
        {ContainerScrollRequest::LineUp, 0, 0, 0},
        {ContainerScrollRequest::PageDown, 0, 0, last},
        {ContainerScrollRequest::PageUp, 0, last, -last},
        {ContainerScrollRequest::ThumbTrack, 100, 40, 60},
        {ContainerScrollRequest::ThumbPosition, 5000, 0, last},
    };
    for (const Case& c : cases) {
        ContainerScroll scroll = opened;
        scroll.position = c.position;
        EXPECT_EQ(model.ScrollStep(c.request, c.thumb, scroll), c.step)
            << static_cast<int>(c.request) << " at " << c.position;
    }
    // Nothing to scroll: no request moves anything.
    EXPECT_EQ(model.ScrollStep(ContainerScrollRequest::LineDown, 0, {}), 0);

    // A resize scales a scrolled position to the new page and keeps it inside the range.
    EXPECT_EQ(model.UpdateScroll(280, ContainerScroll{virtualHeight - 1, 561, 200}).position, 99);
    EXPECT_EQ(model.UpdateScroll(600, ContainerScroll{virtualHeight - 1, 561, 200}).position,
              virtualHeight - 600 - 1);
    EXPECT_EQ(model.UpdateScroll(virtualHeight, ContainerScroll{virtualHeight - 1, 561, 200}),
              ContainerScroll{});
}

TEST(SettingsContainerModel, TheWheelScrollsByTheSystemSetting) {
    struct Case {
        int delta;
        std::optional<unsigned> lines;
        WheelScroll expected;
    };
    const Case cases[] = {
        {-120, 3u, {ContainerScrollRequest::LineDown, 1}},  // one notch, 3 lines: 60 pixels
        {-120, 9u, {ContainerScrollRequest::LineDown, 3}},  // 9 lines: 180 pixels
        {240, 3u, {ContainerScrollRequest::LineUp, 2}},
        {120, 1u, {ContainerScrollRequest::LineUp, 1}},  // at least one line
        {-60, 3u, {ContainerScrollRequest::LineDown, 1}},
        {-120, std::nullopt, {ContainerScrollRequest::PageDown, 1}},
        {360, std::nullopt, {ContainerScrollRequest::PageUp, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsContainerModel::WheelRequests(c.delta, c.lines), c.expected) << c.delta;
    }
}

}  // namespace
}  // namespace ventrio
