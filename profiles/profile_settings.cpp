/*
 * Turns one KEY=VALUE text into a change of a profile's configuration record and, for buttons, its
 * label, or into a message saying why not. ApplyProfileSetting splits the pair and hands it to
 * SetNamed, which picks the setting by key and passes stage, lighting and button values on to
 * SetStage, SetLighting and SetButton. Each setter checks its value against the allowed range
 * before it writes a byte. ApplyProfileSetting runs them on copies and commits the record and
 * labels only when the setter returned an empty message.
 */
#include "profiles/profile_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <variant>

#include "assign/button_catalogue.h"
#include "platform/hex.h"
#include "profiles/profile_document.h"

namespace ventrio {
namespace {

// The whole text must be a decimal number: "12" gives 12, while "12a", " 12", "+12" and "" give
// nullopt because from_chars fails or stops early. A leading minus is accepted, so callers bound
// the value themselves.
std::optional<long> WholeNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Both bounds are inclusive: InRange("6", 1, 6) gives 6, and InRange("7", 1, 6) gives nullopt, as
// does any text WholeNumber refuses.
std::optional<long> InRange(std::string_view text, long low, long high) {
    const std::optional<long> value = WholeNumber(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// Only the exact lower-case words count; "On" or "1" give nullopt.
std::optional<uint8_t> OnOff(std::string_view text) {
    if (text == "on") {
        return 1;
    }
    if (text == "off") {
        return 0;
    }
    return std::nullopt;
}

// "dpi.stage3.colour" with prefix "dpi.stage" gives stage 3 and rest ".colour".
std::optional<size_t> Numbered(std::string_view key, std::string_view prefix, size_t count,
                               std::string_view& rest) {
    if (!key.starts_with(prefix) || key.size() <= prefix.size()) {
        return std::nullopt;
    }
    // Only one digit is read, from 1 to count. With a count of 7, "dpi.stage0" and "dpi.stage8"
    // fail, and "dpi.stage10" gives stage 1 with rest "0", which SetStage then refuses as unknown.
    const char digit = key[prefix.size()];
    if (digit < '1' || digit > static_cast<char>('0' + count)) {
        return std::nullopt;
    }
    rest = key.substr(prefix.size() + 1);
    // The number returned is 1-based, as written in the key.
    return static_cast<size_t>(digit - '0');
}

// A catalogue name as a command-line word: lower case, blanks and "/" as "-".
std::string Word(std::string_view label) {
    // For example, "Volume Up" becomes "volume-up" and "Play/Pause" becomes "play-pause"; every
    // other character only loses its case.
    std::string word;
    for (char c : label) {
        word += c == ' ' || c == '/'
                    ? '-'
                    : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

// A parsed button value: the function byte, its parameter byte when the function has one, and for
// macros the place in the macro store and the run mode. The name only feeds the label.
struct ButtonChoice {
    uint8_t function = 0;
    uint8_t parameter = 0;
    std::string name;  // the key or macro name the label shows
    uint8_t macroIndex = 0;
    uint8_t runMode = 0;
};

template <size_t N>
std::optional<ButtonChoice> FromCatalogue(const std::array<CatalogueItem, N>& items,
                                          uint8_t function, std::string_view word) {
    // Items are matched by their English label in Word form, whatever the profile's language, and
    // the first match wins; its code becomes the parameter.
    for (const CatalogueItem& item : items) {
        if (Word(item.Label(Language::English)) == word) {
            return ButtonChoice{function, item.code};
        }
    }
    return std::nullopt;
}

// What a button value asks for, or why it cannot be had.
std::variant<ButtonChoice, std::string> ParseButton(std::string_view value,
                                                    const std::vector<std::string>& macroNames) {
    // The forms are tried in a fixed order: key:, macro:, a DPI action, a plain keyword, then the
    // multimedia, basic and additional catalogues. The first form that matches decides.
    if (value.starts_with("key:")) {
        const std::string_view key = value.substr(4);
        const std::optional<uint8_t> code = ParameterFromName(kFunctionSingleKey, key);
        if (!code) {
            return "\"" + std::string(key) + "\" is not a key name";
        }
        return ButtonChoice{kFunctionSingleKey, *code, std::string(key)};
    }
    if (value.starts_with("macro:")) {
        std::string_view name = value.substr(6);
        uint8_t runMode = 0;
        // Only a trailing part that is a run-mode keyword is split off: "macro:Copy:once" gives
        // the macro "Copy", while in "macro:a:b", with b no keyword, the whole "a:b" stays the
        // name and the run mode stays 0.
        if (const size_t colon = name.rfind(':'); colon != std::string_view::npos) {
            const std::optional<uint8_t> mode = RunModeFromKeyword(name.substr(colon + 1));
            if (mode) {
                runMode = *mode;
                name = name.substr(0, colon);
            }
        }
        const auto found = std::find(macroNames.begin(), macroNames.end(), name);
        if (name.empty() || found == macroNames.end()) {
            return "the macro store has no macro \"" + std::string(name) + "\"";
        }
        ButtonChoice choice{kFunctionMacro, 0, std::string(name)};
        // The macro number is the name's first place in the store's list.
        choice.macroIndex = static_cast<uint8_t>(found - macroNames.begin());
        choice.runMode = runMode;
        return choice;
    }
    if (const std::optional<uint8_t> action = ParameterFromName(kFunctionDpi, value)) {
        return ButtonChoice{kFunctionDpi, *action};
    }
    if (const std::optional<uint8_t> function = FunctionFromKeyword(value)) {
        // Keywords whose function takes a parameter, and the macro keyword, fall through to the
        // catalogues, since a bare keyword gives no parameter to store.
        if (!ParameterField(*function) && *function != kFunctionMacro) {
            return ButtonChoice{*function};
        }
    }
    if (auto choice = FromCatalogue(MultimediaCommands(), kFunctionMultimedia, value)) {
        return *choice;
    }
    if (auto choice = FromCatalogue(BasicCommands(), kFunctionBasicCommand, value)) {
        return *choice;
    }
    if (auto choice = FromCatalogue(AdditionalCommands(), kFunctionAdditionalCommand, value)) {
        return *choice;
    }
    return "\"" + std::string(value) + "\" is not a button function";
}

std::string SetButton(ProfileSettingsTarget& target, size_t button, std::string_view value) {
    const auto parsed = ParseButton(value, target.macroNames);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        return *error;
    }
    const ButtonChoice& choice = std::get<ButtonChoice>(parsed);
    // The change is built on a copy, so a refusal below leaves the target untouched.
    ConfigRecord changed = target.record;
    changed[rec::kButtonFunction + button] = choice.function;
    // The parameter goes to this button's slot in the function's own field. Functions without a
    // field leave every parameter field as it was.
    if (const std::optional<size_t> field = ParameterField(choice.function)) {
        changed[*field + button] = choice.parameter;
    }
    if (choice.function == kFunctionMacro) {
        changed[rec::kMacroIndex + button] = choice.macroIndex;
        changed[rec::kMacroRunMode + button] = choice.runMode;
    }
    // Checked on the changed record: reassigning the only click button is refused, but giving
    // another button click first and then reassigning this one is allowed.
    if (!HasClickButton(changed)) {
        return "no button would click any more";
    }
    target.record = changed;
    target.labels[button] =
        ComposeButtonLabel(target.localisation, choice.function, choice.parameter, choice.name);
    return {};
}

std::string SetStage(ConfigRecord& record, size_t stage, std::string_view rest,
                     std::string_view value) {
    if (rest.empty()) {
        const std::optional<long> dpi = InRange(value, 50, 10800);
        if (!dpi || *dpi % 50 != 0) {
            return "a DPI is 50 to 10800 in steps of 50";
        }
        // Stored in units of 50: 800 gives 16, and 10800 gives 216, which still fits a byte. A
        // value such as 825 was already refused by the step check.
        record[rec::StageResolution(stage)] = static_cast<uint8_t>(*dpi / 50);
        return {};
    }
    if (rest == ".enabled") {
        const std::optional<uint8_t> on = OnOff(value);
        if (!on) {
            return "a stage is on or off";
        }
        record[rec::StageEnabled(stage)] = *on;
        return {};
    }
    if (rest == ".colour" || rest == ".color") {
        // Only a text of exactly seven characters with a leading '#' reaches ParseHex; the parsed
        // bytes are copied to the stage's colour field.
        const std::optional<std::vector<uint8_t>> rgb =
            value.size() == 7 && value[0] == '#' ? ParseHex(value.substr(1)) : std::nullopt;
        if (!rgb) {
            return "a colour is #RRGGBB";
        }
        std::copy(rgb->begin(), rgb->end(),
                  record.bytes.begin() + static_cast<ptrdiff_t>(rec::StageColour(stage)));
        return {};
    }
    return "unknown setting";
}

std::string SetLighting(ConfigRecord& record, std::string_view value) {
    std::string_view mode = value;
    std::optional<long> level;
    // The level is checked before the mode, so "neon:9" reports the level.
    if (const size_t colon = value.find(':'); colon != std::string_view::npos) {
        mode = value.substr(0, colon);
        level = InRange(value.substr(colon + 1), 1, 6);
        if (!level) {
            return "a lighting level is 1 to 6";
        }
    }
    const std::optional<uint8_t> code = LightingModeFromKeyword(mode);
    // A mode code of 0 is refused even if a keyword maps to it.
    if (!code || *code == 0) {
        return "a lighting mode is standard, respiration or neon";
    }
    record[rec::kLightingMode] = *code;
    if (level) {
        // Each mode keeps its own level: the mode whose code is 2 writes its level at
        // kLightingLevel + 1 and leaves the other modes' levels as they were.
        record[rec::kLightingLevel + *code - 1] = static_cast<uint8_t>(*level);
    }
    return {};
}

std::string SetNamed(ProfileSettingsTarget& target, std::string_view key, std::string_view value) {
    ConfigRecord& record = target.record;
    std::string_view rest;
    if (key == "polling") {
        const std::optional<long> hz = WholeNumber(value);
        if (!hz || (*hz != 125 && *hz != 250 && *hz != 500 && *hz != 1000)) {
            return "a polling rate is 125, 250, 500 or 1000";
        }
        // Stored as a divisor of 1000: 125 gives 8, 250 gives 4, 500 gives 2 and 1000 gives 1.
        record[rec::kPollingDivisor] = static_cast<uint8_t>(1000 / *hz);
        return {};
    }
    if (const std::optional<size_t> stage = Numbered(key, "dpi.stage", kStageCount, rest)) {
        return SetStage(record, *stage, rest, value);
    }
    if (key == "lighting") {
        return SetLighting(record, value);
    }
    if (key == "angle-snapping") {
        const std::optional<uint8_t> on = OnOff(value);
        if (!on) {
            return "angle snapping is on or off";
        }
        record[rec::kAngleSnap] = *on;
        return {};
    }
    if (key == "axis.x" || key == "axis.y") {
        const std::optional<long> level = InRange(value, 1, 11);
        if (!level) {
            return "an axis sensitivity is 1 to 11";
        }
        record[key == "axis.x" ? rec::kXSensitivity : rec::kYSensitivity] =
            static_cast<uint8_t>(*level);
        return {};
    }
    // Button keys take no suffix. The 1-based number becomes the 0-based offset that SetButton
    // indexes with.
    if (const std::optional<size_t> button = Numbered(key, "button", kButtonCount, rest);
        button && rest.empty()) {
        return SetButton(target, *button - 1, value);
    }
    return "unknown setting";
}

}  // namespace

bool HasClickButton(const ConfigRecord& record) {
    // The record has a click button when any button's function byte is kFunctionClick.
    for (size_t i = 0; i < kButtonCount; ++i) {
        if (record[rec::kButtonFunction + i] == kFunctionClick) {
            return true;
        }
    }
    return false;
}

std::string ApplyProfileSetting(ProfileSettingsTarget target, std::string_view pair) {
    // The first '=' splits the pair, so a value may itself contain '='. An empty key reaches
    // SetNamed and is refused as unknown.
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return "\"" + std::string(pair) + "\": not KEY=VALUE";
    }
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    // The record changes only when the whole pair is sound.
    ConfigRecord record = target.record;
    LabelList labels = target.labels;
    // The setters work through a target that refers to these local copies. The caller's record and
    // labels, reached through the target's references, are assigned only after an empty message.
    ProfileSettingsTarget copy{record, labels, target.localisation, target.macroNames};
    if (const std::string error = SetNamed(copy, key, value); !error.empty()) {
        // The error is prefixed with the pair, so a caller applying many pairs can tell which one
        // failed.
        return "\"" + std::string(pair) + "\": " + error;
    }
    target.record = record;
    target.labels = labels;
    return {};
}

}  // namespace ventrio
