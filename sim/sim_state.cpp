/*
 * Builds the simulated mouse's factory state and converts states to and from JSON files. Parsing
 * starts from the factory state and replaces only the keys present, each checked for type and
 * range. The first problem becomes the error message, later keys are still checked, and any
 * problem empties the whole result. Loading a missing file gives the factory state, and saving
 * writes indented JSON through an atomic file write.
 */
#include "sim/sim_state.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/hex.h"

namespace ventrio {
namespace {

using Json = nlohmann::ordered_json;

SimArea FactorySettingsPage(size_t bank) {
    // The firmware's own layout is its business; a pattern that differs per bank and per byte
    // shows which bytes the program takes over unchanged.
    SimArea page{};
    for (size_t i = 0; i < page.size(); ++i) {
        // Example: bank 0 gives 0x21, 0x24 and 0x27 for bytes 0 to 2, and bank 1 starts at 0x31.
        // The cast keeps only the low byte once the sum passes 255.
        page[i] = static_cast<uint8_t>(0x21 + 3 * i + 0x10 * bank);
    }
    return page;
}

SimArea FactoryButtonTable() {
    const uint8_t words[][4] = {
        {0x01, 0x00, 0xF0, 0x00}, {0x01, 0x00, 0xF1, 0x00}, {0x01, 0x00, 0xF2, 0x00},
        {0x01, 0x00, 0xF3, 0x00}, {0x01, 0x00, 0xF4, 0x00}, {0x07, 0x00, 0x01, 0x00},
        {0x07, 0x00, 0x02, 0x00},
    };
    // The table starts zeroed. Each slot is four bytes at offset 4 * slot, so slots 7 to 13 stay
    // zero and slots 14 and 15 start at bytes 56 and 60.
    SimArea table{};
    for (size_t slot = 0; slot < std::size(words); ++slot) {
        std::copy(std::begin(words[slot]), std::end(words[slot]), table.begin() + 4 * slot);
    }
    const uint8_t slot14[] = {0x01, 0x00, 0xF7, 0x00};
    const uint8_t slot15[] = {0x01, 0x00, 0xF8, 0x00};
    std::copy(std::begin(slot14), std::end(slot14), table.begin() + 4 * 14);
    std::copy(std::begin(slot15), std::end(slot15), table.begin() + 4 * 15);
    return table;
}

class Reader {
  public:
    explicit Reader(std::string& error) : m_error(error) {}

    // Keeps only the first failure's message. It always returns false, so callers can write ok =
    // read.Fail(...).
    bool Fail(const std::string& what) {
        if (m_error.empty()) {
            m_error = what;
        }
        return false;
    }

    bool Byte(const Json& value, const std::string& name, uint8_t& out) {
        // Only integers from 0 to 255 pass; a float, string or null fails.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 255) {
            return Fail(name + " must be an integer from 0 to 255");
        }
        out = static_cast<uint8_t>(value.get<int64_t>());
        return true;
    }

    bool Area(const Json& value, const std::string& name, SimArea& out) {
        // The area must be a hex string that decodes to exactly out's size. On failure out keeps
        // its earlier bytes.
        if (value.is_string()) {
            const auto bytes = ParseHex(value.get<std::string>());
            if (bytes && bytes->size() == out.size()) {
                std::copy(bytes->begin(), bytes->end(), out.begin());
                return true;
            }
        }
        return Fail(name + " must be 256 hexadecimal digits");
    }

  private:
    std::string& m_error;
};

}  // namespace

SimState FactorySimState() {
    // The current bank keeps SimState's default value.
    SimState state;
    state.firmwareVersion = {0x01, 0x07};
    for (size_t bank = 0; bank < kSimBankCount; ++bank) {
        state.banks[bank].pollingDivisor = 1;
        state.banks[bank].settingsPage = FactorySettingsPage(bank);
        state.banks[bank].buttonTable = FactoryButtonTable();
    }
    return state;
}

std::string SimStateToJson(const SimState& state) {
    // ordered_json writes the keys in the order they are added here.
    Json out = Json::object();
    out["bank"] = state.bank;
    out["firmwareVersion"] = {state.firmwareVersion[0], state.firmwareVersion[1]};
    Json banks = Json::array();
    for (const SimBank& bank : state.banks) {
        banks.push_back({{"pollingDivisor", bank.pollingDivisor},
                         {"settingsPage", HexString(bank.settingsPage)},
                         {"buttonTable", HexString(bank.buttonTable)}});
    }
    out["banks"] = banks;
    Json slots = Json::array();
    for (const SimArea& slot : state.macroSlots) {
        slots.push_back(HexString(slot));
    }
    out["macroSlots"] = slots;
    // An unset reply length is written as null, which SimStateFromJson reads back as unset.
    out["replyLength"] = state.replyLength ? Json(*state.replyLength) : Json(nullptr);
    out["withheldChunks"] = state.withheldChunks;
    return out.dump(2);
}

std::optional<SimState> SimStateFromJson(std::string_view json, std::string& error) {
    error.clear();
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    Reader read(error);
    if (root.is_discarded()) {
        read.Fail("not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        read.Fail("the state must be a JSON object");
        return std::nullopt;
    }
    // Keys that are absent keep their factory values.
    SimState state = FactorySimState();
    bool ok = true;
    if (const auto it = root.find("bank"); it != root.end()) {
        // Byte is evaluated before && ok, so every field is checked even after an earlier failure.
        ok = read.Byte(*it, "bank", state.bank) && ok;
        // The range check runs only when the value parsed as a byte.
        if (ok && state.bank >= kSimBankCount) {
            ok = read.Fail("bank must be from 0 to 5");
        }
    }
    if (const auto it = root.find("firmwareVersion"); it != root.end()) {
        if (!it->is_array() || it->size() != 2) {
            // A wrong shape skips both elements and leaves the factory version.
            ok = read.Fail("firmwareVersion must be an array of two bytes");
        } else {
            ok = read.Byte((*it)[0], "firmwareVersion", state.firmwareVersion[0]) && ok;
            ok = read.Byte((*it)[1], "firmwareVersion", state.firmwareVersion[1]) && ok;
        }
    }
    if (const auto it = root.find("banks"); it != root.end()) {
        if (!it->is_array() || it->size() != kSimBankCount) {
            ok = read.Fail("banks must be an array of six objects");
        } else {
            for (size_t b = 0; b < kSimBankCount; ++b) {
                const Json& bank = (*it)[b];
                const std::string name = "banks[" + std::to_string(b) + "]";
                if (!bank.is_object()) {
                    ok = read.Fail(name + " must be an object");
                    // A bank that is not an object is skipped, and the remaining banks are still
                    // read.
                    continue;
                }
                SimBank& target = state.banks[b];
                if (const auto v = bank.find("pollingDivisor"); v != bank.end()) {
                    ok = read.Byte(*v, name + ".pollingDivisor", target.pollingDivisor) && ok;
                }
                if (const auto v = bank.find("settingsPage"); v != bank.end()) {
                    ok = read.Area(*v, name + ".settingsPage", target.settingsPage) && ok;
                }
                if (const auto v = bank.find("buttonTable"); v != bank.end()) {
                    ok = read.Area(*v, name + ".buttonTable", target.buttonTable) && ok;
                }
            }
        }
    }
    if (const auto it = root.find("macroSlots"); it != root.end()) {
        if (!it->is_array() || it->size() != kSimMacroSlotCount) {
            ok = read.Fail("macroSlots must be an array of twelve strings");
        } else {
            for (size_t slot = 0; slot < kSimMacroSlotCount; ++slot) {
                // Each listed slot must be present and must be a hex string of the right length.
                ok = read.Area((*it)[slot], "macroSlots[" + std::to_string(slot) + "]",
                               state.macroSlots[slot]) &&
                     ok;
            }
        }
    }
    if (const auto it = root.find("replyLength"); it != root.end()) {
        if (it->is_null()) {
            // null clears the reply length instead of failing.
            state.replyLength.reset();
        } else {
            uint8_t length = 0;
            if (read.Byte(*it, "replyLength", length)) {
                state.replyLength = length;
            } else {
                ok = false;
            }
        }
    }
    if (const auto it = root.find("withheldChunks"); it != root.end()) {
        ok = read.Byte(*it, "withheldChunks", state.withheldChunks) && ok;
    }
    if (!ok) {
        // Any failure discards the partly filled state.
        return std::nullopt;
    }
    return state;
}

std::optional<SimState> LoadSimStateFile(const std::filesystem::path& file, std::string& error) {
    // A missing file is not an error: it starts the simulator from the factory state.
    if (!FileExists(file)) {
        error.clear();
        return FactorySimState();
    }
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        error = "cannot read " + PathToUtf8(file);
        return std::nullopt;
    }
    auto state = SimStateFromJson(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    if (!state) {
        // The parse error gets the file's path as a prefix.
        error = PathToUtf8(file) + ": " + error;
    }
    return state;
}

bool SaveSimStateFile(const std::filesystem::path& file, const SimState& state,
                      std::string& error) {
    const std::string json = SimStateToJson(state) + "\n";
    const std::error_code written = WriteFileAtomic(
        file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    // A non-zero error code means the atomic write failed; its message is returned after the path.
    if (written) {
        error = PathToUtf8(file) + ": " + written.message();
        return false;
    }
    return true;
}

}  // namespace ventrio
