/*
 * Turns stored macros into the device's macro-slot bytes. EncodeMacroLines does the work: it
 * zeroes the slot, writes the loop count, then one short or long record per press or release line,
 * taking each record's delay from the delay line that follows. It stops writing at the first
 * record that no longer fits. EncodeListed walks the store's names, with their order deciding the
 * slot, and builds the per-macro reports. Its two callers differ: the load-time path writes into
 * the record's blocks, while MacroManagerBlocks zeroes its own blocks first and encodes into them.
 */
#include "macro/macro_encoder.h"

#include <algorithm>

#include "assign/key_tables.h"
#include "platform/ini_file.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

// Sized for the long record; `size` says how many leading bytes form the record, either 2 or 6.
struct EventRecord {
    std::array<uint8_t, kLongEventRecordSize> bytes{};
    size_t size = 0;
};

// The wait after event j: the line right after it when that is a delay line, else 50 ms. A
// negative text would spill into the press/release bit and a longer one than the long record
// carries would wrap, so both are held to what the record can say.
long DelayAfter(std::span<const MacroLine> lines, size_t j) {
    if (j + 1 >= lines.size() || !IsDelayLine(lines[j + 1])) {
        return kDefaultEventDelayMs;
    }
    // Every " ms" is removed, so "350 ms" becomes "350" before it is parsed; searching again from
    // `at` after the erase also catches any later occurrence.
    std::string text = lines[j + 1];
    for (size_t at = text.find(" ms"); at != std::string::npos; at = text.find(" ms", at)) {
        text.erase(at, 3);
    }
    return std::clamp(DecimalToLong(text), 0L, kLongRecordMaxDelayMs);
}

// The top bit of the first byte marks a release and the rest holds the delay. The key code sits in
// the second byte of both record forms.
EventRecord MakeRecord(bool release, long delay, uint8_t key) {
    const int direction = release ? 0x80 : 0x00;
    EventRecord record;
    if (delay <= kShortRecordMaxDelayMs) {
        // Delay in 10 ms units: 50 ms gives 5, so a press is {0x05, key}; a release after 1270 ms
        // gives 0x80|127.
        record.bytes = {static_cast<uint8_t>(direction | (delay / 10)), key};
        record.size = kShortEventRecordSize;
    } else {
        // Example: 2350 ms gives steps 23 and a first byte of direction|50, so its last two bytes
        // are 0x00, 0x17. DelayAfter's clamp keeps steps within 16 bits.
        const long steps = delay / 100;
        record.bytes = {static_cast<uint8_t>(direction | (delay % 100)),
                        key,
                        0x00,
                        0x03,
                        static_cast<uint8_t>(steps >> 8),
                        static_cast<uint8_t>(steps & 0xFF)};
        record.size = kLongEventRecordSize;
    }
    return record;
}

// Record sizes depend only on the line kind and the delay, so measuring needs no real key codes.
uint8_t NoKey(std::string_view) {
    return 0;
}

MacroEncoding EncodeStored(std::string_view name, const StoredMacro& stored, MacroSlot slot,
                           KeyNameTable table) {
    const MacroEncoding encoding = EncodeMacroLines(stored.loopTimes, stored.lines, slot, table);
    if (encoding.Cut()) {
        TraceF("Macro \"%s\" needs %d bytes but a macro slot holds %d: cut after %d of %d events\n",
               std::string(name).c_str(), static_cast<int>(encoding.bytesNeeded),
               static_cast<int>(kMacroSlotSize), static_cast<int>(encoding.eventsWritten),
               static_cast<int>(encoding.events));
    }
    return encoding;
}

// Encodes the listed macros in order, macro n into slotOf(n); only the first twelve have a slot.
// The load-time encoding also traces each name it reads.
template <typename SlotOf>
std::vector<MacroEncodingReport> EncodeListed(const MacroStore& store, KeyNameTable table,
                                              SlotOf slotOf, bool traceNames) {
    std::vector<MacroEncodingReport> reports;
    const std::vector<std::string> names = store.ReadMacroNames();
    reports.reserve(names.size());
    // Checked once up front, so no name string is built for tracing when tracing is off.
    traceNames = traceNames && Tracing();
    for (size_t n = 0; n < names.size(); ++n) {
        if (traceNames) {
            Trace(names[n] + "\n");
        }
        MacroEncodingReport report;
        report.name = names[n];
        // Names past the twelfth are never read from the store; their report keeps encoded false
        // and lineCount 0.
        if (n < kMacroBlockCount) {
            const StoredMacro stored = store.ReadMacro(names[n]);
            report.lineCount = stored.lines.size();
            report.encoded = true;
            report.encoding = EncodeStored(names[n], stored, slotOf(n), table);
        } else {
            TraceF("Macro \"%s\" is number %d; only %d macros have a slot in the mouse\n",
                   names[n].c_str(), static_cast<int>(n + 1), static_cast<int>(kMacroBlockCount));
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace

MacroEncoding EncodeMacroLines(std::string_view loopText, std::span<const MacroLine> lines,
                               MacroSlot slot, KeyNameTable table) {
    // Clearing first makes every byte after bytesWritten zero, and makes a macro without lines an
    // all-zero slot.
    std::fill(slot.begin(), slot.end(), uint8_t{0});
    MacroEncoding encoding;
    if (lines.empty()) {
        return encoding;
    }
    const uint16_t loopCount = LoopCountFromText(loopText);
    // Big-endian: a loop count of 300 is written as 0x01, 0x2C.
    slot[0] = static_cast<uint8_t>(loopCount >> 8);
    slot[1] = static_cast<uint8_t>(loopCount & 0xFF);
    size_t position = 2;
    encoding.bytesNeeded = 2;
    bool full = false;
    for (size_t j = 0; j < lines.size(); ++j) {
        const MacroLineKind kind = KindOfLine(lines[j]);
        if (kind == MacroLineKind::Other) {
            continue;  // a delay line only counts as the wait of the event before it
        }
        ++encoding.events;
        const EventRecord record = MakeRecord(kind == MacroLineKind::Release, DelayAfter(lines, j),
                                              table(KeyNameOfLine(lines[j])));
        encoding.bytesNeeded += record.size;
        // Once one record does not fit, none after it is written: a later short one squeezed in
        // would play events out of order.
        full = full || position + record.size > slot.size();
        // Example: with position at 124, a 6-byte record gives 130 > 128, so `full` is set; a
        // later 2-byte record that would end at 126 is still skipped.
        if (!full) {
            std::copy_n(record.bytes.begin(), record.size, slot.begin() + position);
            position += record.size;
            ++encoding.eventsWritten;
        }
    }
    // bytesWritten counts the two loop-count bytes, so a macro whose lines hold only delay lines
    // reports 2 written and 0 events.
    encoding.bytesWritten = position;
    return encoding;
}

MacroEncoding MeasureMacro(std::span<const MacroLine> lines) {
    // The scratch slot takes the writes, so the caller's data is left alone while the counts are
    // exact.
    std::array<uint8_t, kMacroSlotSize> scratch{};
    return EncodeMacroLines({}, lines, scratch, NoKey);
}

MacroEncoding EncodeMacro(const MacroStore& store, std::string_view name, MacroSlot slot,
                          KeyNameTable table) {
    return EncodeStored(name, store.ReadMacro(name), slot, table);
}

std::vector<MacroEncodingReport> EncodeMacroStore(ConfigRecord& record, const MacroStore& store) {
    if (!store.Exists()) {
        return {};
    }
    return EncodeListed(
        store, KeyNameToCode,
        [&](size_t n) { return record.MacroBlock(n).first<kMacroSlotSize>(); }, true);
}

void RebuildMacroAreaFromStore(ConfigRecord& record, const std::filesystem::path& macroStore) {
    // The reports are dropped; a cut still leaves its trace line.
    EncodeMacroStore(record, MacroStore(macroStore));
}

std::vector<MacroEncodingReport> MacroManagerBlocks::EncodeMacroStore(
    const MacroStore& store, const std::vector<std::string>& managerNames) {
    if (!store.Exists() || managerNames.empty()) {
        return {};
    }
    // Zeroed before encoding, so blocks for which the store has no macro end all zero rather than
    // keeping an earlier encoding.
    for (Block& block : m_blocks) {
        block.fill(0);
    }
    return EncodeListed(
        store, MacroKeyNameToCode,
        [&](size_t n) { return MacroSlot(m_blocks[n].data(), kMacroSlotSize); }, false);
}

void MacroManagerBlocks::CopyInto(ConfigRecord& record) const {
    for (size_t n = 0; n < kMacroBlockCount; ++n) {
        // Whole blocks are copied, including the two bytes the encoder never writes, which here
        // are still zero.
        std::copy(m_blocks[n].begin(), m_blocks[n].end(), record.MacroBlock(n).begin());
    }
}

}  // namespace ventrio
