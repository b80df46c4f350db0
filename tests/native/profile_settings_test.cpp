// Named settings: each pair changes its bytes and its label as the program's own panels and menus
// would, and a bad pair changes nothing.
#include <gtest/gtest.h>

#include "assign/button_catalogue.h"
#include "profiles/profile_settings.h"
#include "tools/factory/factory_dataset.h"

namespace ventrio {
namespace {

struct Settings {
    ConfigRecord record = FactoryRecord();
    // Seven labels, one for each button from button1 at index 0 to button7 at index 6; the button
    // cases below check the entry at that index.
    LabelList labels = {"Click", "Menu", "Scroll ", "Forward", "Back", "DPI +", "DPI -"};
    Localisation localisation;
    // These are the only names a macro assignment can use. The second name holds a colon, so the
    // test checks that the trailing ":while-held" is taken off while the name keeps its own colon.
    std::vector<std::string> macros = {"Macro_1", "Jump: twice"};

    // The localisation is loaded before the DPI labels are copied from its texts. The language
    // chosen here decides which texts the button labels get.
    explicit Settings(const char* language = "EN") {
        localisation.Load(language);
        localisation.CopyDpiLabelsFromTexts();
    }
    // An empty string means the pair was accepted. Otherwise the string is the reason for the
    // refusal.
    std::string Set(std::string_view pair) {
        return ApplyProfileSetting({record, labels, localisation, macros}, pair);
    }
};

TEST(ProfileSettings, EachPairSetsItsBytes) {
    struct Case {
        const char* pair;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Worked values: polling rate 125 gives divisor 8 and 1000 gives 1 (1000 / 125 = 8). DPI is
    // stored in steps of 50, so 50 gives 1 and 10800 gives 216. Colour digits may be in either
    // case. The axis.y case reads two bytes from kXSensitivity, so Y sits right after X. The other
    // axis keeps its factory value of 5.
    const Case cases[] = {
        {"polling=125", rec::kPollingDivisor, {8}},
        {"polling=1000", rec::kPollingDivisor, {1}},
        {"dpi.stage1=50", rec::StageResolution(1), {1}},
        {"dpi.stage7=10800", rec::StageResolution(7), {216}},
        {"dpi.stage5.enabled=on", rec::StageEnabled(5), {1}},
        {"dpi.stage1.enabled=off", rec::StageEnabled(1), {0}},
        {"dpi.stage3.colour=#0a1B2c", rec::StageColour(3), {0x0A, 0x1B, 0x2C}},
        {"lighting=neon", rec::kLightingMode, {3, 4, 3, 3}},
        {"lighting=respiration:6", rec::kLightingMode, {2, 4, 6, 3}},
        {"angle-snapping=on", rec::kAngleSnap, {1}},
        {"axis.x=11", rec::kXSensitivity, {11, 5}},
        {"axis.y=1", rec::kXSensitivity, {5, 1}},
    };
    // Each case gets a fresh Settings, so bytes written by an earlier pair cannot satisfy a later
    // expectation.
    for (const Case& c : cases) {
        Settings settings;
        ASSERT_EQ(settings.Set(c.pair), "") << c.pair;
        // Only the span the case names is compared, starting at its offset and as long as its
        // expected bytes. The rest of the record is not checked here.
        const std::vector<uint8_t> got(settings.record.bytes.begin() + c.offset,
                                       settings.record.bytes.begin() + c.offset + c.bytes.size());
        EXPECT_EQ(got, c.bytes) << c.pair;
    }
}

TEST(ProfileSettings, AButtonGetsItsFunctionParameterAndLabelInTheProfilesLanguage) {
    struct Case {
        const char* language;
        const char* pair;
        size_t button;
        uint8_t function;
        // The function and each parameter are per-button arrays, indexed by the field's base
        // offset plus the zero-based button number.
        size_t field;  // 0: none
        uint8_t parameter;
        const char* label;
    };
    const Case cases[] = {
        {"EN", "button4=mute", 3, kFunctionMultimedia, rec::kMultimediaCode, 0xE2, "Mute"},
        {"DE", "button4=mute", 3, kFunctionMultimedia, rec::kMultimediaCode, 0xE2, "Stumm"},
        {"EN", "button2=play-pause", 1, kFunctionMultimedia, rec::kMultimediaCode, 0xCD,
         "Play/Pause"},
        {"EN", "button6=key:F1", 5, kFunctionSingleKey, rec::kKeyCode, 0x3A,
         "Assign Keyboard Key-F1"},
        {"EN", "button3=select-all", 2, kFunctionBasicCommand, rec::kBasicCommandKey, 0x04,
         "Select All"},
        {"EN", "button3=show-desktop", 2, kFunctionAdditionalCommand, rec::kAdditionalCommand, 5,
         "Show desktop"},
        {"EN", "button7=dpi-loop", 6, kFunctionDpi, rec::kDpiAction, 3, "DPI Loop"},
        {"EN", "button5=deactivated", 4, kFunctionDeactivated, 0, 0, "Deactivated"},
        {"EN", "button5=double-click", 4, kFunctionDoubleClick, 0, 0, "Double-Click"},
    };
    for (const Case& c : cases) {
        Settings settings(c.language);
        ASSERT_EQ(settings.Set(c.pair), "") << c.pair;
        EXPECT_EQ(settings.record[rec::kButtonFunction + c.button], c.function) << c.pair;
        if (c.field != 0) {
            EXPECT_EQ(settings.record[c.field + c.button], c.parameter) << c.pair;
        }
        EXPECT_EQ(settings.labels[c.button], c.label) << c.pair;
    }

    // The macro name "Jump: twice" keeps its colon, and the trailing while-held is read as the
    // mode. The second Set replaces the first assignment on the same button, so the encoded word
    // changes in two of its fields.
    Settings macro;
    ASSERT_EQ(macro.Set("button7=macro:Jump: twice:while-held"), "");
    EXPECT_EQ(EncodeButtonAction(macro.record, 6), (ActionWord{0x09, 2, 2, 0}));
    // The label is localised text 515, then a colon, then the macro name. The mode does not appear
    // in the label.
    EXPECT_EQ(macro.labels[6], macro.localisation.texts.Text(515) + ":Jump: twice");
    ASSERT_EQ(macro.Set("button7=macro:Macro_1"), "");
    EXPECT_EQ(EncodeButtonAction(macro.record, 6), (ActionWord{0x09, 0, 1, 0}));
}

TEST(ProfileSettings, ABadPairIsRefusedWithItsReasonAndChangesNothing) {
    // Each reason is a fragment searched for in the error. A unit suffix (1000Hz), a value off the
    // 50 step (825) and a capitalised key are all refused. Taking Click away from button1 is
    // refused because no button would be left to click.
    const std::pair<const char*, const char*> cases[] = {
        {"polling", "not KEY=VALUE"},
        {"polling=300", "125, 250, 500 or 1000"},
        {"polling=1000Hz", "125, 250, 500 or 1000"},
        {"dpi.stage0=800", "unknown setting"},
        {"dpi.stage8=800", "unknown setting"},
        {"dpi.stage1=825", "steps of 50"},
        {"dpi.stage1=0", "50 to 10800"},
        {"dpi.stage1=10850", "50 to 10800"},
        {"dpi.stage1.enabled=yes", "on or off"},
        {"dpi.stage1.colour=red", "#RRGGBB"},
        {"dpi.stage1.colour=#12345", "#RRGGBB"},
        {"lighting=none", "standard, respiration or neon"},
        {"lighting=neon:7", "1 to 6"},
        {"angle-snapping=1", "on or off"},
        {"axis.x=12", "1 to 11"},
        {"axis.z=3", "unknown setting"},
        {"button8=mute", "unknown setting"},
        {"button2=mutee", "not a button function"},
        {"button2=key:Nokey", "not a key name"},
        {"button2=macro:Macro_9", "has no macro \"Macro_9\""},
        {"button2=multimedia", "not a button function"},
        {"button1=menu", "no button would click"},
        {"Polling=500", "unknown setting"},
    };
    for (const auto& [pair, reason] : cases) {
        Settings settings;
        // A second untouched Settings built the same way is the baseline. It shows that a refused
        // pair leaves both the record and the labels as they were.
        const Settings before;
        const std::string error = settings.Set(pair);
        EXPECT_NE(error.find(reason), std::string::npos) << pair << ": " << error;
        // The error must also quote the offending pair itself, not only the reason.
        EXPECT_NE(error.find(pair), std::string::npos) << pair << ": " << error;
        EXPECT_EQ(settings.record, before.record) << pair;
        EXPECT_EQ(settings.labels, before.labels) << pair;
    }
}

}  // namespace
}  // namespace ventrio
