/*
 * Rewrites a folder's profile files so that a change to the profile list or a renumbering of the
 * macro store either takes effect whole or is completed later. A write first works out the new
 * bytes of every place's configuration and label file and stages them beside their places under a
 * pending suffix. It then writes a journal naming the new list and the staged files, and from that
 * moment the write is decided. FinishProfileListWrite replays a journal: it writes the list into
 * the base label file, renames the staged files into place and removes the journal, and with no
 * journal it deletes stray staged files. Both writers call it before they write anything, so an
 * interrupted write is completed before the next begins.
 */
#include "profiles/profile_files.h"

#include <algorithm>
#include <map>

#include "platform/files.h"
#include "platform/trace.h"
#include "text/localisation.h"

namespace ventrio {
namespace {

// A staged file is its place's file name with this suffix, in the same folder, so a rename moves
// it into place.
constexpr const char* kStagedSuffix = ".pending";
constexpr const char* kJournalSection = "Moves";
// A journal of files whose list stays as it is (the macro buttons following the store).
constexpr const char* kListKey = "List";
// The value stored under the List key of the journal's section when the write leaves the stored
// profile list as it is.
constexpr const char* kListUnchanged = "unchanged";

std::string ItemKey(size_t index) {
    return "Item" + std::to_string(index);
}

std::string FileKey(size_t index) {
    return "File" + std::to_string(index);
}

// Keeps FinishProfileListWrite from renaming or replacing any file that is not one of the
// kMaxProfiles configuration or label files.
bool IsProfileFileName(std::string_view name) {
    for (int slot = 0; slot < kMaxProfiles; ++slot) {
        if (name == ProfileConfigName(slot) || name == ProfileLabelName(slot)) {
            return true;
        }
    }
    return false;
}

std::filesystem::path Staged(const std::filesystem::path& folder, const std::string& name) {
    return folder / PathFromUtf8(name + kStagedSuffix);
}

// Removes the staged file of every possible place, not only the files one write staged, so
// leftovers of any earlier write go too.
void RemoveStaged(ProfileFileSystem& files, const std::filesystem::path& folder) {
    for (int slot = 0; slot < kMaxProfiles; ++slot) {
        for (const std::string& name : {ProfileConfigName(slot), ProfileLabelName(slot)}) {
            const std::filesystem::path staged = Staged(folder, name);
            if (files.Exists(staged)) {
                files.Remove(staged);
            }
        }
    }
}

// What the files of the stored list hold, read once each before anything is written.
class StoredContents {
  public:
    // Holds a reference to the folder, so the path passed in must outlive this object. Every file
    // is read at most once, so the contents compared and copied are those from before this write.
    StoredContents(ProfileFileSystem& files, const std::filesystem::path& folder,
                   std::string_view languageCode)
        : m_files(files), m_folder(folder), m_languageCode(languageCode) {}

    // A place without a configuration file of its own takes the factory's; nullopt only when
    // that is missing too.
    const std::optional<std::vector<uint8_t>>& Config(int slot) {
        // A stored file read as nullopt, absent or unreadable, falls back to the factory file.
        const auto& stored = Cached(ProfileConfigName(slot));
        return stored ? stored : FactoryConfig();
    }
    const std::optional<std::vector<uint8_t>>& Labels(int slot) {
        const auto& stored = Cached(ProfileLabelName(slot));
        return stored ? stored : DefaultLabels();
    }
    const std::optional<std::vector<uint8_t>>& FactoryConfig() {
        return Cached(kFactoryConfigName);
    }
    // The labels a factory reset gives (those of str.ini) with the interface language's code.
    const std::optional<std::vector<uint8_t>>& DefaultLabels() {
        // Built once and then kept; with no base label file it starts from an empty document.
        if (!m_defaultLabels) {
            const auto& base = Cached(kBaseLabelName);
            IniDocument labels = base ? IniDocument::Parse(*base) : IniDocument::Empty();
            // The profile list lives in the base label file but belongs to no single profile, so a
            // fresh profile's labels must not carry it.
            labels.DeleteSection(kProfileListSection);
            labels.Write(kLanguageSection, kLanguageKey, m_languageCode);
            m_defaultLabels = labels.Serialize();
        }
        return m_defaultLabels;
    }
    const std::optional<std::vector<uint8_t>>& Current(const std::string& name) {
        return Cached(name);
    }

  private:
    // Caches failed reads too, as nullopt, so a missing file is not read again.
    const std::optional<std::vector<uint8_t>>& Cached(const std::string& name) {
        auto found = m_read.find(name);
        if (found == m_read.end()) {
            found = m_read.emplace(name, m_files.Read(m_folder / PathFromUtf8(name))).first;
        }
        return found->second;
    }

    ProfileFileSystem& m_files;
    const std::filesystem::path& m_folder;
    std::string m_languageCode;
    std::map<std::string, std::optional<std::vector<uint8_t>>> m_read;
    std::optional<std::vector<uint8_t>> m_defaultLabels;
};

struct FileChange {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every file whose contents change, in the order of the places.
std::vector<FileChange> ChangesFor(const ProfileListPlan& plan, StoredContents& stored) {
    std::vector<FileChange> changes;
    // A missing source is traced and skipped, leaving that place's file as it is; a file whose
    // bytes already match is not staged.
    const auto change = [&](const std::string& name,
                            const std::optional<std::vector<uint8_t>>& bytes) {
        if (!bytes) {
            Trace("Config file is not exist.\n");
            return;
        }
        if (stored.Current(name) != bytes) {
            changes.push_back({name, *bytes});
        }
    };
    const auto fresh = [&](int place) {
        change(ProfileConfigName(place), stored.FactoryConfig());
        change(ProfileLabelName(place), stored.DefaultLabels());
    };
    // For example, with entries (stored slot 2, stored slot 0, new) and storedCount 4, place 0
    // gets slot 2's files, place 1 slot 0's, and places 2 and 3 the factory configuration and
    // default labels. An entry that stays in its own slot needs nothing.
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const int place = static_cast<int>(i);
        const ProfileOrigin& origin = plan.entries[i].origin;
        if (origin.kind == ProfileOrigin::Kind::New) {
            fresh(place);
        } else if (origin.slot != place) {
            change(ProfileConfigName(place), stored.Config(origin.slot));
            change(ProfileLabelName(place), stored.Labels(origin.slot));
        }
    }
    // The places the list no longer reaches: a deleted profile leaves nothing behind.
    for (int place = static_cast<int>(plan.entries.size()); place < plan.storedCount; ++place) {
        fresh(place);
    }
    return changes;
}

// Rejects more entries than kMaxProfiles, a stored count outside 0 to kMaxProfiles, and any stored
// origin that does not name one of the storedCount stored slots; a new entry's slot is not
// checked.
bool IsValid(const ProfileListPlan& plan) {
    if (plan.entries.size() > static_cast<size_t>(kMaxProfiles) || plan.storedCount < 0 ||
        plan.storedCount > kMaxProfiles) {
        return false;
    }
    for (const ProfileEntry& entry : plan.entries) {
        if (entry.origin.kind != ProfileOrigin::Kind::New &&
            (entry.origin.slot < 0 || entry.origin.slot >= plan.storedCount)) {
            return false;
        }
    }
    return true;
}

// The list of the journal into str.ini, keeping every other line of the file.
bool WriteListFromJournal(ProfileFileSystem& files, const std::filesystem::path& folder,
                          const IniDocument& journal) {
    // ItemCount is capped at kMaxProfiles; a count below one writes no names.
    const long count =
        DecimalToLong(journal.Find(kProfileListSection, "ItemCount").value_or(std::string()));
    std::vector<std::string> names;
    for (long i = 0; i < std::min<long>(count, kMaxProfiles); ++i) {
        names.push_back(journal.Find(kProfileListSection, ItemKey(static_cast<size_t>(i)))
                            .value_or(std::string()));
    }
    const std::string current =
        journal.Find(kProfileListSection, "CurProfileName").value_or(std::string());

    const std::filesystem::path listFile = folder / kBaseLabelName;
    const auto bytes = files.Read(listFile);
    if (!bytes && files.Exists(listFile)) {
        return false;  // never replace a file that could not be read
    }
    IniDocument list = bytes ? IniDocument::Parse(*bytes) : IniDocument::Empty();
    WriteProfileList(list, names, current);
    // True only when the write reports no error code.
    return !files.Write(listFile, list.Serialize());
}

}  // namespace

// A count outside 1 to kMaxProfiles gives an empty list with no current name, even if
// CurProfileName is set.
StoredProfileList ReadProfileList(const IniDocument& baseLabels) {
    const auto get = [&](const std::string& key) {
        return baseLabels.Find(kProfileListSection, key).value_or(std::string());
    };
    StoredProfileList list;
    const long count = DecimalToLong(get("ItemCount"));
    if (count < 1 || count > kMaxProfiles) {
        return list;
    }
    for (long i = 0; i < count; ++i) {
        list.names.push_back(get(ItemKey(static_cast<size_t>(i))));
    }
    list.currentName = get("CurProfileName");
    return list;
}

void WriteProfileList(IniDocument& baseLabels, const std::vector<std::string>& names,
                      std::string_view currentName) {
    // The whole section is replaced, so items left over from a longer list cannot survive.
    baseLabels.DeleteSection(kProfileListSection);
    baseLabels.Write(kProfileListSection, "CurProfileName", currentName);
    // An empty list writes only the current name and no ItemCount.
    if (names.empty()) {
        return;
    }
    baseLabels.Write(kProfileListSection, "ItemCount", std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        baseLabels.Write(kProfileListSection, ItemKey(i), names[i]);
    }
}

// Maps each stored slot to the place its profile now has; for example, entries (stored slot 2,
// stored slot 0, new) give places[2] = 0 and places[0] = 1. New entries and out-of-range slots add
// nothing.
ProfileSlotMap NewPlaces(const ProfileListPlan& plan) {
    ProfileSlotMap places;
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const ProfileOrigin& origin = plan.entries[i].origin;
        if (origin.kind == ProfileOrigin::Kind::Stored && origin.slot >= 0 &&
            origin.slot < kMaxProfiles) {
            places[static_cast<size_t>(origin.slot)] = static_cast<int>(i);
        }
    }
    return places;
}

namespace {

// Every changed file staged beside its place, then the journal with the list `names` (the moment
// the write is decided; no list leaves the stored one as it is), then the list and the files in
// their places. False when the write was not decided: nothing changed.
bool WriteDecided(ProfileFileSystem& files, const std::filesystem::path& folder,
                  const std::optional<std::vector<std::string>>& names,
                  std::string_view currentName, const std::vector<FileChange>& changes) {
    // A failed staging removes every staged file and returns before the journal exists, so the
    // stored files stay untouched.
    for (const FileChange& change : changes) {
        if (const std::error_code error = files.Write(Staged(folder, change.name), change.bytes)) {
            TraceF("Error Code is: %d \n", error.value());
            RemoveStaged(files, folder);
            return false;
        }
    }
    IniDocument journal = IniDocument::Empty();
    if (names) {
        WriteProfileList(journal, *names, currentName);
    } else {
        journal.Write(kJournalSection, kListKey, kListUnchanged);
    }
    // FileCount and the File0, File1 and so on keys name each staged file; FinishProfileListWrite
    // reads them in that order.
    journal.Write(kJournalSection, "FileCount", std::to_string(changes.size()));
    for (size_t i = 0; i < changes.size(); ++i) {
        journal.Write(kJournalSection, FileKey(i), changes[i].name);
    }
    if (const std::error_code error =
            files.Write(folder / kProfileJournalName, journal.Serialize())) {
        TraceF("Error Code is: %d \n", error.value());
        RemoveStaged(files, folder);
        return false;
    }
    // Its result is ignored on purpose: once the journal is written the write is decided, and
    // whatever is not moved now is moved by the next FinishProfileListWrite.
    FinishProfileListWrite(files, folder);
    return true;
}

// One profile's buttons after a renumbering of the macro store; the files that change.
void FollowMacroChangesIn(ProfileFileSystem& files, const std::filesystem::path& folder, int slot,
                          const MacroRenumbering& renumbering, std::vector<FileChange>& changes) {
    const std::string configName = ProfileConfigName(slot);
    const std::string labelName = ProfileLabelName(slot);
    const auto config = files.Read(folder / PathFromUtf8(configName));
    // A file shorter than kConfigFileSize yields no record, so this profile is left out of the
    // renumbering.
    if (!config || config->size() < kConfigFileSize) {
        return;  // a profile whose settings cannot be read is not written either
    }
    ConfigRecord record;
    // The record starts at the file's second byte; the first byte and any bytes past
    // kConfigFileSize are kept from the file when it is written back.
    std::copy(config->begin() + 1, config->begin() + kConfigFileSize, record.bytes.begin());
    const auto labelBytes = files.Read(folder / PathFromUtf8(labelName));
    IniDocument labelFile = labelBytes ? IniDocument::Parse(*labelBytes) : IniDocument::Empty();
    // Each profile's labels are in its own language, and follow in it.
    Localisation localisation;
    localisation.Load(labelFile.Find(kLanguageSection, kLanguageKey).value_or(std::string()));
    localisation.CopyDpiLabelsFromTexts();
    // The labels' section is named by the first localised text of the profile's own language, and
    // the buttons are keyed Item1 to the button count, one above their index.
    const std::string section = localisation.texts.Text(0);
    LabelList labels;
    for (size_t i = 0; i < kButtonCount; ++i) {
        labels[i] = labelFile.Find(section, ItemKey(i + 1)).value_or(std::string());
    }
    const ConfigRecord recordBefore = record;
    const LabelList labelsBefore = labels;
    FollowMacroChanges(record, labels, localisation, renumbering);
    // Only a file whose contents differ is staged, so a profile without affected buttons is not
    // rewritten.
    if (record != recordBefore) {
        std::vector<uint8_t> bytes = *config;
        std::copy(record.bytes.begin(), record.bytes.end(), bytes.begin() + 1);
        changes.push_back({configName, bytes});
    }
    if (labels != labelsBefore) {
        for (size_t i = 0; i < kButtonCount; ++i) {
            labelFile.Write(section, ItemKey(i + 1), labels[i]);
        }
        changes.push_back({labelName, labelFile.Serialize()});
    }
}

}  // namespace

std::optional<ProfileSlotMap> WriteProfileList(ProfileFileSystem& files,
                                               const std::filesystem::path& folder,
                                               const ProfileListPlan& plan,
                                               std::string_view languageCode) {
    // Finishing first makes sure a pending journal from an earlier write is applied before this
    // one reads the stored files; an invalid plan or a journal that cannot be completed leaves
    // everything as it is.
    if (!IsValid(plan) || !FinishProfileListWrite(files, folder)) {
        return std::nullopt;
    }
    StoredContents stored(files, folder, languageCode);
    const std::vector<FileChange> changes = ChangesFor(plan, stored);
    std::vector<std::string> names;
    for (const ProfileEntry& entry : plan.entries) {
        names.push_back(entry.name);
    }
    // nullopt here means nothing changed on disk; the returned map tells callers where each stored
    // profile now sits.
    if (!WriteDecided(files, folder, names, plan.currentName, changes)) {
        return std::nullopt;
    }
    return NewPlaces(plan);
}

bool FollowMacroChangesInProfiles(ProfileFileSystem& files, const std::filesystem::path& folder,
                                  const MacroRenumbering& renumbering) {
    // With no renumbering nothing is read or written.
    if (!renumbering.Changes()) {
        return true;
    }
    if (!FinishProfileListWrite(files, folder)) {
        return false;
    }
    const auto listBytes = files.Read(folder / kBaseLabelName);
    const StoredProfileList list =
        ReadProfileList(listBytes ? IniDocument::Parse(*listBytes) : IniDocument::Empty());
    std::vector<FileChange> changes;
    // Walks only the places the stored list reaches, as read by ReadProfileList; an invalid list
    // count gives no places.
    for (size_t slot = 0; slot < list.names.size(); ++slot) {
        FollowMacroChangesIn(files, folder, static_cast<int>(slot), renumbering, changes);
    }
    // The journal marks the list as unchanged, so the profile names and current name in the base
    // label file stay as they are.
    return changes.empty() || WriteDecided(files, folder, std::nullopt, {}, changes);
}

bool FinishProfileListWrite(ProfileFileSystem& files, const std::filesystem::path& folder) {
    const std::filesystem::path journalFile = folder / kProfileJournalName;
    const auto bytes = files.Read(journalFile);
    if (!bytes) {
        // A journal that exists but cannot be read blocks every write until it can be.
        if (files.Exists(journalFile)) {
            return false;
        }
        RemoveStaged(files, folder);  // an undecided write: its files are not wanted
        return true;
    }
    const IniDocument journal = IniDocument::Parse(*bytes);
    // The list first: until the files have moved, a name may still open the files of the profile
    // that held its place before, but two names never share one profile's files.
    const bool listUnchanged = journal.Find(kJournalSection, kListKey) == kListUnchanged;
    if (!listUnchanged && !WriteListFromJournal(files, folder, journal)) {
        Trace("The profile list could not be written; it is completed at the next start.\n");
        return false;
    }
    const long count =
        DecimalToLong(journal.Find(kJournalSection, "FileCount").value_or(std::string()));
    for (long i = 0; i < count; ++i) {
        const std::string name =
            journal.Find(kJournalSection, FileKey(static_cast<size_t>(i))).value_or(std::string());
        // The skip happens before any staged path is built, so only file names from the fixed
        // profile set reach a rename.
        if (!IsProfileFileName(name)) {
            continue;  // the journal only ever names profile files
        }
        const std::filesystem::path staged = Staged(folder, name);
        // A staged file already gone was moved by an earlier run, so replaying the same journal
        // twice does no harm.
        if (files.Exists(staged) && files.Rename(staged, folder / PathFromUtf8(name))) {
            Trace("The profile files could not be moved; they are moved at the next start.\n");
            return false;
        }
    }
    // The journal is removed only after every move, so a failure before this point is replayed at
    // the next call.
    return !files.Remove(journalFile);
}

namespace {

class SystemFiles final : public ProfileFileSystem {
  public:
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file) override {
        // A file that does not exist reads as nullopt without an attempt, matching what
        // StoredContents and the journal logic expect.
        return FileExists(file) ? ReadFileBytes(file) : std::nullopt;
    }
    bool Exists(const std::filesystem::path& file) override { return FileExists(file); }
    std::error_code Write(const std::filesystem::path& file,
                          std::span<const uint8_t> bytes) override {
        return WriteFileAtomic(file, bytes);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return RenameFile(from, to);
    }
    std::error_code Remove(const std::filesystem::path& file) override { return RemoveFile(file); }
};

}  // namespace

// A function-local static, so every caller shares one instance built on first use.
ProfileFileSystem& SystemProfileFiles() {
    static SystemFiles files;
    return files;
}

}  // namespace ventrio
