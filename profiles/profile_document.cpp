/*
 * Converts a profile (the configuration record, the button labels and any macros attached to
 * buttons) to a JSON document and back, and reports where each fault in a document lies. Writing
 * turns known byte values into keywords, catalogue names or true/false, and falls back to plain
 * numbers, so any record can be written; reading accepts either form. Bytes outside every named
 * field (NamedBytes, which depends on each button's function) go out as hex runs under
 * "otherBytes" and are read back only into those unnamed places. Reading walks the JSON with
 * Reader, which carries the path of each value and throws a Fault at the first bad one.
 * ReadProfileDocument turns parse errors and Faults into a DocumentError.
 */
#include "profiles/profile_document.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "assign/button_catalogue.h"
#include "assign/key_tables.h"
#include "platform/hex.h"

namespace ventrio {
namespace {

using Json = nlohmann::ordered_json;

// One entry of a two-way table between a record byte and the keyword that stands for it in the
// document.
struct Keyword {
    uint8_t value;
    const char* name;
};

// NameOf and ValueOf take the first matching entry, so the order here decides which entry wins if
// a value or a name repeats.
constexpr Keyword kFunctions[] = {
    {kFunctionClick, "click"},
    {kFunctionMenu, "menu"},
    {kFunctionScroll, "scroll"},
    {kFunctionForward, "forward"},
    {kFunctionBack, "back"},
    {kFunctionDoubleClick, "double-click"},
    {kFunctionDpi, "dpi"},
    {kFunctionMultimedia, "multimedia"},
    {kFunctionBasicCommand, "basic-command"},
    {kFunctionAdditionalCommand, "additional-command"},
    {kFunctionSingleKey, "key"},
    {kFunctionMacro, "macro"},
    {kFunctionDeactivated, "deactivated"},
    {kFunctionLeftTilt, "left-tilt"},
    {kFunctionRightTilt, "right-tilt"},
    {kFunctionFn, "fn"},
};
// Lighting mode bytes 0 to 3; any other mode byte is written as its number and read back
// unchanged.
constexpr Keyword kLightingModes[] = {
    {0, "none"}, {1, "standard"}, {2, "respiration"}, {3, "neon"}};
constexpr Keyword kRunModes[] = {{0, "once"}, {1, "until-any-key"}, {2, "while-held"}};
constexpr Keyword kDpiActions[] = {{kDpiUp, "dpi+"}, {kDpiDown, "dpi-"}, {kDpiLoop, "dpi-loop"}};

// Linear search for the keyword of `value`; nullopt sends the writer to the numeric form in
// NameOrNumber.
template <size_t N>
std::optional<std::string> NameOf(const Keyword (&table)[N], uint8_t value) {
    for (const Keyword& entry : table) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

// Exact, case-sensitive match of a document keyword; unlike catalogue names, "Click" does not find
// "click".
template <size_t N>
std::optional<uint8_t> ValueOf(const Keyword (&table)[N], std::string_view name) {
    for (const Keyword& entry : table) {
        if (name == entry.name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Uses the English label whatever the program's language, which is also what CatalogueCode
// compares against, so a written name reads back to the same code.
template <size_t N>
std::optional<std::string> CatalogueName(const std::array<CatalogueItem, N>& items, uint8_t code) {
    for (const CatalogueItem& item : items) {
        if (item.code == code) {
            return item.Label(Language::English);
        }
    }
    return std::nullopt;
}

// Catalogue names compare without regard to case, so that "mute" finds "Mute".
template <size_t N>
std::optional<uint8_t> CatalogueCode(const std::array<CatalogueItem, N>& items,
                                     std::string_view name) {
    for (const CatalogueItem& item : items) {
        const std::string_view label = item.Label(Language::English);
        // The length check comes first because std::equal with three iterators reads as many
        // characters of `name` as `label` has.
        if (label.size() == name.size() &&
            std::equal(label.begin(), label.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return item.code;
        }
    }
    return std::nullopt;
}

// Three bytes from `offset` as upper-case hex: 255, 128, 0 gives "#FF8000". The seven characters
// and the terminator fill the buffer exactly.
std::string Colour(const ConfigRecord& record, size_t offset) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", record[offset], record[offset + 1],
                  record[offset + 2]);
    return text;
}

// A byte whose meaning is on or off: true and false for the values that mean them, the number
// for any other.
Json Switch(uint8_t value, uint8_t on) {
    // With on = 1, a byte of 0 gives false, 1 gives true and 7 gives 7, so SwitchByte can restore
    // every value.
    if (value == 0) {
        return false;
    }
    if (value == on) {
        return true;
    }
    return value;
}

// With no keyword the raw byte is written, and the number branch of NamedByte reads it back
// unchanged.
Json NameOrNumber(std::optional<std::string> name, uint8_t value) {
    return name ? Json(*name) : Json(value);
}

// The record bytes a named field of the document stands for; the others go to "otherBytes".
std::bitset<kConfigRecordSize> NamedBytes(const ConfigRecord& record) {
    // The result depends on the button functions stored in the record, so the reader may build it
    // only after all buttons are stored.
    std::bitset<kConfigRecordSize> named;
    // Marks `count` consecutive bytes starting at `first`.
    const auto mark = [&named](size_t first, size_t count) {
        for (size_t i = first; i < first + count; ++i) {
            named.set(i);
        }
    };
    mark(rec::kBank, 1);
    mark(rec::kPollingDivisor, 1);
    mark(rec::kStageResolution, kStageCount);
    mark(rec::kStageEnabled, kStageCount);
    mark(rec::kStageColour, 3 * kStageCount);
    mark(rec::kLightingMode, 4);
    mark(rec::kEnhancePrecision, 5);
    mark(rec::kAngleSnapMarker, 2);
    mark(rec::kXSensitivity, 2);
    // Each button owns only the parameter byte of its current function (or its macro number and
    // run mode), so the parameter bytes of its other functions stay unnamed and travel in
    // otherBytes.
    for (size_t button = 0; button < kButtonCount; ++button) {
        const uint8_t function = record[rec::kButtonFunction + button];
        mark(rec::kButtonFunction + button, 1);
        if (const std::optional<size_t> field = ParameterField(function)) {
            mark(*field + button, 1);
        } else if (function == kFunctionMacro) {
            mark(rec::kMacroIndex + button, 1);
            mark(rec::kMacroRunMode + button, 1);
        }
    }
    return named;
}

// The stored macro fields go out as they are; the checks on names and line counts happen only when
// a document is read.
Json MacroJson(const DocumentMacro& macro) {
    return {{"name", macro.name},
            {"recordDelay", macro.stored.delayFlag},
            {"loopTimes", macro.stored.loopTimes},
            {"lines", macro.stored.lines}};
}

// Reading: every field is checked where it stands, and the first fault ends the reading with its
// place in the document.
struct Fault {
    // The path and the message of the first fault, thrown from the reader and caught in
    // ReadProfileDocument.
    DocumentError error;
};

// A view of one JSON value together with its path, such as "/buttons/3/label". It refers to the
// parsed JSON rather than copying it, so it must not outlive that JSON.
class Reader {
  public:
    Reader(const Json& json, std::string pointer) : m_json(json), m_pointer(std::move(pointer)) {}

    // The root has an empty path, which is shown as "/".
    [[noreturn]] void Fail(const std::string& what) const {
        throw Fault{{m_pointer.empty() ? "/" : m_pointer, what}};
    }

    // The object's fields: each must be one of `known`, and each of `required` must be there.
    void ExpectObject(std::initializer_list<const char*> known,
                      std::initializer_list<const char*> required) const {
        // Unknown keys are reported before missing ones, and each unknown key is reported at its
        // own path.
        if (!m_json.is_object()) {
            Fail("must be an object");
        }
        for (const auto& item : m_json.items()) {
            const std::string& key = item.key();
            if (std::find_if(known.begin(), known.end(),
                             [&key](const char* name) { return key == name; }) == known.end()) {
                Child(key).Fail("is not a field here");
            }
        }
        for (const char* name : required) {
            if (!m_json.contains(name)) {
                Fail(std::string("lacks the field \"") + name + "\"");
            }
        }
    }

    bool Has(const char* key) const { return m_json.contains(key); }

    // A missing key yields a reader over a shared null with that key's path, so the later type
    // check fails at that path instead of at() throwing.
    Reader Child(const std::string& key) const {
        return Reader(m_json.contains(key) ? m_json.at(key) : Null(), m_pointer + "/" + key);
    }
    Reader Element(size_t index) const {
        return Reader(m_json.at(index), m_pointer + "/" + std::to_string(index));
    }

    const Json& Value() const { return m_json; }

    // Requires exactly `size` entries; a shorter list and a longer list both fail.
    std::vector<Reader> Array(size_t size) const {
        if (!m_json.is_array() || m_json.size() != size) {
            Fail("must be a list of " + std::to_string(size) + " entries");
        }
        std::vector<Reader> entries;
        for (size_t i = 0; i < size; ++i) {
            entries.push_back(Element(i));
        }
        return entries;
    }

    std::string String() const {
        if (!m_json.is_string()) {
            Fail("must be a text");
        }
        return m_json.get<std::string>();
    }

    // Only integer JSON numbers pass is_number_integer, so 2.0 fails just like 2.5.
    long Integer(long low, long high) const {
        if (!m_json.is_number_integer() || m_json.get<long long>() < low ||
            m_json.get<long long>() > high) {
            Fail("must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return static_cast<long>(m_json.get<long long>());
    }

    // The range 0 to 255 makes the cast exact.
    uint8_t Byte() const { return static_cast<uint8_t>(Integer(0, 255)); }

    // A byte written as true, false, or its number.
    uint8_t SwitchByte(uint8_t on) const {
        // The inverse of Switch: true becomes `on` and false becomes 0, while a number is taken as
        // the byte itself, so 7 stays 7.
        if (m_json.is_boolean()) {
            return m_json.get<bool>() ? on : 0;
        }
        if (!m_json.is_number_integer()) {
            Fail("must be true, false or a number from 0 to 255");
        }
        return Byte();
    }

    // A byte written as one of the names `lookup` knows, or its number.
    template <typename Lookup>
    uint8_t NamedByte(Lookup lookup, const std::string& kind) const {
        // A name unknown to `lookup` fails; it does not fall back to a number.
        if (m_json.is_string()) {
            const std::optional<uint8_t> value = lookup(m_json.get<std::string>());
            if (!value) {
                Fail("\"" + m_json.get<std::string>() + "\" is not " + kind);
            }
            return *value;
        }
        if (!m_json.is_number_integer()) {
            Fail("must be " + kind + " or a number from 0 to 255");
        }
        return Byte();
    }

  private:
    // A function-local static, so every Child of a missing key can refer to the same null for as
    // long as needed.
    static const Json& Null() {
        static const Json null;
        return null;
    }

    const Json& m_json;
    std::string m_pointer;
};

// Accepts only seven characters starting with '#' whose rest ParseHex accepts; anything else fails
// before any byte is copied.
void ReadColour(const Reader& reader, ConfigRecord& record, size_t offset) {
    const std::string text = reader.String();
    const std::optional<std::vector<uint8_t>> bytes =
        text.size() == 7 && text[0] == '#' ? ParseHex(std::string_view(text).substr(1))
                                           : std::nullopt;
    if (!bytes) {
        reader.Fail("\"" + text + "\" is not a colour #RRGGBB");
    }
    std::copy(bytes->begin(), bytes->end(), record.bytes.begin() + static_cast<ptrdiff_t>(offset));
}

std::string LineColumn(std::string_view text, size_t byte) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < std::min(byte, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void ReadStages(const Reader& stages, ConfigRecord& record) {
    const std::vector<Reader> entries = stages.Array(kStageCount);
    // Stages are numbered from 1 for the rec:: offset helpers, while `entries` is indexed from 0.
    for (size_t stage = 1; stage <= kStageCount; ++stage) {
        const Reader& entry = entries[stage - 1];
        entry.ExpectObject({"dpi", "enabled", "colour"}, {"dpi", "enabled", "colour"});
        const Reader dpi = entry.Child("dpi");
        // DPI is stored in steps of 50, so 0 to 12750 fits a byte: 1600 becomes 32, and 1625 is
        // refused.
        const long value = dpi.Integer(0, 255 * 50);
        if (value % 50 != 0) {
            dpi.Fail(std::to_string(value) + " is not a multiple of 50");
        }
        record[rec::StageResolution(stage)] = static_cast<uint8_t>(value / 50);
        record[rec::StageEnabled(stage)] = entry.Child("enabled").SwitchByte(1);
        ReadColour(entry.Child("colour"), record, rec::StageColour(stage));
    }
}

void ReadLighting(const Reader& lighting, ConfigRecord& record) {
    // The mode and all three levels are required, whatever the mode.
    lighting.ExpectObject({"mode", "levels"}, {"mode", "levels"});
    record[rec::kLightingMode] = lighting.Child("mode").NamedByte(
        [](const std::string& name) { return LightingModeFromKeyword(name); }, "a lighting mode");
    const Reader levels = lighting.Child("levels");
    levels.ExpectObject({"standard", "respiration", "neon"}, {"standard", "respiration", "neon"});
    record[rec::kLightingLevel] = levels.Child("standard").Byte();
    record[rec::kLightingLevel + 1] = levels.Child("respiration").Byte();
    record[rec::kLightingLevel + 2] = levels.Child("neon").Byte();
}

void ReadPointer(const Reader& pointer, ConfigRecord& record) {
    pointer.ExpectObject(
        {"speed", "enhancePrecision", "doubleClickSpeed", "wheelScrollLines", "wheelScrollsScreen"},
        {"speed", "enhancePrecision", "doubleClickSpeed", "wheelScrollLines",
         "wheelScrollsScreen"});
    record[rec::kPointerSpeed] = pointer.Child("speed").Byte();
    record[rec::kEnhancePrecision] = pointer.Child("enhancePrecision").SwitchByte(1);
    record[rec::kDoubleClickSpeed] = pointer.Child("doubleClickSpeed").Byte();
    record[rec::kScrollLines] = pointer.Child("wheelScrollLines").Byte();
    record[rec::kPageScroll] = pointer.Child("wheelScrollsScreen").SwitchByte(1);
}

std::optional<DocumentMacro> ReadButton(const Reader& button, size_t index, ProfileDocument& doc) {
    ConfigRecord& record = doc.record;
    // Only the function and the label are required; the other fields depend on the function and
    // are checked below.
    button.ExpectObject({"function", "parameter", "label", "macroNumber", "runMode", "macro"},
                        {"function", "label"});
    const uint8_t function =
        button.Child("function")
            .NamedByte([](const std::string& name) { return FunctionFromKeyword(name); },
                       "a button function");
    record[rec::kButtonFunction + index] = function;
    doc.labels[index] = button.Child("label").String();

    // Each function that takes a parameter has its own per-button byte array in the record;
    // nullopt means the function takes none.
    const std::optional<size_t> field = ParameterField(function);
    const bool macro = function == kFunctionMacro;
    // Fails only when the key is present; an absent key is accepted.
    const auto refuse = [&](const char* key, const char* why) {
        if (button.Has(key)) {
            button.Child(key).Fail(why);
        }
    };
    // The macro fields are checked first, so a button that is not a macro button and has a stray
    // macro key reports that before any fault in its parameter.
    if (!macro) {
        refuse("macroNumber", "belongs to a button whose function is \"macro\"");
        refuse("runMode", "belongs to a button whose function is \"macro\"");
        refuse("macro", "belongs to a button whose function is \"macro\"");
    }
    if (field) {
        if (!button.Has("parameter")) {
            button.Fail("lacks the field \"parameter\"");
        }
        record[*field + index] = button.Child("parameter")
                                     .NamedByte(
                                         [function](const std::string& name) {
                                             return ParameterFromName(function, name);
                                         },
                                         "a parameter of this function");
    } else {
        refuse("parameter", "belongs to a function that takes a parameter");
    }
    if (!macro) {
        return std::nullopt;
    }
    for (const char* key : {"macroNumber", "runMode"}) {
        if (!button.Has(key)) {
            button.Fail(std::string("lacks the field \"") + key + "\"");
        }
    }
    // The document numbers macros from 1: 1 to 256 is stored as 0 to 255, and the writer adds the
    // 1 back.
    record[rec::kMacroIndex + index] =
        static_cast<uint8_t>(button.Child("macroNumber").Integer(1, 256) - 1);
    record[rec::kMacroRunMode + index] = button.Child("runMode").NamedByte(
        [](const std::string& name) { return RunModeFromKeyword(name); }, "a run mode");
    // The macro body is optional; without it the button keeps only its number and run mode, and
    // doc.macros gets nullopt for this slot.
    if (!button.Has("macro")) {
        return std::nullopt;
    }
    const Reader macroReader = button.Child("macro");
    macroReader.ExpectObject({"name", "recordDelay", "loopTimes", "lines"},
                             {"name", "recordDelay", "loopTimes", "lines"});
    DocumentMacro read;
    read.name = macroReader.Child("name").String();
    // Refused when empty, when StoredMacroName would change it, or when reserved, so the name can
    // be stored exactly as written.
    if (read.name.empty() || StoredMacroName(read.name) != read.name ||
        IsReservedMacroName(read.name)) {
        macroReader.Child("name").Fail("\"" + read.name + "\" cannot name a macro");
    }
    read.stored.delayFlag = macroReader.Child("recordDelay").String();
    read.stored.loopTimes = macroReader.Child("loopTimes").String();
    const Reader lines = macroReader.Child("lines");
    // At most MacroStore::kMaxLines entries, and each one must be a text.
    if (!lines.Value().is_array() || lines.Value().size() > MacroStore::kMaxLines) {
        lines.Fail("must be a list of at most " + std::to_string(MacroStore::kMaxLines) + " lines");
    }
    for (size_t i = 0; i < lines.Value().size(); ++i) {
        read.stored.lines.push_back(lines.Element(i).String());
    }
    return read;
}

void ReadOtherBytes(const Reader& other, ConfigRecord& record) {
    if (!other.Value().is_object()) {
        other.Fail("must be an object of offsets and hexadecimal bytes");
    }
    // Built from the functions ReadButton has already written into the record, which is why
    // otherBytes is read last.
    const std::bitset<kConfigRecordSize> named = NamedBytes(record);
    for (const auto& [key, value] : other.Value().items()) {
        const Reader run = other.Child(key);
        size_t offset = 0;
        // One to four decimal digits, so std::stoul cannot throw or overflow; leading zeros pass,
        // so "007" is offset 7.
        const bool number =
            !key.empty() && key.size() <= 4 &&
            std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!number || (offset = std::stoul(key)) >= kConfigRecordSize) {
            run.Fail("is not an offset in the record (0 to " +
                     std::to_string(kConfigRecordSize - 1) + ")");
        }
        const std::optional<std::vector<uint8_t>> bytes =
            value.is_string() ? ParseHex(value.get<std::string>()) : std::nullopt;
        // A value that is not a string, an empty string, or anything ParseHex rejects fails.
        if (!bytes || bytes->empty()) {
            run.Fail("must be hexadecimal bytes");
        }
        // With 3 bytes the offset can be at most kConfigRecordSize - 3.
        if (offset + bytes->size() > kConfigRecordSize) {
            run.Fail("runs past the end of the record");
        }
        for (size_t i = 0; i < bytes->size(); ++i) {
            // Named fields can be set only through their own keys, so a run that overlaps one
            // fails at the first covered offset. The bytes copied before that point are lost with
            // the rest of the document.
            if (named[offset + i]) {
                run.Fail("covers offset " + std::to_string(offset + i) +
                         ", which a named field of the document holds");
            }
            record[offset + i] = (*bytes)[i];
        }
    }
}

ProfileDocument ReadDocument(const Reader& root) {
    root.ExpectObject(
        {"format", "version", "profileName", "language", "bank", "pollingRateHz", "pollingDivisor",
         "dpiStages", "lighting", "angleSnapping", "angleSnappingMarker", "axis", "windowsPointer",
         "buttons", "otherBytes"},
        {"format", "version", "profileName", "language", "bank", "dpiStages", "lighting",
         "angleSnapping", "angleSnappingMarker", "axis", "windowsPointer", "buttons"});
    // Only a document with exactly this format name and this version number is read.
    if (root.Child("format").String() != kProfileDocumentFormat) {
        root.Child("format").Fail("must be \"" + std::string(kProfileDocumentFormat) + "\"");
    }
    root.Child("version").Integer(kProfileDocumentVersion, kProfileDocumentVersion);

    ProfileDocument doc;
    ConfigRecord& record = doc.record;
    doc.profileName = root.Child("profileName").String();
    doc.language = root.Child("language").String();
    record[rec::kBank] = root.Child("bank").Byte();
    // Exactly one of the two must be present; having both, or neither, fails.
    if (root.Has("pollingRateHz") == root.Has("pollingDivisor")) {
        root.Fail("needs one of \"pollingRateHz\" and \"pollingDivisor\"");
    }
    if (root.Has("pollingRateHz")) {
        const Reader rate = root.Child("pollingRateHz");
        const long hz = rate.Integer(125, 1000);
        // Only rates with a whole divisor are accepted: 125 gives 8, 250 gives 4, 500 gives 2 and
        // 1000 gives 1.
        if (hz != 125 && hz != 250 && hz != 500 && hz != 1000) {
            rate.Fail(std::to_string(hz) + " is not 125, 250, 500 or 1000");
        }
        record[rec::kPollingDivisor] = static_cast<uint8_t>(1000 / hz);
    } else {
        record[rec::kPollingDivisor] = root.Child("pollingDivisor").Byte();
    }
    ReadStages(root.Child("dpiStages"), record);
    ReadLighting(root.Child("lighting"), record);
    record[rec::kAngleSnap] = root.Child("angleSnapping").SwitchByte(1);
    record[rec::kAngleSnapMarker] = root.Child("angleSnappingMarker").Byte();
    const Reader axis = root.Child("axis");
    axis.ExpectObject({"x", "y"}, {"x", "y"});
    record[rec::kXSensitivity] = axis.Child("x").Byte();
    record[rec::kYSensitivity] = axis.Child("y").Byte();
    ReadPointer(root.Child("windowsPointer"), record);
    const std::vector<Reader> buttons = root.Child("buttons").Array(kButtonCount);
    for (size_t i = 0; i < kButtonCount; ++i) {
        // ReadButton writes the button's bytes and label into `doc` and returns this slot's macro,
        // if the button has one.
        doc.macros[i] = ReadButton(buttons[i], i, doc);
    }
    // The field is optional; without it the unnamed bytes stay as the new record holds them.
    if (root.Has("otherBytes")) {
        ReadOtherBytes(root.Child("otherBytes"), record);
    }
    return doc;
}

}  // namespace

// Public wrappers over the keyword tables; each returns nullopt for an unknown value or name.
std::optional<std::string> FunctionKeyword(uint8_t function) {
    return NameOf(kFunctions, function);
}
std::optional<uint8_t> FunctionFromKeyword(std::string_view keyword) {
    return ValueOf(kFunctions, keyword);
}
std::optional<std::string> LightingModeKeyword(uint8_t mode) {
    return NameOf(kLightingModes, mode);
}
std::optional<uint8_t> LightingModeFromKeyword(std::string_view keyword) {
    return ValueOf(kLightingModes, keyword);
}
std::optional<std::string> RunModeKeyword(uint8_t mode) {
    return NameOf(kRunModes, mode);
}
std::optional<uint8_t> RunModeFromKeyword(std::string_view keyword) {
    return ValueOf(kRunModes, keyword);
}

// Gives the record array that holds a function's per-button parameter; callers add the button
// index, so a dpi button at index 3 uses rec::kDpiAction + 3.
std::optional<size_t> ParameterField(uint8_t function) {
    switch (function) {
        case kFunctionDpi:
            return rec::kDpiAction;
        case kFunctionMultimedia:
            return rec::kMultimediaCode;
        case kFunctionBasicCommand:
            return rec::kBasicCommandKey;
        case kFunctionAdditionalCommand:
            return rec::kAdditionalCommand;
        case kFunctionSingleKey:
            return rec::kKeyCode;
        default:
            return std::nullopt;
    }
}

// Nullopt makes the writer put out the number instead of a name.
std::optional<std::string> ParameterName(uint8_t function, uint8_t value) {
    switch (function) {
        case kFunctionDpi:
            return NameOf(kDpiActions, value);
        case kFunctionMultimedia:
            return CatalogueName(MultimediaCommands(), value);
        case kFunctionBasicCommand:
            return CatalogueName(BasicCommands(), value);
        case kFunctionAdditionalCommand:
            return CatalogueName(AdditionalCommands(), value);
        case kFunctionSingleKey: {
            // Only a name that reads back as the same code; "N/A" stands for many codes.
            const std::string name = KeyCodeToName(value);
            return KeyNameToCode(name) == value && value != 0 ? std::optional(name) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// A key name that maps to code 0 counts as unknown and is refused.
std::optional<uint8_t> ParameterFromName(uint8_t function, std::string_view name) {
    switch (function) {
        case kFunctionDpi:
            return ValueOf(kDpiActions, name);
        case kFunctionMultimedia:
            return CatalogueCode(MultimediaCommands(), name);
        case kFunctionBasicCommand:
            return CatalogueCode(BasicCommands(), name);
        case kFunctionAdditionalCommand:
            return CatalogueCode(AdditionalCommands(), name);
        case kFunctionSingleKey: {
            const uint8_t code = KeyNameToCode(name);
            return code != 0 ? std::optional(code) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::string WriteProfileDocument(const ProfileDocument& doc) {
    const ConfigRecord& r = doc.record;
    Json out;
    out["format"] = kProfileDocumentFormat;
    out["version"] = kProfileDocumentVersion;
    out["profileName"] = doc.profileName;
    out["language"] = doc.language;
    out["bank"] = r[rec::kBank];
    // Divisors 1, 2, 4 and 8 are written as a rate, so 4 gives 250 Hz. Any other divisor, 0
    // included, is written raw as pollingDivisor, which also keeps 1000 / 0 from ever running.
    const uint8_t divisor = r[rec::kPollingDivisor];
    if (divisor == 1 || divisor == 2 || divisor == 4 || divisor == 8) {
        out["pollingRateHz"] = 1000 / divisor;
    } else {
        out["pollingDivisor"] = divisor;
    }
    Json stages = Json::array();
    for (size_t stage = 1; stage <= kStageCount; ++stage) {
        // The stored byte times 50, the inverse of the reading in ReadStages.
        stages.push_back({{"dpi", r[rec::StageResolution(stage)] * 50},
                          {"enabled", Switch(r[rec::StageEnabled(stage)], 1)},
                          {"colour", Colour(r, rec::StageColour(stage))}});
    }
    out["dpiStages"] = stages;
    out["lighting"] = {
        {"mode", NameOrNumber(LightingModeKeyword(r[rec::kLightingMode]), r[rec::kLightingMode])},
        {"levels",
         {{"standard", r[rec::kLightingLevel]},
          {"respiration", r[rec::kLightingLevel + 1]},
          {"neon", r[rec::kLightingLevel + 2]}}}};
    out["angleSnapping"] = Switch(r[rec::kAngleSnap], 1);
    out["angleSnappingMarker"] = r[rec::kAngleSnapMarker];
    out["axis"] = {{"x", r[rec::kXSensitivity]}, {"y", r[rec::kYSensitivity]}};
    out["windowsPointer"] = {{"speed", r[rec::kPointerSpeed]},
                             {"enhancePrecision", Switch(r[rec::kEnhancePrecision], 1)},
                             {"doubleClickSpeed", r[rec::kDoubleClickSpeed]},
                             {"wheelScrollLines", r[rec::kScrollLines]},
                             {"wheelScrollsScreen", Switch(r[rec::kPageScroll], 1)}};
    Json buttons = Json::array();
    for (size_t i = 0; i < kButtonCount; ++i) {
        const uint8_t function = r[rec::kButtonFunction + i];
        Json button;
        // ordered_json keeps the insertion order, so each button lists its function, parameter and
        // macro fields, then its label.
        button["function"] = NameOrNumber(FunctionKeyword(function), function);
        if (const std::optional<size_t> field = ParameterField(function)) {
            const uint8_t value = r[*field + i];
            button["parameter"] = NameOrNumber(ParameterName(function, value), value);
        }
        if (function == kFunctionMacro) {
            const uint8_t mode = r[rec::kMacroRunMode + i];
            // Stored counting from 0 and written counting from 1, so byte 255 becomes 256.
            button["macroNumber"] = r[rec::kMacroIndex + i] + 1;
            button["runMode"] = NameOrNumber(RunModeKeyword(mode), mode);
            if (doc.macros[i]) {
                button["macro"] = MacroJson(*doc.macros[i]);
            }
        }
        button["label"] = doc.labels[i];
        buttons.push_back(button);
    }
    out["buttons"] = buttons;

    // Named bytes stay out of otherBytes even when nonzero, because their own fields already carry
    // them.
    const std::bitset<kConfigRecordSize> named = NamedBytes(r);
    Json other = Json::object();
    for (size_t i = 0; i < kConfigRecordSize;) {
        // Zero bytes are left out and split the runs: bytes 01 02 00 05 at offsets 40 to 43 give
        // key "40" with two bytes and key "43" with one.
        if (named[i] || r[i] == 0) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < kConfigRecordSize && !named[i] && r[i] != 0) {
            ++i;
        }
        other[std::to_string(start)] =
            HexString(std::span<const uint8_t>(r.bytes.data() + start, i - start));
    }
    // Left out when empty, since the reader treats the field as optional.
    if (!other.empty()) {
        out["otherBytes"] = other;
    }
    // Labels and macro names come from files that may hold anything; what is not UTF-8 shows as
    // U+FFFD rather than making the export fail.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Reports parse errors by line and column, and faults in the content by their JSON path.
std::variant<ProfileDocument, DocumentError> ReadProfileDocument(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." says where
        // itself; the place goes first, as with every other fault.
        if (const size_t colon = what.find(": "); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
        // error.byte minus one is the index passed to LineColumn; a byte of 0 stays 0 so the
        // subtraction cannot wrap around.
        return DocumentError{LineColumn(text, error.byte == 0 ? 0 : error.byte - 1), what};
    } catch (const Json::exception& error) {
        // A number too large for any type ("1E400") is refused by the parser with an error that
        // tells no place.
        std::string what = error.what();
        // Strips the bracketed exception id, keeping only the message after "] ".
        if (const size_t bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        return DocumentError{"the document", what};
    }
    // Any Fault thrown during the reading ends up here as the DocumentError it carries; no partly
    // read document is returned.
    try {
        return ReadDocument(Reader(json, ""));
    } catch (const Fault& fault) {
        return fault.error;
    }
}

}  // namespace ventrio
