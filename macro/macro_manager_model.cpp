/*
 * Models the macro manager dialog without any window code. Clicks, list selections, edits and menu
 * commands come in as calls. Each call updates the selected macro's state (names, lines, loop text
 * and the two tick flags) and usually writes it straight through to MacroStore. It returns a
 * ManagerChange whose flags tell the view what to redraw, which notice to show, which editor to
 * open or how to close. Open must run first; until it does, ClickArea only lets the dialog close.
 * Recording goes through MacroRecorder, and almost every action stops a running recording and
 * saves it first. Close with OK encodes the store into the manager's blocks.
 */
#include "macro/macro_manager_model.h"

#include <algorithm>
#include <array>

namespace ventrio {
namespace {

using Layout = MacroManagerLayout;

// The manager's texts carry their colour. One-line ones end in "…" when even their smallest size
// is too wide: a heading would run into the pane beside it.
void AddText(DisplayList& steps, std::string value, const PixelRect& rect, TextPlace place,
             uint32_t colour) {
    // Wrapped text breaks over lines instead of being cut, so only the other placements get the
    // ellipsis.
    DisplayItem item = DisplayItem::Text(std::move(value), rect, place);
    item.ellipsis = place != TextPlace::Wrapped;
    item.colour = colour;
    steps.push_back(std::move(item));
}

// The background's images, named as the skin keeps them.
std::string SkinImage(std::string_view name) {
    return "Skins\\" + std::string(name);
}

// One clickable area: where it is, its two images, and the caption drawn over it when hasCaption
// is set.
struct AreaArt {
    ManagerArea area;
    PixelRect rect;
    const char* normal;
    const char* over;  // also the ticked look of a tick box
    ManagerText caption;
    bool hasCaption;
};

// ManagerAreaAt scans in this order and the first rectangle containing the point wins. PaintSteps
// draws in the same order.
constexpr std::array<AreaArt, 7> kAreas = {{
    {ManagerArea::Close,
     {427, 17, 478, 41},
     "/macro-button-close-normal.png",
     "/macro-button-close-over.png",
     ManagerText::Title,
     false},
    {ManagerArea::Ok,
     {298, 394, 352, 422},
     "/MacroManagement/button-cancel-normal.png",
     "/MacroManagement/button-cancel-over.png",
     ManagerText::Ok,
     true},
    {ManagerArea::Cancel,
     {354, 394, 408, 422},
     "/MacroManagement/button-cancel-normal.png",
     "/MacroManagement/button-cancel-over.png",
     ManagerText::Cancel,
     true},
    {ManagerArea::New,
     {17, 367, 75, 392},
     "/MacroManagement/button-new-normal.png",
     "/MacroManagement/button-new-over.png",
     ManagerText::New,
     true},
    {ManagerArea::Delete,
     {77, 367, 135, 392},
     "/MacroManagement/button-new-normal.png",
     "/MacroManagement/button-new-over.png",
     ManagerText::Delete,
     true},
    {ManagerArea::RecordDelayBox,
     {370, 144, 384, 158},
     "/MacroManagement/Pane.png",
     "/MacroManagement/PaneMakingTick.png",
     ManagerText::RecordDelay,
     false},
    {ManagerArea::LoopBox,
     {296, 314, 310, 328},
     "/MacroManagement/Pane.png",
     "/MacroManagement/PaneMakingTick.png",
     ManagerText::Loops,
     false},
}};

// There is no entry for ManagerArea::None, so it and any unlisted area give nullptr.
const AreaArt* ArtOf(ManagerArea area) {
    for (const AreaArt& art : kAreas) {
        if (art.area == area) {
            return &art;
        }
    }
    return nullptr;
}

ManagerChange KeysChanged() {
    ManagerChange change;
    change.keys = true;
    change.options = true;  // the meter follows the lines
    return change;
}

}  // namespace

// Gives an empty rectangle when the area has no art, as for None.
PixelRect AreaRect(ManagerArea area) {
    const AreaArt* art = ArtOf(area);
    return art != nullptr ? art->rect : PixelRect{};
}

ManagerArea ManagerAreaAt(int x, int y) {
    for (const AreaArt& art : kAreas) {
        if (art.rect.Contains(x, y)) {
            return art.area;
        }
    }
    // The labels beside the two tick boxes are checked only after every art rectangle, and a click
    // on one of them counts as a click on its box.
    if (Layout::kRecordDelayText.Contains(x, y)) {
        return ManagerArea::RecordDelayBox;
    }
    if (Layout::kLoopText.Contains(x, y)) {
        return ManagerArea::LoopBox;
    }
    return ManagerArea::None;
}

bool MovesManager(int x, int y) {
    // The title band drags the dialog only where no area lies, so the close button inside the band
    // still clicks.
    return Layout::kTitleBand.Contains(x, y) && ManagerAreaAt(x, y) == ManagerArea::None;
}

// The flags are ORed together. The notice (with its hookError), the editor and the close request
// are replaced only when `other` sets one, so the later change wins. For example, StopRecording()
// |= KeysChanged() keeps the recordButton flag and gains keys and options.
ManagerChange& ManagerChange::operator|=(const ManagerChange& other) {
    names = names || other.names;
    keys = keys || other.keys;
    loopField = loopField || other.loopField;
    options = options || other.options;
    recordButton = recordButton || other.recordButton;
    if (other.notice != ManagerNotice::None) {
        notice = other.notice;
        hookError = other.hookError;
    }
    if (other.editor) {
        editor = other.editor;
    }
    if (other.close != ManagerClose::None) {
        close = other.close;
    }
    return *this;
}

MacroManagerModel::MacroManagerModel(MacroStore& store, Clock& clock, RecordingHook& hook,
                                     const Localisation& localisation)
    : m_store(store), m_clock(clock), m_localisation(localisation), m_recorder(hook) {}

std::string_view MacroManagerModel::Text(ManagerText text) const {
    return ManagerTextFor(text, m_localisation.code);
}

ManagerChange MacroManagerModel::Open() {
    m_opened = true;
    m_names = m_store.ReadMacroNames();
    // This snapshot, and the identity numbering in m_openedAs, are what Renumbering later compares
    // the edited list against.
    m_openedNames = m_names;
    m_openedAs.clear();
    for (size_t number = 0; number < m_names.size(); ++number) {
        m_openedAs.push_back(number);
    }
    // Every macro is read in turn, and each read sets the flag by the opening rule; the first
    // macro is then read again by the selection rule.
    for (const std::string& name : m_names) {
        m_recordDelay = RecordDelayFlagOnOpen(m_store.ReadMacro(name).delayFlag);
    }
    ManagerChange change;
    change.names = change.keys = change.loopField = change.options = true;
    // With no macros there is nothing to select; the loop field is disabled and the lists are
    // redrawn empty.
    if (m_names.empty()) {
        m_loopFieldEnabled = false;
        return change;
    }
    change |= LoadMacro(0);
    return change;
}

Macro MacroManagerModel::CurrentMacro() const {
    Macro macro;
    // Needs a selected macro: m_current must be a valid index.
    macro.name = m_names[static_cast<size_t>(m_current)];
    macro.loopCount = LoopCountFromText(m_loopText);
    macro.recordDelay = m_recordDelay;
    macro.lines = m_lines;
    return macro;
}

// m_loopFieldText is what the field should show, while m_loopText is the selected macro's count.
// Text out of range shows "1" and counts as 1: "abc" gives "1". With a macro selected, the count
// is written to the store at once.
void MacroManagerModel::ApplyLoopRule(std::string_view text) {
    m_loopFieldText = std::string(text);
    std::optional<uint16_t> count = LoopCountInRange(text);
    if (!count) {
        m_loopFieldText = "1";
        count = 1;
    }
    if (m_current >= 0) {
        m_loopText = std::to_string(*count);
        m_store.WriteLoopCount(m_names[static_cast<size_t>(m_current)], *count);
    }
}

ManagerChange MacroManagerModel::LoadMacro(int position) {
    ManagerChange change;
    change.names = change.keys = change.loopField = change.options = true;
    // Any position outside the list leaves no macro selected and both the lines and the key
    // selection empty.
    m_current = position >= 0 && static_cast<size_t>(position) < m_names.size() ? position : -1;
    m_lines.clear();
    m_keySelection = -1;
    if (m_current < 0) {
        return change;
    }
    const StoredMacro stored = m_store.ReadMacro(m_names[static_cast<size_t>(m_current)]);
    ApplyLoopRule(stored.loopTimes);
    m_lines = stored.lines;
    // The selection rule is given the current flag, so its result can depend on what the flag was
    // before this macro was loaded.
    m_recordDelay = RecordDelayFlagOnSelect(stored.delayFlag, m_recordDelay);
    m_loopTicked = LoopBoxTicked(m_loopText);
    m_loopFieldEnabled = m_loopTicked;
    return change;
}

ManagerChange MacroManagerModel::SelectMacro(int position) {
    ManagerChange change;
    if (m_recorder.IsRecording()) {
        // The recording belongs to the macro it started on, whatever is selected now.
        m_recorder.Stop();
        // The buffer's name, not the selection's, says where the lines go. The loop count and
        // delay flag are the ones still loaded, because LoadMacro runs only afterwards.
        const RecordingBuffer& buffer = m_recorder.Buffer();
        Macro recorded;
        recorded.name = buffer.name;
        recorded.loopCount = LoopCountFromText(m_loopText);
        recorded.recordDelay = m_recordDelay;
        recorded.lines = buffer.lines;
        m_store.WriteMacroToIni(m_names, &recorded, m_clock);
        m_loopFieldEnabled = m_loopTicked;
        change.recordButton = true;
    }
    change |= LoadMacro(position);
    return change;
}

void MacroManagerModel::SaveCurrent() {
    if (m_current < 0) {
        // With no selection, the write still happens but carries no macro.
        m_store.WriteMacroToIni(m_names, nullptr, m_clock);
        return;
    }
    const Macro macro = CurrentMacro();
    m_store.WriteMacroToIni(m_names, &macro, m_clock);
}

void MacroManagerModel::SaveAfterEdit() {
    // An edit never creates a store or writes an empty name list.
    if (!m_store.Exists() || m_names.empty()) {
        return;
    }
    m_store.WriteMacroNames(m_names);
    if (m_current >= 0) {
        m_store.WriteMacro(CurrentMacro());
    }
}

ManagerChange MacroManagerModel::StopRecording() {
    ManagerChange change;
    // When nothing was recording, the change comes back empty and nothing is saved, so every
    // action can call this first.
    if (!m_recorder.Stop()) {
        return change;
    }
    m_loopFieldEnabled = m_loopTicked;
    SaveCurrent();
    change.recordButton = change.loopField = true;
    return change;
}

ManagerChange MacroManagerModel::ToggleRecording() {
    if (m_recorder.IsRecording()) {
        return StopRecording();
    }
    ManagerChange change;
    if (m_current < 0) {
        return change;
    }
    // The key list empties before the hook is asked for, so a refused hook leaves the macro
    // without lines, which the next save stores.
    m_lines.clear();
    m_keySelection = -1;
    m_loopFieldEnabled = m_loopTicked;
    change |= KeysChanged();
    change.loopField = true;
    uint32_t error = 0;
    if (!m_recorder.Start(m_names[static_cast<size_t>(m_current)], m_clock.TickCount(), error)) {
        change.notice = ManagerNotice::HookFailed;
        change.hookError = error;
        return change;
    }
    change.recordButton = true;
    return change;
}

ManagerChange MacroManagerModel::OnRecordKey() {
    // The recorder turns the key into lines, using the delay flag and the current tick count.
    const MacroRecorder::Taken taken = m_recorder.OnRecordKey(m_recordDelay, m_clock.TickCount());
    if (taken.stop) {
        return StopRecording() |= KeysChanged();
    }
    if (taken.lines.empty()) {
        return {};
    }
    m_lines.insert(m_lines.end(), taken.lines.begin(), taken.lines.end());
    // The list follows the recording: the last line added becomes the selection.
    m_keySelection = static_cast<int>(m_lines.size()) - 1;  // the list follows the recording
    return KeysChanged();
}

ManagerChange MacroManagerModel::LoopFieldChanged(std::string_view text) {
    ApplyLoopRule(text);
    ManagerChange change;
    // Set only when the rule replaced the typed text, for example "abc" becoming "1", so the view
    // rewrites the field just then.
    change.loopField = m_loopFieldText != text;
    return change;
}

ManagerChange MacroManagerModel::DoubleClickName(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_names.size()) {
        return {};
    }
    ManagerChange change = StopRecording();
    // The editor opens for any row, but EndEdit accepts a new name only for the selected one.
    change.editor = ManagerChange::Editor{ManagerList::Names, position, ListEditMode::Name};
    return change;
}

ManagerChange MacroManagerModel::SelectKeyLine(int line) {
    ManagerChange change;
    if (line < 0 || static_cast<size_t>(line) >= m_lines.size()) {
        m_keySelection = -1;
        return change;
    }
    m_keySelection = line;
    if (!IsEditableDelayLine(m_lines[static_cast<size_t>(line)])) {
        return change;
    }
    // The first choice of a delay line only remembers it; choosing it again edits it.
    if (line != m_rememberedDelay) {
        m_rememberedDelay = line;
        return change;
    }
    // The recording stops and the macro is saved before the editor opens, so the edit starts from
    // stored lines.
    change |= StopRecording();
    SaveCurrent();
    change.editor = ManagerChange::Editor{ManagerList::Keys, line, ListEditMode::Delay};
    return change;
}

ManagerChange MacroManagerModel::EndEdit(ManagerList list, int index, std::string_view itemText) {
    ManagerChange change;
    if (list == ManagerList::Keys) {
        change |= KeysChanged();
        if (index >= 0 && static_cast<size_t>(index) < m_lines.size()) {
            // An index outside the lines is ignored, but the macro is still saved and the list
            // redrawn.
            m_lines[static_cast<size_t>(index)] = std::string(itemText);
            m_keySelection = index;
        }
        SaveAfterEdit();
        return change;
    }
    change.names = true;  // the item shows the accepted name, or the old one again
    // Rows other than the selected one keep their name; `names` is set so the view shows the old
    // text again.
    if (index < 0 || index != m_current) {
        return change;
    }
    std::string& name = m_names[static_cast<size_t>(index)];
    if (itemText != name) {
        // The name is checked against every other name, so an unchanged name never counts as
        // taken.
        std::vector<std::string> others = m_names;
        others.erase(others.begin() + index);
        switch (CheckMacroName(itemText, others)) {
            case MacroNameProblem::Blank:
                change.notice = ManagerNotice::NameBlank;
                break;
            case MacroNameProblem::AlreadyExists:
                change.notice = ManagerNotice::NameExists;
                break;
            case MacroNameProblem::None:
                // The old section goes before the rename. SaveAfterEdit then writes the list and
                // the macro under the new name; m_openedAs is unchanged, so Renumbering reports
                // the new name for the old number.
                m_store.RemoveMacroSection(name);
                name = std::string(itemText);
                break;
        }
    }
    SaveAfterEdit();
    return change;
}

ManagerChange MacroManagerModel::ClickArea(ManagerArea area) {
    // A manager that never opened (its picture could not be loaded) holds no list: New, Delete
    // or OK would write that empty list over the store. Only its ways out work, and they leave
    // every file as it is.
    if (!m_opened) {
        ManagerChange change;
        if (area == ManagerArea::Ok || area == ManagerArea::Cancel || area == ManagerArea::Close) {
            change.close = ManagerClose::Cancel;
        }
        return change;
    }
    switch (area) {
        case ManagerArea::Ok:
            return Close(true);
        case ManagerArea::Cancel:
        case ManagerArea::Close:
            return Close(false);
        case ManagerArea::RecordDelayBox: {
            // A recording goes on; the flag counts from its next key.
            m_recordDelay = !m_recordDelay;
            ManagerChange change;
            change.options = true;
            return change;
        }
        case ManagerArea::LoopBox: {
            // The recording is stopped and saved before the tick flips.
            ManagerChange change = StopRecording();
            m_loopTicked = !m_loopTicked;
            m_loopFieldEnabled = m_loopTicked;
            change.loopField = change.options = true;
            return change;
        }
        case ManagerArea::New:
            return New();
        case ManagerArea::Delete:
            return Delete();
        case ManagerArea::None:
            break;
    }
    return {};
}

ManagerChange MacroManagerModel::Close(bool ok) {
    // Both ways out stop and save a recording. Cancel writes nothing more, and earlier edits have
    // already gone to the store.
    ManagerChange change = StopRecording();
    change.close = ok ? ManagerClose::Ok : ManagerClose::Cancel;
    if (ok) {
        SaveCurrent();
        // A fresh object starts with twelve zero blocks before the store is encoded into them.
        m_blocks = MacroManagerBlocks();
        m_blocks.EncodeMacroStore(m_store, m_names);
    }
    return change;
}

ManagerChange MacroManagerModel::New() {
    ManagerChange change = StopRecording();
    const std::optional<std::string> name = NextMacroName(m_names, Text(ManagerText::BaseWord));
    if (!name) {
        // NextMacroName gave no name, so nothing is saved or added.
        change.notice = ManagerNotice::MacroLimit;  // and the store stays as it is
        return change;
    }
    SaveCurrent();
    m_names.push_back(*name);
    // A new macro had no number at opening; Renumbering skips it.
    m_openedAs.push_back(std::nullopt);
    m_current = static_cast<int>(m_names.size()) - 1;
    m_lines.clear();
    ApplyLoopRule("1");  // brings the store into being when it is missing
    m_store.WriteMacroNames(m_names);
    // LoadMacro reads the new macro back from the store, which now has its loop count.
    change |= LoadMacro(m_current);
    return change;
}

ManagerChange MacroManagerModel::Delete() {
    ManagerChange change = StopRecording();
    if (m_names.empty() || m_current < 0) {
        return change;
    }
    const auto position = static_cast<size_t>(m_current);
    const std::string removed = m_names[position];
    m_names.erase(m_names.begin() + m_current);
    m_openedAs.erase(m_openedAs.begin() + m_current);
    m_store.WriteMacroNames(m_names);
    m_store.RemoveMacroSection(removed);
    if (m_names.empty()) {
        // Both lists empty; the loop field keeps what it shows.
        m_current = -1;
        m_lines.clear();
        m_keySelection = -1;
        change.names = true;
        change |= KeysChanged();
        return change;
    }
    // The same position stays selected, or the new last one: deleting C from A, B, C (position 2)
    // selects B at min(2, 1).
    change |= LoadMacro(static_cast<int>(std::min(position, m_names.size() - 1)));
    return change;
}

bool MacroManagerModel::KeyMenuOpens(bool overKeyList) const {
    if (!overKeyList || m_current < 0) {
        return false;
    }
    // An empty list opens the menu without a selection, so Insert can add the first lines.
    return m_keySelection >= 0 || m_lines.empty();
}

ManagerChange MacroManagerModel::OpenKeyMenu() {
    return StopRecording();
}

std::vector<KeyMenuItem> MacroManagerModel::KeyMenuItems() const {
    return {
        {KeyMenuCommand::DeleteLine, std::string(Text(ManagerText::Delete))},
        {KeyMenuCommand::InsertLeftButton, std::string(Text(ManagerText::InsertLeftButton))},
        {KeyMenuCommand::InsertMiddleButton, std::string(Text(ManagerText::InsertMiddleButton))},
        {KeyMenuCommand::InsertRightButton, std::string(Text(ManagerText::InsertRightButton))},
        {KeyMenuCommand::InsertDelay, std::string(Text(ManagerText::InsertDelay))},
    };
}

ManagerChange MacroManagerModel::MenuCommand(KeyMenuCommand command) {
    switch (command) {
        case KeyMenuCommand::DeleteLine:
            return DeleteLine();
        case KeyMenuCommand::InsertLeftButton:
            return InsertClick("L-Button");
        case KeyMenuCommand::InsertMiddleButton:
            return InsertClick("M-Button");
        case KeyMenuCommand::InsertRightButton:
            return InsertClick("R-Button");
        case KeyMenuCommand::InsertDelay:
            return InsertDelay();
    }
    return {};
}

ManagerChange MacroManagerModel::DeleteLine() {
    if (m_keySelection < 0 || static_cast<size_t>(m_keySelection) >= m_lines.size()) {
        return {};
    }
    m_lines.erase(m_lines.begin() + m_keySelection);
    // The line that moved up takes the selection, so that several lines go one after another.
    m_keySelection = std::min(m_keySelection, static_cast<int>(m_lines.size()) - 1);
    SaveCurrent();
    return KeysChanged();
}

ManagerChange MacroManagerModel::InsertClick(std::string_view button) {
    if (m_current < 0) {
        return {};
    }
    const MacroLine press = PressLine(button);
    const MacroLine release = ReleaseLine(button);
    // Without a selection, a click goes in only when the list is empty; in a non-empty list it
    // needs a selected line to follow.
    if (m_keySelection < 0) {
        if (!m_lines.empty()) {
            return {};
        }
        m_lines = {press, release};
    } else {
        const auto after = static_cast<size_t>(m_keySelection) + 1;
        const bool afterDelay = IsDelayLine(m_lines[after - 1]);
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after), {press, release});
        m_keySelection += afterDelay ? 1 : 2;
    }
    SaveCurrent();
    return KeysChanged();
}

ManagerChange MacroManagerModel::InsertDelay() {
    if (m_keySelection < 0) {
        return {};
    }
    const auto at = static_cast<size_t>(m_keySelection);
    // Never two delays in a row: a delay counts only right after an event.
    if (IsDelayLine(m_lines[at]) || (at > 0 && IsDelayLine(m_lines[at - 1]))) {
        return {};
    }
    // The delay goes in front of the selected line and takes the typed minimum as its value.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), DelayLine(kMinTypedDelayMs));
    ++m_keySelection;  // the same line, one further down
    SaveCurrent();
    return KeysChanged();
}

bool MacroManagerModel::SetHover(ManagerArea area) {
    const AreaArt* art = ArtOf(area);
    const bool hovers =
        art != nullptr && area != ManagerArea::RecordDelayBox && area != ManagerArea::LoopBox;
    const ManagerArea hover = hovers ? area : ManagerArea::None;
    // It returns true only when the hover really changed, so the view repaints only then.
    if (hover == m_hover) {
        return false;
    }
    m_hover = hover;
    return true;
}

ManagerChange MacroManagerModel::Abandon() {
    return StopRecording();
}

std::string MacroManagerModel::RecordButtonCaption() const {
    return std::string(
        Text(IsRecording() ? ManagerText::StopRecording : ManagerText::StartRecording));
}

MacroRenumbering MacroManagerModel::Renumbering() const {
    // Every macro from the opening starts with no new number and its own name. One that was
    // deleted keeps that entry.
    MacroRenumbering renumbering;
    for (const std::string& name : m_openedNames) {
        renumbering.macros.push_back({std::nullopt, name, name});
    }
    for (size_t position = 0; position < m_openedAs.size(); ++position) {
        // Example: opened A, B, C, then A deleted gives m_openedAs {1, 2}, so B gets number 0, C
        // gets 1, and A keeps none.
        if (const std::optional<size_t> number = m_openedAs[position]) {
            renumbering.macros[*number].newNumber = position;
            renumbering.macros[*number].newName = m_names[position];
        }
    }
    return renumbering;
}

DisplayList MacroManagerModel::PaintSteps() const {
    DisplayList steps;
    const auto text = [&](std::string value, const PixelRect& rect, TextPlace place) {
        AddText(steps, std::move(value), rect, place, kManagerTextColour);
    };
    const auto image = [&](std::string_view name, const PixelRect& at) {
        steps.push_back(DisplayItem::Image(SkinImage(name), at.left, at.top));
    };
    text(std::string(Text(ManagerText::Title)), Layout::kTitle, TextPlace::Left);
    text(std::string(Text(ManagerText::NameHeading)), Layout::kNameHeading, TextPlace::Centre);
    text(std::string(Text(ManagerText::KeyHeading)), Layout::kKeyHeading, TextPlace::Centre);
    text(std::string(Text(ManagerText::OptionsHeading)), Layout::kOptionsHeading,
         TextPlace::Centre);
    for (const AreaArt& art : kAreas) {
        // Buttons light on hover, while the two boxes light by their tick state whatever the hover
        // is.
        bool lit = m_hover == art.area;
        if (art.area == ManagerArea::RecordDelayBox) {
            lit = m_recordDelay;
        } else if (art.area == ManagerArea::LoopBox) {
            lit = m_loopTicked;
        }
        image(lit ? art.over : art.normal, art.rect);
        if (art.hasCaption) {
            text(std::string(Text(art.caption)), art.rect, TextPlace::Centre);
        }
    }
    // The box labels come after the area art, then the meter, which draws only with a macro
    // selected.
    text(std::string(Text(ManagerText::RecordDelay)), Layout::kRecordDelayText, TextPlace::Wrapped);
    text(std::string(Text(ManagerText::Loops)), Layout::kLoopText, TextPlace::Left);
    AddMeter(steps);
    return steps;
}

void MacroManagerModel::AddMeter(DisplayList& steps) const {
    if (m_current < 0) {
        return;
    }
    const TextTable& texts = m_localisation.texts;
    const MacroCapacity capacity = Capacity();
    // The byte figures and the warning take the warning colour once anything is cut; the label
    // always keeps the normal colour.
    const uint32_t colour = capacity.Cut() ? kMeterWarningColour : kManagerTextColour;
    AddText(steps, texts.Text(579), Layout::kMeterLabel, TextPlace::Left, kManagerTextColour);
    steps.push_back(DisplayItem::Fill(Layout::kMeterTrack, kMeterTrackColour));
    PixelRect fill = Layout::kMeterTrack;
    // The filled part is the capacity's share of the track width. An empty fill adds no item.
    fill.right = fill.left + capacity.FillWidth(fill.Width());
    if (!fill.Empty()) {
        steps.push_back(
            DisplayItem::Fill(fill, capacity.Cut() ? kMeterWarningColour : kMeterFillColour));
    }
    const long bytes[] = {static_cast<long>(capacity.bytesUsed),
                          static_cast<long>(kMacroEventBytes)};
    AddText(steps, FillNumbers(texts.Text(580), bytes), Layout::kMeterBytes, TextPlace::Left,
            colour);
    if (capacity.Cut()) {
        const long lines[] = {static_cast<long>(capacity.linesCut)};
        // The warning text is chosen by whether exactly one line was cut.
        const std::string& warning = texts.Text(capacity.linesCut == 1 ? 581 : 582);
        AddText(steps, FillNumbers(warning, lines), Layout::kMeterWarning, TextPlace::Wrapped,
                colour);
    }
}

}  // namespace ventrio
