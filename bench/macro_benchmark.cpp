// What recording costs where it must be quick: the work the keyboard hook does for each key the
// desktop sends while a recording runs (every key waits on it), and the capacity meter counted
// again after each change of a full-length macro.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "macro/macro_capacity.h"
#include "macro/macro_recorder.h"

namespace {

using namespace ventrio;

class NoHook final : public RecordingHook {
  public:
    bool Install(uint32_t&) override { return true; }
    void Remove() override {}
};

// One whole recording of the 62 events a macro may hold (A to Z pressed and released in turn),
// each taken by the hook and then handled by the manager with the delays measured.
void BM_RecordingPerEvent(benchmark::State& state) {
    NoHook hook;
    MacroRecorder recorder(hook);
    for (auto _ : state) {
        uint32_t error = 0;
        recorder.Start("Macro_1", 0, error);
        for (int event = 0; event < MacroRecorder::kMaxEvents; ++event) {
            const uint32_t key = 0x41 + static_cast<uint32_t>(event / 2 % 26);
            const HookDecision decision = recorder.OnHookEvent({key, 0x1E, false, event % 2 == 1});
            benchmark::DoNotOptimize(decision);
            benchmark::DoNotOptimize(recorder.OnRecordKey(true, static_cast<uint32_t>(event) * 40));
        }
        recorder.Stop();
    }
    state.SetItemsProcessed(state.iterations() * MacroRecorder::kMaxEvents);
}
BENCHMARK(BM_RecordingPerEvent);

// The meter over the longest macro a recording makes: 62 events, each after a delay line.
void BM_MeterOfAFullRecording(benchmark::State& state) {
    NoHook hook;
    MacroRecorder recorder(hook);
    uint32_t error = 0;
    recorder.Start("Macro_1", 0, error);
    std::vector<MacroLine> lines;
    for (int event = 0; event < MacroRecorder::kMaxEvents; ++event) {
        recorder.OnHookEvent(
            {0x41 + static_cast<uint32_t>(event / 2 % 26), 0x1E, false, event % 2 == 1});
        const MacroRecorder::Taken taken =
            recorder.OnRecordKey(true, static_cast<uint32_t>(event) * 40);
        lines.insert(lines.end(), taken.lines.begin(), taken.lines.end());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureCapacity(lines));
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_MeterOfAFullRecording);

}  // namespace
