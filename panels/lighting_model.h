// The lighting panel's model: three modes, each a radio with its own level slider; only the
// slider of the selected mode can be dragged.
#pragma once

#include <array>
#include <optional>

#include "config/config_record.h"
#include "skin/display_list.h"
#include "skin/marker_geometry.h"
#include "skin/pixel_rect.h"

namespace ventrio {

inline constexpr int kLightingModeCount = 3;
inline constexpr int kLightingMarkerFirstId = 2037;  // mode 1; mode m has 2036 + m
inline constexpr MarkerRange kLightingLevelRange{1, 6};
// What a slider cuts from its track images.
inline constexpr PixelRect kLightingTrackCut{1, 0, 128, 11};

struct LightingRow {
    PixelRect radio;
    PixelRect marker;
    int captionEntry = 0;  // text table
};

// How the three sliders show; index 0 is mode 1.
struct LightingSliders {
    std::array<bool, kLightingModeCount> enabled{};
    std::array<int, kLightingModeCount> position{};
    bool operator==(const LightingSliders&) const = default;
};

class LightingModel {
  public:
    explicit LightingModel(ConfigRecord& record) : m_record(record) {}

    // Modes are numbered 1 to 3.
    static const LightingRow& Row(int mode);
    // The mode whose radio holds the point; nullopt outside all three.
    static std::optional<int> ModeAt(int x, int y);

    // Selects mode 1, 2 or 3 and says how the sliders show. Any other mode writes nothing and
    // leaves every slider draggable, each at its stored level.
    LightingSliders SelectMode(int mode);
    // The stored mode selected again, after the record was replaced as a whole.
    LightingSliders SelectStoredMode() { return SelectMode(m_record[rec::kLightingMode]); }
    // A slider let go at `value`: stores its mode's level. False for an id that is not a slider's.
    bool SetLevel(int markerId, int value);

    DisplayList PaintSteps() const;

  private:
    ConfigRecord& m_record;
};

}  // namespace ventrio
