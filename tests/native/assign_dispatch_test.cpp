// The assignment menu's content and the dispatcher's decision for every command id, dialogs'
// answers included: what lands in the record, in the label list and, through the catalogue, in
// the device button table.
#include "assign/assignment_dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "assign/button_catalogue.h"
#include "platform/hex.h"

namespace ventrio {
namespace {

// Loads the language code and then copies the DPI labels from the loaded texts.
// TheMenuFollowsTheLanguage shows that leaving out the copy keeps the start-up labels in the DPI
// submenu.
Localisation Localised(std::string_view code) {
    Localisation localisation;
    localisation.Load(code);
    localisation.CopyDpiLabelsFromTexts();
    return localisation;
}

// Reduces a menu level to its command ids so the whole level compares as one vector. In
// TheMenuInEnglish the four entries that open a submenu carry command 0.
std::vector<int> Commands(const std::vector<AssignmentMenuEntry>& entries) {
    std::vector<int> commands;
    for (const AssignmentMenuEntry& entry : entries) {
        commands.push_back(entry.command);
    }
    return commands;
}

// The same reduction onto the shown texts, in entry order. "Scroll " keeps its trailing space in
// the expectation.
std::vector<std::string> Texts(const std::vector<AssignmentMenuEntry>& entries) {
    std::vector<std::string> texts;
    for (const AssignmentMenuEntry& entry : entries) {
        texts.push_back(entry.text);
    }
    return texts;
}

// Checks the fixed top-menu width, the thirteen entries in order, and which entries carry a
// submenu and which open nothing.
TEST(AssignDispatch, TheMenuInEnglish) {
    const AssignmentMenuContent menu = BuildAssignmentMenu(Localised("EN"));
    EXPECT_EQ(AssignmentMenuContent::kWidth, 120);
    EXPECT_EQ(Commands(menu.entries),
              (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006, 0, 0, 0, 0, 2011, 2012, 2013}));
    EXPECT_EQ(Texts(menu.entries),
              (std::vector<std::string>{"Click", "Menu", "Scroll ", "Forward", "Back",
                                        "Double-Click", "DPI Setting +", "Multimedia Commands +",
                                        "Basic Commands +", "Additional Commands +",
                                        "Assign Keyboard Key", "Macro", "Deactivated"}));
    // One expected submenu: its width, its command ids in order, and the texts of its first and
    // last items. This is enough to catch a shifted or cut-short list without spelling out every
    // text.
    struct Sub {
        int width;
        std::vector<int> commands;
        std::string first, last;
    };
    const Sub subs[] = {
        {50, {2020, 2021, 2022}, "DPI +", "DPI Loop"},
        {100, {2050, 2051, 2052, 2053, 2054, 2055, 2056, 2057}, "Open Media Player", "Volume Down"},
        {100, {2060, 2061, 2062, 2063, 2064, 2065, 2066, 2067, 2068, 2069}, "New", "Select All"},
        {120, {2030, 2031, 2032, 2033, 2034, 2035, 2036}, "My computer", "Run"},
    };
    // subs[i] matches menu.entries[6 + i]. These are the four submenu openers, in the order DPI,
    // multimedia, basic, additional.
    for (size_t i = 0; i < 4; ++i) {
        const AssignmentMenuEntry& entry = menu.entries[6 + i];
        EXPECT_EQ(entry.subMenuWidth, subs[i].width) << entry.text;
        EXPECT_EQ(Commands(entry.subMenu), subs[i].commands) << entry.text;
        EXPECT_EQ(entry.subMenu.front().text, subs[i].first);
        EXPECT_EQ(entry.subMenu.back().text, subs[i].last);
    }
    // Plain items open nothing.
    for (size_t i : {0, 5, 10, 12}) {
        EXPECT_TRUE(menu.entries[i].subMenu.empty()) << menu.entries[i].text;
    }
}

// For each language code, checks five top-level texts plus one item deep inside each of the four
// submenus.
TEST(AssignDispatch, TheMenuFollowsTheLanguage) {
    struct Case {
        const char* code;
        std::vector<std::string> some;  // items 1, 7, 8, 11 and 13
        std::string dpiLoop, mute, paste, run;
    };
    const Case cases[] = {
        {"DE",
         {"Klick", "DPI-Einstellung +", "Multimedia-Funktionen +", "Keyboard-Taste zuweisen +",
          "Deaktiviert"},
         "DPI Schleife",
         "Stumm",
         "Einfügen",
         "Ausführen"},
        {"CHS",
         {"左键", "DPI切换 +", "多媒体 +", "单键", "按键关闭"},
         "DPI loop",
         "静音",
         "粘贴",
         "运行"},
        {"CHT",
         {"點擊", "DPI 設定 +", "多媒體指令 +", "指派鍵盤按鍵", "無作用"},
         "DPI 循環檔",
         "靜音",
         "貼上",
         "運行"},
        // An unknown code leaves the text table empty but takes the English lists.
        {"en", {"", "", "", "", ""}, "", "Mute", "Paste", "Run"},
    };
    for (const Case& c : cases) {
        const AssignmentMenuContent menu = BuildAssignmentMenu(Localised(c.code));
        const auto& e = menu.entries;
        EXPECT_EQ(
            (std::vector<std::string>{e[0].text, e[6].text, e[7].text, e[10].text, e[12].text}),
            c.some)
            << c.code;
        // The picks follow the command lists of TheMenuInEnglish: DPI item 2 is 2022, multimedia
        // item 5 is 2055, basic item 3 is 2063 and additional item 6 is 2036.
        EXPECT_EQ(e[6].subMenu[2].text, c.dpiLoop) << c.code;
        EXPECT_EQ(e[7].subMenu[5].text, c.mute) << c.code;
        EXPECT_EQ(e[8].subMenu[3].text, c.paste) << c.code;
        EXPECT_EQ(e[9].subMenu[6].text, c.run) << c.code;
    }
    // The DPI items show the labels as start-up left them, not the table's texts.
    Localisation early;
    // Unlike Localised, this skips CopyDpiLabelsFromTexts. So the German "DPI Schleife" seen in
    // the cases above does not reach the submenu.
    early.Load("DE");
    EXPECT_EQ(BuildAssignmentMenu(early).entries[6].subMenu[2].text, "DPI Loop");
}

TEST(AssignDispatch, MenuPlacementAndRouting) {
    // The menu's top-left comes from the clicked row's rectangle. Here x 555 is the right edge 550
    // plus 5, and y is the rectangle's top, 254.
    EXPECT_EQ(AssignmentMenuOrigin(PixelRect{420, 254, 550, 270}), (ScreenPoint{555, 254}));
    // The pairs probe both edges of the routed range. At the bottom 1002 is out and 1003 is in; at
    // the top 4000 is in and 4001 is out. 0 is out too.
    const std::pair<int, bool> routes[] = {{1000, false}, {1001, false}, {1002, false},
                                           {1003, true},  {2001, true},  {2013, true},
                                           {4000, true},  {4001, false}, {0, false}};
    for (const auto& [command, routed] : routes) {
        EXPECT_EQ(RoutesToAssignment(command), routed) << command;
    }
}

// Each command that needs no dialog maps to a function code, at most one parameter field, and a
// label. The set built in the loop then lets every other id in 1001..4000 be checked for giving
// nothing.
TEST(AssignDispatch, EveryCommandWithoutADialog) {
    using P = std::vector<FieldValue>;
    struct Case {
        int command;
        uint8_t function;
        P parameters;
        std::string label;
    };
    // Parameters are field/value pairs. The DPI items differ only in the action value 1, 2 or 3,
    // and the additional commands only in an index 0 to 6 in menu order. The multimedia and basic
    // items carry the code byte written in each row.
    const Case cases[] = {
        {2001, kFunctionClick, {}, "Click"},
        {2002, kFunctionMenu, {}, "Menu"},
        {2003, kFunctionScroll, {}, "Scroll "},
        {2004, kFunctionForward, {}, "Forward"},
        {2005, kFunctionBack, {}, "Back"},
        {2006, kFunctionDoubleClick, {}, "Double-Click"},
        {2007, kFunctionLeftTilt, {}, "Left Tilt Scroll"},
        {2008, kFunctionRightTilt, {}, "Right Tilt Scroll"},
        {2009, kFunctionFn, {}, "Fn"},
        {2013, kFunctionDeactivated, {}, "Deactivated"},
        {2020, kFunctionDpi, P{{rec::kDpiAction, 1}}, "DPI +"},
        {2021, kFunctionDpi, P{{rec::kDpiAction, 2}}, "DPI -"},
        {2022, kFunctionDpi, P{{rec::kDpiAction, 3}}, "DPI Loop"},
        {2030, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 0}}, "My computer"},
        {2031, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 1}}, "Web Home"},
        {2032, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 2}}, "Search Computer"},
        {2033, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 3}}, "Maximize"},
        {2034, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 4}}, "Minimize"},
        {2035, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 5}}, "Show desktop"},
        {2036, kFunctionAdditionalCommand, P{{rec::kAdditionalCommand, 6}}, "Run"},
        {2050, kFunctionMultimedia, P{{rec::kMultimediaCode, 0x83}}, "Open Media Player"},
        {2051, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xB5}}, "Next Track"},
        {2052, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xB6}}, "Previous Track"},
        {2053, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xB7}}, "Stop"},
        {2054, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xCD}}, "Play/Pause"},
        {2055, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xE2}}, "Mute"},
        {2056, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xE9}}, "Volume Up"},
        {2057, kFunctionMultimedia, P{{rec::kMultimediaCode, 0xEA}}, "Volume Down"},
        {2060, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x11}}, "New"},
        {2061, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x1B}}, "Cut"},
        {2062, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x06}}, "Copy"},
        {2063, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x19}}, "Paste"},
        {2064, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x16}}, "Save"},
        {2065, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x13}}, "Print"},
        {2066, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x09}}, "Find"},
        {2067, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x1C}}, "Redo"},
        {2068, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x1D}}, "Undo"},
        {2069, kFunctionBasicCommand, P{{rec::kBasicCommandKey, 0x04}}, "Select All"},
    };
    const Localisation english = Localised("EN");
    // Collects the ids covered by the cases, so the sweep below skips exactly those.
    std::set<int> dispatched;
    for (const Case& c : cases) {
        // None of these commands opens a dialog, so AssignmentFor needs no answers for them.
        EXPECT_EQ(DialogFor(c.command), AssignmentDialog::None) << c.command;
        EXPECT_EQ(AssignmentFor(c.command, english),
                  (Assignment{c.function, c.parameters, c.label}))
            << c.command;
        dispatched.insert(c.command);
    }
    // Every other command of the routed range changes nothing (the dialogs' two without answers).
    for (int command = 1001; command <= 4000; ++command) {
        if (!dispatched.contains(command)) {
            EXPECT_EQ(AssignmentFor(command, english), std::nullopt) << command;
        }
    }
}

// Labels come from the localisation passed in. Under CHT most labels become the table's texts,
// while 2009 and 2007 are expected to keep their English wording.
TEST(AssignDispatch, LabelsAreComposedInTheCurrentLanguage) {
    const Localisation cht = Localised("CHT");
    const std::pair<int, std::string> cases[] = {
        {2001, "點擊"},       {2006, "雙擊"},           {2009, "Fn"},
        {2022, "DPI 循環檔"}, {2032, "搜尋程式及檔案"}, {2050, "開啟媒體播放器"},
        {2067, "重做"},       {2013, "無作用"},         {2007, "Left Tilt Scroll"},
    };
    for (const auto& [command, label] : cases) {
        EXPECT_EQ(AssignmentFor(command, cht)->label, label) << command;
    }
}

// 2011 opens the key capture dialog. The captured name sets the key-code field through a lookup,
// and the label is the menu text, a hyphen and the name, as in "Assign Keyboard Key-A".
TEST(AssignDispatch, KeyCaptureAnswers) {
    const Localisation english = Localised("EN");
    EXPECT_EQ(DialogFor(2011), AssignmentDialog::KeyCapture);
    struct Case {
        std::optional<std::string> name;  // nullopt: cancelled
        std::optional<Assignment> expected;
    };
    // Builds the expected single-key assignment: the function, one key-code field and the label.
    const auto key = [](uint8_t code, std::string label) {
        return Assignment{kFunctionSingleKey, {{rec::kKeyCode, code}}, std::move(label)};
    };
    const Case cases[] = {
        {"A", key(0x04, "Assign Keyboard Key-A")},
        {"Right Ctrl", key(0xE4, "Assign Keyboard Key-Right Ctrl")},
        {"Num Enter", key(0x58, "Assign Keyboard Key-Num Enter")},
        {"Eurpo(Note 2)", key(0x32, "Assign Keyboard Key-Eurpo(Note 2)")},
        // Names the table does not list keep their label and send nothing.
        {"a", key(0, "Assign Keyboard Key-a")},
        {"Strg-Rechts", key(0, "Assign Keyboard Key-Strg-Rechts")},
        // OK without a key pressed.
        {"", key(0, "Assign Keyboard Key-")},
        {std::nullopt, std::nullopt},
    };
    // An unset answers.key stands for Cancel and gives nullopt, so nothing is applied. Any set
    // name, even an empty one, gives an assignment.
    for (const Case& c : cases) {
        DialogAnswers answers;
        if (c.name) {
            answers.key = KeyCaptureResult{*c.name};
        }
        EXPECT_EQ(AssignmentFor(2011, english, answers), c.expected) << c.name.value_or("cancel");
    }
    // The German label of a key.
    DialogAnswers space{.key = KeyCaptureResult{"Space"}};
    // The label is built from the DE menu text as it stands, including its trailing " +". That
    // gives "Keyboard-Taste zuweisen +-Space".
    EXPECT_EQ(AssignmentFor(2011, Localised("DE"), space)->label,
              "Keyboard-Taste zuweisen +-Space");
}

// The preset comes from the button's key-code byte alone, even when the function byte says macro.
// Code 0 gives an empty name, and 0x64 is expected as "N/A". Each field is indexed as field offset
// plus button number, so button 5 uses kButtonFunction + 5 and kKeyCode + 5.
TEST(AssignDispatch, KeyCapturePresetIsTheStoredKeyWhateverTheFunction) {
    const std::pair<uint8_t, std::string> cases[] = {
        {0x00, ""}, {0x04, "A"}, {0xE4, "Right Ctrl"}, {0xF1, "R-Button"}, {0x64, "N/A"}};
    for (const auto& [code, preset] : cases) {
        ConfigRecord record;
        record[rec::kButtonFunction + 5] = kFunctionMacro;
        record[rec::kKeyCode + 5] = code;
        EXPECT_EQ(KeyCapturePreset(record, 5), preset) << int(code);
    }
    // Button 7, which ApplyAssignment refuses further down, still gets an empty preset rather than
    // a failure.
    EXPECT_EQ(KeyCapturePreset(ConfigRecord{}, 7), "");
}

// 2012 takes the macro dialog's answer. The macro number and run mode go into two record fields,
// and the name is appended to a localised prefix and a colon to form the label.
TEST(AssignDispatch, MacroAnswers) {
    const Localisation english = Localised("EN");
    EXPECT_EQ(DialogFor(2012), AssignmentDialog::MacroAssign);
    const auto answer = [](std::optional<MacroAssignResult> macro) {
        return DialogAnswers{.macro = std::move(macro)};
    };
    EXPECT_EQ(
        AssignmentFor(2012, english, answer(MacroAssignResult{2, "Macro_3", 1})),
        (Assignment{
            kFunctionMacro, {{rec::kMacroIndex, 2}, {rec::kMacroRunMode, 1}}, "Macro:Macro_3"}));
    EXPECT_EQ(
        AssignmentFor(2012, Localised("CHT"), answer(MacroAssignResult{0, "巨集_1", 2}))->label,
        "巨集鍵:巨集_1");
    // Nothing changes on Cancel, on OK without a macro, and for a macro the mouse has no slot for.
    for (const auto& macro :
         {std::optional<MacroAssignResult>{}, std::optional<MacroAssignResult>{MacroAssignResult{}},
          std::optional<MacroAssignResult>{MacroAssignResult{12, "M", 0}}}) {
        // The last case uses number 12, one past the twelve slots 0 to 11 that the macro dialog
        // offers.
        EXPECT_EQ(AssignmentFor(2012, english, answer(macro)), std::nullopt);
    }
}

// Every byte starts as i*7 modulo 256. Any write outside the expected fields therefore shows up
// when the whole record is compared with expected.
TEST(AssignDispatch, ApplyingWritesOnlyTheButtonsFunctionItsParametersAndItsLabel) {
    const Localisation english = Localised("EN");
    ConfigRecord record;
    for (size_t i = 0; i < record.bytes.size(); ++i) {
        record[i] = static_cast<uint8_t>(i * 7);
    }
    LabelList labels{"a", "b", "c", "d", "e", "f", "g"};
    const ConfigRecord before = record;

    // A macro, then Click: the macro's bytes stay, only the function changes back.
    ASSERT_TRUE(
        ApplyAssignment(*AssignmentFor(2012, english, {.macro = MacroAssignResult{4, "Keys", 2}}),
                        3, record, labels));
    // Click carries no parameters, so only the function byte is rewritten. The macro's index 4 and
    // run mode 2 stay in the record, which is why expected keeps them.
    ASSERT_TRUE(ApplyAssignment(*AssignmentFor(2001, english), 3, record, labels));
    ConfigRecord expected = before;
    expected[rec::kButtonFunction + 3] = kFunctionClick;
    expected[rec::kMacroIndex + 3] = 4;
    expected[rec::kMacroRunMode + 3] = 2;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(labels, (LabelList{"a", "b", "c", "Click", "e", "f", "g"}));

    // The same choice again changes nothing.
    EXPECT_FALSE(ApplyAssignment(*AssignmentFor(2001, english), 3, record, labels));
    // A label alone is a change (the row showed another language's text).
    labels[3] = "Klick";
    EXPECT_TRUE(ApplyAssignment(*AssignmentFor(2001, english), 3, record, labels));
    EXPECT_EQ(labels[3], "Click");
    // There is no button 7.
    EXPECT_FALSE(ApplyAssignment(*AssignmentFor(2013, english), 7, record, labels));
    EXPECT_EQ(record, expected);
}

// Applies each step to one shared record, then rebuilds the whole device button table and reads
// the step's four-byte word. Stage 1 is enabled before the first step and never changed.
TEST(AssignDispatch, AChosenFunctionReachesTheDeviceButtonTable) {
    const Localisation english = Localised("EN");
    ConfigRecord record;
    record[rec::StageEnabled(1)] = 1;
    LabelList labels;
    struct Step {
        int command;
        size_t button;
        DialogAnswers answers;
        size_t slot;  // buttons 3 and 4 swap slots
        const char* word;
    };
    const Step steps[] = {
        {2055, 3, {}, 4, "03 00 E2 00"},
        {2050, 4, {}, 3, "03 00 83 01"},
        {2069, 0, {}, 0, "00 00 E0 04"},
        {2021, 1, {}, 1, "07 00 02 00"},
        {2033, 2, {}, 2, "00 04 2C 1B"},
        {2011, 5, {.key = KeyCaptureResult{"F5"}}, 5, "00 00 3E 00"},
        {2012, 6, {.macro = MacroAssignResult{2, "Macro_3", 1}}, 6, "09 01 03 00"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(ApplyAssignment(*AssignmentFor(step.command, english, step.answers),
                                    step.button, record, labels));
        const DeviceButtonTable table = BuildDeviceButtonTable(record);
        // Each word sits at offset 4 * slot. For example, 2055 on button 3 is read at bytes 16 to
        // 19, because button 3 uses slot 4.
        EXPECT_EQ(HexString(std::span(table).subspan(4 * step.slot, 4), " "), step.word)
            << step.command;
    }
    // Labels are kept by button index, not by slot. So Mute sits at label 3 and Open Media Player
    // at label 4.
    EXPECT_EQ(labels, (LabelList{"Select All", "DPI -", "Maximize", "Mute", "Open Media Player",
                                 "Assign Keyboard Key-F5", "Macro:Macro_3"}));
}

}  // namespace
}  // namespace ventrio
