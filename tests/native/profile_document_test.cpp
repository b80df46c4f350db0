// The profile document: every record reads back byte for byte, and a document that is wrong is
// refused with the place and the fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>

#include "assign/button_catalogue.h"
#include "profiles/profile_document.h"
#include "tools/factory/factory_dataset.h"

namespace ventrio {
namespace {

// Writes the document and reads the text back. On a refusal, the failure shows the error and the
// text that caused it, then returns an empty document so the caller's comparison fails as well.
ProfileDocument RoundTrip(const ProfileDocument& document) {
    const auto read = ReadProfileDocument(WriteProfileDocument(document));
    if (const auto* error = std::get_if<DocumentError>(&read)) {
        ADD_FAILURE() << error->Message() << "\n" << WriteProfileDocument(document);
        return {};
    }
    return std::get<ProfileDocument>(read);
}

ProfileDocument FactoryDocument() {
    ProfileDocument document;
    document.profileName = "Profile 1";
    document.language = "EN";
    document.record = FactoryRecord();
    document.labels = {"Click", "Menu", "Scroll ", "Forward", "Back", "DPI +", "DPI -"};
    return document;
}

// Besides the byte-exact round trip, the written JSON must name its settings. DPI stage 1 holds
// 800, enabled, with its colour; button 5 is the "dpi" function with "dpi+"; polling is given in
// Hz; lighting gives its mode by name.
TEST(ProfileDocument, TheFactoryRecordReadsBackWithItsSettingsByName) {
    const ProfileDocument factory = FactoryDocument();
    EXPECT_EQ(RoundTrip(factory), factory);
    const auto json = nlohmann::json::parse(WriteProfileDocument(factory));
    EXPECT_EQ(json["format"], "ventrio-profile");
    EXPECT_EQ(json["dpiStages"][1],
              (nlohmann::json{{"dpi", 800}, {"enabled", true}, {"colour", "#FF8C00"}}));
    EXPECT_EQ(json["buttons"][5],
              (nlohmann::json{{"function", "dpi"}, {"parameter", "dpi+"}, {"label", "DPI +"}}));
    EXPECT_EQ(json["pollingRateHz"], 1000);
    EXPECT_EQ(json["lighting"]["mode"], "standard");
}

// Records of random bytes hold every value the program can load: unnamed function codes,
// divisors and modes, stale parameters and reserved bytes. Each must come back whole.
TEST(ProfileDocument, RandomRecordsReadBackByteForByte) {
    // The fixed seed makes every round repeat the same bytes, so a failing round can be run again.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    // Even rounds use the full 0 to 255 range, and odd rounds only 0 to 19.
    for (int round = 0; round < 300; ++round) {
        ProfileDocument document;
        // The name mixes in non-ASCII characters, which must come back unchanged.
        document.profileName = "Profil " + std::to_string(round) + " 鼠标";
        document.language = round % 3 == 0 ? "CHS" : "DE";
        for (uint8_t& b : document.record.bytes) {
            // Mostly small values, so that named values (functions, modes) turn up often.
            b = static_cast<uint8_t>(round % 2 == 0 ? byte(random) : byte(random) % 20);
        }
        for (size_t i = 0; i < kButtonCount; ++i) {
            document.labels[i] = "Taste " + std::to_string(byte(random));
            // Only even-numbered buttons whose function byte is macro get a macro entry, so odd
            // macro buttons must round-trip without one.
            if (document.record[rec::kButtonFunction + i] == kFunctionMacro && i % 2 == 0) {
                document.macros[i] =
                    DocumentMacro{"Macro_" + std::to_string(i), {"1", "3", {"A   Dn", "12 ms"}}};
            }
        }
        const ProfileDocument back = RoundTrip(document);
        // The record is compared first, so that a byte difference is reported apart from a
        // difference in names, labels or macros.
        ASSERT_EQ(back.record, document.record) << "round " << round;
        ASSERT_EQ(back, document) << "round " << round;
    }
}

// A valid document with one field replaced (or removed, with a null value) must be refused at
// that field.
struct BadDocument {
    // pointer is the JSON pointer to change, value is what to put there (null removes the member),
    // where is the place the error must name, and what is a piece of its message.
    const char* pointer;
    nlohmann::json value;
    const char* where;
    const char* what;
};

TEST(ProfileDocument, AWrongFieldIsRefusedWithItsPlaceAndFault) {
    // The valid starting point is the factory document as the writer produces it, so each case
    // differs from a good document in one field only.
    const nlohmann::json valid = nlohmann::json::parse(WriteProfileDocument(FactoryDocument()));
    const BadDocument cases[] = {
        {"/format", "other-tool", "/format", "must be \"ventrio-profile\""},
        {"/version", 2, "/version", "from 1 to 1"},
        {"/colour", "#FFFFFF", "/colour", "is not a field here"},
        {"/bank", nullptr, "/", "lacks the field \"bank\""},
        {"/pollingRateHz", 300, "/pollingRateHz", "is not 125, 250, 500 or 1000"},
        {"/pollingDivisor", 2, "/", "one of \"pollingRateHz\" and \"pollingDivisor\""},
        {"/dpiStages/2/dpi", 825, "/dpiStages/2/dpi", "not a multiple of 50"},
        {"/dpiStages/2/dpi", 20000, "/dpiStages/2/dpi", "from 0 to 12750"},
        {"/dpiStages/6/colour", "#GG0000", "/dpiStages/6/colour", "not a colour #RRGGBB"},
        {"/dpiStages/6/enabled", "yes", "/dpiStages/6/enabled", "true, false or a number"},
        {"/lighting/mode", "disco", "/lighting/mode", "\"disco\" is not a lighting mode"},
        {"/lighting/levels/neon", 256, "/lighting/levels/neon", "from 0 to 255"},
        {"/axis/x", -1, "/axis/x", "from 0 to 255"},
        {"/buttons/3/function", "mutee", "/buttons/3/function", "is not a button function"},
        {"/buttons/5/parameter", "dpi*", "/buttons/5/parameter", "not a parameter"},
        {"/buttons/0/parameter", "Mute", "/buttons/0/parameter", "takes a parameter"},
        {"/buttons/0/runMode", "once", "/buttons/0/runMode", "whose function is \"macro\""},
        {"/buttons/5/parameter", nullptr, "/buttons/5", "lacks the field \"parameter\""},
        {"/buttons/2/label", 7, "/buttons/2/label", "must be a text"},
        {"/otherBytes", {{"61", "01"}}, "/otherBytes/61", "which a named field"},
        {"/otherBytes", {{"1773", "01"}}, "/otherBytes/1773", "not an offset"},
        {"/otherBytes", {{"1772", "0102"}}, "/otherBytes/1772", "past the end"},
        {"/otherBytes", {{"1", "ABC"}}, "/otherBytes/1", "hexadecimal bytes"},
    };
    for (const BadDocument& bad : cases) {
        nlohmann::json document = valid;
        const nlohmann::json::json_pointer pointer(bad.pointer);
        // To remove a member, the name is erased from its parent object. Otherwise the value is
        // assigned at the pointer, which also adds fields that were not there, such as "/colour"
        // or "/pollingDivisor".
        if (bad.value.is_null()) {
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            document[pointer] = bad.value;
        }
        const auto read = ReadProfileDocument(document.dump());
        const auto* error = std::get_if<DocumentError>(&read);
        ASSERT_NE(error, nullptr) << bad.pointer;
        EXPECT_EQ(error->where, bad.where) << bad.pointer;
        // Only a piece of the message must appear, so the rest of its wording can change freely.
        EXPECT_NE(error->what.find(bad.what), std::string::npos)
            << bad.pointer << ": " << error->what;
    }

    // Erasing entry 6 leaves six buttons, and the list is refused at "/buttons" with this exact
    // message.
    nlohmann::json buttons = valid;
    buttons["buttons"].erase(6);
    const auto fewer = ReadProfileDocument(buttons.dump());
    ASSERT_TRUE(std::holds_alternative<DocumentError>(fewer));
    EXPECT_EQ(std::get<DocumentError>(fewer).Message(), "/buttons: must be a list of 7 entries");
}

TEST(ProfileDocument, ASyntaxErrorIsRefusedWithItsLineAndColumn) {
    const auto read =
        ReadProfileDocument("{\n  \"format\": \"ventrio-profile\",\n  \"version\" 1\n}");
    const auto* error = std::get_if<DocumentError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->where, "line 3, column 13");
    // An empty text and a top-level array are both refused: index 1 is the variant's second
    // alternative, the one these checks expect for an error.
    EXPECT_EQ(ReadProfileDocument("").index(), 1u);
    EXPECT_EQ(ReadProfileDocument("[1, 2]").index(), 1u);
    // A number no type holds: the parser's own range error, found by the fuzz target.
    const auto huge = ReadProfileDocument("{\"bank\": 6E2200}");
    ASSERT_TRUE(std::holds_alternative<DocumentError>(huge));
    EXPECT_NE(std::get<DocumentError>(huge).what.find("number overflow"), std::string::npos);
}

// For every function that takes a parameter, each code that has a name maps back to the same code,
// and each function needs more than two names. "mute" finds 0xE2, although the name is written
// "Mute".
TEST(ProfileDocument, NamesOfParametersReadBackAsTheirCodes) {
    // Every named value of every function with a parameter reads back as itself; a key code that
    // has no name of its own, or shares one, stays a number.
    for (const uint8_t function : {kFunctionDpi, kFunctionMultimedia, kFunctionBasicCommand,
                                   kFunctionAdditionalCommand, kFunctionSingleKey}) {
        int named = 0;
        for (int value = 0; value < 256; ++value) {
            const auto name = ParameterName(function, static_cast<uint8_t>(value));
            if (name) {
                ++named;
                EXPECT_EQ(ParameterFromName(function, *name), value) << *name;
            }
        }
        EXPECT_GT(named, 2) << static_cast<int>(function);
    }
    EXPECT_EQ(ParameterName(kFunctionSingleKey, 0x3A), "F1");
    EXPECT_EQ(ParameterName(kFunctionMultimedia, 0xE2), "Mute");
    EXPECT_EQ(ParameterFromName(kFunctionMultimedia, "mute"), 0xE2);
    EXPECT_EQ(ParameterName(kFunctionSingleKey, 0), std::nullopt);
}

}  // namespace
}  // namespace ventrio
