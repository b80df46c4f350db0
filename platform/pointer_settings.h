// The system's pointer settings: the acceleration triple, the pointer speed, the wheel scroll lines
// and the double-click time, and a stand-in that records what it was given.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ventrio {

// The wheel scroll lines value that means "one screen per notch".
inline constexpr uint32_t kWheelPageScroll = 0xFFFFFFFF;
// The pointer speeds the system takes; it refuses any other.
inline constexpr uint32_t kMinMouseSpeed = 1;
inline constexpr uint32_t kMaxMouseSpeed = 20;

// The values the system receives.
struct PointerSettings {
    std::array<int, 3> mouse{};  // acceleration thresholds and level
    uint32_t speed = 0;
    uint32_t wheelScrollLines = 0;
    uint32_t doubleClickTime = 0;

    bool operator==(const PointerSettings&) const = default;
};

// The system's pointer settings; each setter returns whether the system took the value.
class SystemPointerSettings {
  public:
    virtual ~SystemPointerSettings() = default;
    virtual bool SetMouse(const std::array<int, 3>& triple) = 0;
    virtual bool SetMouseSpeed(uint32_t speed) = 0;
    virtual bool SetWheelScrollLines(uint32_t lines) = 0;
    // Also written to the user profile, unlike the other three.
    virtual bool SetDoubleClickTime(uint32_t milliseconds) = 0;
};

// Remembers what it was given instead of changing the system (ventrioctl on Linux, tests). It
// refuses what Windows refuses, a pointer speed outside 1 to 20, so that a run traces the same
// failures on every platform; the acceleration triple, the scroll lines and the double-click time
// Windows takes as they come.
class RecordingPointerSettings final : public SystemPointerSettings {
  public:
    enum class Call { SetMouse, SetMouseSpeed, SetWheelScrollLines, SetDoubleClickTime };

    bool SetMouse(const std::array<int, 3>& triple) override;
    bool SetMouseSpeed(uint32_t speed) override;
    bool SetWheelScrollLines(uint32_t lines) override;
    bool SetDoubleClickTime(uint32_t milliseconds) override;

    // The calls made, in order, and the values last set.
    const std::vector<Call>& Calls() const { return m_calls; }
    const PointerSettings& Settings() const { return m_settings; }
    // Makes the given call fail from now on.
    void Fail(Call call) { m_failing.push_back(call); }

  private:
    bool Record(Call call);

    std::vector<Call> m_calls;
    std::vector<Call> m_failing;
    PointerSettings m_settings;
};

}  // namespace ventrio
