// The load-time and manager encodings against arbitrary record.ini files: no crash, nothing
// written outside the macro area or into the two unsent bytes of a block. The write side of the
// store has a target of its own (macro_store_fuzz): each reads the store a few dozen times per
// input, and apart they reach depth twice as fast.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "macro/macro_encoder.h"
#include "macro/macro_store.h"
#include "tests/fuzz/run_files.h"

namespace {

constexpr uint8_t kGuard = 0xA5;

const std::filesystem::path kStorePath = "/fuzz/record.ini";

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

struct GuardedRecord {
    std::array<uint8_t, 32> before;
    ventrio::ConfigRecord record;
    std::array<uint8_t, 32> after;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ventrio::fuzz::RunFiles run;
    run.Files().Put(kStorePath, {data, size});
    const ventrio::MacroStore store(kStorePath);

    GuardedRecord guarded;
    guarded.before.fill(kGuard);
    guarded.after.fill(kGuard);
    guarded.record.bytes.fill(kGuard);
    ventrio::EncodeMacroStore(guarded.record, store);
    for (size_t i = 0; i < guarded.before.size(); ++i) {
        Check(guarded.before[i] == kGuard && guarded.after[i] == kGuard);
    }
    for (size_t i = 0; i < ventrio::rec::kMacroArea; ++i) {
        Check(guarded.record[i] == kGuard);
    }
    for (size_t n = 0; n < ventrio::kMacroBlockCount; ++n) {
        const auto block = guarded.record.MacroBlock(n);
        Check(block[128] == kGuard && block[129] == kGuard);
    }

    ventrio::MacroManagerBlocks blocks;
    blocks.EncodeMacroStore(store, {"x"});
    for (const auto& block : blocks.Blocks()) {
        Check(block[128] == 0 && block[129] == 0);
    }
    return 0;
}
