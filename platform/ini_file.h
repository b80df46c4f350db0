// An INI engine with the semantics of the Windows private-profile functions, so that the program
// behaves the same on every platform and with every file encoding.
//
// Semantics kept from Windows: section and key names compare without regard to case and without
// surrounding white space; the first matching section and, inside it, the first matching key win; a
// new section is appended at the end of the file and a new key after the last non-blank line of its
// section; every other line of the file is kept byte for byte; values are read without surrounding
// blanks and without one pair of enclosing quotes, and cut at 1023 characters; the first write
// creates the file.
//
// Encodings: a file is read as UTF-16LE or UTF-8 when it starts with that byte-order mark,
// otherwise as UTF-8 when it is valid UTF-8 and in the ANSI code page when it is not. A new file is
// written as UTF-16LE with a byte-order mark. A rewrite keeps the file's encoding unless a
// character would be lost (or a BOM-less file would turn from plain ASCII into something a Windows
// reader would take for the ANSI code page); such a file is rewritten as UTF-16LE with a byte-order
// mark.
//
// Structure is never injected: no name or value can create, hide or end a line, section or key.
//   - Line breaks (CR, LF) and NUL in section names, keys and values are written as blanks.
//   - A section header is read up to its last "]", so a name holding "]" or "[" round-trips.
//   - A key holding "=" or starting with "[" cannot be written (the write is refused); the
//     program's keys are fixed words, so this only guards against misuse.
//   - A value that a reader would alter (surrounding blanks, or enclosed in a pair of quotes) is
//     written inside double quotes, which the reader removes again, so every value round-trips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ventrio {

enum class IniEncoding { Utf16Le, Utf8Bom, Utf8, Ascii, Ansi };

// One section read whole, for readers that look up many keys of it: each key as IniDocument::Find
// finds it (the first section of the name, the first line of the key), without a scan per key.
// Copies share the values, which never change.
class IniSection {
  public:
    std::optional<std::string> Find(std::string_view key) const;
    // The values of the keys prefix0, prefix1, ... up to count - 1, empty where a key is missing:
    // what Find would give for each, in one pass over the section instead of a look-up per key,
    // for lists whose count a file may set to a thousand.
    std::vector<std::string> Numbered(std::string_view prefix, size_t count) const;

  private:
    friend class IniDocument;
    using Values = std::unordered_map<std::string, std::string>;  // by case-folded key
    std::shared_ptr<const Values> m_values;
};

// The parsed text of one INI file; every operation works line by line on it.
class IniDocument {
  public:
    static constexpr size_t kMaxValueLength = 1023;

    static IniDocument Parse(std::span<const uint8_t> bytes);
    static IniDocument Empty();
    std::vector<uint8_t> Serialize() const;

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    IniSection ReadSection(std::string_view section) const;
    // Each returns whether the document changed (Write also fails on a refused key).
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

  private:
    struct SectionRange {
        size_t header;
        size_t end;  // one past the section's last line
    };
    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const;
    void AddSectionHeader(size_t line);
    void ShiftSectionsFrom(size_t line, std::ptrdiff_t by);

    std::vector<std::string> m_lines;
    // Every section header in file order, by its line and its case-folded name: a reader of the
    // macro store finds a section for each macro it reads, and would otherwise fold every line's
    // name for each.
    struct IndexedSection {
        size_t header;
        std::string name;
    };
    std::vector<IndexedSection> m_sections;
    // Sections already read, by case-folded name: the macro store reads each macro's section
    // several times from the one parse IniFile keeps (the names, the load-time encoding, the
    // manager's). A parse keeps one; copies share it until one of them changes, which drops its
    // own and reads without keeping from then on.
    struct ReadSections;
    std::shared_ptr<ReadSections> m_read;
    IniEncoding m_encoding = IniEncoding::Utf16Le;
    std::string m_newline = "\r\n";
    bool m_finalNewline = true;
};

// The private-profile functions on one file path: each call reads the file and each change
// replaces it atomically.
class IniFile {
  public:
    explicit IniFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& Path() const { return m_path; }

    // The whole file parsed; nullopt when it is missing or cannot be read.
    std::optional<IniDocument> Load() const;
    // The same for reading only, without a copy; null when it is missing or cannot be read.
    std::shared_ptr<const IniDocument> Read() const;

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback = {}) const;
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // Several changes in one rewrite of the file, so that they land together or not at all.
    // `edit` returns false to abandon the change; a missing file starts empty. A file that exists
    // but cannot be read is never replaced: the change fails instead of losing its contents.
    bool Edit(const std::function<bool(IniDocument&)>& edit);

  private:
    std::filesystem::path m_path;
};

// Lets go of the parse IniFile::Read keeps, for callers that must end with no allocation of theirs
// left behind (a fuzz run, which the fuzzer would otherwise take for a leak).
void ForgetKeptIniParse();

// The C library's decimal rule (atoi): leading blanks, an optional sign, then digits; anything
// else ends the number and no digits give 0. Saturates instead of overflowing.
long DecimalToLong(std::string_view text);

// Case-insensitive equality of the kind Windows uses for section and key names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace ventrio
