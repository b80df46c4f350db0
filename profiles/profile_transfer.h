// One profile's files as a whole, for tools: read as a document, written from one, changed by
// named settings, made current. Every write replaces its file atomically, as Apply's saves do, and
// every refusal happens before the first write, so a refused request changes no file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "profiles/profile_document.h"

namespace ventrio {

// A profile of the list in a folder; nullopt asks for the current one.
struct ProfileTarget {
    std::filesystem::path folder;
    std::optional<int> index;  // 0 to 5
};

// What a request did: the profile it concerned, or why it was not done. A request refused before
// its first write names no profile (nothing changed); one that failed on the way names it.
struct TransferResult {
    int index = 0;
    std::string profileName;
    std::string error;               // empty when done
    std::vector<std::string> notes;  // what the user may want to know (a macro added, ...)

    bool Done() const { return error.empty(); }
};

// The profile's configuration file as it is stored, its language and labels, and the macros its
// buttons run.
std::variant<ProfileDocument, TransferResult> ExportProfileDocument(const ProfileTarget& target);

// Writes the document's record and labels into the profile's files, and adds the macros it names
// to the store when the store lacks them; the buttons then run those macros by their numbers in
// this store. Refused when the store has no room for them.
TransferResult ImportProfileDocument(const ProfileTarget& target, const ProfileDocument& document);

// Applies every KEY=VALUE pair (profiles/profile_settings.h) or none.
TransferResult SetProfileValues(const ProfileTarget& target, const std::vector<std::string>& pairs);

// Makes profile `index` the current one, as closing the profile page on it does.
TransferResult SwitchCurrentProfile(const std::filesystem::path& folder, int index);

}  // namespace ventrio
