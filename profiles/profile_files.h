// The profile list and the files that belong to its names. A profile is its place in the list:
// profile i keeps its configuration in config<i>.bin and its labels in str<i>.ini. When the
// profile manager writes its list, the files follow the names: a deleted profile's files are
// dropped and the later ones move up, a copy gets a copy of its original's files, and a new
// profile starts from the factory configuration and the default labels.
//
// Two files per profile and the list in a third cannot change in one step, so a write goes in
// three stages: every new file is first written whole beside its place ("config1.bin.pending"),
// then a journal holding the new list and the names of those files is written in one step, and
// only then do the list in str.ini and the files change. A crash before the journal leaves
// everything as it was; a crash after it is completed by FinishProfileListWrite, which the program
// runs before it reads the list. No reader ever sees a name on another profile's files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/config_files.h"
#include "macro/macro_assignments.h"
#include "platform/ini_file.h"

namespace ventrio {

// Where the settings of a name in the written list come from.
struct ProfileOrigin {
    enum class Kind { Stored, Copy, New };
    Kind kind = Kind::New;
    int slot = 0;  // Stored, Copy: the original's place in the list as it is stored

    static ProfileOrigin StoredAt(int slot) { return {Kind::Stored, slot}; }
    static ProfileOrigin CopyOf(int slot) { return {Kind::Copy, slot}; }
    static ProfileOrigin Fresh() { return {}; }
    bool operator==(const ProfileOrigin&) const = default;
};

struct ProfileEntry {
    std::string name;
    ProfileOrigin origin;
    bool operator==(const ProfileEntry&) const = default;
};

// The profile list as the profile manager writes it.
struct ProfileListPlan {
    std::vector<ProfileEntry> entries;  // in list order, at most six
    std::string currentName;            // "CurProfileName"
    int storedCount = 0;                // how many names the stored list held
};

// The list as the profile manager reads it: no names when "ItemCount" is not 1 to 6.
struct StoredProfileList {
    std::vector<std::string> names;
    std::string currentName;
};
StoredProfileList ReadProfileList(const IniDocument& baseLabels);
// Replaces the whole list section: "CurProfileName", then "ItemCount" and the names unless there
// are none.
void WriteProfileList(IniDocument& baseLabels, const std::vector<std::string>& names,
                      std::string_view currentName);

// For each place of the stored list, where that profile is after the write; nullopt when it was
// deleted (or there was none). Copies are new profiles and do not count.
using ProfileSlotMap = std::array<std::optional<int>, kMaxProfiles>;
ProfileSlotMap NewPlaces(const ProfileListPlan& plan);

// The file operations of a list write; tests put in one that fails, to stand for a crash.
class ProfileFileSystem {
  public:
    virtual ~ProfileFileSystem() = default;
    // The whole file; nullopt when it is missing or cannot be read.
    virtual std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;
    // Each change is whole or nothing: the file has its old contents or its new ones.
    virtual std::error_code Write(const std::filesystem::path& file,
                                  std::span<const uint8_t> bytes) = 0;
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;
};
ProfileFileSystem& SystemProfileFiles();

// The journal of a decided list write, in the program folder.
inline constexpr const char* kProfileJournalName = "profile-moves.ini";

// Writes `plan` into the list of str.ini in `folder` and makes every profile's files follow its
// name; `languageCode` goes into the label file of a new profile. Returns where each stored
// profile is now once the write is decided (even if finishing it has to wait for the next
// start), or nullopt when nothing changed.
std::optional<ProfileSlotMap> WriteProfileList(ProfileFileSystem& files,
                                               const std::filesystem::path& folder,
                                               const ProfileListPlan& plan,
                                               std::string_view languageCode);

// The macro store was renumbered (a macro deleted or moved): every listed profile's buttons follow
// in its files, a button whose macro was deleted becomes Deactivated, and a label that named a
// renamed macro names it anew, in the profile's own language. The files change in one decided
// write, as a list write does, so a crash leaves every profile numbered the old way or every one
// the new way. False when the write could not be decided.
bool FollowMacroChangesInProfiles(ProfileFileSystem& files, const std::filesystem::path& folder,
                                  const MacroRenumbering& renumbering);

// Completes a decided list write that was interrupted, or removes what an undecided one left
// behind. False when a decided write could not be completed (yet).
bool FinishProfileListWrite(ProfileFileSystem& files, const std::filesystem::path& folder);

}  // namespace ventrio
