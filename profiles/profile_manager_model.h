// The profile manager page's model: up to six profile names with where each one's settings come
// from, the selection and the remembered profile, what New, Delete, Copy, a click on the list and
// the end of an edit change, which commands of the context menu can run, what closing writes and
// which profile it chooses; and the page's layout, texts and font. The page
// (profiles/win/config_dialog.h) mirrors the names in a list box and forwards every click.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows_version.h"
#include "profiles/profile_files.h"
#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

// The page's own texts in the interface language; all empty for a code that is not one of the
// four.
struct ProfileManagerTexts {
    std::string title;
    std::string namePrefix;  // of the names New makes
    std::string newProfile;
    std::string deleteProfile;
    std::string edit;
    std::string copy;  // also the start of a copy's name
    std::string load;
    std::string save;
    std::string warningCaption;
    std::string limitMessage;
};
ProfileManagerTexts ProfileManagerTextsFor(std::string_view languageCode);

// The page's font face: "Arial" unless the language is Chinese; "黑体" for Traditional Chinese,
// and for Simplified Chinese "黑体" on Windows 6.2 and "宋体" on every other version.
std::string_view ProfileManagerFontFace(std::string_view languageCode, WindowsVersion windows);

// The commands of the list's context menu, in the menu's order.
enum class ProfileCommand { Delete, Edit, Copy, Load, Save };
inline constexpr ProfileCommand kProfileCommands[] = {ProfileCommand::Delete, ProfileCommand::Edit,
                                                      ProfileCommand::Copy, ProfileCommand::Load,
                                                      ProfileCommand::Save};
const std::string& CommandText(const ProfileManagerTexts& texts, ProfileCommand command);

// The first name that starts with `text` (any case), looking from the second name on and at the
// first one last, as the list box's own search does; nullopt when none does or `text` is empty.
std::optional<int> FindNamePrefix(const std::vector<std::string>& names, std::string_view text);

// The profile the page opens on: the one the program loaded, whose name equals `current` exactly
// (the last such name, as the load takes it); only when no name does, the list box's prefix
// search. The search alone would open on "Profile 10" while the program is on "Profile 1", and
// closing the page would then switch to it.
std::optional<int> FindCurrentProfile(const std::vector<std::string>& names,
                                      std::string_view current);

// The name New gives after `last` in a list of `count` names; `prefix` is the language's.
std::string NextProfileName(std::string_view prefix, const std::string& last, size_t count);

struct PixelPoint {
    int x = 0;
    int y = 0;
};

class ProfileManagerModel {
  public:
    // Client coordinates of the page, whose size is that of its background image.
    // The title runs up to the close button: "Configuration" is wider than the 70 pixels a
    // title once had and was cut off.
    static constexpr PixelRect kTitleText{10, 0, 230, 31};
    static constexpr PixelRect kCloseButton{240, 8, 255, 23};
    static constexpr PixelRect kList{0, 31, 263, 575};
    static constexpr PixelRect kNewButton{0, 575, 100, 598};
    static constexpr PixelPoint kNewIcon{14, 582};
    static constexpr PixelRect kNewCaption{30, 575, 80, 598};
    static constexpr PixelRect kDeleteButton{110, 575, 230, 598};
    static constexpr PixelPoint kDeleteIcon{124, 582};
    static constexpr PixelRect kDeleteCaption{140, 575, 190, 598};
    // A row of the list, tall enough to be an easy target, and where its text starts.
    static constexpr int kItemHeight = 20;
    static constexpr int kItemTextIndent = 8;
    static constexpr int kFontHeight = 13;
    // Windows colour values (0x00BBGGRR): the list's text on its solid brush, and the selected
    // row in the red of the skin's menus.
    static constexpr uint32_t kListText = 0xFAFAFA;
    static constexpr uint32_t kListBackground = 0x282828;
    static constexpr uint32_t kSelectedBackground = 0x20208F;

    enum class Button { None, Close, New, Delete };
    static Button ButtonAt(int x, int y);
    // The rectangle of row `index` in list client coordinates.
    static PixelRect ItemRect(int index);

    explicit ProfileManagerModel(ProfileManagerTexts texts = {});
    const ProfileManagerTexts& Texts() const { return m_texts; }

    // Takes the stored list; the stored current profile (FindCurrentProfile) becomes the selected
    // and remembered profile.
    void Read(const StoredProfileList& stored);

    int Count() const { return static_cast<int>(m_items.size()); }
    const std::string& Name(int index) const { return m_items[static_cast<size_t>(index)].name; }
    std::vector<std::string> Names() const;
    std::optional<int> Selected() const { return m_selected; }
    // Where the remembered profile is now; nullopt once it was deleted.
    std::optional<int> Remembered() const;

    // New appends a name and selects it; Full when six names exist already (the page warns).
    enum class NewOutcome { Added, Full };
    NewOutcome New();
    // Each returns whether the list changed.
    bool Delete();
    bool Copy();
    // The list box selected `index` (a click or a double-click): true when the editor opens over
    // it, which a further click on the remembered profile does; the first click remembers it.
    bool Pick(std::optional<int> index);
    // The editor ended over `index`, which now reads `name` and is selected.
    void EditEnded(int index, std::string name);

    bool CanRun(ProfileCommand command) const;
    // What Load and Save act on: the selected profile, or nothing to do.
    std::optional<int> RequestTarget() const;

    struct Closing {
        ProfileListPlan plan;  // the list to write and where each name's settings come from
        int chosen = 0;        // the profile to switch to
    };
    // The profile chosen is the selected one; without a selection the remembered one, else the
    // one the main window holds (`loadedSlot`, its place in the stored list), else the first.
    Closing Close(int loadedSlot) const;

    // Whether the pointer is over the close area; true when that changed, so the area repaints.
    bool SetCloseHover(bool hovered);
    bool CloseHover() const { return m_closeHover; }
    // What the page paints over its background, in order.
    DisplayList PaintSteps() const;

  private:
    struct Item {
        std::string name;
        ProfileOrigin origin;
        int id = 0;
    };
    std::optional<int> IndexOf(int id) const;
    void Append(std::string name, ProfileOrigin origin);

    ProfileManagerTexts m_texts;
    std::vector<Item> m_items;
    int m_storedCount = 0;
    bool m_unnamedClaimed = false;  // the first New without a stored list took place 0
    int m_nextId = 0;
    std::optional<int> m_selected;
    std::optional<int> m_rememberedId;
    bool m_closeHover = false;
};

}  // namespace ventrio
