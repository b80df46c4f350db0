// The macro manager's model: the list of macro names, the selected macro's key sequence, the
// options (record delay, loop count), the recording, where everything sits and what each click,
// key list choice, menu command and recorded key changes. Every change goes to the macro store at
// once; OK encodes the store into the twelve device blocks. The dialog (macro/win) creates the
// controls where the layout says, paints the steps, forwards the input and shows what a change
// asks for.
//
// Sound behaviour where the manager's first design left a gap or a fault:
//   - a new name (rename) that is blank or that another macro has (without regard to case, as the
//     store's sections compare) is refused: the old name stays and the user is told why;
//   - the names are written when New adds one, so a new macro is never only a section nobody
//     lists;
//   - a mouse click inserted into an empty macro is saved at once like every other change, and
//     the key list's menu opens on an empty key list too, so that one can be inserted there;
//   - opening an in-place editor (a rename or a delay edit) ends a recording first: the hook
//     would swallow the keys typed into the editor;
//   - OK with no macro encodes empty blocks: a deleted macro never comes back from the blocks of
//     an earlier OK;
//   - the renumbering that deleting a macro causes is followed by the working record's buttons
//     (macro/macro_assignments.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_assignments.h"
#include "macro/macro_capacity.h"
#include "macro/macro_encoder.h"
#include "macro/macro_manager_texts.h"
#include "macro/macro_recorder.h"
#include "macro/macro_store.h"
#include "platform/clock.h"
#include "skin/display_list.h"
#include "skin/list_editor_rules.h"
#include "skin/pixel_rect.h"
#include "text/localisation.h"

namespace ventrio {

// Where the dialog's parts sit, in client pixels.
struct MacroManagerLayout {
    static constexpr int kNameListId = 151;
    static constexpr int kKeyListId = 1006;
    static constexpr int kLoopFieldId = 149;

    static constexpr PixelRect kTitle{15, 0, 414, 31};
    static constexpr PixelRect kNameHeading{16, 60, 134, 78};
    static constexpr PixelRect kKeyHeading{148, 60, 266, 78};
    static constexpr PixelRect kOptionsHeading{279, 60, 397, 78};
    static constexpr PixelRect kNameList{21, 82, 130, 353};
    static constexpr PixelRect kKeyList{153, 82, 262, 353};
    static constexpr PixelRect kLoopField{298, 333, 379, 345};
    static constexpr PixelRect kRecordButton{295, 87, 384, 111};
    static constexpr PixelRect kRecordDelayText{290, 136, 370, 206};
    static constexpr PixelRect kLoopText{296, 299, 401, 314};
    // The capacity meter, between the record-delay option and the loop count.
    static constexpr PixelRect kMeterLabel{290, 226, 398, 240};
    static constexpr PixelRect kMeterTrack{290, 244, 394, 250};
    static constexpr PixelRect kMeterBytes{290, 252, 398, 266};
    static constexpr PixelRect kMeterWarning{290, 267, 398, 297};
    static constexpr int kMenuWidth = 140;
    // The background's size, which the dialog takes; also the size it keeps without its
    // background, so that the painted areas can still be reached.
    static constexpr PixelRect kDialog{0, 0, 495, 437};
    // The band at the top that holds the title: pressed anywhere but on the close area, it
    // moves the borderless dialog.
    static constexpr PixelRect kTitleBand{0, 0, 495, 51};
    // The lists' colours (0xRRGGBB): items on the list grey, the chosen one in the skin's red.
    static constexpr uint32_t kListColour = 0x6D6D6D;
    static constexpr uint32_t kListSelectedColour = 0x8F2020;
};

// The areas of the background that act on a left click.
enum class ManagerArea { None, Close, Ok, Cancel, New, Delete, RecordDelayBox, LoopBox };
PixelRect AreaRect(ManagerArea area);
// The area under a client point. A tick box also answers for its caption.
ManagerArea ManagerAreaAt(int x, int y);
// Whether a press at a client point moves the dialog.
bool MovesManager(int x, int y);

// The key list's context menu.
enum class KeyMenuCommand {
    DeleteLine = 32771,
    InsertLeftButton = 32772,
    InsertMiddleButton = 32773,
    InsertRightButton = 32774,
    InsertDelay = 32786,
};
struct KeyMenuItem {
    KeyMenuCommand command;
    std::string text;
};

// Colours as 0xRRGGBB.
inline constexpr uint32_t kManagerTextColour = 0xFFFFFF;
inline constexpr uint32_t kMeterTrackColour = 0x2A2C31;
inline constexpr uint32_t kMeterFillColour = 0x8D9199;
inline constexpr uint32_t kMeterWarningColour = 0xF0A22E;

enum class ManagerNotice { None, MacroLimit, NameBlank, NameExists, HookFailed };
enum class ManagerList { Names, Keys };
enum class ManagerClose { None, Ok, Cancel };

// What a change asks the dialog to do afterwards.
struct ManagerChange {
    bool names = false;         // the name list's items and selection
    bool keys = false;          // the key list's items and selection
    bool loopField = false;     // the loop field's text and whether it is enabled
    bool options = false;       // the painted options: tick boxes and the capacity meter
    bool recordButton = false;  // its caption and its look
    ManagerNotice notice = ManagerNotice::None;
    uint32_t hookError = 0;  // HookFailed: the platform's error number
    struct Editor {
        ManagerList list = ManagerList::Names;
        int index = 0;
        ListEditMode mode = ListEditMode::Name;
        bool operator==(const Editor&) const = default;
    };
    std::optional<Editor> editor;  // open an in-place editor over this item
    ManagerClose close = ManagerClose::None;

    ManagerChange& operator|=(const ManagerChange& other);
    bool operator==(const ManagerChange&) const = default;
};

class MacroManagerModel {
  public:
    MacroManagerModel(MacroStore& store, Clock& clock, RecordingHook& hook,
                      const Localisation& localisation);

    // Reads the store and selects the first macro.
    ManagerChange Open();

    // The name list's selection changed (-1: none).
    ManagerChange SelectMacro(int position);
    // A double-click on a name: its rename.
    ManagerChange DoubleClickName(int position);
    // The key list's selection changed or a line was double-clicked: the delay edit rule.
    ManagerChange SelectKeyLine(int line);
    // An in-place editor ended; `itemText` is what its item shows now.
    ManagerChange EndEdit(ManagerList list, int index, std::string_view itemText);
    // A left click on the background.
    ManagerChange ClickArea(ManagerArea area);
    // The record button.
    ManagerChange ToggleRecording();
    // The hook's part of a recording; the platform's hook procedure calls it.
    HookDecision OnHookEvent(const RecorderKeyEvent& event) {
        return m_recorder.OnHookEvent(event);
    }
    // A key the hook took and posted.
    ManagerChange OnRecordKey();
    // The user changed the loop field's text.
    ManagerChange LoopFieldChanged(std::string_view text);
    // A right button press over the key list (or elsewhere): whether the menu opens, and the
    // recording it ends.
    bool KeyMenuOpens(bool overKeyList) const;
    ManagerChange OpenKeyMenu();
    std::vector<KeyMenuItem> KeyMenuItems() const;
    ManagerChange MenuCommand(KeyMenuCommand command);
    // The pointer is over `area` (None: over nothing); true when the picture changes.
    bool SetHover(ManagerArea area);
    // The dialog goes without OK or Cancel (its owner went): a recording ends and is saved.
    ManagerChange Abandon();

    const std::vector<std::string>& Names() const { return m_names; }
    int Current() const { return m_current; }
    const std::vector<MacroLine>& Lines() const { return m_lines; }
    int KeySelection() const { return m_keySelection; }
    bool RecordDelay() const { return m_recordDelay; }
    bool LoopTicked() const { return m_loopTicked; }
    bool LoopFieldEnabled() const { return m_loopFieldEnabled; }
    const std::string& LoopFieldText() const { return m_loopFieldText; }
    bool IsRecording() const { return m_recorder.IsRecording(); }
    MacroCapacity Capacity() const { return MeasureCapacity(m_lines); }
    ManagerArea Hover() const { return m_hover; }

    std::string_view Text(ManagerText text) const;
    std::string RecordButtonCaption() const;
    DisplayList PaintSteps() const;

    // After OK: the twelve blocks for the record, and what became of the macros the manager
    // found, for the buttons that play them.
    const MacroManagerBlocks& Blocks() const { return m_blocks; }
    MacroRenumbering Renumbering() const;

  private:
    Macro CurrentMacro() const;
    ManagerChange LoadMacro(int position);
    // The loop field's rule: anything outside 1 to 65535 shows "1"; with a macro selected the
    // count is stored.
    void ApplyLoopRule(std::string_view text);
    ManagerChange StopRecording();
    // OnWriteMacroToIni.
    void SaveCurrent();
    // What an ended in-place edit writes: the names, then the selected macro.
    void SaveAfterEdit();
    ManagerChange New();
    ManagerChange Delete();
    ManagerChange InsertClick(std::string_view button);
    ManagerChange InsertDelay();
    ManagerChange DeleteLine();
    ManagerChange Close(bool ok);
    void AddMeter(DisplayList& steps) const;

    MacroStore& m_store;
    Clock& m_clock;
    const Localisation& m_localisation;
    MacroRecorder m_recorder;
    MacroManagerBlocks m_blocks;

    std::vector<std::string> m_names;
    // The number each listed macro had when the manager opened; nullopt for new ones.
    bool m_opened = false;
    std::vector<std::optional<size_t>> m_openedAs;
    std::vector<std::string> m_openedNames;
    int m_current = -1;
    std::vector<MacroLine> m_lines;
    int m_keySelection = -1;
    int m_rememberedDelay = 0;
    bool m_recordDelay = false;
    bool m_loopTicked = false;
    bool m_loopFieldEnabled = true;
    std::string m_loopFieldText;  // what the field shows
    std::string m_loopText;       // the count as last stored, "%ld"
    ManagerArea m_hover = ManagerArea::None;
};

}  // namespace ventrio
