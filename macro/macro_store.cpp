/*
 * Keeps macros in an INI file: a names section holding MacroCount and keys numbered from 0, and
 * one section per macro holding the delay flag, the loop count, ItemCount and Item0 onward. Each
 * read parses the whole file again, and each change of more than one key goes through one IniFile
 * Edit. Macro names pass through StoredMacroName before they become sections or values, so the
 * store finds sections the way the model's name checks compare them. A name equal to the names
 * section is refused by every call that reads or writes a single macro.
 */
#include "macro/macro_store.h"

#include <optional>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

constexpr std::string_view kCountKey = "MacroCount";
constexpr std::string_view kFlagKey = "DelayTimeSelStatus";
constexpr std::string_view kLoopKey = "MacroLoopTimes";
constexpr std::string_view kItemCountKey = "ItemCount";

std::string ItemKey(size_t index) {
    return "Item" + std::to_string(index);
}

std::string Get(const IniSection& section, std::string_view key) {
    return section.Find(key).value_or(std::string());
}

// A count read by the decimal rule, limited to what a reader may sensibly allocate.
size_t ReadCount(const IniSection& values, std::string_view section, std::string_view key,
                 long limit) {
    // A count that is zero or negative reads as no entries; one above the limit is traced and
    // capped, so a huge count in the file cannot make the reader allocate without bound.
    const long count = DecimalToLong(Get(values, key));
    if (count <= 0) {
        return 0;
    }
    if (count > limit) {
        TraceF("%s of [%s] is %ld; only the first %ld are read\n", std::string(key).c_str(),
               std::string(section).c_str(), count, limit);
        return static_cast<size_t>(limit);
    }
    return static_cast<size_t>(count);
}

// Every copy of the section goes: with one left behind, a reader would find it instead of what
// is written next.
void RemoveSectionEverywhere(IniDocument& doc, std::string_view section) {
    // DeleteSection is repeated until it reports that nothing was removed, so duplicate sections
    // in a hand-edited file all go.
    while (doc.DeleteSection(section)) {
    }
}

bool Refused(std::string_view name, const char* operation) {
    if (!IsReservedMacroName(name)) {
        return false;
    }
    TraceF("Macro name \"%s\" is the names section; %s refused\n", std::string(name).c_str(),
           operation);
    return true;
}

void PutNames(IniDocument& doc, const std::vector<std::string>& names) {
    RemoveSectionEverywhere(doc, kMacroNamesSection);
    // An empty list still writes the section, with a count of "0" and an empty key "0".
    if (names.empty()) {
        doc.Write(kMacroNamesSection, kCountKey, "0");
        doc.Write(kMacroNamesSection, "0", "");
        return;
    }
    doc.Write(kMacroNamesSection, kCountKey, std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        doc.Write(kMacroNamesSection, std::to_string(i), StoredMacroName(names[i]));
    }
}

void PutMacro(IniDocument& doc, const Macro& macro) {
    const std::string section = StoredMacroName(macro.name);
    // Removing the old section before writing means items beyond the new ItemCount do not stay
    // behind from a longer earlier version.
    RemoveSectionEverywhere(doc, section);
    doc.Write(section, kFlagKey, macro.recordDelay ? "1" : "0");
    doc.Write(section, kLoopKey, std::to_string(macro.loopCount));
    doc.Write(section, kItemCountKey, std::to_string(macro.lines.size()));
    for (size_t i = 0; i < macro.lines.size(); ++i) {
        doc.Write(section, ItemKey(i), macro.lines[i]);
    }
}

}  // namespace

bool MacroStore::Exists() const {
    return FileExists(m_path);
}

std::vector<std::string> MacroStore::ReadMacroNames() const {
    const auto doc = IniFile(m_path).Read();
    // A missing or unreadable file gives no names.
    if (!doc) {
        return {};
    }
    const IniSection section = doc->ReadSection(kMacroNamesSection);
    const size_t count = ReadCount(section, kMacroNamesSection, kCountKey, kMaxNames);
    // Keys are read as bare numbers, as PutNames writes them, up to the capped count.
    return section.Numbered("", count);
}

StoredMacro MacroStore::ReadMacro(std::string_view name) const {
    const auto doc = IniFile(m_path).Read();
    if (!doc || IsReservedMacroName(name)) {
        // A reserved name gets an empty macro instead of the names section's values.
        return {};
    }
    const std::string section = StoredMacroName(name);
    const IniSection values = doc->ReadSection(section);
    StoredMacro macro;
    // Missing keys read as empty strings; the model's flag and loop rules then decide what empty
    // means.
    macro.delayFlag = Get(values, kFlagKey);
    macro.loopTimes = Get(values, kLoopKey);
    const size_t count = ReadCount(values, section, kItemCountKey, kMaxLines);
    macro.lines = values.Numbered("Item", count);
    return macro;
}

void MacroStore::WriteMacroNames(const std::vector<std::string>& names) {
    IniFile(m_path).Edit([&](IniDocument& doc) {
        PutNames(doc, names);
        return true;
    });
}

void MacroStore::WriteMacro(const Macro& macro) {
    if (Refused(macro.name, "write")) {
        return;
    }
    IniFile(m_path).Edit([&](IniDocument& doc) {
        PutMacro(doc, macro);
        return true;
    });
}

void MacroStore::WriteLoopCount(std::string_view name, long loopCount) {
    if (Refused(name, "loop count write")) {
        return;
    }
    // Only the loop key is rewritten; the macro's other keys and lines stay as they are.
    IniFile(m_path).WriteString(StoredMacroName(name), kLoopKey, std::to_string(loopCount));
}

void MacroStore::RemoveMacroSection(std::string_view name) {
    if (Refused(name, "removal")) {
        return;
    }
    if (!Exists()) {
        return;  // nothing to remove, and removing creates no file
    }
    IniFile(m_path).Edit([&](IniDocument& doc) {
        bool removed = false;
        while (doc.DeleteSection(StoredMacroName(name))) {
            removed = true;
        }
        // The lambda returns whether any copy of the section was deleted.
        return removed;
    });
}

MacroSaveOutcome MacroStore::WriteMacroToIni(const std::vector<std::string>& names,
                                             const Macro* selected, Clock& clock) {
    // Without a file or without any names, nothing is written at all.
    if (!Exists() || names.empty()) {
        return MacroSaveOutcome::NotSaved;
    }
    MacroSaveOutcome outcome = MacroSaveOutcome::NamesOnly;
    // A reserved selected name is dropped, so only the names are saved.
    if (selected != nullptr && Refused(selected->name, "save")) {
        selected = nullptr;
    }
    // The names and the macro land together: a crash between them cannot leave a list that names
    // a macro whose lines are gone.
    IniFile(m_path).Edit([&](IniDocument& doc) {
        PutNames(doc, names);
        if (selected == nullptr) {
            return true;
        }
        // A macro with no lines loses its section instead of being written with an ItemCount of 0.
        if (selected->lines.empty()) {
            RemoveSectionEverywhere(doc, StoredMacroName(selected->name));
            outcome = MacroSaveOutcome::SectionRemoved;
        } else {
            PutMacro(doc, *selected);
            outcome = MacroSaveOutcome::MacroWritten;
        }
        return true;
    });
    // The pause follows only a macro that was actually written; saving names alone or removing a
    // section returns at once.
    if (outcome == MacroSaveOutcome::MacroWritten) {
        clock.Sleep(kSavePauseMs);
    }
    return outcome;
}

}  // namespace ventrio
