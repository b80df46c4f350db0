/*
 * Checks the macro model's free, stateless rules: how a stored macro line is classified and its
 * key name taken out, how the record-delay flag text and the loop count text are read, how the
 * next default macro name is chosen, and when a new name clashes with an existing section. Every
 * test is table driven. A Case array pairs inputs with expected results, and a loop checks each
 * function on every row. The input is streamed into each failure message so a failing row can be
 * found. Because no call keeps state, the rows do not depend on their order.
 */
#include "macro/macro_model.h"

#include <gtest/gtest.h>

namespace ventrio {
namespace {

// The rows show how the marker (three blanks and then "Dn" or "Up") is found. A "   Dn" anywhere
// makes a press, even after an "   Up". The key name is everything before the first "   Dn", so "A
// Up   Dn" is named "A   Up" and "X   Dn   Dn" is named "X". A line with no marker is Other and
// keeps the whole line as its name.
TEST(MacroModel, LinesAreToldApartBySubstring) {
    struct Case {
        const char* line;
        MacroLineKind kind;
        const char* keyName;
        bool delay;          // for the encoder and the delay insert: holds "ms"
        bool editableDelay;  // for the delay edit: holds " ms"
    };
    // The two delay tests differ only on "120ms": IsDelayLine needs just "ms" somewhere, while
    // IsEditableDelayLine needs " ms" with the blank.
    const Case cases[] = {
        {"A   Dn", MacroLineKind::Press, "A", false, false},
        {"L-Button   Up", MacroLineKind::Release, "L-Button", false, false},
        {"120 ms", MacroLineKind::Other, "120 ms", true, true},
        {"120ms", MacroLineKind::Other, "120ms", true, false},
        {"   Dn", MacroLineKind::Press, "", false, false},  // a key the recorder had no name for
        {"A  Dn", MacroLineKind::Other, "A  Dn", false, false},  // two blanks are no marker
        {"A   Up   Dn", MacroLineKind::Press, "A   Up", false, false},
        {"X   Dn   Dn", MacroLineKind::Press, "X", false, false},
        {"Num Enter   Up", MacroLineKind::Release, "Num Enter", false, false},
        {"", MacroLineKind::Other, "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfLine(c.line), c.kind) << c.line;
        EXPECT_EQ(KeyNameOfLine(c.line), c.keyName) << c.line;
        EXPECT_EQ(IsDelayLine(c.line), c.delay) << c.line;
        EXPECT_EQ(IsEditableDelayLine(c.line), c.editableDelay) << c.line;
    }
    // The builders use the same three-blank marker, so their output classifies back as Press or
    // Release. DelayLine appends " ms", which both delay tests accept.
    EXPECT_EQ(PressLine("A"), "A   Dn");
    EXPECT_EQ(ReleaseLine("R-Button"), "R-Button   Up");
    EXPECT_EQ(DelayLine(65535), "65535 ms");
}

// The open rule is true only when the leading number, after leading blanks, is 1 ("1", " 1",
// "1abc"). The select rule agrees with it when the flag was off. When the flag was on, any nonzero
// number such as "2" or "-1" keeps it on, and only 0, empty or non-numeric text turns it off.
TEST(MacroModel, TheTwoFlagRules) {
    struct Case {
        const char* stored;
        bool onOpen;
        bool onSelectWasOff;
        bool onSelectWasOn;
    };
    const Case cases[] = {
        {"1", true, true, true},    {"0", false, false, false},   {"", false, false, false},
        {"2", false, false, true},  {"-1", false, false, true},   {" 1", true, true, true},
        {"1abc", true, true, true}, {"abc", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordDelayFlagOnOpen(c.stored), c.onOpen) << '"' << c.stored << '"';
        EXPECT_EQ(RecordDelayFlagOnSelect(c.stored, false), c.onSelectWasOff)
            << '"' << c.stored << '"';
        EXPECT_EQ(RecordDelayFlagOnSelect(c.stored, true), c.onSelectWasOn)
            << '"' << c.stored << '"';
    }
}

// LoopCountInRange reads leading digits, so "12x" gives 12. It returns nullopt outside 1..65535,
// which covers 0, negatives, empty text and numbers too long to read. LoopCountFromText turns
// nullopt into 1. LoopBoxTicked is true only for a count of 2 or more, so "1" leaves the box
// clear.
TEST(MacroModel, TheLoopCountRule) {
    struct Case {
        const char* text;
        std::optional<uint16_t> inRange;
        uint16_t count;
        bool ticked;
    };
    const Case cases[] = {
        {"1", 1, 1, false},
        {"2", 2, 2, true},
        {"300", 300, 300, true},
        {"65535", 65535, 65535, true},
        {"65536", std::nullopt, 1, false},
        {"70000", std::nullopt, 1, false},
        {"0", std::nullopt, 1, false},
        {"", std::nullopt, 1, false},  // a missing key
        {"-3", std::nullopt, 1, false},
        {"12x", 12, 12, true},
        {"99999999999999999999", std::nullopt, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopCountInRange(c.text), c.inRange) << c.text;
        EXPECT_EQ(LoopCountFromText(c.text), c.count) << c.text;
        EXPECT_EQ(LoopBoxTicked(c.text), c.ticked) << c.text;
    }
}

// The rows trace the rule. Take the leading digits after the first "_" of the last name only (0 if
// there are none), add one, then keep adding one while base_N matches any name regardless of case.
// For example, {"Macro_1", "My_keys"} gives 0+1 = 1, Macro_1 is taken, so the result is Macro_2. A
// last name without "_" uses the name count plus one instead, so {"Keys"} gives Makro_2.
TEST(MacroModel, NextMacroNameFollowsTheLastName) {
    using Names = std::vector<std::string>;
    struct Case {
        Names names;
        const char* base;
        std::optional<std::string> next;
    };
    const Names eleven = {"M_1", "M_2", "M_3", "M_4",  "M_5", "M_6",
                          "M_7", "M_8", "M_9", "M_10", "M_11"};
    // With twelve names present no name is offered (nullopt), while eleven names still give
    // Macro_12.
    Names twelve = eleven;
    twelve.push_back("M_12");
    // The last rows show the number is clamped to the signed 32-bit range before one is added, and
    // the sum does not wrap. For example, -99999999999999999999 clamps to -2147483648 and gives
    // -2147483647, and 2147483647 gives 2147483648.
    const Case cases[] = {
        {{}, "Macro", "Macro_1"},
        {{"Macro_1", "Macro_2"}, "Macro", "Macro_3"},
        {{"Macro_3", "Macro_1"}, "Macro", "Macro_2"},  // only the last name counts
        {{"Macro_5", "Macro_2"}, "Macro", "Macro_3"},
        {{"Keys"}, "Makro", "Makro_2"},                       // no "_": one more than the count
        {{"My_keys"}, "Macro", "Macro_1"},                    // no digits after the first "_"
        {{"a_7_9"}, "Macro", "Macro_8"},                      // after the first "_"
        {{"Macro_41x"}, "Macro", "Macro_42"},                 // leading digits count
        {{"Macro_1", "My_keys"}, "Macro", "Macro_2"},         // Macro_1 is taken: skipped
        {{"macro_3", "MACRO_2"}, "Macro", "Macro_4"},         // taken regardless of case
        {{"Macro_2", "Macro_3", "x_1"}, "Macro", "Macro_4"},  // skips as far as needed
        {{}, "宏", "宏_1"},
        {{}, "", "_1"},  // an unknown language has no base word
        {eleven, "Macro", "Macro_12"},
        {twelve, "Macro", std::nullopt},
        {{"Macro_2147483647"}, "Macro", "Macro_2147483648"},
        // Beyond what the C library reads: the largest 32-bit number, on every build.
        {{"Macro_99999999999999999999"}, "Macro", "Macro_2147483648"},
        {{"Macro_2147483648", "Macro_99999999999999999999"}, "Macro", "Macro_2147483649"},
        {{"Macro_-99999999999999999999"}, "Macro", "Macro_-2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextMacroName(c.names, c.base), c.next)
            << (c.names.empty() ? "(none)" : c.names.back());
    }
}

// CheckMacroName trims every isspace character, ignores case, and compares against the other names
// and also against "MacroName". Empty or all-whitespace text, including \v and \f, is Blank.
// Characters such as "]" and "=" inside a name pass.
TEST(MacroModel, NamesThatShareASectionAreTheSame) {
    const std::vector<std::string> others = {"Macro_1", "Keys"};
    struct Case {
        const char* name;
        MacroNameProblem problem;
    };
    const Case cases[] = {
        {"Macro_2", MacroNameProblem::None},
        {"Macro_1 x", MacroNameProblem::None},
        {"a]b=c", MacroNameProblem::None},
        {"", MacroNameProblem::Blank},
        {"  \t ", MacroNameProblem::Blank},
        {"\r\n", MacroNameProblem::Blank},  // line breaks are stored as blanks
        {"macro_1", MacroNameProblem::AlreadyExists},
        {" KEYS\t", MacroNameProblem::AlreadyExists},
        {"MacroName", MacroNameProblem::AlreadyExists},  // the names section's own
        {"macroname ", MacroNameProblem::AlreadyExists},
        // The INI engine trims every isspace character around a section name.
        {"Keys\v", MacroNameProblem::AlreadyExists},
        {"\fMacro_1", MacroNameProblem::AlreadyExists},
        {"\v\f", MacroNameProblem::Blank},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckMacroName(c.name, others), c.problem) << '"' << c.name << '"';
    }
    // The case folding reaches beyond ASCII ("Ä" against "ä"), and a line break counts as a blank,
    // yet distinct non-ASCII characters stay apart.
    EXPECT_TRUE(SameMacroSection("Ärger", "ärger"));
    EXPECT_TRUE(SameMacroSection("a\nb", "a b"));
    EXPECT_FALSE(SameMacroSection("宏_1", "宏_2"));
    // Only the first 1023 characters count, the length StoredMacroName cuts a name to. So a
    // 1500-character name and its 1023-character prefix are one section.
    const std::string longName(1500, 'x');
    EXPECT_TRUE(SameMacroSection(longName, longName.substr(0, 1023)))
        << "only what a reader gets back counts";
    EXPECT_EQ(StoredMacroName(longName).size(), 1023u);
    // The explicit length 6 keeps the embedded NUL in the string. StoredMacroName turns \r, \n and
    // NUL each into one blank, so "a\r\nb\0c" becomes "a  b c".
    EXPECT_EQ(StoredMacroName(std::string("a\r\nb\0c", 6)), "a  b c");
}

}  // namespace
}  // namespace ventrio
