/*
 * Reads and rewrites one profile's files in a profile folder, for tools working outside the main
 * window. FindProfile resolves the target through the profile list file. ReadWholeRecord and
 * ReadLabelList read the configuration file and the labels of the profile's language, and
 * SaveProfileFiles writes them back, configuration first. LoadForChange gathers all of this and
 * checks that both files are writable, so import and named settings make every refusal before
 * their first write. Import also maps the document's macros onto this folder's macro store, and
 * switching rewrites only the list's current name.
 */
#include "profiles/profile_transfer.h"

#include <algorithm>

#include "assign/button_catalogue.h"
#include "config/config_files.h"
#include "macro/macro_model.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "profiles/profile_files.h"
#include "profiles/profile_settings.h"
#include "text/localisation.h"

namespace ventrio {
namespace {

// Label keys are 1-based: button 0 reads and writes "Item1".
std::string ItemKey(size_t number) {
    return "Item" + std::to_string(number);
}

// A refusal carries only its message; index 0 and an empty name mark that nothing was written.
TransferResult Refused(std::string why) {
    TransferResult result;
    result.error = std::move(why);
    return result;
}

// The profile list and the profile a request concerns.
struct ListedProfile {
    StoredProfileList list;
    int index = 0;
};

std::variant<ListedProfile, TransferResult> FindProfile(const std::filesystem::path& folder,
                                                        std::optional<int> index) {
    const std::filesystem::path listFile = folder / kBaseLabelName;
    const std::optional<IniDocument> document = IniFile(listFile).Load();
    if (!document) {
        return Refused("the profile list " + PathToUtf8(listFile) + " is missing");
    }
    ListedProfile found{ReadProfileList(*document)};
    // A list without names leaves no profile to pick, so it is refused.
    if (found.list.names.empty()) {
        return Refused("the profile list " + PathToUtf8(listFile) +
                       " names no profile (ItemCount must be 1 to 6)");
    }
    const int count = static_cast<int>(found.list.names.size());
    if (index) {
        // Indexes are 0-based here but 1-based in messages: index 6 in a list of 6 reports "there
        // is no profile 7: the list holds 6".
        if (*index < 0 || *index >= count) {
            return Refused("there is no profile " + std::to_string(*index + 1) +
                           ": the list holds " + std::to_string(count));
        }
        found.index = *index;
    } else {
        // As start-up chooses: the current name, else the first profile.
        found.index = ProfileNamed(found.list.names, found.list.currentName).value_or(0);
    }
    return found;
}

// The record of a configuration file that holds a whole one.
std::variant<ConfigRecord, TransferResult> ReadWholeRecord(const std::filesystem::path& file) {
    const std::string name = "the configuration file " + PathToUtf8(file);
    if (!FileExists(file)) {
        return Refused(name + " is missing");
    }
    const auto bytes = ReadFileBytes(file, kConfigFileSize);
    if (!bytes) {
        return Refused(name + " cannot be read");
    }
    // A short file is refused rather than padded, so no part of the record is left at its default.
    if (bytes->size() < kConfigFileSize) {
        return Refused(name + " holds " + std::to_string(bytes->size()) + " bytes, not the " +
                       std::to_string(kConfigFileSize) + " of a configuration");
    }
    ConfigRecord record;
    // The file's first byte is skipped and the record is what follows it. This matches
    // SaveProfileFiles, which writes a 1 before the record's bytes.
    std::copy(bytes->begin() + 1, bytes->end(), record.bytes.begin());
    return record;
}

// The labels' section name is text 0 of the language's text table, so each language keeps its
// labels under its own section.
std::string LabelSection(const std::string& language) {
    TextTable texts;
    texts.Load(language);
    return texts.Text(0);
}

LabelList ReadLabelList(const std::filesystem::path& file, const std::string& section) {
    LabelList labels;
    const IniFile ini(file);
    for (size_t i = 0; i < kButtonCount; ++i) {
        labels[i] = ini.GetString(section, ItemKey(i + 1));
    }
    return labels;
}

// Returns a message naming the first read-only file, or an empty string when none is read-only.
std::string Writable(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        if (IsReadOnlyFile(file)) {
            return PathToUtf8(file) + " is read-only";
        }
    }
    return {};
}

// The configuration file as Apply saves it, then the labels with the language they belong to.
std::string SaveProfileFiles(const std::filesystem::path& configFile,
                             const std::filesystem::path& labelFile, const ConfigRecord& record,
                             const std::string& language, const LabelList& labels) {
    // The configuration is written first. If the label file then fails, the message says so, but
    // the configuration file already holds the new record.
    std::vector<uint8_t> contents = {1};
    contents.insert(contents.end(), record.bytes.begin(), record.bytes.end());
    if (const std::error_code error = WriteFileAtomic(configFile, contents)) {
        return PathToUtf8(configFile) + " cannot be written: " + error.message();
    }
    const std::string section = LabelSection(language);
    const bool written = IniFile(labelFile).Edit([&](IniDocument& doc) {
        // The language is written beside the labels, so a later read finds the section they are
        // in.
        doc.Write(kLanguageSection, kLanguageKey, language);
        for (size_t i = 0; i < kButtonCount; ++i) {
            doc.Write(section, ItemKey(i + 1), labels[i]);
        }
        return true;
    });
    return written ? std::string() : PathToUtf8(labelFile) + " cannot be written";
}

// The profile's files, read for a change that writes them back.
struct LoadedProfile {
    ListedProfile listed;
    std::filesystem::path configFile;
    std::filesystem::path labelFile;
    ConfigRecord record;
    std::string language;
    LabelList labels;
};

// Import passes false because it replaces the whole record, so only the file's presence is
// required. SetProfileValues passes true because it changes the record it reads.
std::variant<LoadedProfile, TransferResult> LoadForChange(const ProfileTarget& target,
                                                          bool needWholeRecord) {
    // A list write that a crash interrupted is finished first, as the program does before it
    // reads the list, so that the files are those of the names.
    FinishProfileListWrite(SystemProfileFiles(), target.folder);
    auto listed = FindProfile(target.folder, target.index);
    if (auto* refused = std::get_if<TransferResult>(&listed)) {
        return *refused;
    }
    LoadedProfile loaded{std::get<ListedProfile>(listed)};
    const int index = loaded.listed.index;
    // The file names come from the list index, not from the profile's name.
    loaded.configFile = target.folder / ProfileConfigName(index);
    loaded.labelFile = target.folder / ProfileLabelName(index);
    if (needWholeRecord) {
        auto record = ReadWholeRecord(loaded.configFile);
        if (auto* refused = std::get_if<TransferResult>(&record)) {
            return *refused;
        }
        loaded.record = std::get<ConfigRecord>(record);
    } else if (!FileExists(loaded.configFile)) {
        // The profiles' files are installed with the program; Apply never creates a missing one.
        return Refused("the configuration file " + PathToUtf8(loaded.configFile) + " is missing");
    }
    // Both files are checked before the caller writes anything, so a read-only file refuses the
    // request with no file changed.
    if (std::string why = Writable({loaded.configFile, loaded.labelFile}); !why.empty()) {
        return Refused(why);
    }
    loaded.language = LoadLanguageCode(loaded.labelFile);
    loaded.labels = ReadLabelList(loaded.labelFile, LabelSection(loaded.language));
    return loaded;
}

// A result for a profile that was found, with no error yet; callers fill in the error of a later
// write.
TransferResult Done(const LoadedProfile& loaded) {
    TransferResult result;
    result.index = loaded.listed.index;
    result.profileName = loaded.listed.list.names[static_cast<size_t>(loaded.listed.index)];
    return result;
}

}  // namespace

std::variant<ProfileDocument, TransferResult> ExportProfileDocument(const ProfileTarget& target) {
    auto listed = FindProfile(target.folder, target.index);
    if (auto* refused = std::get_if<TransferResult>(&listed)) {
        return *refused;
    }
    const ListedProfile& profile = std::get<ListedProfile>(listed);
    const std::filesystem::path configFile = target.folder / ProfileConfigName(profile.index);
    const std::filesystem::path labelFile = target.folder / ProfileLabelName(profile.index);
    auto record = ReadWholeRecord(configFile);
    if (auto* refused = std::get_if<TransferResult>(&record)) {
        return *refused;
    }

    ProfileDocument document;
    document.profileName = profile.list.names[static_cast<size_t>(profile.index)];
    document.record = std::get<ConfigRecord>(record);
    document.language = LoadLanguageCode(labelFile);
    document.labels = ReadLabelList(labelFile, LabelSection(document.language));
    const MacroStore store(target.folder / kMacroStoreName);
    const std::vector<std::string> names = store.ReadMacroNames();
    // Only buttons set to run a macro whose number lies inside the store's name list, with a
    // non-empty and unreserved name, carry that macro into the document. Every other button's
    // macro slot stays empty.
    for (size_t i = 0; i < kButtonCount; ++i) {
        const size_t number = document.record[rec::kMacroIndex + i];
        if (document.record[rec::kButtonFunction + i] == kFunctionMacro && number < names.size() &&
            !names[number].empty() && !IsReservedMacroName(names[number])) {
            document.macros[i] = DocumentMacro{names[number], store.ReadMacro(names[number])};
        }
    }
    return document;
}

TransferResult ImportProfileDocument(const ProfileTarget& target, const ProfileDocument& document) {
    auto loadedOrRefused = LoadForChange(target, false);
    if (auto* refused = std::get_if<TransferResult>(&loadedOrRefused)) {
        return *refused;
    }
    const LoadedProfile& loaded = std::get<LoadedProfile>(loadedOrRefused);
    // Made before any write, so a failure from here on names the profile, while the refusals below
    // return results that name none.
    TransferResult result = Done(loaded);

    // Every macro the document names gets its number in this store; the ones the store lacks are
    // added at its end, all or none.
    MacroStore store(target.folder / kMacroStoreName);
    std::vector<std::string> names = store.ReadMacroNames();
    const size_t storedCount = names.size();
    std::vector<const DocumentMacro*> added;
    // The document's record is copied, so its macro numbers can be rewritten to places in this
    // store.
    ConfigRecord record = document.record;
    for (size_t i = 0; i < kButtonCount; ++i) {
        if (!document.macros[i]) {
            continue;
        }
        const DocumentMacro& macro = *document.macros[i];
        // A macro already in the store under this name is reused as it is; the document's copy of
        // it is not written.
        auto found = std::find(names.begin(), names.end(), macro.name);
        if (found == names.end()) {
            // A new name whose section would coincide with an existing macro's is refused, as is
            // one that would grow the list past kMaxMacros. Both refusals come before any write.
            for (const std::string& name : names) {
                if (SameMacroSection(name, macro.name)) {
                    return Refused("the macro \"" + macro.name + "\" would share its place in " +
                                   "the macro store with \"" + name + "\"");
                }
            }
            if (names.size() >= kMaxMacros) {
                return Refused("the macro store is full (" + std::to_string(kMaxMacros) +
                               " macros): \"" + macro.name +
                               "\" cannot be added; delete a macro first");
            }
            // Appending here lets a second button using the same new macro find it on a later
            // pass, so the macro is added once. For example, with 3 stored names, the new macro
            // gets number 3.
            names.push_back(macro.name);
            added.push_back(&macro);
            found = names.end() - 1;
        }
        // Every button carrying a macro gets its number in this store, whether the macro was found
        // or added.
        record[rec::kMacroIndex + i] = static_cast<uint8_t>(found - names.begin());
    }

    if (!added.empty()) {
        for (const DocumentMacro* macro : added) {
            Macro stored;
            stored.name = macro->name;
            // The document's stored delay flag and loop count text are converted back into Macro
            // fields before the section is written.
            stored.recordDelay = RecordDelayFlagOnOpen(macro->stored.delayFlag);
            stored.loopCount = LoopCountFromText(macro->stored.loopTimes);
            stored.lines = macro->stored.lines;
            store.WriteMacro(stored);
            result.notes.push_back("added the macro \"" + macro->name + "\" to the macro store");
        }
        // The names last: a macro is listed only once its section is there.
        store.WriteMacroNames(names);
        // Re-reading the names checks the write: the list must have grown by exactly the added
        // macros. Otherwise the profile files are left unwritten and the error names the store.
        if (store.ReadMacroNames().size() != storedCount + added.size()) {
            result.error = PathToUtf8(store.Path()) + " cannot be written";
            return result;
        }
    }
    // The profile files take the document's language and labels, not the ones read from the
    // folder.
    result.error = SaveProfileFiles(loaded.configFile, loaded.labelFile, record, document.language,
                                    document.labels);
    return result;
}

TransferResult SetProfileValues(const ProfileTarget& target,
                                const std::vector<std::string>& pairs) {
    auto loadedOrRefused = LoadForChange(target, true);
    if (auto* refused = std::get_if<TransferResult>(&loadedOrRefused)) {
        return *refused;
    }
    LoadedProfile loaded = std::get<LoadedProfile>(loadedOrRefused);
    // The profile's own language composes new button labels, with the DPI labels filled from its
    // texts before use.
    Localisation localisation;
    localisation.Load(loaded.language);
    localisation.CopyDpiLabelsFromTexts();
    const std::vector<std::string> macroNames =
        MacroStore(target.folder / kMacroStoreName).ReadMacroNames();
    // Pairs apply in order to the same record, so later pairs see earlier ones. When button 1 is
    // the only click, "button1=menu" alone is refused, but "button2=click" followed by
    // "button1=menu" is accepted. The first refusal returns before anything is saved.
    for (const std::string& pair : pairs) {
        const std::string error =
            ApplyProfileSetting({loaded.record, loaded.labels, localisation, macroNames}, pair);
        if (!error.empty()) {
            return Refused(error);
        }
    }
    TransferResult result = Done(loaded);
    result.error = SaveProfileFiles(loaded.configFile, loaded.labelFile, loaded.record,
                                    loaded.language, loaded.labels);
    return result;
}

TransferResult SwitchCurrentProfile(const std::filesystem::path& folder, int index) {
    // An interrupted list write is finished first, so the names read below match the files.
    FinishProfileListWrite(SystemProfileFiles(), folder);
    auto listed = FindProfile(folder, index);
    if (auto* refused = std::get_if<TransferResult>(&listed)) {
        return *refused;
    }
    const ListedProfile& profile = std::get<ListedProfile>(listed);
    const std::string& name = profile.list.names[static_cast<size_t>(index)];
    // The list keeps the current profile by its name alone, and of equal names the last wins.
    if (const std::optional<int> named = ProfileNamed(profile.list.names, name); named != index) {
        return Refused("profiles " + std::to_string(index + 1) + " and " +
                       std::to_string(*named + 1) + " are both named \"" + name +
                       "\": the program would load profile " + std::to_string(*named + 1) +
                       "; rename one on the profile page first");
    }
    const std::filesystem::path listFile = folder / kBaseLabelName;
    if (IsReadOnlyFile(listFile)) {
        return Refused(PathToUtf8(listFile) + " is read-only");
    }
    // Only CurProfileName in the list section changes; the profiles' own files are not touched.
    const bool written = IniFile(listFile).Edit([&name](IniDocument& doc) {
        doc.Write(kProfileListSection, "CurProfileName", name);
        return true;
    });
    if (!written) {
        return Refused(PathToUtf8(listFile) + " cannot be written");
    }
    TransferResult result;
    result.index = index;
    result.profileName = name;
    return result;
}

}  // namespace ventrio
