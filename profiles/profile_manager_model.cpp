/*
 * Turns a language code into the page's texts and font, finds the profile the page opens on, names
 * new profiles, and keeps the page's model. The model holds items with a name, an origin and a
 * stable id. New, Delete, Copy, Pick and EditEnded edit the items and the selection. Close turns
 * them into the ProfileListPlan that WriteProfileList writes, and picks the profile to switch to.
 * Ids are not list places, so the remembered profile is still found after deletes move it.
 */
#include "profiles/profile_manager_model.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "config/config_files.h"
#include "platform/ini_file.h"
#include "text/localisation.h"

namespace ventrio {
namespace {}  // namespace

ProfileManagerTexts ProfileManagerTextsFor(std::string_view code) {
    if (IsLanguage(code, "EN")) {
        return {"Configuration", "Profile", "New",  "Delete",     "Edit",
                "Copy",          "Load",    "Save", "ATTENTION!", "Up to 6 Profiles Possible."};
    }
    if (IsLanguage(code, "DE")) {
        return {"Game Profil", "Profil", "Neu",       "Löschen",  "Bearbeiten",
                "Kopieren",    "Laden",  "Speichern", "ACHTUNG!", "Maximal 6 Profile möglich."};
    }
    if (IsLanguage(code, "CHS")) {
        return {"配置", "Profile", "新建", "删除", "编辑",
                "复制", "加载",    "保存", "警告", "最多可以存储6个配置。"};
    }
    if (IsLanguage(code, "CHT")) {
        return {"配置", "設定檔", "新建", "刪除",  "編輯",
                "複製", "載入",   "儲存", "注意!", "支援最多六組設定檔。"};
    }
    // An unknown code gets all-empty texts, so New then names profiles " 1", " 2" and so on, with
    // nothing before the number.
    return {};
}

std::string_view ProfileManagerFontFace(std::string_view code, WindowsVersion windows) {
    if (IsLanguage(code, "CHT")) {
        return "黑体";
    }
    if (IsLanguage(code, "CHS")) {
        return windows.major == 6 && windows.minor == 2 ? "黑体" : "宋体";
    }
    return "Arial";
}

// Save, and any value outside the enum, reach the final return and get the Save text.
const std::string& CommandText(const ProfileManagerTexts& texts, ProfileCommand command) {
    switch (command) {
        case ProfileCommand::Delete:
            return texts.deleteProfile;
        case ProfileCommand::Edit:
            return texts.edit;
        case ProfileCommand::Copy:
            return texts.copy;
        case ProfileCommand::Load:
            return texts.load;
        case ProfileCommand::Save:
            break;
    }
    return texts.save;
}

std::optional<int> FindNamePrefix(const std::vector<std::string>& names, std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const size_t count = names.size();
    // The modulo starts the search at the second name and ends it at the first. With three names
    // the order is 1, 2, 0. An empty list never enters the loop, so nothing is divided by zero.
    for (size_t step = 1; step <= count; ++step) {
        const size_t i = step % count;
        // Case folding keeps the length of every character it folds, so the prefix of the same
        // length in bytes is the one to compare.
        if (names[i].size() >= text.size() &&
            EqualsIgnoreCase(std::string_view(names[i]).substr(0, text.size()), text)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> FindCurrentProfile(const std::vector<std::string>& names,
                                      std::string_view current) {
    // The result of ProfileNamed is taken as it is. The prefix search runs only when that result
    // is empty.
    if (const std::optional<int> named = ProfileNamed(names, current)) {
        return named;
    }
    return FindNamePrefix(names, current);
}

// Without a space, the count is appended: "Gaming" in a list of two gives "Gaming 2". With a
// space, only the text after the first space is read and the language's prefix replaces the word
// before it: "Game 7" with prefix "Profile" gives "Profile 8".
std::string NextProfileName(std::string_view prefix, const std::string& last, size_t count) {
    const size_t space = last.find(' ');
    if (space == std::string::npos) {
        return last + " " + std::to_string(count);
    }
    // The number is read as a Windows int, and counting on from the largest one does not wrap.
    const long long number =
        std::clamp<long long>(DecimalToLong(last.substr(space + 1)), INT32_MIN, INT32_MAX);
    // The number is a long long, so a clamped INT32_MAX gives 2147483648 rather than a negative
    // number.
    return std::string(prefix) + " " + std::to_string(number + 1);
}

ProfileManagerModel::Button ProfileManagerModel::ButtonAt(int x, int y) {
    if (kCloseButton.Contains(x, y)) {
        return Button::Close;
    }
    if (kNewButton.Contains(x, y)) {
        return Button::New;
    }
    if (kDeleteButton.Contains(x, y)) {
        return Button::Delete;
    }
    return Button::None;
}

PixelRect ProfileManagerModel::ItemRect(int index) {
    // Rows stack from y 0 without gaps. Row 2 spans y 40 to 60.
    return PixelRect{0, index * kItemHeight, kList.Width(), (index + 1) * kItemHeight};
}

ProfileManagerModel::ProfileManagerModel(ProfileManagerTexts texts) : m_texts(std::move(texts)) {}

// Names past the sixth are dropped, and m_storedCount counts only those kept. Ids keep counting
// from earlier reads, so an old id never matches a new item.
void ProfileManagerModel::Read(const StoredProfileList& stored) {
    m_items.clear();
    for (size_t i = 0; i < stored.names.size() && i < static_cast<size_t>(kMaxProfiles); ++i) {
        Append(stored.names[i], ProfileOrigin::StoredAt(static_cast<int>(i)));
    }
    m_storedCount = Count();
    m_unnamedClaimed = false;
    m_selected = FindCurrentProfile(Names(), stored.currentName);
    // When no name matches the current name, the first profile is remembered. There is no
    // remembered profile only when the list is empty.
    const int remembered = m_selected.value_or(0);
    m_rememberedId =
        remembered < Count() ? std::optional<int>(m_items[remembered].id) : std::nullopt;
}

std::vector<std::string> ProfileManagerModel::Names() const {
    std::vector<std::string> names;
    for (const Item& item : m_items) {
        names.push_back(item.name);
    }
    return names;
}

std::optional<int> ProfileManagerModel::IndexOf(int id) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> ProfileManagerModel::Remembered() const {
    return m_rememberedId ? IndexOf(*m_rememberedId) : std::nullopt;
}

void ProfileManagerModel::Append(std::string name, ProfileOrigin origin) {
    m_items.push_back({std::move(name), origin, m_nextId++});
}

ProfileManagerModel::NewOutcome ProfileManagerModel::New() {
    if (Count() >= kMaxProfiles) {
        return NewOutcome::Full;
    }
    // Without a stored list the program keeps its settings in the first place's files: the
    // first name made keeps them too.
    ProfileOrigin origin = ProfileOrigin::Fresh();
    // This claim happens once. After it is made, deleting that name and pressing New again gives a
    // fresh origin.
    if (m_storedCount == 0 && m_items.empty() && !m_unnamedClaimed) {
        origin = ProfileOrigin::StoredAt(0);
        m_unnamedClaimed = true;
    }
    // The count passed is taken before the append. So a name without a space in a list of two
    // gives "<name> 2".
    Append(m_items.empty()
               ? m_texts.namePrefix + " 1"
               : NextProfileName(m_texts.namePrefix, m_items.back().name, m_items.size()),
           origin);
    m_selected = Count() - 1;
    return NewOutcome::Added;
}

bool ProfileManagerModel::Delete() {
    if (!CanRun(ProfileCommand::Delete)) {
        return false;
    }
    // CanRun has already checked that there is a selection and at least two names, so Delete never
    // empties the list. The selection is cleared afterwards.
    m_items.erase(m_items.begin() + *m_selected);
    m_selected.reset();
    return true;
}

bool ProfileManagerModel::Copy() {
    if (!CanRun(ProfileCommand::Copy)) {
        return false;
    }
    const Item& original = m_items[static_cast<size_t>(*m_selected)];
    // A copy of a profile that is not stored yet is as new as its original.
    const ProfileOrigin origin = original.origin.kind == ProfileOrigin::Kind::New
                                     ? ProfileOrigin::Fresh()
                                     : ProfileOrigin::CopyOf(original.origin.slot);
    // The copy goes at the end and the selection stays on the original.
    Append(m_texts.copy + " " + original.name, origin);
    return true;
}

bool ProfileManagerModel::Pick(std::optional<int> index) {
    // An absent or out-of-range index changes neither the selection nor the remembered profile.
    if (!index || *index < 0 || *index >= Count()) {
        return false;
    }
    m_selected = index;
    const int id = m_items[static_cast<size_t>(*index)].id;
    // Only a second pick of the same item returns true. A pick of a different item remembers it
    // and returns false.
    if (m_rememberedId == id) {
        return true;
    }
    m_rememberedId = id;
    return false;
}

void ProfileManagerModel::EditEnded(int index, std::string name) {
    // The name is taken as given; empty or duplicate names are not refused.
    if (index < 0 || index >= Count()) {
        return;
    }
    m_items[static_cast<size_t>(index)].name = std::move(name);
    m_selected = index;
}

bool ProfileManagerModel::CanRun(ProfileCommand command) const {
    if (!m_selected) {
        return false;
    }
    switch (command) {
        case ProfileCommand::Delete:
            return Count() > 1;
        case ProfileCommand::Copy:
            return Count() < kMaxProfiles;
        case ProfileCommand::Edit:
        case ProfileCommand::Load:
        case ProfileCommand::Save:
            break;
    }
    return true;
}

std::optional<int> ProfileManagerModel::RequestTarget() const {
    return m_selected;
}

ProfileManagerModel::Closing ProfileManagerModel::Close(int loadedSlot) const {
    Closing closing;
    // After the unnamed claim, the plan reports one stored place, so the first name can keep place
    // 0's files.
    closing.plan.storedCount = m_unnamedClaimed ? 1 : m_storedCount;
    std::optional<int> loaded;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        closing.plan.entries.push_back({item.name, item.origin});
        // Only an item with a Stored origin for that slot matches, and copies of it never do. When
        // several match, the last one wins.
        if (item.origin == ProfileOrigin::StoredAt(loadedSlot)) {
            loaded = static_cast<int>(i);
        }
    }
    const std::optional<int> remembered = Remembered();
    // Example: no selection, the remembered item deleted, and loadedSlot 1 held by item 0, so
    // chosen is 0.
    closing.chosen = m_selected ? *m_selected : remembered ? *remembered : loaded.value_or(0);
    // With no items the current name stays empty, and chosen 0 names no item.
    if (!m_items.empty()) {
        closing.plan.currentName = m_items[static_cast<size_t>(closing.chosen)].name;
    }
    return closing;
}

bool ProfileManagerModel::SetCloseHover(bool hovered) {
    // This returns true only on a change, so moving inside the area does not repaint it again and
    // again.
    if (hovered == m_closeHover) {
        return false;
    }
    m_closeHover = hovered;
    return true;
}

DisplayList ProfileManagerModel::PaintSteps() const {
    // Each image comes before its caption, in the order painted over the background.
    return {
        DisplayItem::Image(
            m_closeHover ? "Skins\\/button-close-over.png" : "Skins\\/button-close-normal.png",
            kCloseButton.left, kCloseButton.top),
        DisplayItem::Text(m_texts.title, kTitleText, TextPlace::Left),
        DisplayItem::Image("Skins\\/Config/New-Config.png", kNewIcon.x, kNewIcon.y),
        DisplayItem::Text(m_texts.newProfile, kNewCaption, TextPlace::Left),
        DisplayItem::Image("Skins\\/Config/Del-Config.png", kDeleteIcon.x, kDeleteIcon.y),
        DisplayItem::Text(m_texts.deleteProfile, kDeleteCaption, TextPlace::Left),
    };
}

}  // namespace ventrio
