// The macro store against arbitrary record.ini files and macro names: no crash, and writing a
// macro under any name leaves the names section and every other macro as they were, while the
// macro reads back as written. The store lives in memory, so that a run reaches depth; its
// encodings have a target of their own (macro_store_encoding_fuzz).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "macro/macro_model.h"
#include "macro/macro_store.h"
#include "tests/fuzz/run_files.h"

namespace {

const std::filesystem::path kStorePath = "/fuzz/record.ini";

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is the length of a macro name that follows; the rest is the store's file.
    const size_t nameLength = size > 0 ? std::min<size_t>(data[0], size - 1) : 0;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const size_t fileStart = size > 0 ? 1 + nameLength : 0;
    ventrio::fuzz::RunFiles run;
    ventrio::MemoryFiles& files = run.Files();
    files.Put(kStorePath, {data + fileStart, size - fileStart});

    ventrio::MacroStore store(kStorePath);

    // Each read goes through the file; the first names are enough to see damage.
    const std::vector<std::string> names = store.ReadMacroNames();
    const size_t checked = std::min<size_t>(names.size(), 16);
    std::vector<ventrio::StoredMacro> before;
    for (size_t i = 0; i < checked; ++i) {
        before.push_back(store.ReadMacro(names[i]));
    }

    const ventrio::Macro macro = {name, 5, true, {"A   Dn", name}};
    store.WriteMacro(macro);

    Check(store.ReadMacroNames() == names);
    for (size_t i = 0; i < checked; ++i) {
        if (!ventrio::SameMacroSection(names[i], name)) {
            Check(store.ReadMacro(names[i]) == before[i]);
        }
    }
    if (!ventrio::IsReservedMacroName(name)) {
        const std::string stored = ventrio::StoredMacroName(name);
        const ventrio::StoredMacro expected = {"1", "5", {"A   Dn", stored}};
        Check(store.ReadMacro(name) == expected);
        Check(store.ReadMacro(stored) == expected);
    }
    return 0;
}
