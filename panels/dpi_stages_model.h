// The DPI stages panel's model: seven stages, each with a resolution slider, an enable toggle and
// a colour swatch. The working record is its only state.
#pragma once

#include <cstdint>

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/marker_geometry.h"
#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr int kDpiStageCount = static_cast<int>(kStageCount);
inline constexpr int kDpiMarkerFirstId = 2027;  // stage 1; stage i has 2026 + i
inline constexpr int kDpiSwatchFirstId = 71;    // stage 1; stage i has 70 + i
// Resolutions in units of 50 DPI: 50 to 10800.
inline constexpr MarkerRange kDpiMarkerRange{1, 216};
// What a stage's marker cuts from its track images.
inline constexpr PixelRect kDpiTrackCut{0, 0, 7, 169};

struct DpiStageRects {
    PixelRect marker;
    PixelRect valueBox;
    PixelRect toggle;
    PixelRect swatch;
};

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// What a click on the panel did; 0 means no stage.
struct DpiClick {
    int toggledStage = 0;
    int swatchStage = 0;  // the stage whose colour the user is now to choose
    bool operator==(const DpiClick&) const = default;
};

class DpiStagesModel {
  public:
    explicit DpiStagesModel(ConfigRecord& record) : m_record(record) {}

    // Stages are numbered 1 to 7.
    static DpiStageRects Rects(int stage);
    // The stage of a marker's control id; 0 for any other id.
    static int StageOfMarker(int markerId);

    // Where a stage's marker rests: the stored resolution, or the bottom for one outside the range.
    int MarkerPosition(int stage) const;
    bool Enabled(int stage) const;
    Rgb Colour(int stage) const;
    // "%d" of the stored resolution times 50, whatever the byte holds.
    std::string DpiText(int stage) const;

    // A marker let go at `value`: stores it and enables its stage. Returns the stage, 0 for an id
    // that is not a stage's marker.
    int MoveMarker(int markerId, int value);
    // A left click: flips the stage toggle under the point; names the swatch under it when its
    // stage is enabled.
    DpiClick Click(int x, int y);
    void SetColour(int stage, Rgb colour);

    DisplayList PaintSteps() const;

  private:
    ConfigRecord& m_record;
};

}  // namespace ventrio
