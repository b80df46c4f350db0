// ventrioctl apply: start-up's device steps and Apply, against the simulated mouse or the real one.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/profile_loading.h"
#include "cli/apply_command.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "config/config_files.h"
#include "config/pointer_conversion.h"
#include "device/device_link.h"
#include "macro/macro_encoder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/hex.h"
#include "platform/pointer_settings.h"
#include "platform/trace.h"
#include "profiles/apply.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_state.h"
#include "text/localisation.h"

#ifdef _WIN32
#include "platform/win/hid_backend_win.h"
#include "platform/win/pointer_settings_win.h"
#endif

namespace ventrio::cli {
namespace {

// The real passage of time, with the pauses added up.
class CountingSystemClock final : public Clock {
  public:
    // The pause is added to the total and then really waited out.
    void Sleep(uint32_t milliseconds) override {
        m_total += milliseconds;
        m_system.Sleep(milliseconds);
    }
    uint32_t TickCount() override { return m_system.TickCount(); }
    uint64_t TotalSleptMs() const { return m_total; }

  private:
    SystemClock m_system;
    uint64_t m_total = 0;
};

// One report as it crossed the interface: the operation's name and its bytes.
struct LoggedReport {
    const char* op;
    std::vector<uint8_t> data;
};

// Notes every report that crosses the real mouse's command interface.
class LoggingCommandInterface final : public HidCommandInterface {
  public:
    LoggingCommandInterface(std::unique_ptr<HidCommandInterface> inner,
                            std::vector<LoggedReport>& log)
        : m_inner(std::move(inner)), m_log(log) {}

    // Each call is passed to the wrapped interface first, and only a call that succeeded is noted.
    bool SetFeature(std::span<const uint8_t> report) override {
        return Note(m_inner->SetFeature(report), "set-feature", report);
    }
    // The report is noted after the call, so the bytes logged are the ones the mouse filled in.
    bool GetFeature(std::span<uint8_t> report) override {
        return Note(m_inner->GetFeature(report), "get-feature", report);
    }
    bool WriteOutput(std::span<const uint8_t> report) override {
        return Note(m_inner->WriteOutput(report), "write", report);
    }
    // Only the `*read` bytes actually read are kept, not the whole buffer.
    std::optional<size_t> ReadInput(std::span<uint8_t> report) override {
        const std::optional<size_t> read = m_inner->ReadInput(report);
        if (read) {
            m_log.push_back(
                {"read", {report.begin(), report.begin() + static_cast<ptrdiff_t>(*read)}});
        }
        return read;
    }

  private:
    bool Note(bool ok, const char* op, std::span<const uint8_t> report) {
        if (ok) {
            m_log.push_back({op, {report.begin(), report.end()}});
        }
        return ok;
    }

    std::unique_ptr<HidCommandInterface> m_inner;
    // The log belongs to the LoggingHidBackend that opened this interface, so that backend must
    // outlive the interface.
    std::vector<LoggedReport>& m_log;
};

class LoggingHidBackend final : public HidBackend {
  public:
    explicit LoggingHidBackend(std::unique_ptr<HidBackend> inner) : m_inner(std::move(inner)) {}

    const std::vector<LoggedReport>& Log() const { return m_log; }

    std::unique_ptr<HidInterfaceList> ListInterfaces() override {
        return m_inner->ListInterfaces();
    }
    std::unique_ptr<HidProbe> OpenProbe(const std::string& path) override {
        return m_inner->OpenProbe(path);
    }
    std::shared_ptr<HidInputInterface> OpenInputInterface(const std::string& path) override {
        return m_inner->OpenInputInterface(path);
    }
    // Each command interface that opens is wrapped so its reports go to this backend's log. A
    // failed open stays null and is not wrapped. The other calls pass straight through unlogged.
    std::unique_ptr<HidCommandInterface> OpenCommandInterface(const std::string& path) override {
        std::unique_ptr<HidCommandInterface> opened = m_inner->OpenCommandInterface(path);
        if (!opened) {
            return nullptr;
        }
        return std::make_unique<LoggingCommandInterface>(std::move(opened), m_log);
    }
    std::shared_ptr<HidEvent> CreateReaderEvent() override { return m_inner->CreateReaderEvent(); }

  private:
    std::unique_ptr<HidBackend> m_inner;
    std::vector<LoggedReport> m_log;
};

// ordered_json keeps these keys in the order written here.
nlohmann::ordered_json PointerJson(const PointerSettings& settings) {
    return {{"mouse", settings.mouse},
            {"speed", settings.speed},
            {"wheelScrollLines", settings.wheelScrollLines},
            {"doubleClickTime", settings.doubleClickTime}};
}

// Start-up goes on with whatever it could load, but a command-line tool must not send a record it
// never loaded: an all-zero one makes every button a left click and every DPI stage 0. Nor may it
// send one whose save is bound to be refused. Empty when the current profile's files are sound.
std::string WhyNotApply(const ConfigState& state) {
    // An empty configFile means the profile list named no profile. Whether the list file exists
    // tells a missing list apart from one with a bad item count.
    if (state.configFile.empty()) {
        const std::string list = PathToUtf8(state.profileList);
        return FileExists(state.profileList)
                   ? "the profile list " + list + " names no profile (ItemCount must be 1 to 6)"
                   : "the profile list " + list + " is missing";
    }
    const std::string config = "the configuration file " + PathToUtf8(state.configFile);
    if (!FileExists(state.configFile)) {
        return config + " is missing";
    }
    const auto bytes = ReadFileBytes(state.configFile, kConfigFileSize);
    if (!bytes) {
        return config + " cannot be read";
    }
    // A file shorter than kConfigFileSize is refused, so a truncated record is never sent.
    if (bytes->size() < kConfigFileSize) {
        return config + " holds " + std::to_string(bytes->size()) + " bytes, not the " +
               std::to_string(kConfigFileSize) + " of a configuration";
    }
    // The label file is checked as well as the configuration file, since the comment above rules
    // out a save that is bound to be refused.
    for (const std::filesystem::path& file : {state.configFile, state.labelFile}) {
        if (IsReadOnlyFile(file)) {
            return PathToUtf8(file) + " is read-only";
        }
    }
    return {};
}

// The configuration file as Apply's save leaves it: the flag byte 1 and the working record.
bool SavedAsApplied(const ConfigState& state) {
    // The expected content is the flag byte 1 followed by every byte of the working record. It
    // must equal the whole file, length included.
    std::vector<uint8_t> expected = {1};
    expected.insert(expected.end(), state.working.bytes.begin(), state.working.bytes.end());
    return ReadFileBytes(state.configFile) == expected;
}

void PrintSummary(const ConfigState& state, const char* target, size_t reports, uint64_t pausesMs,
                  const PointerSettings& pointer) {
    std::printf("Applied profile %d (%s) to %s: %zu reports, %llu ms of pauses.\n",
                state.ProfileIndex, PathToUtf8(state.configFile.filename()).c_str(), target,
                reports, static_cast<unsigned long long>(pausesMs));
    std::printf("Windows pointer settings: acceleration %d %d %d, speed %u, ", pointer.mouse[0],
                pointer.mouse[1], pointer.mouse[2], pointer.speed);
    // kWheelPageScroll stands for scrolling a screen at a time rather than a number of lines.
    if (pointer.wheelScrollLines == kWheelPageScroll) {
        std::printf("wheel one screen, ");
    } else {
        std::printf("wheel %u lines, ", pointer.wheelScrollLines);
    }
    std::printf("double-click %u ms.\n", pointer.doubleClickTime);
}

}  // namespace

int RunApply(const std::vector<std::string>& args) {
    const ParsedArguments parsed =
        ParseArguments(args, {"--json", "--trace", "--device", "--real-time"}, {"--dir", "--sim"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    if (!parsed.positionals.empty()) {
        return UsageError("apply takes no argument " + parsed.positionals.front());
    }
    const auto dataFolder = DataFolder(parsed);
    // DataFolder has already printed the usage error, so only the exit code is left to return.
    if (!dataFolder) {
        return 2;
    }
    // With no result to fill, ApplyToMouse prints its outcome itself.
    return ApplyToMouse(parsed, *dataFolder, nullptr);
}

int ApplyToMouse(const ParsedArguments& parsed, const std::filesystem::path& folder,
                 nlohmann::ordered_json* result) {
    const auto simOption = parsed.values.find("--sim");
    const bool useDevice = parsed.flags.contains("--device");
    // Exactly one target is allowed. Both or neither gives a usage error with exit code 2.
    if ((simOption != parsed.values.end()) == useDevice) {
        return UsageError("apply needs either --sim STATE or --device");
    }
    // The running program is checked for before anything is opened or loaded.
    if (RefusedWhileTheProgramRuns()) {
        return 1;
    }

    // Only one of the two backends is built. Each lives until the function returns, so the link
    // and the report log outlive the use of `backend`.
    std::unique_ptr<SimHidBackend> simBackend;
    std::unique_ptr<LoggingHidBackend> deviceBackend;
    std::unique_ptr<SystemPointerSettings> systemPointer;
    RecordingPointerSettings recordingPointer;
    std::filesystem::path stateFile;
    if (useDevice) {
#ifdef _WIN32
        // Every report to the real mouse goes through the logging wrapper, so the summary can
        // count it.
        deviceBackend = std::make_unique<LoggingHidBackend>(CreateSystemHidBackend());
        systemPointer = CreateSystemPointerSettings();
#else
        std::fprintf(stderr,
                     "ventrioctl: apply --device: there is no HID backend for this platform yet; "
                     "use --sim STATE\n");
        return 1;
#endif
    } else {
        // The STATE path is kept, because the simulated mouse's state is written back to it after
        // Apply.
        stateFile = PathFromUtf8(simOption->second);
        std::string error;
        const std::optional<SimState> simState = LoadSimStateFile(stateFile, error);
        if (!simState) {
            std::fprintf(stderr, "ventrioctl: %s\n", error.c_str());
            return 1;
        }
        simBackend = std::make_unique<SimHidBackend>(std::make_shared<SimulatedMouse>(*simState));
    }
    HidBackend& backend = simBackend ? static_cast<HidBackend&>(*simBackend)
                                     : static_cast<HidBackend&>(*deviceBackend);
    // On the real mouse the desktop's own pointer settings are used. Otherwise recordingPointer
    // stands in, and its Settings() are read back after Apply for the report.
    SystemPointerSettings& pointerSettings =
        systemPointer ? *systemPointer : static_cast<SystemPointerSettings&>(recordingPointer);

    // Tracing is set up before the profile loads, so start-up's trace lines reach standard error
    // too.
    TraceToStandardErrorIfAsked(parsed);

    ConfigState state;
    ConfigFiles files(state, folder, RebuildMacroAreaFromStore);
    Localisation localisation;
    LoadProfileAtStartup(files, state, localisation);
    // The refusal comes after loading but before any contact with the mouse, so nothing is sent or
    // saved.
    if (const std::string reason = WhyNotApply(state); !reason.empty()) {
        std::fprintf(stderr, "ventrioctl: %s; nothing was sent or saved\n", reason.c_str());
        return 1;
    }

    // The simulated mouse needs no time to take its data unless the run is to be timed.
    FakeClock instantClock;
    CountingSystemClock realClock;
    const bool realTime = useDevice || parsed.flags.contains("--real-time");
    // The real mouse always uses the real clock. The simulated one waits only with --real-time;
    // otherwise the FakeClock just adds up the pauses.
    Clock& clock = realTime ? static_cast<Clock&>(realClock) : static_cast<Clock&>(instantClock);

    DeviceLink link(backend, clock);
    // When no mouse is found, the function returns before Apply, so nothing has been sent and no
    // file has been written.
    if (!FindDeviceAtStartup(link, state.working)) {
        std::fprintf(stderr, "ventrioctl: no mouse found; nothing was sent or saved\n");
        return 1;
    }
    Apply(link, state, files, pointerSettings);
    // The handles are closed before the logs are read and the simulated state is saved.
    link.CloseHandles();

    // The pause total comes from whichever clock the link used.
    const uint64_t pausesMs = realTime ? realClock.TotalSleptMs() : instantClock.TotalSleptMs();
    // On the real mouse the pointer values are worked out from the working record; on the
    // simulated one they are the values recorded during Apply.
    const PointerSettings pointer =
        systemPointer ? PointerSettingsFromRecord(state.working) : recordingPointer.Settings();
    std::vector<LoggedReport> reports;
    if (simBackend) {
        // The simulated mouse keeps its own report log, which is turned into the same LoggedReport
        // form as the device log.
        for (const SimReport& report : simBackend->Mouse().ReportLog()) {
            reports.push_back({SimReportOpName(report.op), report.data});
        }
        std::string error;
        // The simulated mouse's state is written back to STATE, so the next run starts from what
        // this one left. A failed write ends the run with 1.
        if (!SaveSimStateFile(stateFile, simBackend->Mouse().State(), error)) {
            std::fprintf(stderr, "ventrioctl: %s\n", error.c_str());
            return 1;
        }
    } else if (deviceBackend) {
        // The device log is copied, because the backend that owns it is destroyed when the
        // function returns.
        reports = deviceBackend->Log();
    }
    // This check runs even after the mouse took the configuration, so a save that did not land is
    // reported with exit code 1.
    if (!SavedAsApplied(state)) {
        std::fprintf(stderr, "ventrioctl: the mouse took the configuration, but %s was not saved\n",
                     PathToUtf8(state.configFile).c_str());
        return 1;
    }

    // A caller's result gets the JSON whether or not --json was given, and then nothing is
    // printed.
    if (result != nullptr || parsed.flags.contains("--json")) {
        nlohmann::ordered_json out;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const LoggedReport& report : reports) {
            // Each report becomes its operation name and its bytes as a hex string.
            list.push_back({{"op", report.op}, {"data", HexString(report.data)}});
        }
        out["reports"] = list;
        out["pausesMs"] = pausesMs;
        out["pointer"] = PointerJson(pointer);
        if (result != nullptr) {
            *result = std::move(out);
        } else {
            std::printf("%s\n", out.dump(2).c_str());
        }
    } else {
        PrintSummary(state, simBackend ? "the simulated mouse" : "the mouse", reports.size(),
                     pausesMs, pointer);
    }
    return 0;
}

}  // namespace ventrio::cli
