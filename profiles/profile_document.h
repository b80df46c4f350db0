// A profile as readable text: a JSON document that names every setting the program knows by what
// it means (DPI, colours as #RRGGBB, functions and keys by name) and keeps every other byte of the
// record, so that any record exports to a document that imports back to the same bytes.
//
// A value that has no name (a function code the catalogue does not know, a polling divisor other
// than 1, 2, 4 or 8) is written as its number. Bytes that no named field covers (reserved bytes,
// the parameters a button keeps for functions it no longer has, the macro area) are written as
// runs of non-zero bytes under "otherBytes", keyed by their offset; what is not there is zero.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "config/config_state.h"
#include "macro/macro_store.h"

namespace ventrio {

inline constexpr std::string_view kProfileDocumentFormat = "ventrio-profile";
inline constexpr int kProfileDocumentVersion = 1;

// A macro a button runs, as the store keeps it.
struct DocumentMacro {
    std::string name;
    StoredMacro stored;

    bool operator==(const DocumentMacro&) const = default;
};

struct ProfileDocument {
    std::string profileName;
    std::string language;  // the label file's code: "EN", "DE", "CHS", "CHT" or what it holds
    ConfigRecord record;
    LabelList labels;
    // For a button whose function is Macro and whose macro number names a stored macro.
    std::array<std::optional<DocumentMacro>, kButtonCount> macros;

    bool operator==(const ProfileDocument&) const = default;
};

std::string WriteProfileDocument(const ProfileDocument& document);

// Where a document is wrong: a JSON pointer to the field ("/buttons/3/function"), or the line and
// column of a syntax error, and what is wrong there.
struct DocumentError {
    std::string where;
    std::string what;

    std::string Message() const { return where + ": " + what; }
};

std::variant<ProfileDocument, DocumentError> ReadProfileDocument(std::string_view text);

// Names shared by the document and the `set` command.
std::optional<std::string> FunctionKeyword(uint8_t function);
std::optional<uint8_t> FunctionFromKeyword(std::string_view keyword);
std::optional<std::string> LightingModeKeyword(uint8_t mode);
std::optional<uint8_t> LightingModeFromKeyword(std::string_view keyword);
std::optional<std::string> RunModeKeyword(uint8_t mode);
std::optional<uint8_t> RunModeFromKeyword(std::string_view keyword);
// The name of a button's parameter for its function (a DPI action, a catalogue command in English,
// a key name); nullopt when the value has none, or the function takes no parameter.
std::optional<std::string> ParameterName(uint8_t function, uint8_t value);
std::optional<uint8_t> ParameterFromName(uint8_t function, std::string_view name);
// The record field that keeps a function's parameter; nullopt for functions without one (Macro
// keeps two fields and is handled on its own).
std::optional<size_t> ParameterField(uint8_t function);

}  // namespace ventrio
