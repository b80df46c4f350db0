// Start-up's file steps against arbitrary profile lists, configuration files and label files:
// no crash, no access outside the record, whatever the files hold. The files live in memory, so
// that a run reaches depth.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/profile_loading.h"
#include "macro/macro_encoder.h"
#include "tests/fuzz/run_files.h"

namespace {

const std::filesystem::path kFolder = "/fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is cut into the profile list, a label file and a configuration file; the last
    // byte picks the profile they belong to, so a list naming another profile meets missing files.
    const size_t third = size / 3;
    const int profile = size > 0 ? data[size - 1] % 6 : 0;
    ventrio::fuzz::RunFiles run;
    ventrio::MemoryFiles& files = run.Files();
    files.Put(kFolder / "str.ini", {data, third});
    files.Put(kFolder / ("str" + std::to_string(profile) + ".ini"), {data + third, third});
    files.Put(kFolder / ("config" + std::to_string(profile) + ".bin"),
              {data + 2 * third, size - 2 * third});

    ventrio::ConfigState state;
    ventrio::ConfigFiles configFiles(state, kFolder, ventrio::RebuildMacroAreaFromStore);
    ventrio::Localisation localisation;
    ventrio::LoadProfileAtStartup(configFiles, state, localisation);
    if (state.ProfileIndex > 5 || files.Writes() != 0) {
        __builtin_trap();
    }
    return 0;
}
