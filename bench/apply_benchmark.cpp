// The wall time of the upload and of Apply against the simulated mouse with the real clock,
// next to the floor of the pauses the mouse is owed. Each repetition is one whole upload.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/profile_loading.h"
#include "macro/macro_encoder.h"
#include "platform/clock.h"
#include "profiles/apply.h"
#include "sim/sim_hid_backend.h"
#include "tools/factory/factory_dataset.h"

namespace {

using namespace ventrio;

// A fixture for one timed run. Its members are built in declaration order, so m_folder and m_state
// exist before m_files is built from them. m_link is created in the body only after the factory
// data set has been written and loaded.
class Bench {
  public:
    // The steady clock's count in the folder name gives each Bench its own temporary folder, so
    // the repetitions never share files.
    Bench()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("ventrio-bench-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          m_files(m_state, m_folder, RebuildMacroAreaFromStore) {
        WriteFactoryDataSet(m_folder);
        LoadProfileAtStartup(m_files, m_state, m_localisation);
        // The timed link uses the real clock, so the pauses the upload owes the mouse are really
        // waited out.
        m_link = std::make_unique<DeviceLink>(m_backend, m_clock);
        FindDeviceAtStartup(*m_link, m_state.working);
    }
    // The error_code form of remove_all reports a failure instead of throwing it out of the
    // destructor; the folder is then left behind.
    ~Bench() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The pauses an upload owes the mouse, summed by a clock that only counts them.
    uint64_t FloorMs() {
        FakeClock counting;
        DeviceLink link(m_backend, counting);
        FindDeviceAtStartup(link, m_state.working);
        // The sleeps spent finding the device are dropped, so the total covers only the upload's
        // own pauses.
        counting.ClearSleeps();
        UploadConfiguration(link, m_state, m_files);
        return counting.TotalSleptMs();
    }

    DeviceLink& Link() { return *m_link; }
    ConfigState& State() { return m_state; }
    ConfigFiles& Files() { return m_files; }
    RecordingPointerSettings& Pointer() { return m_pointer; }

  private:
    std::filesystem::path m_folder;
    ConfigState m_state;
    ConfigFiles m_files;
    Localisation m_localisation;
    // Both the timed link and FloorMs' counting link talk to this one simulated mouse.
    SimHidBackend m_backend{std::make_shared<SimulatedMouse>()};
    SystemClock m_clock;
    std::unique_ptr<DeviceLink> m_link;
    RecordingPointerSettings m_pointer;
};

template <typename Run>
void Measure(benchmark::State& state, Run run) {
    Bench bench;
    // The floor is counted once, before timing starts, so it takes no part in the wall time.
    const double floor = static_cast<double>(bench.FloorMs());
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(bench);
        // Only the last iteration's time is kept; with Iterations(1) that is the only one. For
        // example, 1200 ms of wall time over a 1000 ms floor reports 20 percent above the floor.
        wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
    }
    state.counters["floor_ms"] = floor;
    state.counters["above_floor_%"] = 100.0 * (wall - floor) / floor;
}

void BM_Upload(benchmark::State& state) {
    Measure(state, [](Bench& b) { UploadConfiguration(b.Link(), b.State(), b.Files()); });
}

void BM_Apply(benchmark::State& state) {
    Measure(state, [](Bench& b) { Apply(b.Link(), b.State(), b.Files(), b.Pointer()); });
}

// Each of the 7 repetitions runs the upload once in wall-clock time with a fresh Bench, and only
// the mean, median and spread of the 7 are reported.
BENCHMARK(BM_Upload)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Apply)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
