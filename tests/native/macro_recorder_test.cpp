/*
 * Drives MacroRecorder through a fake hook to check how key events become macro lines. Recording
 * has two halves. OnHookEvent decides, where the hook sees a key, whether to take it. OnRecordKey
 * later handles taken events in order and appends press, release and delay lines to Buffer().
 * Start installs the hook and arms the recorder, the first handled press moves it to Running, and
 * Stop or destruction removes the hook. The tests check the lines, the phases, install and removal
 * counts, and the event limit that ends a recording.
 */
#include "macro/macro_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventrio {
namespace {

// Counts installs and removals and tracks whether it is installed. A nonzero failWith makes
// Install write that code into error and return false without marking itself installed, which is
// how the start-failure path is reached.
class FakeHook final : public RecordingHook {
  public:
    bool Install(uint32_t& error) override {
        ++installs;
        if (failWith != 0) {
            error = failWith;
            return false;
        }
        installed = true;
        return true;
    }
    void Remove() override {
        ++removals;
        installed = false;
    }

    uint32_t failWith = 0;
    bool installed = false;
    int installs = 0;
    int removals = 0;
};

// Key codes given as the event's first field; the scenarios expect these named "A", "B", and
// "Enter" or "Num Enter" depending on the extended flag.
constexpr uint32_t kA = 0x41;
constexpr uint32_t kB = 0x42;
constexpr uint32_t kEnter = 0x0D;

// Down and Up differ only in the release flag. The second field is the same fixed value for every
// event, so the tests tell keys apart by code and extended flag alone.
RecorderKeyEvent Down(uint32_t key, bool extended = false) {
    return {key, 0x1E, extended, false};
}
RecorderKeyEvent Up(uint32_t key, bool extended = false) {
    return {key, 0x1E, extended, true};
}

// One step of a recording: the hook sees a key, or the manager handles the next posted event.
struct Step {
    enum Kind { Key, Handle } kind;
    RecorderKeyEvent event{};
    bool taken = false;                // Key: the hook takes (and swallows) it
    const char* keyName = "";          // Key: the name it is taken under
    uint32_t tick = 0;                 // Handle: the tick count
    bool delays = false;               // Handle: the record-delay flag
    std::vector<std::string> lines{};  // Handle: what it appends
};

// Hooked expects the hook to take the event under the given name. Passed expects it to be let
// through, as happens to the repeats of a key already held down.
Step Hooked(RecorderKeyEvent event, const char* name) {
    return {Step::Key, event, true, name};
}
Step Passed(RecorderKeyEvent event) {
    return {Step::Key, event, false};
}
// The lines are what that one OnRecordKey call must return. HookEventsBecomeLines also
// concatenates them to check the whole buffer.
Step Handled(uint32_t tick, bool delays, std::vector<std::string> lines) {
    return {Step::Handle, {}, false, "", tick, delays, std::move(lines)};
}

// Starts a recording of "Macro_1" at tick 1000 and plays the steps.
void Play(MacroRecorder& recorder, const std::vector<Step>& steps, const char* scenario) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(std::string(scenario) + ", step " + std::to_string(i));
        if (step.kind == Step::Key) {
            // The direction is checked only for taken events and must follow the event's release
            // flag.
            const HookDecision decision = recorder.OnHookEvent(step.event);
            EXPECT_EQ(decision.taken, step.taken);
            if (step.taken) {
                EXPECT_EQ(decision.keyName, step.keyName);
                EXPECT_EQ(decision.direction,
                          step.event.release ? KeyDirection::Release : KeyDirection::Press);
            }
        } else {
            // None of these handled steps ends the recording, so stop must stay false.
            const MacroRecorder::Taken taken = recorder.OnRecordKey(step.delays, step.tick);
            EXPECT_EQ(taken.lines, step.lines);
            EXPECT_FALSE(taken.stop);
        }
    }
}

// Every scenario starts at tick 1000. A delay line is the tick difference from the previously
// handled event: a press handled at 1100 and a release at 1220 give "120 ms". No delay precedes
// the first press, yet a release handled while still Armed is timed from the start tick (1300 -
// 1000 = 300). The flag passed to each call decides that call's delay line alone, and two events
// handled at one tick give "0 ms".
TEST(MacroRecorder, HookEventsBecomeLines) {
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        {"a and b without delays",
         {Hooked(Down(kA), "A"), Handled(1100, false, {"A   Dn"}), Hooked(Up(kA), "A"),
          Handled(1150, false, {"A   Up"}), Hooked(Down(kB), "B"), Handled(1400, false, {"B   Dn"}),
          Hooked(Up(kB), "B"), Handled(1500, false, {"B   Up"})}},
        {"a held: its repeats reach the system, one press is recorded",
         {Hooked(Down(kA), "A"), Passed(Down(kA)), Passed(Down(kA)),
          Handled(1100, false, {"A   Dn"}), Hooked(Up(kA), "A"), Handled(1900, false, {"A   Up"})}},
        {"delays measured between events, none before the first press",
         {Hooked(Down(kA), "A"), Handled(1100, true, {"A   Dn"}), Hooked(Up(kA), "A"),
          Handled(1220, true, {"120 ms", "A   Up"}), Hooked(Down(kB), "B"),
          Handled(4220, true, {"3000 ms", "B   Dn"})}},
        {"the delay flag read at every event",
         {Hooked(Down(kA), "A"), Handled(1100, false, {"A   Dn"}), Hooked(Up(kA), "A"),
          Handled(1170, true, {"70 ms", "A   Up"}), Hooked(Down(kB), "B"),
          Handled(1200, false, {"B   Dn"})}},
        {"the keypad's Enter, held, then the main Enter",
         {Hooked(Down(kEnter, true), "Num Enter"), Passed(Down(kEnter, true)),
          Handled(1100, false, {"Num Enter   Dn"}), Hooked(Up(kEnter, true), "Num Enter"),
          Handled(1200, false, {"Num Enter   Up"}), Hooked(Down(kEnter), "Enter"),
          Handled(1300, false, {"Enter   Dn"})}},
        {"extended and plain keys of one code are different keys",
         {Hooked(Down(0x2E), "Delete"), Hooked(Down(0x2E, true), "Delete"),
          Handled(1100, false, {"Delete   Dn"}), Handled(1100, false, {"Delete   Dn"})}},
        {"two keys taken before the first is handled keep their own names",
         {Hooked(Down(kA), "A"), Hooked(Down(kB), "B"), Hooked(Up(kA), "A"),
          Handled(1100, true, {"A   Dn"}), Handled(1100, true, {"0 ms", "B   Dn"}),
          Handled(1130, true, {"30 ms", "A   Up"})}},
        {"a key without a name, generic Shift and the right Alt",
         {Hooked(Down(0x10), ""), Handled(1100, false, {"   Dn"}), Hooked(Down(0xA5), "Right Alt"),
          Handled(1100, false, {"Right Alt   Dn"})}},
        {"a release while armed is timed from the start of this recording",
         {Hooked(Up(kA), "A"), Handled(1300, true, {"300 ms", "A   Up"}), Hooked(Down(kB), "B"),
          Handled(1400, true, {"B   Dn"}), Hooked(Up(kB), "B"),
          Handled(1450, true, {"50 ms", "B   Up"})}},
    };
    // A fresh hook and recorder per scenario, so no key state carries over between scenarios.
    for (const Scenario& scenario : scenarios) {
        FakeHook hook;
        MacroRecorder recorder(hook);
        uint32_t error = 0;
        ASSERT_TRUE(recorder.Start("Macro_1", 1000, error));
        EXPECT_EQ(recorder.Phase(), RecorderPhase::Armed);
        Play(recorder, scenario.steps, scenario.name);
        std::vector<std::string> all;
        for (const Step& step : scenario.steps) {
            all.insert(all.end(), step.lines.begin(), step.lines.end());
        }
        EXPECT_EQ(recorder.Buffer().name, "Macro_1") << scenario.name;
        EXPECT_EQ(recorder.Buffer().lines, all) << scenario.name;
    }
}

// Traces the phases: Idle before Start, Armed after it, still Armed after a handled release, and
// Running after the first handled press. Stop returns true once, removes the hook, clears
// EventCount and leaves Stopped. Stop when not recording returns false and removes nothing.
TEST(MacroRecorder, PhasesAndTheHookFromStartToStop) {
    FakeHook hook;
    MacroRecorder recorder(hook);
    EXPECT_EQ(recorder.Phase(), RecorderPhase::Idle);
    EXPECT_FALSE(recorder.OnHookEvent(Down(kA)).taken) << "no recording, nothing taken";
    EXPECT_FALSE(recorder.Stop());
    EXPECT_EQ(hook.removals, 0);

    uint32_t error = 0;
    ASSERT_TRUE(recorder.Start("Macro_1", 0, error));
    EXPECT_TRUE(hook.installed);
    EXPECT_TRUE(recorder.IsRecording());
    // The release and the press are both taken, which is why EventCount reaches 2 even though only
    // the press changes the phase.
    recorder.OnHookEvent(Up(kA));
    recorder.OnRecordKey(false, 10);
    EXPECT_EQ(recorder.Phase(), RecorderPhase::Armed) << "a release does not start the run";
    recorder.OnHookEvent(Down(kB));
    EXPECT_EQ(recorder.EventCount(), 2);
    recorder.OnRecordKey(false, 20);
    EXPECT_EQ(recorder.Phase(), RecorderPhase::Running);

    EXPECT_TRUE(recorder.Stop());
    EXPECT_FALSE(hook.installed);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Phase(), RecorderPhase::Stopped);
    EXPECT_EQ(recorder.EventCount(), 0);
    EXPECT_FALSE(recorder.OnHookEvent(Up(kB)).taken);
    EXPECT_FALSE(recorder.Stop()) << "a second stop";
    EXPECT_EQ(hook.removals, 1);

    // A new recording that begins with the key the last one ended on still records it.
    ASSERT_TRUE(recorder.Start("Macro_2", 100, error));
    EXPECT_TRUE(recorder.Buffer().lines.empty());
    EXPECT_TRUE(recorder.OnHookEvent(Down(kB)).taken);
    EXPECT_EQ(recorder.OnRecordKey(false, 200).lines, std::vector<std::string>{"B   Dn"});

    // Starting again while recording replaces the hook.
    ASSERT_TRUE(recorder.Start("Macro_2", 300, error));
    // Three installs (Macro_1, Macro_2 and the restart) and two removals (the Stop and the restart
    // taking down the running hook).
    EXPECT_EQ(hook.installs, 3);
    EXPECT_EQ(hook.removals, 2);
    EXPECT_TRUE(hook.installed);
}

// Start returns false and copies the hook's code into error. The recorder stays Idle, takes
// nothing, and Stop has no hook to remove.
TEST(MacroRecorder, AHookThatCannotBeInstalledStartsNothing) {
    FakeHook hook;
    hook.failWith = 5;
    MacroRecorder recorder(hook);
    uint32_t error = 0;
    EXPECT_FALSE(recorder.Start("Macro_1", 0, error));
    EXPECT_EQ(error, 5u);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Phase(), RecorderPhase::Idle);
    EXPECT_FALSE(recorder.OnHookEvent(Down(kA)).taken);
    EXPECT_FALSE(recorder.Stop());
    EXPECT_EQ(hook.removals, 0);
}

TEST(MacroRecorder, TheEventAfterTheSixtySecondEndsTheRecordingUnrecorded) {
    for (const bool fast : {false, true}) {
        FakeHook hook;
        MacroRecorder recorder(hook);
        uint32_t error = 0;
        ASSERT_TRUE(recorder.Start("Macro_1", 0, error));
        // 63 events: A and B pressed and released in turn. Slowly, each is handled before the
        // next arrives; fast, the hook takes them all first.
        std::vector<RecorderKeyEvent> events;
        // The key changes every two events (i = 0, 1 are A, then 2, 3 are B). So the 62nd event (i
        // = 61) is an A release and the 63rd (i = 62) a B press.
        for (int i = 0; i < 63; ++i) {
            const uint32_t key = (i / 2) % 2 == 0 ? kA : kB;
            events.push_back(i % 2 == 0 ? Down(key) : Up(key));
        }
        int recorded = 0;
        bool stopped = false;
        const auto handle = [&] {
            // Tick 0 every time with delays on, so each handled event after the first adds "0 ms"
            // before its own line. That gives 62 + 61 lines. In the fast run all 63 events are
            // taken first, so the limit is applied when handling, not when taking.
            const MacroRecorder::Taken taken = recorder.OnRecordKey(true, 0);
            recorded += static_cast<int>(taken.lines.size());
            stopped = stopped || taken.stop;
        };
        for (const RecorderKeyEvent& event : events) {
            ASSERT_TRUE(recorder.OnHookEvent(event).taken);
            if (!fast) {
                handle();
            }
        }
        if (fast) {
            for (size_t i = 0; i < events.size(); ++i) {
                handle();
            }
        }
        EXPECT_TRUE(stopped) << "fast: " << fast;
        // 62 event lines, each after the first with its delay line.
        EXPECT_EQ(recorded, 62 + 61) << "fast: " << fast;
        EXPECT_EQ(recorder.Buffer().lines.back(), "A   Up");  // the 62nd event; the 63rd is lost
        // taken.stop only reports the end; the hook is still installed, so Stop still returns
        // true.
        EXPECT_TRUE(recorder.Stop());
    }
}

// Destroying a recorder that is still recording removes its hook exactly once.
TEST(MacroRecorder, TheHookGoesWithTheRecorder) {
    FakeHook hook;
    {
        MacroRecorder recorder(hook);
        uint32_t error = 0;
        ASSERT_TRUE(recorder.Start("Macro_1", 0, error));
        ASSERT_TRUE(hook.installed);
    }
    EXPECT_FALSE(hook.installed);
    EXPECT_EQ(hook.removals, 1);
}

}  // namespace
}  // namespace ventrio
