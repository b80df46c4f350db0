/*
 * Checks TextTable, the language helpers and Localisation against the built-in text table. Every
 * language fills the same 155 entries, with English standing in where a translation is missing,
 * and texts come back byte for byte, typos and trailing blanks included. Unknown or differently
 * cased codes fill only the common entries, and the language code is read from the [Skins] Lan key
 * of a label file. Localisation keeps English DPI labels until CopyDpiLabelsFromTexts copies them
 * from the loaded texts.
 */
#include "text/localisation.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

// Counts the indices from 0 to kTextTableSize - 1 whose text is not empty, which is how these
// tests tell a filled entry from an unset one.
int DefinedEntries(const TextTable& table) {
    int count = 0;
    for (int i = 0; i < kTextTableSize; ++i) {
        count += table.Text(i).empty() ? 0 : 1;
    }
    return count;
}

TEST(Localisation, EveryLanguageHasEveryEntryWithEnglishWhereItHasNone) {
    // 151 entries and the four of the macro manager's capacity meter (579 to 582). The table
    // leaves German without 3, Simplified Chinese without 8 and Traditional Chinese without 11:
    // those show in English rather than not at all.
    const std::pair<const char*, int> cases[] = {
        {"EN", 155}, {"DE", 155}, {"CHS", 155}, {"CHT", 155}};
    for (const auto& [code, expected] : cases) {
        TextTable table;
        table.Load(code);
        EXPECT_EQ(DefinedEntries(table), expected) << code;
    }
}

TEST(Localisation, TextsAreKeptByteForByte) {
    struct Case {
        const char* code;
        int entry;
        const char* text;
    };
    // Misspellings, trailing blanks and typographic quotes are part of the expected text. An index
    // of -1 and an unset entry such as EN 590 both read as "".
    const Case cases[] = {
        {"EN", 0, "Setting-EN"},
        {"CHT", 0, "Setting-CHT"},
        {"EN", 46, "Scroll One screenn"},
        {"EN", 494, "Non-Disolay"},
        {"EN", 500, "Scroll "},
        {"CHT", 19, "DPI  設定"},
        {"EN", 534, "Switch DPI into the first stage "},
        {"EN", 540, "Switch DPI into the seven stage "},
        {"EN", 523, "At least one button must be set as the \"click\" function."},
        {"DE", 523, "Mindestens eine Taste muss mit der „Klick“-Funktion belegt sein."},
        {"EN", 575, "It doesn’t start recording, unnecessary to press Stop key!"},
        {"EN", 6, "Korvex2016版"},
        {"DE", 42, "DPI Schleife"},
        {"CHS", 42, "DPI loop"},
        {"CHT", 42, "DPI 循環檔"},
        {"CHS", 40, "DPI +"},
        {"DE", 587,
         "Note: the color of the product in drive is for reference only,please take real product "
         "as criterion, thank you!"},
        {"CHS", 456, "Sensitivity"},
        {"CHT", 589, "ON"},
        {"DE", 588, "OFF"},
        {"CHS", 589, "开启"},
        {"EN", 488, "DPI Stage Color "},
        {"EN", 1, ""},
        {"EN", 589, "ON"},
        {"EN", 590, ""},
        {"EN", -1, ""},
    };
    // A fresh table per case, so text loaded for one code cannot satisfy another case.
    for (const Case& c : cases) {
        TextTable table;
        table.Load(c.code);
        EXPECT_EQ(table.Text(c.entry), c.text) << c.code << " " << c.entry;
    }
    TextTable english;
    english.Load("EN");
    EXPECT_TRUE(english.Text(524).starts_with("https://")) << "the maker's web address";
}

// Codes are matched exactly, so lowercase "en" and "CHS " with its trailing blank count as
// unknown. Entries 0 and 8 stay empty, while the 11 common entries such as 252 and 489 are filled
// whatever the code.
TEST(Localisation, UnknownCodesFillOnlyTheCommonEntries) {
    for (const char* code : {"", "en", "FR", "CHS "}) {
        TextTable table;
        table.Load(code);
        EXPECT_EQ(table.Text(252), "PROFILE 1") << code;
        EXPECT_EQ(table.Text(489), "DPI Stage Color ") << code;
        EXPECT_EQ(table.Text(8), "") << code;
        EXPECT_EQ(table.Text(0), "") << code;
        EXPECT_EQ(DefinedEntries(table), 11) << code;
    }
}

// ListLanguage falls back to English for every code other than exactly "CHS", "CHT" and "DE", and
// IsLanguage compares case-sensitively. Both Chinese codes share one font face, and any other
// code, even an unknown one, gets Arial.
TEST(Localisation, ListsFontsAndCodes) {
    EXPECT_EQ(ListLanguage("CHS"), Language::SimplifiedChinese);
    EXPECT_EQ(ListLanguage("CHT"), Language::TraditionalChinese);
    EXPECT_EQ(ListLanguage("DE"), Language::German);
    for (const char* code : {"EN", "", "en", "de", "XYZ"}) {
        EXPECT_EQ(ListLanguage(code), Language::English) << code;
    }
    EXPECT_TRUE(IsLanguage("CHS", "CHS"));
    EXPECT_FALSE(IsLanguage("chs", "CHS"));

    EXPECT_EQ(FontFace("CHS"), "黑体");
    EXPECT_EQ(FontFace("CHT"), "黑体");
    EXPECT_EQ(FontFace("de"), "Arial");
    EXPECT_EQ(MainWindowFontsFor("CHT").mainCharset, 0);
    EXPECT_EQ(MainWindowFontsFor("CHS").mainCharset, 1);
    EXPECT_EQ(MainWindowFontsFor("EN").face, "Arial");
}

// LoadLanguageCode reads Lan from the Skins section and returns "" when the file lacks that key,
// does not exist, or the path is empty.
TEST(Localisation, LanguageCodeComesFromTheLabelFile) {
    test::TempDir dir;
    IniFile(dir / "str0.ini").WriteString("Skins", "Lan", "DE");
    IniFile(dir / "str1.ini").WriteString("Setting-EN", "Item1", "Click");
    EXPECT_EQ(LoadLanguageCode(dir / "str0.ini"), "DE");
    EXPECT_EQ(LoadLanguageCode(dir / "str1.ini"), "");
    EXPECT_EQ(LoadLanguageCode(dir / "none.ini"), "");
    EXPECT_EQ(LoadLanguageCode({}), "");
}

TEST(Localisation, DpiLabelsStartEnglishAndFollowTheLanguage) {
    Localisation localisation;
    EXPECT_EQ(localisation.dpiLabels[2], "DPI Loop");
    localisation.Load("CHT");
    EXPECT_EQ(localisation.dpiLabels[2], "DPI Loop") << "copied only at the end of start-up";
    // Only this call replaces the labels; the third one equals CHT entry 42 as checked in
    // TextsAreKeptByteForByte.
    localisation.CopyDpiLabelsFromTexts();
    EXPECT_EQ(localisation.dpiLabels, (std::array<std::string, 3>{"DPI +", "DPI -", "DPI 循環檔"}));
}

}  // namespace
}  // namespace ventrio
