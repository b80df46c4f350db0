// Recording keystrokes into a macro: a system-wide keyboard hook takes every key press and release
// while a recording runs, swallows it and hands it to the macro manager, which turns it into the
// macro's lines ("A   Dn", "120 ms", "A   Up"). This is the recording's state and every decision
// it makes; the hook itself (macro/win) only translates the platform's event and posts the result.
//
// Where this differs from a plain reading of the hook's job, on purpose:
//   - each taken key is queued with its own name, so two keys that arrive before the manager has
//     handled the first are recorded as two different keys, not twice the later one;
//   - the recording holds exactly the first 62 events it took, however fast they came;
//   - the repeat filter starts empty at each start, so a recording that begins with the key the
//     previous one ended on does not lose that press (and let it through to another program);
//   - the keypad's Enter is compared after it has been renamed, so holding it records one press;
//   - the time of the last event starts at the start, so a delay measured before the first
//     press counts from the start of this recording, not from the end of the previous one.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_model.h"

namespace ventrio {

// One low-level keyboard event: the virtual-key code and scan code the platform reported, and of
// its flags the two that matter here.
struct RecorderKeyEvent {
    uint32_t virtualKey = 0;
    uint32_t scanCode = 0;
    bool extended = false;
    bool release = false;
};

// What the hook tells the manager; the numbers are the message's wParam.
enum class KeyDirection : uint8_t { Press = 0, Release = 1 };

enum class RecorderPhase : uint8_t { Idle, Armed, Running, Stopped };

// The platform's system-wide keyboard hook, as far as the recorder needs it.
class RecordingHook {
  public:
    virtual ~RecordingHook() = default;
    // False when the platform refuses; `error` is then its error number.
    virtual bool Install(uint32_t& error) = 0;
    virtual void Remove() = 0;
};

// What the hook does with one event.
struct HookDecision {
    bool taken = false;  // false: the event goes on to the system, unrecorded
    // The code the key is named by (the keypad's Enter renamed), its name, and the message to
    // post; only when taken.
    uint32_t virtualKey = 0;
    std::string keyName;
    KeyDirection direction = KeyDirection::Press;
};

// The macro being recorded and every line the recording added, in order.
struct RecordingBuffer {
    std::string name;
    std::vector<MacroLine> lines;
};

class MacroRecorder {
  public:
    static constexpr int kMaxEvents = 62;

    explicit MacroRecorder(RecordingHook& hook) : m_hook(hook) {}
    // A hook still in place goes with the recorder: the desktop's keyboard is never left captured.
    ~MacroRecorder();
    MacroRecorder(const MacroRecorder&) = delete;
    MacroRecorder& operator=(const MacroRecorder&) = delete;

    // Arms a recording of the macro `name` at tick `now`. False, with the platform's error
    // number, when the hook cannot be installed; nothing is recording then.
    bool Start(std::string_view name, uint32_t now, uint32_t& error);

    // The hook procedure's part: whether the event is taken (and swallowed) and what to post.
    HookDecision OnHookEvent(const RecorderKeyEvent& event);

    // The manager's part, once for each event the hook took, in order: the lines to append to
    // the macro, with a measured delay line first when `recordDelay` is set (it is read at every
    // event). `stop` is set by the event after the 62nd, which is not recorded and ends the
    // recording.
    struct Taken {
        std::vector<MacroLine> lines;
        bool stop = false;
    };
    Taken OnRecordKey(bool recordDelay, uint32_t now);

    // Removes the hook. True when a recording was under way (the caller then saves the macro).
    bool Stop();

    bool IsRecording() const { return m_recording; }
    RecorderPhase Phase() const { return m_phase; }
    // Events the hook took since the start.
    int EventCount() const { return m_eventCount; }
    const RecordingBuffer& Buffer() const { return m_buffer; }

  private:
    struct LastKey {
        uint32_t virtualKey = 0;
        bool extended = false;
        bool release = false;
        bool operator==(const LastKey&) const = default;
    };
    struct Queued {
        std::string keyName;
        KeyDirection direction;
    };

    RecordingHook& m_hook;
    bool m_recording = false;
    RecorderPhase m_phase = RecorderPhase::Idle;
    int m_eventCount = 0;
    int m_eventsRecorded = 0;
    std::optional<LastKey> m_lastKey;
    std::deque<Queued> m_queue;  // taken by the hook, not yet handled by the manager
    uint32_t m_lastTime = 0;
    RecordingBuffer m_buffer;
};

}  // namespace ventrio
