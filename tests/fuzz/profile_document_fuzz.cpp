// Importing arbitrary text as a profile document: no crash; a document that is read writes back
// to the same document; and an import that is refused (a document the reader refuses, or one
// whose macros do not fit the store) leaves every file as it was. The files live in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/memory_files.h"
#include "profiles/profile_transfer.h"
#include "tests/fuzz/run_files.h"

namespace {

using namespace ventrio;

const std::filesystem::path kFolder = "/fuzz";

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One profile with its files and a store with room for one more macro.
void PutDataSet(MemoryFiles& files) {
    files.Put(kFolder / "str.ini",
              Bytes("[Profile]\r\nCurProfileName=P\r\nItemCount=1\r\nItem0=P\r\n"));
    files.Put(kFolder / "str0.ini", Bytes("[Skins]\r\nLan=EN\r\n"));
    std::vector<uint8_t> config(1 + kConfigRecordSize, 0);
    config[0] = 1;
    files.Put(kFolder / "config0.bin", config);
    std::string store = "[MacroName]\r\nMacroCount=11\r\n";
    for (int i = 0; i < 11; ++i) {
        store += std::to_string(i) + "=Macro_" + std::to_string(i + 1) + "\r\n";
    }
    files.Put(kFolder / "record.ini", Bytes(store));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read =
        ReadProfileDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    const ProfileDocument* document = std::get_if<ProfileDocument>(&read);
    if (document == nullptr) {
        return 0;
    }
    const auto again = ReadProfileDocument(WriteProfileDocument(*document));
    if (!std::holds_alternative<ProfileDocument>(again) ||
        std::get<ProfileDocument>(again) != *document) {
        __builtin_trap();
    }

    fuzz::RunFiles run;
    MemoryFiles& files = run.Files();
    PutDataSet(files);
    const MemoryFiles::Contents before = files.Files();
    const TransferResult result = ImportProfileDocument({kFolder, std::nullopt}, *document);
    if (!result.Done() && result.profileName.empty() && files.Files() != before) {
        __builtin_trap();
    }
    return 0;
}
