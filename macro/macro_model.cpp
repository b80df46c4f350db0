/*
 * Builds and reads the text lines a macro is made of (press and release lines formed by appending
 * a marker to a key name, and delay lines such as "120 ms") and holds the rules for the
 * record-delay flag, the loop count text and macro names. Every name check compares names in the
 * form the store writes them: cleaned by StoredMacroName, trimmed by TrimBlanks and compared
 * ignoring case. This keeps New's proposals, the rename check and the store's sections in
 * agreement about which names are the same.
 */
#include "macro/macro_model.h"

#include <algorithm>
#include <cstdint>

#include "platform/ini_file.h"
#include "platform/text_encoding.h"

namespace ventrio {
namespace {

// Erases every occurrence of `part`, searching on from the erase point so the text already passed
// is not searched again.
void RemoveAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

// The white space the INI engine compares section names without (the C library's isspace): with a
// narrower set, "M_1" and "M_1" followed by a vertical tab would be two names but one section, and
// writing either would overwrite the other's lines.
std::string_view TrimBlanks(std::string_view text) {
    // Space plus the five control characters from tab to carriage return, the set the C library's
    // isspace uses in the C locale.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// No separator is added: the marker follows the key name as it stands, and KindOfLine later finds
// the marker anywhere in the line.
MacroLine PressLine(std::string_view keyName) {
    return std::string(keyName) + std::string(kPressMarker);
}

MacroLine ReleaseLine(std::string_view keyName) {
    return std::string(keyName) + std::string(kReleaseMarker);
}

// For example, 120 gives "120 ms"; the " ms" ending is what IsEditableDelayLine looks for.
MacroLine DelayLine(long milliseconds) {
    return std::to_string(milliseconds) + " ms";
}

// The press marker is checked first, so a line holding both markers counts as a press.
MacroLineKind KindOfLine(std::string_view line) {
    if (line.find(kPressMarker) != std::string_view::npos) {
        return MacroLineKind::Press;
    }
    if (line.find(kReleaseMarker) != std::string_view::npos) {
        return MacroLineKind::Release;
    }
    return MacroLineKind::Other;
}

// Lines of kind Other come back unchanged; for example, "120 ms" stays "120 ms".
std::string KeyNameOfLine(std::string_view line) {
    std::string name(line);
    switch (KindOfLine(line)) {
        case MacroLineKind::Press:
            RemoveAll(name, kPressMarker);
            break;
        case MacroLineKind::Release:
            RemoveAll(name, kReleaseMarker);
            break;
        case MacroLineKind::Other:
            break;
    }
    return name;
}

// Any "ms" anywhere counts, so "120ms" is a delay line, while IsEditableDelayLine below also needs
// the space that DelayLine writes.
bool IsDelayLine(std::string_view line) {
    return line.find("ms") != std::string_view::npos;
}

bool IsEditableDelayLine(std::string_view line) {
    return line.find(" ms") != std::string_view::npos;
}

// When a macro is opened, only the value 1 ticks the box; every other value clears it.
bool RecordDelayFlagOnOpen(std::string_view text) {
    return DecimalToLong(text) == 1;
}

// When a macro is selected, 0 clears the box and 1 ticks it; any other value, such as 2, leaves it
// as it was.
bool RecordDelayFlagOnSelect(std::string_view text, bool current) {
    switch (DecimalToLong(text)) {
        case 0:
            return false;
        case 1:
            return true;
        default:
            return current;
    }
}

// The range 1 to 65535 is exactly what uint16_t holds, so the cast cannot truncate; "0" and
// "70000" both give nullopt.
std::optional<uint16_t> LoopCountInRange(std::string_view text) {
    const long value = DecimalToLong(text);
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

uint16_t LoopCountFromText(std::string_view text) {
    return LoopCountInRange(text).value_or(1);
}

// The box is ticked only for a count above 1, so a count of 1, or text out of range (read as 1),
// leaves it clear.
bool LoopBoxTicked(std::string_view loopText) {
    return LoopCountFromText(loopText) > 1;
}

std::string StoredMacroName(std::string_view name) {
    // Text that is not valid UTF-8 is put through a UTF-16 round trip before use; CR, LF and NUL
    // then become spaces, so a name cannot split or end its INI line.
    std::string clean = IsValidUtf8(name) ? std::string(name) : Utf16ToUtf8(Utf8ToUtf16(name));
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; },
        ' ');
    // The cut is measured by Utf16Prefix against the INI engine's longest value.
    return std::string(Utf16Prefix(clean, IniDocument::kMaxValueLength));
}

// For example, "Macro_1" and " macro_1 " name one section, because both are compared in their
// stored, trimmed form without regard to case.
bool SameMacroSection(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(TrimBlanks(StoredMacroName(a)), TrimBlanks(StoredMacroName(b)));
}

// A macro called like the names section would overwrite the name list, so such a name is treated
// as taken.
bool IsReservedMacroName(std::string_view name) {
    return SameMacroSection(name, kMacroNamesSection);
}

std::optional<std::string> NextMacroName(const std::vector<std::string>& names,
                                         std::string_view baseWord) {
    // With kMaxMacros names already listed, no name is proposed.
    if (names.size() >= kMaxMacros) {
        return std::nullopt;
    }
    // Without an underscore in the last name, the count decides: names {"A", "B"} give BaseWord_3.
    int64_t number = static_cast<int64_t>(names.size()) + 1;
    if (!names.empty()) {
        const std::string& last = names.back();
        // Only the last name's number counts: a last name "Macro_7" gives 8, even when fewer
        // macros are listed.
        if (const size_t underscore = last.find('_'); underscore != std::string::npos) {
            // The number reads as the C library of Windows reads it, at most the largest 32-bit
            // int, so that every build names alike; counting on from there in 64 bits cannot
            // overflow.
            const int64_t read = std::clamp<int64_t>(DecimalToLong(last.substr(underscore + 1)),
                                                     INT32_MIN, INT32_MAX);
            number = read + 1;
        }
    }
    const auto nameOf = [&](int64_t n) { return std::string(baseWord) + "_" + std::to_string(n); };
    // At most twelve names stand in the way, so this ends within thirteen tries.
    while (std::any_of(names.begin(), names.end(), [&](const std::string& taken) {
        return SameMacroSection(taken, nameOf(number));
    })) {
        ++number;
    }
    return nameOf(number);
}

// The caller passes the names other than the one being renamed; if that name were in the list, an
// unchanged name would report AlreadyExists.
MacroNameProblem CheckMacroName(std::string_view name, const std::vector<std::string>& otherNames) {
    // A name made only of blanks, or of line breaks (which become spaces), is Blank.
    if (TrimBlanks(StoredMacroName(name)).empty()) {
        return MacroNameProblem::Blank;
    }
    const bool taken =
        IsReservedMacroName(name) ||
        std::any_of(otherNames.begin(), otherNames.end(),
                    [&](const std::string& other) { return SameMacroSection(name, other); });
    return taken ? MacroNameProblem::AlreadyExists : MacroNameProblem::None;
}

}  // namespace ventrio
