// Whatever the mouse answers (capabilities, reply blocks, data chunks of any length, event
// reports) the device link writes nothing outside the settings page it reads into.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "device/device_events.h"
#include "device/device_link.h"
#include "device/input_report_reader.h"
#include "platform/clock.h"
#include "text/localisation.h"

namespace {

using namespace ventrio;

// Hands out the fuzz input front to back. Past its end, Byte reads 0 and Take copies nothing, so
// an input of any length drives a whole run.
class Script {
  public:
    Script(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    // Up to `count` bytes into `out`; returns how many there were.
    size_t Take(std::span<uint8_t> out) {
        // The inner min keeps the subtraction from wrapping. For example, with 10 bytes, 8 read
        // and a 5-byte `out`, count is 2 and `m_at` ends at 10.
        const size_t count = std::min(out.size(), m_size - std::min(m_at, m_size));
        std::copy_n(m_data + m_at, count, out.begin());
        m_at += count;
        return count;
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Each call takes its outcome from the script. SetFeature spends one byte, and an even byte means
// success. GetFeature first fills the report with whatever bytes remain, up to its size, then
// spends one byte on success the same way.
class ScriptedCommand final : public HidCommandInterface {
  public:
    explicit ScriptedCommand(Script& script) : m_script(script) {}
    bool SetFeature(std::span<const uint8_t>) override { return (m_script.Byte() & 1) == 0; }
    bool GetFeature(std::span<uint8_t> report) override {
        m_script.Take(report);
        return (m_script.Byte() & 1) == 0;
    }
    bool WriteOutput(std::span<const uint8_t>) override { return true; }
    // A length byte of 0xFF makes the read fail. Any other value asks for that many bytes, cut to
    // the report's size. Fewer come back when the script runs out.
    std::optional<size_t> ReadInput(std::span<uint8_t> report) override {
        const uint8_t length = m_script.Byte();
        if (length == 0xFF) {
            return std::nullopt;
        }
        return m_script.Take(report.first(std::min<size_t>(length, report.size())));
    }

  private:
    Script& m_script;
};

// Offers exactly two interfaces: index 0 is "input", and every other index is "command". OpenProbe
// tells them apart by these path strings.
class ScriptedList final : public HidInterfaceList {
  public:
    HidEnumResult Enumerate(uint32_t index) override {
        return index < 2 ? HidEnumResult::Found : HidEnumResult::NoMoreItems;
    }
    std::optional<std::string> DevicePath(uint32_t index) override {
        return index == 0 ? "input" : "command";
    }
};

class ScriptedPreparsed final : public HidPreparsedData {
  public:
    explicit ScriptedPreparsed(HidCaps caps) : m_caps(caps) {}
    std::optional<HidCaps> GetCaps() override { return m_caps; }

  private:
    HidCaps m_caps;
};

// Every probe carries the mouse's vendor and product ids. Only the capabilities differ between the
// two interfaces.
class ScriptedProbe final : public HidProbe {
  public:
    explicit ScriptedProbe(HidCaps caps) : m_caps(caps) {}
    std::optional<HidAttributes> GetAttributes() override {
        return HidAttributes{kMouseVendorId, kMouseProductId, 1};
    }
    std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
        return std::make_unique<ScriptedPreparsed>(m_caps);
    }

  private:
    HidCaps m_caps;
};

class NoInput final : public HidInputInterface {
  public:
    bool StartRead(std::span<uint8_t>, HidEvent&) override { return false; }
    HidReadResult CheckRead() override { return {}; }
    HidReadResult CancelRead() override { return {}; }
};

// The backend that the device link is built on. The two input-report lengths come from the fuzz
// input, so the link meets capability values of any size below 600. All command traffic reads from
// the same script as the main loop's choices, and the input interface never starts a read.
class ScriptedBackend final : public HidBackend {
  public:
    ScriptedBackend(Script& script, uint16_t commandInput, uint16_t eventInput)
        : m_script(script), m_commandInput(commandInput), m_eventInput(eventInput) {}

    std::unique_ptr<HidInterfaceList> ListInterfaces() override {
        return std::make_unique<ScriptedList>();
    }
    std::unique_ptr<HidProbe> OpenProbe(const std::string& path) override {
        if (path == "input") {
            return std::make_unique<ScriptedProbe>(
                HidCaps{kEventUsage, kEventUsagePage, m_eventInput, 0, 0});
        }
        return std::make_unique<ScriptedProbe>(
            HidCaps{kCommandUsage, kCommandUsagePage, m_commandInput, 65, kCommandFeatureLength});
    }
    std::shared_ptr<HidInputInterface> OpenInputInterface(const std::string&) override {
        return std::make_shared<NoInput>();
    }
    std::unique_ptr<HidCommandInterface> OpenCommandInterface(const std::string&) override {
        return std::make_unique<ScriptedCommand>(m_script);
    }
    std::shared_ptr<HidEvent> CreateReaderEvent() override {
        return std::make_shared<ManualResetEvent>();
    }

  private:
    Script& m_script;
    uint16_t m_commandInput;
    uint16_t m_eventInput;
};

// Loaded once, on first use, and shared by every input that follows.
const TextTable& Texts() {
    static const TextTable texts = [] {
        TextTable table;
        table.Load("EN");
        return table;
    }();
    return texts;
}

}  // namespace

// The first four bytes set the command and event input lengths. With the script exhausted, they
// are 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script(data, size);
    const uint16_t commandInput = script.Word() % 600;
    const uint16_t eventInput = script.Word() % 600;
    ScriptedBackend backend(script, commandInput, eventInput);
    FakeClock clock;
    DeviceLink link(backend, clock);
    // Any result other than 1 from FindDevice stops the run as a failure, whatever the script
    // holds.
    if (link.FindDevice() != 1) {
        __builtin_trap();
    }
    ConfigRecord record;
    // The next 64 bytes fill the start of the record that device events are handled against. Bytes
    // past the input's end are 0.
    for (size_t i = 0; i < 64; ++i) {
        record[i] = script.Byte();
    }

    // Each step spends one byte to pick one of six operations. The image is copied first so that
    // the step's writes can be checked afterwards.
    while (!script.Empty()) {
        DeviceImage& image = link.Image();
        const DeviceImage before = image;
        switch (script.Byte() % 6) {
            case 0:
                link.ReadSettingsPage();
                break;
            case 1:
                link.ReadBank();
                break;
            case 2:
                link.ReadFirmwareVersion();
                break;
            case 3: {
                const uint8_t code = script.Byte();
                OnDeviceEvent(link, record, Texts(), code, script.Byte());
                break;
            }
            case 4: {
                std::array<uint8_t, 256> area{};
                CommandBlock block = MakeCommandBlock(script.Byte(), script.Byte(), script.Byte());
                // One byte caps the length at 255, so the span stays inside the 256-byte area.
                const size_t length = script.Byte();
                link.ExchangeCommandWithData(block, std::span<uint8_t>(area.data(), length));
                break;
            }
            default: {
                std::array<uint8_t, 16> report{};
                // The length is 0 to 16, which fits the 16-byte array. `got` is shorter when the
                // input ends first, and that shorter length is what the parser sees.
                const size_t got =
                    script.Take(std::span<uint8_t>(report.data(), script.Byte() % 17));
                ParseEventReport(std::span<const uint8_t>(report.data(), got), got);
                break;
            }
        }
        // Only the bank and the first settings page may change. Compared in two blocks: a loop
        // over every byte after every step cost the fuzzer nine tenths of its time.
        const auto same = [&](size_t from, size_t to) {
            return std::memcmp(image.bytes.data() + from, before.bytes.data() + from, to - from) ==
                   0;
        };
        // Byte 0 and the range from `img::kSettingsPages` up to `pageEnd` are left free. Any
        // change to the rest of the image traps.
        const size_t pageEnd = img::kSettingsPages + kSettingsPageSize;
        if (!same(1, img::kSettingsPages) || !same(pageEnd, kDeviceImageSize)) {
            __builtin_trap();
        }
    }
    return 0;
}
