/*
 * Looks up one of the manager's own texts for a language code: the code is matched against four
 * columns in table order, and the text's enum value picks the row directly.
 */
#include "macro/macro_manager_texts.h"

#include <array>

#include "text/localisation.h"

namespace ventrio {
namespace {

// Columns: EN, DE, CHS, CHT. The typos are the program's own texts.
constexpr std::array<std::array<std::string_view, 4>, 19> kTexts = {{
    {"Macro Manager", "Makro-Manager", "宏管理器", "巨集編輯器"},
    {"Select Macro", "Auswahl Makro", "选择宏", "選擇巨集"},
    {"Keystroke Sequence", "Tastensequenz", "按鍵序列", "按鍵輸入順序"},
    {"Options", "Optionen", "录制选项", "選項"},
    {"Record delay between keystrokes", "Verzögerungen zwischen Tastenbefehlen aufzeichnen",
     "记录按键动作间的延迟", "按鍵指令間插入記錄延遲"},
    {"Number of Loops", "Wiederholungen", "循环次数", "迴圈數"},
    {"New", "Neu", "新建", "新建"},
    {"Delete", "Löschen", "刪除", "刪除"},
    {"OK", "OK", "确定", "確定"},
    {"Cancel", "Abbrechen", "取消", "取消"},
    {"Start Recording", "Aufzeichnung starten", "开始录制", "開始記錄"},
    {"Stop Recording", "Aufzeichnung beenden", "停止录制", "停止紀錄"},
    {"Insert Left Button", "Linke Maustaste einfügen", "插入鼠标左键", "插入左鍵"},
    {"Insert Middle Button", "Mittlere Maustaste einfügen", "插入鼠标中键", "插入中鍵"},
    {"Inset Right Button", "Rechte Maustaste einfügen", "插入鼠标右键", "插入右鍵"},
    {"Inset Delay", "Verzögerung einfügen", "插入延时", "插入延遲"},
    {"ATTENTION!", "ACHTUNG!", "警告", "注意！"},
    {"Up to 12 Macros Possible.", "Maximal 12 Makros möglich.", "最多可以新建12个宏。",
     "支援最多12 組巨集"},
    {"Macro", "Makro", "宏", "巨集"},
}};

}  // namespace

// The enum's order must stay the table's row order one to one, since the enum value is the row
// index; a text added to one and not the other shifts every later lookup.
std::string_view ManagerTextFor(ManagerText text, std::string_view languageCode) {
    constexpr std::array<std::string_view, 4> kCodes = {"EN", "DE", "CHS", "CHT"};
    for (size_t column = 0; column < kCodes.size(); ++column) {
        // The first column whose code IsLanguage accepts wins; the loop checks EN, DE, CHS, CHT in
        // that order.
        if (IsLanguage(languageCode, kCodes[column])) {
            return kTexts[static_cast<size_t>(text)][column];
        }
    }
    // Any other code gets an empty view, for every text.
    return {};
}

}  // namespace ventrio
