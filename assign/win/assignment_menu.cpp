/*
 * Shows the assignment menu beside a button's row and carries a chosen command through its dialog
 * into the working configuration. OpenAssignmentMenu turns the portable menu content into native
 * popup menus and returns the picked id. OnAssignmentCommand gathers the dialog answer the command
 * needs, then lets AssignmentFor decide and ApplyAssignment write. Both work only through the
 * services passed in.
 */
#include "assign/win/assignment_menu.h"

#include <memory>
#include <vector>

#include "assign/assignment_dispatch.h"
#include "assign/button_catalogue.h"
#include "assign/win/key_capture_dialog.h"
#include "macro/win/macro_dialog.h"
#include "platform/win/wide_text.h"
#include "skin/win/ex_menu.h"

namespace ventrio {
namespace {

constexpr int kTextAtLeastOneClick = 523;
constexpr int kTextAttention = 578;

// Guards both entry points, so the size_t casts below never wrap a negative index.
bool IsButton(int button) {
    return button >= 0 && button < static_cast<int>(kButtonCount);
}

// The menu and its sub-menus for one showing; the menu goes first, taking the sub-menus out of
// itself, then each sub-menu.
struct BuiltMenu {
    // Declared before menu, so it is destroyed after it, which keeps every sub-menu handle alive
    // while the menu holding it is torn down.
    std::vector<std::unique_ptr<CExMenu>> subMenus;
    CExMenu menu;

    // An entry with items becomes a popup item of command 0 pointing at its sub-menu, sized by the
    // entry's width; any other entry becomes a plain command item.
    BuiltMenu(const AssignmentMenuContent& content, HFONT font) : menu(font) {
        menu.CreatePopupMenu();
        for (const AssignmentMenuEntry& entry : content.entries) {
            if (entry.subMenu.empty()) {
                menu.AppendItem(static_cast<UINT_PTR>(entry.command), entry.text);
                continue;
            }
            auto& sub = subMenus.emplace_back(std::make_unique<CExMenu>(font));
            sub->CreatePopupMenu();
            for (const AssignmentMenuEntry& item : entry.subMenu) {
                sub->AppendItem(static_cast<UINT_PTR>(item.command), item.text);
            }
            sub->SetItemWidth(entry.subMenuWidth);
            menu.AppendItem(0, entry.text, sub->Handle());
        }
        menu.SetItemWidth(AssignmentMenuContent::kWidth);
    }
};

}  // namespace

std::optional<int> OpenAssignmentMenu(HWND owner, int button, const RECT& rowScreen,
                                      const AssignmentServices& services) {
    if (!IsButton(button)) {
        return std::nullopt;
    }
    const TextTable& texts = services.localisation.texts;
    // Keeps at least one button on Click: the message is shown in place of the menu.
    if (IsLastClickButton(services.config.working, static_cast<size_t>(button))) {
        MessageBoxW(owner, Widen(texts.Text(kTextAtLeastOneClick)).c_str(),
                    Widen(texts.Text(kTextAttention)).c_str(), MB_OK);
        return std::nullopt;
    }
    const ScreenPoint at = AssignmentMenuOrigin(
        PixelRect{rowScreen.left, rowScreen.top, rowScreen.right, rowScreen.bottom});
    int chosen = 0;
    {
        // Scoped so that the menus are destroyed before focus returns to the owner.
        const BuiltMenu built(BuildAssignmentMenu(services.localisation), services.menuFont);
        // A menu whose owner is not in front does not close when the user clicks elsewhere.
        SetForegroundWindow(owner);
        // TPM_RETURNCMD makes the call return the chosen id instead of posting it, and 0 when the
        // menu is dismissed.
        chosen = static_cast<int>(TrackPopupMenu(
            built.menu.Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
            at.x, at.y, 0, owner, nullptr));
        // Lets the owner's queue move on, so that the next menu opens and closes as it should.
        PostMessageW(owner, WM_NULL, 0, 0);
    }
    SetFocus(owner);
    return chosen;
}

bool OnAssignmentCommand(HWND owner, int command, int button, AssignmentServices& services) {
    if (!IsButton(button)) {
        return false;
    }
    const auto index = static_cast<size_t>(button);
    ConfigState& config = services.config;
    DialogAnswers answers;
    switch (DialogFor(command)) {
        case AssignmentDialog::KeyCapture: {
            // The dialog opens with the name of the button's stored key code. A cancelled dialog
            // leaves answers.key empty, and AssignmentFor then returns nullopt.
            KeyCaptureResult key{KeyCapturePreset(config.working, index)};
            if (RunKeyCaptureDialog(owner, services.localisation, services.images, key)) {
                answers.key = key;
            }
            break;
        }
        case AssignmentDialog::MacroAssign: {
            MacroAssignResult macro;
            if (RunMacroAssignDialog(owner, config.macroStore, services.localisation,
                                     services.images, macro)) {
                answers.macro = macro;
            }
            break;
        }
        case AssignmentDialog::None:
            break;
    }
    const std::optional<Assignment> assignment =
        AssignmentFor(command, services.localisation, answers);
    // Short-circuits, so nothing is written when there is no assignment.
    return assignment && ApplyAssignment(*assignment, index, config.working, config.labels);
}

}  // namespace ventrio
