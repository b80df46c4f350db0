// The Windows pointer settings handed over from the record.
#include <gtest/gtest.h>

#include "config/pointer_conversion.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

// Each case stores five levels in a fresh record and expects the same settings twice: from the
// direct conversion and from what ApplyPointerSettings hands the recording system. Enhance 1 gives
// acceleration 6 10 1 and any other value none; a non-zero page-scroll flag gives kWheelPageScroll
// whatever the line count; double-click time is 970 minus 70 per level, so level 1 gives 900 and
// level 6 gives 550.
TEST(PointerSettings, ConversionsFromTheRecord) {
    struct Case {
        uint8_t enhance, pageScroll, speed, lines, doubleClick;
        PointerSettings expected;
    };
    // Speed level 1 gives 1 and every other level twice itself less 2, so 6 gives 10 and 11 gives
    // 20.
    const Case cases[] = {
        {1, 0, 1, 3, 1, {{6, 10, 1}, 1, 3, 900}},
        {0, 0, 2, 100, 6, {{0, 0, 0}, 2, 100, 550}},
        {2, 1, 11, 3, 11, {{0, 0, 0}, 20, kWheelPageScroll, 200}},
        {1, 7, 6, 0, 2, {{6, 10, 1}, 10, kWheelPageScroll, 830}},
    };
    for (const Case& c : cases) {
        ConfigRecord record;
        record[rec::kEnhancePrecision] = c.enhance;
        record[rec::kPageScroll] = c.pageScroll;
        record[rec::kPointerSpeed] = c.speed;
        record[rec::kScrollLines] = c.lines;
        record[rec::kDoubleClickSpeed] = c.doubleClick;
        // The streamed level names the failing case in the test output.
        EXPECT_EQ(PointerSettingsFromRecord(record), c.expected) << int(c.speed);

        RecordingPointerSettings system;
        ApplyPointerSettings(record, system);
        EXPECT_EQ(system.Settings(), c.expected);
    }
}

// Levels outside the panels' ranges are passed on as computed and the system judges them: Windows
// refuses a pointer speed outside 1 to 20 (a stored level of 0 or above 11) and takes the rest, and
// the stand-in does the same, with the same trace.
TEST(PointerSettings, TheStandInRefusesTheSpeedsWindowsRefuses) {
    struct Case {
        uint8_t level;
        uint32_t speed;
        bool taken;
    };
    // Level 0 gives 2 × 0 − 2, which wraps to the unsigned value of −2; 12 and 255 give 22 and 508
    // by the same rule. Of these levels only 1 and 11 are taken.
    const Case cases[] = {
        {0, static_cast<uint32_t>(-2), false},
        {1, 1, true},
        {11, 20, true},
        {12, 22, false},
        {255, 508, false},
    };
    for (const Case& c : cases) {
        ConfigRecord record;
        record[rec::kPointerSpeed] = c.level;
        // Lines and double-click are pinned to 0, so every case expects 0 lines and 970 ms and
        // differs only in speed.
        record[rec::kScrollLines] = 0;
        record[rec::kDoubleClickSpeed] = 0;
        EXPECT_EQ(PointerSettingsFromRecord(record).speed, c.speed) << int(c.level);

        RecordingPointerSettings system;
        TraceCapture trace;
        ApplyPointerSettings(record, system);
        EXPECT_EQ(trace.Text(), c.taken ? "" : "SETMOUSESPEED failed.\n") << int(c.level);
        // A refused speed is recorded as 0, while the acceleration, lines and double-click time
        // still arrive.
        EXPECT_EQ(system.Settings(), (PointerSettings{{0, 0, 0}, c.taken ? c.speed : 0, 0, 970}));
    }
}

// Each of the four calls fails in turn. The calls still come in the same order, and only the
// failing one leaves a trace. With all four failing, all four traces appear in call order.
TEST(PointerSettings, EveryFailureIsTracedAndTheRestStillApplied) {
    using Call = RecordingPointerSettings::Call;
    const std::vector<Call> order = {Call::SetMouse, Call::SetMouseSpeed, Call::SetWheelScrollLines,
                                     Call::SetDoubleClickTime};
    const char* traces[] = {"SETMOUSE failed.\n", "SETMOUSESPEED failed.\n",
                            "SETWHEELSCROLLLINES failed.\n", "SPI_SETDOUBLECLICKTIME failed.\n"};
    ConfigRecord record;
    record[rec::kPointerSpeed] = 1;  // a speed the system takes
    for (size_t failing = 0; failing < order.size(); ++failing) {
        RecordingPointerSettings system;
        system.Fail(order[failing]);
        TraceCapture trace;
        ApplyPointerSettings(record, system);
        EXPECT_EQ(system.Calls(), order);
        EXPECT_EQ(trace.Text(), traces[failing]);
    }
    RecordingPointerSettings all;
    for (const Call call : order) {
        all.Fail(call);
    }
    TraceCapture trace;
    ApplyPointerSettings(record, all);
    EXPECT_EQ(trace.Text(), std::string(traces[0]) + traces[1] + traces[2] + traces[3]);
}

}  // namespace
}  // namespace ventrio
