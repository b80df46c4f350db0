/*
 * Checks the INI reader and writer against the behaviour of the Windows private-profile functions.
 * IniFile reads and rewrites a file on disk, and IniDocument parses bytes and hands out IniSection
 * views through ReadSection. Lookups fold case (beyond ASCII too), trim blanks, strip one pair of
 * quotes, and take the first matching section and key. Writes touch only the affected lines and
 * keep the file's line endings and encoding unless a value could not be held in it. Further cases
 * cover names and values that try to add lines or sections, ill-formed UTF-8, and the decimal rule
 * of DecimalToLong.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/text_encoding.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using test::ReadBytes;
using test::ReadText;
using test::TempDir;
using test::WriteBytes;
using test::WriteText;

// After trimming and case folding, "[ profile ]" names the same section as "[Profile]", and
// "item0" repeats "Item0", so every later occurrence must be ignored. "Bare" has no "=", and the
// empty line must not end the section.
constexpr std::string_view kFixture =
    "; the first line is a comment\r\n"
    "[Profile]\r\n"
    "ItemCount=2\r\n"
    "  Item0 =  Spaced Name  \r\n"
    "item0=second occurrence\r\n"
    "Quoted=\"  kept blanks  \"\r\n"
    "Single='x'\r\n"
    "Bare\r\n"
    "\r\n"
    "[ profile ]\r\n"
    "ItemCount=9\r\n"
    "Other=in the duplicate section\r\n"
    "[Überblick]\r\n"
    "Schlüssel=Wert\r\n";

TEST(IniFile, ReadsTheWayThePrivateProfileFunctionsDo) {
    TempDir dir;
    WriteText(dir / "a.ini", kFixture);
    const IniFile ini(dir / "a.ini");
    struct Case {
        std::string_view section, key;
        std::optional<std::string> expected;
    };
    // The empty section name finds nothing because the fixture has no header that trims to "[]".
    const Case cases[] = {
        {"Profile", "ItemCount", "2"},
        {"PROFILE", "itemcount", "2"},             // names ignore case
        {" Profile ", "Item0", "Spaced Name"},     // blanks around names and values go
        {"Profile", "ITEM0", "Spaced Name"},       // first key wins
        {"Profile", "Quoted", "  kept blanks  "},  // one pair of quotes goes
        {"Profile", "Single", "x"},
        {"Profile", "Bare", ""},             // a line without "=" is a key
        {"Profile", "Other", std::nullopt},  // only the first section counts
        {"überblick", "SCHLÜSSEL", "Wert"},  // case folding beyond ASCII
        {"Missing", "ItemCount", std::nullopt},
        {"Profile", "Missing", std::nullopt},
        {"", "ItemCount", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.Find(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
    // GetString returns the supplied default when the key is absent, and a file that does not
    // exist reads as empty rather than failing.
    EXPECT_EQ(ini.GetString("Missing", "Key", "fallback"), "fallback");
    EXPECT_EQ(IniFile(dir / "none.ini").GetString("Profile", "ItemCount"), "");
}

// Numbered(prefix, n) must give, for each i below n, exactly what Find(prefix + i) gives, with ""
// for a missing key. The near misses check that keys are compared as text, not parsed as numbers:
// "Item02", "Item+3" and "Item 4" do not answer for 2, 3 and 4, "00" does not answer for 0, and
// the twenty-digit index must neither match nor overflow.
TEST(IniFile, ANumberedListReadsAsOneLookUpPerKeyWould) {
    const std::string text =
        "[List]\r\nItem0=zero\r\n ITEM1 = one \r\nitem1=second one\r\nItem02=leading zero\r\n"
        "Item+3=sign\r\nItem 4=blank\r\nItem5\r\nItem6=\"quoted\"\r\nItem7=past the count\r\n"
        "Items=no index\r\nItem=empty index\r\n0=bare zero\r\n00=bare leading zero\r\n"
        "Item99999999999999999999=huge\r\n[Other]\r\nItem3=other section\r\n";
    const IniDocument doc =
        IniDocument::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    const IniSection section = doc.ReadSection("list");
    // With the empty prefix the keys are "0" to "6", so among them only "0=bare zero" matches.
    for (const std::string_view prefix : {"Item", "item", ""}) {
        const std::vector<std::string> values = section.Numbered(prefix, 7);
        ASSERT_EQ(values.size(), 7u);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = std::string(prefix) + std::to_string(i);
            EXPECT_EQ(values[i], section.Find(key).value_or("")) << key;
        }
    }
    EXPECT_EQ(section.Numbered("Item", 7)[1], "one");
    EXPECT_EQ(section.Numbered("", 1)[0], "bare zero");
    // A count of zero gives an empty vector, not an error.
    EXPECT_TRUE(section.Numbered("Item", 0).empty());
}

TEST(IniFile, ASectionReadAgainSeesEveryChangeMadeSince) {
    const std::string text = "[Macro]\r\nItemCount=1\r\nItem0=A   Dn\r\n";
    const IniDocument parsed =
        IniDocument::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(parsed.ReadSection("macro").Find("Item0"), "A   Dn");

    // A copy shares what the parse has read until it changes.
    IniDocument edited = parsed;
    EXPECT_TRUE(edited.Write("Macro", "Item0", "B   Up"));
    EXPECT_EQ(edited.ReadSection("MACRO").Find("Item0"), "B   Up");
    EXPECT_TRUE(edited.DeleteKey("Macro", "ItemCount"));
    EXPECT_EQ(edited.ReadSection("Macro").Find("ItemCount"), std::nullopt);
    EXPECT_TRUE(edited.DeleteSection("Macro"));
    EXPECT_EQ(edited.ReadSection("Macro").Find("Item0"), std::nullopt);

    // The value change, the key deletion and the section deletion made on the copy all leave the
    // parsed original as it was read.
    EXPECT_EQ(parsed.ReadSection("Macro").Find("Item0"), "A   Dn");
    EXPECT_EQ(parsed.ReadSection("Macro").Find("ItemCount"), "1");
}

TEST(IniFile, ValuesAreCutAt1023Characters) {
    TempDir dir;
    const std::string longValue(1030, 'v');
    // 1022 ASCII characters and then a character outside the BMP, which takes two units.
    const std::string astral = std::string(1022, 'a') + "\xF0\x9F\x98\x80" + "tail";
    WriteText(dir / "a.ini", "[S]\r\nLong=" + longValue + "\r\nAstral=" + astral + "\r\n");
    const IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.GetString("S", "Long"), std::string(1023, 'v'));
    // The cut counts UTF-16 units. Cutting at 1023 would split the two-unit character, so the
    // whole character goes, leaving 1022 'a' and nothing of "tail".
    EXPECT_EQ(ini.GetString("S", "Astral"), std::string(1022, 'a'));
}

TEST(IniFile, WritesChangeOnlyTheLinesConcerned) {
    TempDir dir;
    WriteText(dir / "a.ini",
              "; comment\r\n[A]\r\nkey1=old\r\n  ; note inside A\r\n\r\n[B]\r\nx=1\r\n");
    IniFile ini(dir / "a.ini");
    EXPECT_TRUE(ini.WriteString("a", "KEY1", "new"));    // replaced in place, caller's spelling
    EXPECT_TRUE(ini.WriteString("A", "key2", "added"));  // after the last non-blank line of A
    EXPECT_TRUE(ini.WriteString("C", "y", "2"));         // a new section goes to the end
    EXPECT_EQ(
        ReadText(dir / "a.ini"),
        "; comment\r\n[A]\r\nKEY1=new\r\n  ; note inside A\r\nkey2=added\r\n\r\n[B]\r\nx=1\r\n"
        "[C]\r\ny=2\r\n");

    EXPECT_TRUE(ini.DeleteKey("A", "key1"));
    // DeleteKey finds the line now spelled "KEY1" regardless of case. DeleteSection("b") removes
    // the header and every line up to the next header, while the blank line before "[B]" stays.
    EXPECT_TRUE(ini.DeleteSection("b"));
    EXPECT_EQ(ReadText(dir / "a.ini"),
              "; comment\r\n[A]\r\n  ; note inside A\r\nkey2=added\r\n\r\n[C]\r\ny=2\r\n");
}

TEST(IniFile, StrayCarriageReturnsAreWhiteSpaceBeforeAndAfterARewrite) {
    TempDir dir;
    // Unix line endings, with carriage returns left at the ends of two lines; "[ \r" names the
    // empty section as much as "[]" does.
    WriteText(dir / "a.ini", "[ \r\nk=first\n[]\nk=second\r\n");
    IniFile ini(dir / "a.ini");
    // With LF endings, a leftover carriage return is trimmed as white space, so both headers name
    // the empty section and the first one wins. The write to "other" rewrites the file and must
    // not change that reading. DeleteSection("") removes only the first of the two sections,
    // uncovering "second".
    EXPECT_EQ(ini.GetString("", "k"), "first");
    EXPECT_TRUE(ini.WriteString("other", "x", "1"));
    EXPECT_EQ(ini.GetString("", "k"), "first");
    EXPECT_TRUE(ini.DeleteSection(""));
    EXPECT_EQ(ini.GetString("", "k"), "second");
}

// The appended line takes the file's LF ending, and a break is first added after "k=v" so the new
// key does not join that line.
TEST(IniFile, KeepsLineEndingsAndAMissingFinalLineBreak) {
    TempDir dir;
    WriteText(dir / "unix.ini", "[A]\nk=v");
    IniFile ini(dir / "unix.ini");
    EXPECT_TRUE(ini.WriteString("A", "n", "w"));
    EXPECT_EQ(ReadText(dir / "unix.ini"), "[A]\nk=v\nn=w\n");
}

// Deleting from a file that does not exist reports success without creating it, and the first
// WriteString creates the file as UTF-16LE. A key "0" with an empty value is stored as "0=", and
// Find returns an empty string for it rather than nullopt.
TEST(IniFile, FirstWriteCreatesAUtf16FileAndDeletesNeverCreate) {
    TempDir dir;
    IniFile ini(dir / "new.ini");
    EXPECT_TRUE(ini.DeleteSection("A"));
    EXPECT_TRUE(ini.DeleteKey("A", "k"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.ini"));

    EXPECT_TRUE(ini.WriteString("MacroName", "MacroCount", "0"));
    EXPECT_TRUE(ini.WriteString("MacroName", "0", ""));
    EXPECT_EQ(ReadBytes(dir / "new.ini"), test::Utf16File("[MacroName]\r\nMacroCount=0\r\n0=\r\n"));
    EXPECT_EQ(ini.Find("MacroName", "0"), "");
}

// Each case writes key w into [S] and compares the whole file. A file keeps its encoding while the
// new value fits in it. ASCII and ANSI files are rewritten as UTF-16LE once they gain characters
// they cannot hold, with the existing text converted rather than lost. An empty file is treated as
// a new one, and Find must return the written UTF-8 text in every case.
TEST(IniFile, ReadsEveryEncodingAndKeepsItWhenNothingWouldBeLost) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::string write;           // value written to [S] w
        std::vector<uint8_t> after;  // the whole file afterwards
    };
    const auto bytes = [](std::string_view text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    const auto utf8Bom = [&](std::string_view text) {
        std::vector<uint8_t> out = {0xEF, 0xBB, 0xBF};
        const auto body = bytes(text);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    const Case cases[] = {
        {"UTF-16LE stays UTF-16LE", test::Utf16File("[S]\r\nk=Grüße 你好\r\n"), "新",
         test::Utf16File("[S]\r\nk=Grüße 你好\r\nw=新\r\n")},
        {"UTF-8 with BOM stays", utf8Bom("[S]\r\nk=Grüße 你好\r\n"), "新",
         utf8Bom("[S]\r\nk=Grüße 你好\r\nw=新\r\n")},
        {"UTF-8 without BOM stays", bytes("[S]\r\nk=Grüße 你好\r\n"), "新",
         bytes("[S]\r\nk=Grüße 你好\r\nw=新\r\n")},
        {"ASCII stays ASCII for ASCII", bytes("[S]\r\nk=v\r\n"), "plain",
         bytes("[S]\r\nk=v\r\nw=plain\r\n")},
        {"ASCII gaining other text turns UTF-16LE", bytes("[S]\r\nk=v\r\n"), "你好",
         test::Utf16File("[S]\r\nk=v\r\nw=你好\r\n")},
        {"ANSI stays ANSI for what it can hold",
         bytes("[S]\r\nk=Gr\xFC\xDF"
               "e\r\n"),
         "\xC3\xB6\xE2\x82\xAC",
         bytes("[S]\r\nk=Gr\xFC\xDF"
               "e\r\nw=\xF6\x80\r\n")},
        {"ANSI gaining Chinese turns UTF-16LE without loss",
         bytes("[S]\r\nk=Gr\xFC\xDF"
               "e\r\n"),
         "你好", test::Utf16File("[S]\r\nk=Grüße\r\nw=你好\r\n")},
        {"an empty file is a new file", {}, "x", test::Utf16File("[S]\r\nw=x\r\n")},
    };
    // A fresh directory per case keeps one case's file from reaching the next.
    for (const Case& c : cases) {
        TempDir dir;
        WriteBytes(dir / "a.ini", c.file);
        IniFile ini(dir / "a.ini");
        // Only the empty file lacks key k, so every other case first checks that the existing key
        // was read.
        if (!c.file.empty()) {
            EXPECT_NE(ini.Find("S", "k"), std::nullopt) << c.name;
        }
        EXPECT_TRUE(ini.WriteString("S", "w", c.write)) << c.name;
        EXPECT_EQ(ReadBytes(dir / "a.ini"), c.after) << c.name;
        EXPECT_EQ(ini.Find("S", "w"), c.write) << c.name;
    }
}

TEST(IniFile, AnAnsiFileNeverTurnsIntoUtf8UnderItsReader) {
    TempDir dir;
    // "\xC3\xA9" is two ANSI characters here; only the other line makes the file invalid UTF-8.
    WriteText(dir / "a.ini", "[S]\r\nk=\xC3\xA9\r\nbad=\xFF\r\n");
    IniFile ini(dir / "a.ini");
    ASSERT_EQ(ini.GetString("S", "k"), "Ã©");
    // Removing the line with the only invalid byte would let the remaining bytes read as UTF-8 and
    // change what k means. The rewrite therefore goes to UTF-16LE, and k still reads as the same
    // two characters.
    EXPECT_TRUE(ini.DeleteKey("S", "bad"));
    EXPECT_EQ(ini.GetString("S", "k"), "Ã©");
    EXPECT_EQ(test::ReadBytes(dir / "a.ini"), test::Utf16File("[S]\r\nk=Ã©\r\n"));
}

// Single bytes are mapped through the ANSI code page. A byte the code page leaves undefined must
// come back as a character rather than vanish or be replaced.
TEST(IniFile, AnsiFilesAreDecodedWithTheCodePage) {
    TempDir dir;
    WriteText(dir / "a.ini",
              "[Setting-DE]\r\nItem1=Zur\xFC"
              "ck\r\nItem2=\x80 \x81\r\n");
    const IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.GetString("Setting-DE", "Item1"), "Zurück");
    EXPECT_EQ(ini.GetString("Setting-DE", "Item2"), "€ \xC2\x81");  // undefined bytes survive
}

// Each case tries to plant lines or headers through a section name or value. A CR or LF becomes
// one blank and a NUL becomes a blank, while brackets, quotes, "=" and surrounding blanks survive
// as text. After every case the two sentinel keys written first must keep their values. The name
// must be found both by its cleaned spelling and by the spelling that was written.
TEST(IniFile, NoNameOrValueCanInjectStructure) {
    TempDir dir;
    IniFile ini(dir / "store.ini");
    ASSERT_TRUE(ini.WriteString("MacroName", "MacroCount", "2"));
    ASSERT_TRUE(ini.WriteString("Victim", "ItemCount", "1"));

    struct Case {
        std::string section, key, value;
        std::string section_read_as, value_read_as;
    };
    const Case cases[] = {
        {"line\r\n[Victim]\r\nItemCount=99", "k", "v", "line  [Victim]  ItemCount=99", "v"},
        {"S", "k", "a\r\n[Victim]\r\nItemCount=99", "S", "a  [Victim]  ItemCount=99"},
        {"S", "k", "a\n[MacroName]\nMacroCount=0", "S", "a [MacroName] MacroCount=0"},
        {"Macro]x", "k", "v", "Macro]x", "v"},
        {"[Victim", "k", "v", "[Victim", "v"},
        {"]", "k", "v", "]", "v"},
        {"S", "k", "  padded  ", "S", "  padded  "},
        {"S", "k", "\"quoted\"", "S", "\"quoted\""},
        {"S", "k", "'single'", "S", "'single'"},
        {"S", "k", "x=y=z", "S", "x=y=z"},
        {"S", "k", std::string("nul\0inside", 10), "S", "nul inside"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value)) << c.section;
        EXPECT_EQ(ini.Find(c.section_read_as, c.key), c.value_read_as) << c.section;
        EXPECT_EQ(ini.Find(c.section, c.key), c.value_read_as) << c.section;
        EXPECT_EQ(ini.GetString("Victim", "ItemCount"), "1") << c.section;
        EXPECT_EQ(ini.GetString("MacroName", "MacroCount"), "2") << c.section;
    }
    // WriteString refuses with false, writing nothing, for keys that contain "=", that begin with
    // "[" with or without leading blanks, or that are empty or only blanks.
    for (const char* key : {"a=b", "[Victim]", "", "  ", " [x"}) {
        EXPECT_FALSE(ini.WriteString("S", key, "v")) << key;
    }
    EXPECT_EQ(ini.GetString("Victim", "ItemCount"), "1");
}

// Bytes that are not valid UTF-8 are not written raw into the UTF-8 file. The dangling \xC3 of the
// value reads back as U+FFFD, the same ill-formed name still finds its section, and "S" still
// reads as UTF-8.
TEST(IniFile, IllFormedUtf8NamesStillFindTheirSection) {
    TempDir dir;
    // A UTF-8 file must not receive bytes that would make it read as the ANSI code page.
    WriteText(dir / "a.ini", "[S]\nk=Grüße\n");
    IniFile ini(dir / "a.ini");
    const std::string name = "bad \xFE[ name";
    ASSERT_TRUE(ini.WriteString(name, "k", "v\xC3"));
    EXPECT_EQ(ini.Find(name, "k"), "v\xEF\xBF\xBD");
    EXPECT_EQ(ini.Find("S", "k"), "Grüße");
}

// The fixed seed 1234 makes the 200 rounds repeatable. Values of up to 11 characters mix INI
// syntax characters with multi-byte ones, and each must come back exactly, both as the value and
// inside the section name.
TEST(IniFile, EveryValueRoundTrips) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    std::mt19937 random(1234);
    const std::string alphabet = " \t=[];'\"#aZ09ü你\xF0\x9F\x98\x80";
    for (int round = 0; round < 200; ++round) {
        std::string value;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            size_t pos = random() % alphabet.size();
            // A random byte position may land inside a multi-byte character. It moves back over
            // continuation bytes (10xxxxxx) to the lead byte, and DecodeUtf8 then advances end
            // past that one character.
            while (pos > 0 && (static_cast<unsigned char>(alphabet[pos]) & 0xC0) == 0x80) {
                --pos;  // start of a character
            }
            size_t end = pos;
            DecodeUtf8(alphabet, end);
            value += alphabet.substr(pos, end - pos);
        }
        ASSERT_TRUE(ini.WriteString("Section " + value, "Key", value));
        EXPECT_EQ(ini.Find("Section " + value, "Key"), value) << "[" << value << "]";
    }
}

// DecimalToLong follows strtol with base 10: leading blanks, an optional sign directly followed by
// digits, and a stop at the first non-digit. So " - 4" gives 0 because of the blank after the
// sign, "0x10" gives 0 because the x ends the number, and an overflowing value is held at
// LONG_MAX.
TEST(IniFile, DecimalRuleOfTheCLibrary) {
    const std::pair<std::string_view, long> cases[] = {
        {"42", 42},
        {"  7", 7},
        {"-3", -3},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" - 4", 0},
        {"0x10", 0},
        {"70000", 70000},
        {"99999999999999999999999", std::numeric_limits<long>::max()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DecimalToLong(text), expected) << text;
    }
}

}  // namespace
}  // namespace ventrio
