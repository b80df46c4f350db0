// The simulated mouse: its state file format and the firmware side of the contract.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/hex.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_state.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

// The changes touch scalar fields, one bank of each area kind and the last macro slot. A wrongly
// mapped field or index would then break the equality after the round trip.
TEST(SimState, JsonRoundTripKeepsEveryByte) {
    SimState state = FactorySimState();
    state.bank = 4;
    state.firmwareVersion = {0xAB, 0x00};
    state.banks[5].pollingDivisor = 8;
    state.banks[5].settingsPage[127] = 0x5A;
    state.banks[2].buttonTable[0] = 0x09;
    state.macroSlots[11][0] = 0xFF;
    // The factory state has replyLength as null (see below). Setting it to 0 checks that a zero
    // survives and is not read back as absent.
    state.replyLength = 0;
    state.withheldChunks = 3;
    std::string error;
    const auto back = SimStateFromJson(SimStateToJson(state), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, state);

    // In the file format, each 128-byte area is written as 256 hexadecimal digits. There are six
    // banks and twelve macro slots, and a factory slot is all '0' digits.
    const auto json = nlohmann::json::parse(SimStateToJson(FactorySimState()));
    EXPECT_TRUE(json["replyLength"].is_null());
    EXPECT_EQ(json["withheldChunks"], 0);
    EXPECT_EQ(json["banks"].size(), 6u);
    EXPECT_EQ(json["macroSlots"].size(), 12u);
    EXPECT_EQ(json["banks"][0]["settingsPage"].get<std::string>().size(), 256u);
    EXPECT_EQ(json["macroSlots"][0], std::string(256, '0'));
}

TEST(SimState, MissingKeysKeepTheFactoryValuesAndUnknownKeysAreIgnored) {
    std::string error;
    // The unknown keys "colour" and "extra" are skipped. The empty bank objects keep their factory
    // contents, but the array still has to hold all six.
    const auto state = SimStateFromJson(
        R"({"bank": 2, "replyLength": 200, "colour": "blue", "banks": [{}, {"pollingDivisor": 4,
            "extra": 1}, {}, {}, {}, {}], "withheldChunks": 1})",
        error);
    ASSERT_TRUE(state) << error;
    SimState expected = FactorySimState();
    expected.bank = 2;
    expected.replyLength = 200;
    expected.banks[1].pollingDivisor = 4;
    expected.withheldChunks = 1;
    EXPECT_EQ(*state, expected);
}

TEST(SimState, MalformedStatesAreRefusedWithAReason) {
    // A negative bank and a quoted bank both fail as "not an integer", not on range. A version
    // byte of 256 also reports the integer message. A replyLength of 1.5 or a withheldChunks of
    // null is refused, even though a null replyLength is valid.
    const std::pair<const char*, const char*> cases[] = {
        {"", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"bank": 6})", "bank must be from 0 to 5"},
        {R"({"bank": -1})", "bank must be an integer"},
        {R"({"bank": "1"})", "bank must be an integer"},
        {R"({"firmwareVersion": [1]})", "firmwareVersion must be an array of two bytes"},
        {R"({"firmwareVersion": [1, 256]})", "firmwareVersion must be an integer"},
        {R"({"banks": [{}, {}]})", "banks must be an array of six objects"},
        {R"({"banks": [{}, {}, {}, {}, {}, 7]})", "banks[5] must be an object"},
        {R"({"banks": [{"settingsPage": "00"}, {}, {}, {}, {}, {}]})",
         "banks[0].settingsPage must be 256 hexadecimal digits"},
        {R"({"macroSlots": []})", "macroSlots must be an array of twelve strings"},
        {R"({"replyLength": 256})", "replyLength must be an integer from 0 to 255"},
        {R"({"replyLength": 1.5})", "replyLength must be an integer from 0 to 255"},
        {R"({"withheldChunks": null})", "withheldChunks must be an integer from 0 to 255"},
    };
    for (const auto& [json, message] : cases) {
        std::string error;
        EXPECT_FALSE(SimStateFromJson(json, error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << ": " << error;
    }
    std::string error;
    // The slot has the right length of 256 characters but ends in 'G'. The refusal of slot 0 can
    // therefore come only from the non-hex digit.
    const std::string badSlot = R"({"macroSlots": [")" + std::string(255, '0') + "G" +
                                R"(", "", "", "", "", "", "", "", "", "", "", ""]})";
    EXPECT_FALSE(SimStateFromJson(badSlot, error));
    EXPECT_NE(error.find("macroSlots[0] must be 256 hexadecimal digits"), std::string::npos);
}

TEST(SimState, AMissingFileIsTheFactoryStateAndIsNotCreated) {
    test::TempDir dir;
    std::string error;
    // Loading a file that does not exist returns the factory state, and nothing is written to
    // disk.
    EXPECT_EQ(LoadSimStateFile(dir / "mouse.json", error), FactorySimState());
    EXPECT_FALSE(std::filesystem::exists(dir / "mouse.json"));
    SimState state = FactorySimState();
    state.bank = 1;
    ASSERT_TRUE(SaveSimStateFile(dir / "mouse.json", state, error)) << error;
    EXPECT_EQ(LoadSimStateFile(dir / "mouse.json", error), state);
    test::WriteText(dir / "broken.json", "{");
    EXPECT_FALSE(LoadSimStateFile(dir / "broken.json", error));
    // The error message is prefixed with the file's name.
    EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
}

// The firmware side driven report by report, the way only a misbehaving host would.
class SimFirmwareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The backend must report the mouse's interface 2 at the same path the mouse gives it.
        // That interface is the one opened for commands.
        ASSERT_EQ(m_backend.ListInterfaces()->DevicePath(2).value(), m_mouse->Interfaces()[2].path);
        m_path = m_mouse->Interfaces()[2].path;
        m_command = m_backend.OpenCommandInterface(m_path);
        ASSERT_TRUE(m_command);
    }

    // Each command is a report ID byte of 0 followed by eight bytes whose sum is 0xFF, modulo 256.
    // For example 0x02 + 0x03 + 0xFA = 0xFF.
    bool Send(std::string_view hex) {
        const auto bytes = ParseHex(hex);
        return m_command->SetFeature(*bytes);
    }
    // An output report is 65 bytes: report ID 0 and 64 data bytes.
    bool Write(uint8_t fill, size_t size = 65) {
        std::vector<uint8_t> report(size, fill);
        report[0] = 0;
        return m_command->WriteOutput(report);
    }

    std::shared_ptr<SimulatedMouse> m_mouse = std::make_shared<SimulatedMouse>();
    SimHidBackend m_backend{m_mouse};
    std::string m_path;
    std::unique_ptr<HidCommandInterface> m_command;
};

TEST_F(SimFirmwareTest, TakesOnlyCommandsWithTheRightChecksum) {
    // The feature transfer itself succeeds, but the firmware drops the command, so the bank stays
    // 0.
    EXPECT_TRUE(Send("000203000000000000"));  // wrong checksum: taken over the wire, ignored
    EXPECT_EQ(m_mouse->State().bank, 0);
    EXPECT_TRUE(Send("0002030000000000FA"));
    EXPECT_EQ(m_mouse->State().bank, 3);
    EXPECT_TRUE(Send("0002090000000000F4"));  // there is no bank 9
    EXPECT_EQ(m_mouse->State().bank, 3);
    // An 8-byte report, one byte shorter than the nine Send makes, fails at the transfer itself.
    EXPECT_FALSE(m_command->SetFeature(std::vector<uint8_t>(8, 0)));
}

TEST_F(SimFirmwareTest, DataPhaseFillsTheAddressedAreaOnlyWhenComplete) {
    const SimState before = m_mouse->State();
    // With a bad checksum no transfer is announced, so the next two chunks are written but stored
    // nowhere.
    ASSERT_TRUE(Send("000D04800000000000"));  // wrong checksum: the chunks go nowhere
    EXPECT_TRUE(Write(0x11));
    EXPECT_TRUE(Write(0x11));
    ASSERT_TRUE(Send("000D0480000000006E"));
    EXPECT_TRUE(Write(0x22));
    // After one of the two chunks the button table is still unchanged. The area is written only
    // once its last chunk arrives.
    EXPECT_EQ(m_mouse->State().banks[4].buttonTable, before.banks[4].buttonTable);
    // A 64-byte write fails and does not count as a chunk. The following 0x33 chunk is still taken
    // as the second one.
    EXPECT_FALSE(Write(0x22, 64));  // the wrong length fails
    EXPECT_TRUE(Write(0x33));
    SimArea expected;
    std::fill(expected.begin(), expected.begin() + 64, 0x22);
    std::fill(expected.begin() + 64, expected.end(), 0x33);
    EXPECT_EQ(m_mouse->State().banks[4].buttonTable, expected);
    // A new command ends an unfinished transfer.
    ASSERT_TRUE(Send("000F0C800000000064"));
    EXPECT_TRUE(Write(0x44));
    // The bank command ends the pending transfer. The 0x55 chunk after it therefore does not
    // complete it, and macro slot 11 stays all zero.
    ASSERT_TRUE(Send("0002000000000000FD"));
    EXPECT_TRUE(Write(0x55));
    EXPECT_EQ(m_mouse->State().macroSlots[11], SimArea{});
}

TEST_F(SimFirmwareTest, HandlesOpenedBeforeAnUnplugStayDead) {
    m_mouse->Unplug();
    EXPECT_FALSE(Send("0002030000000000FA"));
    EXPECT_TRUE(m_backend.ListInterfaces()->Enumerate(0) == HidEnumResult::NoMoreItems);
    EXPECT_FALSE(m_backend.OpenProbe(m_path));
    m_mouse->Plug();
    // A handle opened before the unplug stays dead after the mouse is plugged back in. Only a
    // newly opened handle reaches it.
    EXPECT_FALSE(Send("0002030000000000FA"));
    const auto fresh = m_backend.OpenCommandInterface(m_path);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->SetFeature(*ParseHex("0002030000000000FA")));
    EXPECT_EQ(m_mouse->State().bank, 3);
}

TEST_F(SimFirmwareTest, ReadsWithoutAnAnnouncedChunkFailInsteadOfWaiting) {
    std::vector<uint8_t> report(65);
    // With no chunk announced, a read returns failure at once instead of blocking.
    EXPECT_FALSE(m_command->ReadInput(report));
    ASSERT_TRUE(Send("008C00000000000073"));
    std::vector<uint8_t> tooShort(64);
    // The 64-byte buffer is refused without using up a chunk. Both 65-byte reads that follow still
    // succeed, and a third read fails.
    EXPECT_FALSE(m_command->ReadInput(tooShort));
    EXPECT_EQ(m_command->ReadInput(report), 65u);
    EXPECT_EQ(m_command->ReadInput(report), 65u);
    EXPECT_FALSE(m_command->ReadInput(report));
}

}  // namespace
}  // namespace ventrio
