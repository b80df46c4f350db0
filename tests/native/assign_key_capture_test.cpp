// The key capture dialog's model: texts and fonts by language, what a click at each place does,
// the hover looks, and the key name from preset to the last captured key.
#include "assign/key_capture_dialog.h"

#include <gtest/gtest.h>

namespace ventrio {
namespace {

TEST(AssignKeyCapture, TextsAndFontsByLanguage) {
    struct Case {
        const char* code;
        WindowsVersion windows;
        const char* prompt;
        const char* ok;
        const char* cancel;
        FontSpec font;
    };
    const Case cases[] = {
        {"EN", {10, 0}, "Please assign a key", "Ok", "Cancel", {"Arial", 14, 400}},
        {"DE", {6, 2}, "Bitte wählen Sie eine Taste aus.", "OK", "Abbrechen", {"Arial", 14, 400}},
        {"CHS", {6, 2}, "请输入一个按键", "确定", "取消", {"黑体", 13, 400}},
        {"CHS", {6, 1}, "请输入一个按键", "确定", "取消", {"宋体", 13, 400}},
        {"CHS", {10, 0}, "请输入一个按键", "确定", "取消", {"宋体", 13, 400}},
        {"CHT", {6, 1}, "請指派一個鍵盤按鍵", "確定", "取消", {"黑体", 13, 400}},
        // Every other code is English.
        {"", {6, 2}, "Please assign a key", "Ok", "Cancel", {"Arial", 14, 400}},
        {"cht", {6, 2}, "Please assign a key", "Ok", "Cancel", {"Arial", 14, 400}},
    };
    for (const Case& c : cases) {
        const KeyCaptureTexts texts = KeyCaptureTextsFor(c.code);
        EXPECT_EQ(texts.prompt, c.prompt) << c.code;
        EXPECT_EQ(texts.ok, c.ok) << c.code;
        EXPECT_EQ(texts.cancel, c.cancel) << c.code;
        EXPECT_EQ(KeyCaptureFont(c.code, c.windows), c.font)
            << c.code << " " << c.windows.major << "." << c.windows.minor;
    }
    // The error text is a fixed prefix, the number, and a newline.
    EXPECT_EQ(HookInstallErrorText(1428), "KeyboardHook_SingleDlgKey Install error code :1428\n");
}

TEST(AssignKeyCapture, ClicksEndTheDialogOnlyOnItsButtons) {
    const KeyCaptureDialogModel model("EN", "");
    struct Case {
        int x, y;
        DialogButton button;
        DialogEnd end;
    };
    const Case cases[] = {
        {244, 250, DialogButton::Ok, DialogEnd::Ok},
        {307, 274, DialogButton::Ok, DialogEnd::Ok},
        {308, 260, DialogButton::None, DialogEnd::None},  // right edge, then the gap
        {313, 260, DialogButton::None, DialogEnd::None},
        {314, 250, DialogButton::Cancel, DialogEnd::Cancel},
        {377, 274, DialogButton::Cancel, DialogEnd::Cancel},
        {377, 275, DialogButton::None, DialogEnd::None},
        {352, 6, DialogButton::Close, DialogEnd::Cancel},
        {369, 23, DialogButton::Close, DialogEnd::Cancel},
        {370, 10, DialogButton::None, DialogEnd::None},
        {100, 135, DialogButton::None, DialogEnd::None},  // the key name box
        {0, 0, DialogButton::None, DialogEnd::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.Buttons().At(c.x, c.y), c.button) << c.x << "," << c.y;
        EXPECT_EQ(model.Click(c.x, c.y), c.end) << c.x << "," << c.y;
    }
}

// Paint steps come in a fixed order: the prompt, the close image, then each button's image
// followed by its text. Both buttons are drawn with the cancel picture.
TEST(AssignKeyCapture, PaintShowsThePromptAndEachButtonInItsLook) {
    KeyCaptureDialogModel model("CHT", "");
    using Step = DisplayItem;
    using L = TextPlace;
    const std::vector<Step> normal{
        Step::Text("請指派一個鍵盤按鍵", {34, 103, 220, 123}, L::Centre),
        Step::Image("Skins\\button-close-normal.png", 352, 6),
        Step::Image("Skins\\MacroManagement\\button-cancel-normal.png", 244, 250),
        // Centred on the 54-pixel pictures, not on the wider areas they click in.
        Step::Text("確定", {244, 250, 298, 275}, L::Centre),
        Step::Image("Skins\\MacroManagement\\button-cancel-normal.png", 314, 250),
        Step::Text("取消", {314, 250, 368, 275}, L::Centre),
    };
    EXPECT_EQ(model.PaintSteps(), normal);

    // Point 320,260 lies on Cancel. SetHover returns true only when the hovered button changes,
    // and the over look replaces that one button's image.
    EXPECT_TRUE(model.Buttons().SetHover(model.Buttons().At(320, 260)));
    EXPECT_FALSE(model.Buttons().SetHover(DialogButton::Cancel));  // no change, no repaint
    std::vector<Step> over = normal;
    over[4].image = "Skins\\/MacroManagement/button-cancel-over.png";
    EXPECT_EQ(model.PaintSteps(), over);

    EXPECT_TRUE(model.Buttons().SetHover(DialogButton::Close));
    over = normal;
    over[1].image = "Skins\\/button-close-over.png";
    EXPECT_EQ(model.PaintSteps(), over);
    // Clearing the hover brings back every normal image.
    EXPECT_TRUE(model.Buttons().SetHover(DialogButton::None));
    EXPECT_EQ(model.PaintSteps(), normal);
}

// The name starts as the constructor's preset, and each KeyCaptured call replaces it outright.
TEST(AssignKeyCapture, TheLastCapturedKeyIsTheResult) {
    KeyCaptureDialogModel model("EN", "F5");
    EXPECT_EQ(model.KeyName(), "F5");
    // Holding Ctrl and pressing C: the last key event wins, here the release of Ctrl.
    for (const char* name : {"Ctrl", "C", "C", "Ctrl"}) {
        model.KeyCaptured(name);
    }
    EXPECT_EQ(model.KeyName(), "Ctrl");
    EXPECT_EQ(KeyCaptureDialogModel("EN", "").KeyName(), "");
}

}  // namespace
}  // namespace ventrio
