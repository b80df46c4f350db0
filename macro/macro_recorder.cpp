/*
 * Runs a keystroke recording in two halves joined by a queue. Start resets the state and installs
 * the hook. OnHookEvent, called in the hook procedure, drops repeats and queues each key it takes.
 * OnRecordKey, called by the manager once for each posted key, takes the oldest queued key and
 * appends its lines to the buffer. Stop removes the hook and clears the queue.
 */
#include "macro/macro_recorder.h"

#include <algorithm>
#include <cstdint>

#include "assign/key_tables.h"

namespace ventrio {

// Stop does nothing when no recording runs, so destroying an idle recorder is harmless.
MacroRecorder::~MacroRecorder() {
    Stop();
}

bool MacroRecorder::Start(std::string_view name, uint32_t now, uint32_t& error) {
    m_buffer = RecordingBuffer{std::string(name), {}};
    m_eventCount = 0;
    m_eventsRecorded = 0;
    m_queue.clear();
    // Starting again while recording removes the running hook first, so only one is ever
    // installed; if Install then fails, m_recording is already false.
    if (m_recording) {
        m_hook.Remove();
        m_recording = false;
    }
    if (!m_hook.Install(error)) {
        return false;
    }
    m_recording = true;
    m_phase = RecorderPhase::Armed;
    m_lastKey.reset();
    m_lastTime = now;
    return true;
}

HookDecision MacroRecorder::OnHookEvent(const RecorderKeyEvent& event) {
    if (!m_recording) {
        return {};
    }
    // The code is adjusted for the keypad's Enter before the repeat comparison, so its repeats
    // compare equal.
    const uint32_t code = KeypadEnterAdjusted(event.virtualKey, event.extended);
    const LastKey key{code, event.extended, event.release};
    // A held key repeats its press: the repeats go on to the focused window, unrecorded.
    if (m_lastKey == key) {
        return {};
    }
    m_lastKey = key;
    HookDecision decision;
    decision.taken = true;
    decision.virtualKey = code;
    decision.keyName = GetKeyStr(code);
    decision.direction = event.release ? KeyDirection::Release : KeyDirection::Press;
    m_queue.push_back({decision.keyName, decision.direction});
    ++m_eventCount;
    return decision;
}

MacroRecorder::Taken MacroRecorder::OnRecordKey(bool recordDelay, uint32_t now) {
    Taken taken;
    if (!m_recording || m_queue.empty()) {
        return taken;
    }
    const Queued event = std::move(m_queue.front());
    m_queue.pop_front();
    // Events past the 62nd are popped and dropped, and `stop` asks the manager to end the
    // recording.
    if (m_eventsRecorded >= kMaxEvents) {
        taken.stop = true;
        return taken;
    }
    ++m_eventsRecorded;
    const bool press = event.direction == KeyDirection::Press;
    const MacroLine line = press ? PressLine(event.keyName) : ReleaseLine(event.keyName);
    // Only the first press after Start skips the delay; a release arriving before it still gets
    // one, measured from Start.
    if (press && m_phase == RecorderPhase::Armed) {
        m_phase = RecorderPhase::Running;  // no delay before the first press
    } else if (recordDelay) {
        // The tick count wraps; the difference of two counts does not.
        const uint32_t elapsed = now - m_lastTime;
        // The cap keeps a delay of more than about 24.8 days within the range of a 32-bit long.
        taken.lines.push_back(DelayLine(static_cast<long>(std::min<uint32_t>(elapsed, INT32_MAX))));
    }
    taken.lines.push_back(line);
    m_lastTime = now;
    m_buffer.lines.insert(m_buffer.lines.end(), taken.lines.begin(), taken.lines.end());
    return taken;
}

bool MacroRecorder::Stop() {
    // The event count is cleared even when no recording was running.
    m_eventCount = 0;
    if (!m_recording) {
        return false;
    }
    m_hook.Remove();
    m_recording = false;
    m_phase = RecorderPhase::Stopped;
    m_queue.clear();
    return true;
}

}  // namespace ventrio
