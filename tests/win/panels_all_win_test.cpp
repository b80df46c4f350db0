// The seven panels together: what the container gets from the factory, the keys no panel lets
// through, and pictures of every panel in English and in Simplified Chinese.
#include <gtest/gtest.h>

#include <string>

#include "panels/win/settings_panels.h"
#include "platform/win/wide_text.h"
#include "skin/win/font.h"
#include "tests/win/panels_win_fixture.h"

namespace ventrio {
namespace {

using test::PanelTestHost;

// Where the screenshots put each panel, in section order: two columns.
constexpr POINT kPlaces[kSettingsSectionCount] = {{0, 0},     {0, 240},   {0, 360},  {250, 0},
                                                  {250, 120}, {250, 240}, {250, 320}};

ConfigRecord ShownRecord() {
    ConfigRecord record;
    const uint8_t resolutions[] = {8, 16, 32, 48, 64, 128, 216};
    for (int stage = 1; stage <= 7; ++stage) {
        record[rec::StageResolution(stage)] = resolutions[stage - 1];
        record[rec::StageEnabled(stage)] = stage != 5 ? 1 : 0;
        record[rec::StageColour(stage)] = static_cast<uint8_t>(255 - 30 * stage);
        record[rec::StageColour(stage) + 1] = static_cast<uint8_t>(35 * stage);
        record[rec::StageColour(stage) + 2] = 60;
    }
    record[rec::kLightingMode] = 2;
    record[rec::kLightingLevel] = 3;
    record[rec::kLightingLevel + 1] = 5;
    record[rec::kLightingLevel + 2] = 2;
    record[rec::kPollingDivisor] = 1;
    record[rec::kPointerSpeed] = 6;
    record[rec::kDoubleClickSpeed] = 9;
    record[rec::kScrollLines] = 3;
    record[rec::kAngleSnap] = 1;
    return record;
}

TEST(PanelsAllWin, TheFactoryMakesTheSevenPanelsInSectionOrderAtTheirImagesSizes) {
    PanelTestHost env;
    SettingsPanels panels = MakeSettingsPanels(env.services);
    const SIZE sizes[kSettingsSectionCount] = {{242, 235}, {242, 115}, {242, 133}, {242, 115},
                                               {242, 115}, {242, 76},  {242, 70}};
    for (int i = 0; i < kSettingsSectionCount; ++i) {
        ASSERT_TRUE(panels[i]->CreatePanel(env.host.Handle())) << i;
        EXPECT_FALSE(IsWindowVisible(panels[i]->Handle())) << "panel " << i << " shows unasked";
        EXPECT_EQ(panels[i]->PanelSize().cx, sizes[i].cx) << i;
        EXPECT_EQ(panels[i]->PanelSize().cy, sizes[i].cy) << i;
        // No panel lets Enter, Space, Escape or F1 through, whatever control has the focus.
        for (const WPARAM key : {VK_RETURN, VK_SPACE, VK_ESCAPE, VK_F1}) {
            MSG message{panels[i]->Handle(), WM_KEYDOWN, key, 0, 0, {}};
            EXPECT_TRUE(PreTranslateThroughParents(message)) << i << " key " << key;
        }
        MSG digit{panels[i]->Handle(), WM_KEYDOWN, '5', 0, 0, {}};
        EXPECT_FALSE(PreTranslateThroughParents(digit)) << i;
    }
    // The scroll speed panel's number box is an edit control: keys typed into it are filtered
    // on their way there too.
    MSG enter{GetDlgItem(panels[5]->Handle(), 2035), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    ASSERT_NE(enter.hwnd, nullptr);
    EXPECT_TRUE(PreTranslateThroughParents(enter));
}

// The interface font of a language draws the panel's texts with real glyphs: a face missing on
// the system would show the Chinese captions as boxes.
void ExpectGlyphsFor(const std::string& language, const std::string& text) {
    const ScopedFont font = CreateSkinFont({.face = std::string(FontFace(language))});
    WindowDc screen(nullptr);
    SelectGuard select(screen.Get(), font.Get());
    const std::wstring wide = Widen(text);
    std::wstring glyphs(wide.size(), L'\0');
    ASSERT_NE(GetGlyphIndicesW(screen.Get(), wide.c_str(), static_cast<int>(wide.size()),
                               reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_NE(static_cast<WORD>(glyphs[i]), 0xFFFF) << language << ": no glyph for " << text;
    }
}

// The second picture shows the other states: page scrolling, angle snapping off, no lighting mode.
void ScreenshotOfEveryPanel(const std::string& language, bool otherStates) {
    PanelTestHost env(language, SIZE{500, 500});
    env.record = ShownRecord();
    if (otherStates) {
        env.record[rec::kPageScroll] = 1;
        env.record[rec::kAngleSnap] = 0;
        env.record[rec::kLightingMode] = 0;
        env.record[rec::kPollingDivisor] = 4;
    }
    SettingsPanels panels = MakeSettingsPanels(env.services);
    for (int i = 0; i < kSettingsSectionCount; ++i) {
        ASSERT_TRUE(env.Show(*panels[i], kPlaces[i])) << i;
    }
    for (const int entry : {491, 492, 493, 43, 44, 45, 46, 588, 589}) {
        const std::string& text = env.localisation.texts.Text(entry);
        EXPECT_FALSE(text.empty()) << language << " text " << entry;
        ExpectGlyphsFor(language, text);
    }
    test::SaveScreenshot(env.host.Handle(), "panels-" + language);
    // Each panel shows its background where its texts, markers and pictures leave it: from a
    // third (lighting, three sliders) to nearly all of it (angle snapping).
    for (int i = 0; i < kSettingsSectionCount; ++i) {
        const double shown = test::ShareShowing(panels[i]->Handle(),
                                                MakeBaseBitmap(panels[i]->BackgroundName()).Get());
        EXPECT_GT(shown, 0.25) << "panel " << i;
    }
}

TEST(PanelsAllWin, ScreenshotOfEveryPanelInEnglish) {
    ScreenshotOfEveryPanel("EN", false);
}

TEST(PanelsAllWin, ScreenshotOfEveryPanelInSimplifiedChinese) {
    ScreenshotOfEveryPanel("CHS", true);
}

// The table has no angle snapping captions for these two: they show the English ones.
TEST(PanelsAllWin, ScreenshotOfEveryPanelInGermanAndTraditionalChinese) {
    ScreenshotOfEveryPanel("DE", false);
    ScreenshotOfEveryPanel("CHT", true);
}

}  // namespace
}  // namespace ventrio
