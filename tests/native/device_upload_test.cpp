// The upload and Apply, report by report, against the simulated mouse.
#include <gtest/gtest.h>

#include <map>

#include "app/profile_loading.h"
#include "device/upload.h"
#include "macro/macro_encoder.h"
#include "platform/hex.h"
#include "platform/ini_file.h"
#include "platform/trace.h"
#include "profiles/apply.h"
#include "tests/native/device_fixture.h"
#include "tests/native/test_support.h"
#include "tools/factory/factory_dataset.h"

namespace ventrio {
namespace {

using test::Describe;
using test::SimRig;

using PageWrites = std::map<size_t, std::vector<uint8_t>>;

// What the upload writes into the page for the factory record, spelled out.
PageWrites FactoryPageWrites() {
    // Keys are page offsets and values the bytes written from there. Every other byte keeps what
    // the mouse returned when the page was read.
    return {
        {2, {1}},
        {0x30, {0x1E, 0x04}},
        {0x40, {0x0F}},
        {0x46, {7, 1, 8, 3, 100, 100}},  // lighting mode 1 at level 4; X and Y 5 x 20
        {0x54, {4, 8, 16, 32, 48, 64, 108}},
        {0x5C, {1, 1, 1, 1, 1, 1, 1}},
        {0x64, {0x0F}},
        {0x68, {0xFF, 0x20, 0x20, 0xFF, 0x8C, 0x00, 0xFF, 0xE0, 0x00, 0x20, 0xE0, 0x40,
                0x00, 0xC8, 0xFF, 0x30, 0x50, 0xFF, 0xC0, 0x40, 0xFF, 0x00, 0x00, 0x00}},
    };
}

// Starts from the bytes read from the mouse and overlays each write at its offset, so untouched
// bytes keep their read values. Each offset must leave room for its bytes inside the page.
SimArea ExpectedPage(const SimArea& read, const PageWrites& writes) {
    SimArea page = read;
    for (const auto& [offset, bytes] : writes) {
        std::copy(bytes.begin(), bytes.end(), page.begin() + static_cast<ptrdiff_t>(offset));
    }
    return page;
}

// Renders one 65-byte report, the report id followed by 64 bytes from data, in the hex form the
// report log is described in. The caller must supply 64 readable bytes.
std::string Chunk(uint8_t reportId, const uint8_t* data) {
    std::vector<uint8_t> report = {reportId};
    report.insert(report.end(), data, data + 64);
    return HexString(report);
}

class UploadTest : public ::testing::Test {
  protected:
    // The data set is copied before loading, so LoadProfileAtStartup finds the factory files. The
    // rig is then connected with the record that loading produced.
    void SetUp() override {
        test::CopyFactoryDataSet(m_dir.Path());
        LoadProfileAtStartup(m_files, m_state, m_localisation);
        m_rig.Connect(m_state.working);
    }

    std::vector<uint8_t> ConfigFileBytes() { return test::ReadBytes(m_dir / "config0.bin"); }
    // The expected content of the config file: a leading byte 1, then the whole record.
    std::vector<uint8_t> Saved(const ConfigRecord& record) {
        std::vector<uint8_t> bytes = {1};
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
        return bytes;
    }

    test::TempDir m_dir;
    ConfigState m_state;
    // m_files is built from m_state and the folder path. Members are initialised in declaration
    // order, so it must stay declared after m_dir and m_state.
    ConfigFiles m_files{m_state, m_dir.Path(), RebuildMacroAreaFromStore};
    Localisation m_localisation;
    SimRig m_rig;
    RecordingPointerSettings m_pointer;
};

TEST_F(UploadTest, EveryReportOfTheFactoryUploadByteForByte) {
    // Macro blocks whose last two bytes must stay at home.
    for (size_t block = 0; block < kMacroBlockCount; ++block) {
        // Gives each block distinct bytes, block × 16 plus index inside the slot and 0xEE past it,
        // so a mixed-up or shifted chunk would show in the log.
        auto bytes = m_state.working.MacroBlock(block);
        for (size_t i = 0; i < kMacroBlockSize; ++i) {
            bytes[i] = i < kMacroSlotSize ? static_cast<uint8_t>(block * 16 + i) : 0xEE;
        }
    }
    // A bank other than 0 in the record; after the upload both the record and the link's image
    // hold 0.
    m_state.working[rec::kBank] = 3;
    // Taken before the upload, as the mouse holds it, to predict the two read chunks and the page
    // written back.
    const SimArea read = m_rig.mouse->State().banks[0].settingsPage;
    UploadConfiguration(m_rig.link, m_state, m_files);

    const SimArea page = ExpectedPage(read, FactoryPageWrites());
    // The expected 128-byte button table: these 32 bytes at the start, eight more at offset 56,
    // zeros elsewhere. It is sent as two 64-byte chunks.
    const uint8_t table[32] = {0x01, 0x00, 0xF0, 0x00, 0x01, 0x00, 0xF1, 0x00, 0x01, 0x00, 0xF2,
                               0x00, 0x01, 0x00, 0xF3, 0x00, 0x01, 0x00, 0xF4, 0x00, 0x07, 0x00,
                               0x01, 0x00, 0x07, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::array<uint8_t, 128> buttonTable{};
    std::copy(std::begin(table), std::end(table), buttonTable.begin());
    const uint8_t fixedSlots[] = {0x01, 0x00, 0xF7, 0x00, 0x01, 0x00, 0xF8, 0x00};
    std::copy(std::begin(fixedSlots), std::end(fixedSlots), buttonTable.begin() + 56);

    // Thirteen fixed reports. Four set-features, then the get-feature and its two read chunks,
    // then the page and the button table, each announced and written in two chunks.
    std::vector<std::string> expected = {
        "set-feature 00017C000000000082",
        "set-feature 0002000000000000FD",
        "set-feature 0003000100000000FB",
        "set-feature 008C00000000000073",
        "get-feature 008C008000000000F3",
        "read " + Chunk(0, read.data()),
        "read " + Chunk(0, read.data() + 64),
        "set-feature 000C00800000000073",
        "write " + Chunk(0, page.data()),
        "write " + Chunk(0, page.data() + 64),
        "set-feature 000D00800000000072",
        "write " + Chunk(0, buttonTable.data()),
        "write " + Chunk(0, buttonTable.data() + 64),
    };
    // The pauses for those thirteen reports total 622 ms. Each macro slot adds 100, 100 and 50, so
    // 12 slots bring the total to 3622.
    std::vector<uint32_t> sleeps = {100, 100, 10, 100, 100, 10, 100, 100, 2};
    for (uint8_t slot = 1; slot <= 12; ++slot) {
        const uint8_t* block = m_state.working.MacroBlock(slot - 1).data();
        // Each slot is announced with its number and a last byte of 0x70 minus the slot (0x6F for
        // slot 1, 0x64 for slot 12), then sent as two 64-byte chunks: 36 reports, 49 in all.
        const uint8_t command[] = {
            0x00, 0x0F, slot, 0x80, 0, 0, 0, 0, static_cast<uint8_t>(0x70 - slot)};
        expected.push_back("set-feature " + HexString(command));
        expected.push_back("write " + Chunk(0, block));
        expected.push_back("write " + Chunk(0, block + 64));
        sleeps.insert(sleeps.end(), {100, 100, 50});
    }
    EXPECT_EQ(Describe(m_rig.mouse->ReportLog()), expected);
    EXPECT_EQ(m_rig.clock.Sleeps(), sleeps);
    EXPECT_EQ(m_rig.clock.TotalSleptMs(), 3622u);

    // What the mouse now holds, and what the program remembers of it.
    const SimState state = m_rig.mouse->State();
    // The mouse ends in bank 0 with polling divisor 1 and holds exactly the predicted page, button
    // table and macro slots.
    EXPECT_EQ(state.bank, 0);
    EXPECT_EQ(state.banks[0].pollingDivisor, 1);
    EXPECT_EQ(state.banks[0].settingsPage, page);
    EXPECT_EQ(state.banks[0].buttonTable, buttonTable);
    for (size_t slot = 0; slot < 12; ++slot) {
        EXPECT_TRUE(std::equal(state.macroSlots[slot].begin(), state.macroSlots[slot].end(),
                               m_state.working.MacroBlock(slot).begin()));
    }
    EXPECT_EQ(m_state.working[rec::kBank], 0);
    EXPECT_EQ(m_rig.link.Image()[img::kBank], 0);
    EXPECT_EQ(m_rig.link.Image()[img::kPollingDivisor], 1);
    // The upload itself saves the record, now with the bank at 0.
    EXPECT_EQ(ConfigFileBytes(), Saved(m_state.working));
}

// Each case changes a few record bytes from the factory record. It then states only where the page
// written back differs from the factory upload, and which bytes keep the value read from the
// mouse.
TEST_F(UploadTest, SettingsPageForEachKindOfConfiguration) {
    struct Case {
        const char* name;
        std::map<size_t, uint8_t> record;  // record bytes changed from the factory record
        PageWrites page;                   // page bytes that differ from the factory upload
        std::vector<size_t> asRead;        // page bytes that keep what the mouse returned
    };
    // The expected values are low bytes of simple products. Lighting level 200 in mode 1 becomes
    // 144 (400 mod 256); mode 3 triples, so 100 gives 44; sensitivity is times 20, so 13 gives 4;
    // stage resolutions are halved, so 33 gives 16. The stage byte 0x42 is the flags shifted by
    // stage position: 2 for the first stage and 0x40 for the seventh.
    const Case cases[] = {
        {"factory", {}, {}, {}},
        {"no lighting", {{47, 0}}, {{0x47, {0, 0}}}, {0x49}},
        {"lighting mode 1 at level 1", {{47, 1}, {48, 1}}, {{0x47, {0}}}, {0x48, 0x49}},
        {"lighting mode 1 overflowing", {{47, 1}, {48, 200}}, {{0x47, {1, 144, 3}}}, {}},
        {"lighting mode 2", {{47, 2}, {49, 5}}, {{0x47, {2, 5, 3}}}, {}},
        {"lighting mode 3", {{47, 3}, {50, 6}}, {{0x47, {3, 18}}}, {0x49}},
        {"lighting mode 3 overflowing", {{47, 3}, {50, 100}}, {{0x47, {3, 44}}}, {0x49}},
        {"unknown lighting mode", {{47, 9}}, {{0x47, {9}}}, {0x48, 0x49}},
        {"stages 1 and 3", {{15, 1}, {16, 0}, {17, 1}, {18, 0}}, {{0x64, {0x05}}}, {}},
        {"every stage",
         {{15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}},
         {{0x64, {0x7F}}},
         {}},
        {"no stage", {{15, 0}, {16, 0}, {17, 0}, {18, 0}}, {{0x64, {0x00}}}, {}},
        {"flags that are not 0 or 1",
         {{15, 2}, {16, 0}, {17, 0}, {18, 0}, {21, 1}},
         {{0x64, {0x42}}},
         {}},
        {"sensitivity 11 and overflowing 13", {{59, 11}, {60, 13}}, {{0x4A, {220, 4}}}, {}},
        {"sensitivity 0", {{59, 0}, {60, 1}}, {{0x4A, {0, 20}}}, {}},
        {"angle snapping", {{57, 1}}, {{0x31, {0x84}}}, {}},
        {"angle snapping any non-zero value", {{57, 7}}, {{0x31, {0x84}}}, {}},
        {"odd and largest stage resolutions",
         {{7, 33}, {13, 255}},
         {{0x54, {16}}, {0x5A, {127}}},
         {}},
        {"colours", {{23, 0x12}, {43, 0x34}}, {{0x68, {0x12}}, {0x7C, {0x34}}}, {}},
    };
    const ConfigRecord factory = m_state.working;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts from the factory record and a factory mouse, so no case sees
        // another's changes.
        m_state.working = factory;
        for (const auto& [offset, value] : c.record) {
            m_state.working[offset] = value;
        }
        m_rig.mouse->SetState(FactorySimState());
        const SimArea read = m_rig.mouse->State().banks[0].settingsPage;
        PageWrites writes = FactoryPageWrites();
        // Factory writes go first, then the case's own writes, then the bytes the case says must
        // stay as read.
        SimArea expected = ExpectedPage(ExpectedPage(read, writes), c.page);
        for (const size_t offset : c.asRead) {
            expected[offset] = read[offset];
        }
        UploadConfiguration(m_rig.link, m_state, m_files);
        // Compared as hex, so a mismatch prints readable bytes.
        EXPECT_EQ(HexString(m_rig.mouse->State().banks[0].settingsPage), HexString(expected));
    }
}

// Stage 1 resolution 20 should reach the page halved, as 10 at 0x54. The page-scroll flag switches
// the wheel to page scrolling, and the first label is saved to str0.ini as Item1.
TEST_F(UploadTest, ApplyWithTheMouseUploadsSavesBacksUpAndSetsThePointer) {
    m_state.working[rec::StageResolution(1)] = 20;
    m_state.working[rec::kPageScroll] = 1;
    m_state.labels[0] = "Zurück";
    TraceCapture trace;
    EXPECT_TRUE(Apply(m_rig.link, m_state, m_files, m_pointer));

    EXPECT_EQ(m_rig.mouse->ReportLog().size(), 49u);
    EXPECT_EQ(m_rig.mouse->State().banks[0].settingsPage[0x54], 10);
    EXPECT_EQ(ConfigFileBytes(), Saved(m_state.working));
    EXPECT_EQ(m_state.backup, m_state.working);
    EXPECT_EQ(IniFile(m_dir / "str0.ini").GetString("Setting-EN", "Item1"), "Zurück");
    // Acceleration 6 10 1, speed 10 and double-click 550 come from factory levels left untouched
    // here.
    EXPECT_EQ(m_pointer.Settings(), (PointerSettings{{6, 10, 1}, 10, kWheelPageScroll, 550}));
    // Saved once: the upload's save is Apply's save.
    const std::string saved = "Data num:1 BYTE -1773 BYTE\n Struct size:1773 BYTE";
    const std::string text = trace.Text();
    // A second search past the first match shows the save line appears only once.
    const size_t first = text.find(saved);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(saved, first + 1), std::string::npos) << text;
}

// With no device present, Apply fails before sending any report. The file, the backup and the
// pointer settings all stay unchanged, even though the record was edited.
TEST_F(UploadTest, ApplyWithoutTheMouseChangesNothing) {
    m_rig.link.SetDevicePresent(0);
    const auto before = ConfigFileBytes();
    const ConfigRecord backup = m_state.backup;
    m_state.working[rec::StageResolution(1)] = 20;
    EXPECT_FALSE(Apply(m_rig.link, m_state, m_files, m_pointer));
    EXPECT_TRUE(m_rig.mouse->ReportLog().empty());
    EXPECT_EQ(ConfigFileBytes(), before);
    EXPECT_EQ(m_state.backup, backup);
    EXPECT_TRUE(m_pointer.Calls().empty());
}

// Pulled out at any report of the upload, the mouse takes nothing more, the upload still runs to
// its end without waiting for the mouse, and the record is saved and backed up as after any
// Apply.
TEST_F(UploadTest, MouseRemovedAtAnyReportOfTheUpload) {
    // Tries every report index from 0 to 48. The mouse is plugged back in at the start of each
    // round because the round before pulled it out.
    for (size_t at = 0; at < 49; ++at) {
        SCOPED_TRACE(at);
        m_rig.mouse->Plug();
        ASSERT_EQ(m_rig.link.FindDevice(), 1);
        m_rig.mouse->ClearReportLog();
        m_rig.clock.ClearSleeps();
        m_rig.mouse->RemoveAtReport(at);
        // A speed level from 1 to 11, all of which the recording system takes. It changes each
        // round, so each save is checked against a different record.
        m_state.working[rec::kPointerSpeed] = static_cast<uint8_t>(at % 11 + 1);

        EXPECT_TRUE(Apply(m_rig.link, m_state, m_files, m_pointer));
        // Reports before index at reach the log; the one at that index and all after it do not.
        EXPECT_EQ(m_rig.mouse->ReportLog().size(), at);
        EXPECT_FALSE(m_rig.mouse->Plugged());
        // Without the reply (report 4) the page read announces nothing and reads nothing; a
        // chunk that does not come ends the read.
        const std::map<size_t, uint64_t> shortPageRead = {{5, 3422}, {6, 3522}};
        // Removal at or before the get-feature (index 4) costs both 100 ms chunk pauses, giving
        // 3422 ms. Removal at the first chunk also gives 3422, at the second chunk 3522, and
        // anywhere later the full 3622.
        EXPECT_EQ(m_rig.clock.TotalSleptMs(), at <= 4                      ? 3422u
                                              : shortPageRead.contains(at) ? shortPageRead.at(at)
                                                                           : 3622u);
        EXPECT_EQ(ConfigFileBytes(), Saved(m_state.working));
        EXPECT_EQ(m_state.backup, m_state.working);
        EXPECT_EQ(m_rig.link.FindDevice(), 0);
        m_rig.mouse->RemoveAtReport(std::nullopt);
    }
}

// A mouse that announces the page and keeps its second half back: the read ends at the missing
// chunk with a trace, the page goes back with zeros where nothing came, and the upload goes on.
TEST_F(UploadTest, AWithheldChunkEndsThePageReadAndTheUploadGoesOn) {
    // The mouse holds back one chunk, so the expected read is the page with its second 64 bytes
    // zeroed. Those zeros go back to the mouse beneath the factory writes.
    m_rig.mouse->SetWithheldChunks(1);
    SimArea read = m_rig.mouse->State().banks[0].settingsPage;
    std::fill(read.begin() + 64, read.end(), 0);
    const SimArea page = ExpectedPage(read, FactoryPageWrites());
    TraceCapture trace;
    EXPECT_TRUE(Apply(m_rig.link, m_state, m_files, m_pointer));

    const auto log = Describe(m_rig.mouse->ReportLog());
    // One read chunk fewer than the 49 reports, and the total pause is 100 ms shorter.
    ASSERT_EQ(log.size(), 48u);
    EXPECT_EQ(log[4], "get-feature 008C008000000000F3");
    EXPECT_EQ(log[5], "read " + Chunk(0, read.data()));
    EXPECT_EQ(log[6], "set-feature 000C00800000000073");
    EXPECT_EQ(log[7], "write " + Chunk(0, page.data()));
    EXPECT_EQ(log[8], "write " + Chunk(0, page.data() + 64));
    EXPECT_EQ(m_rig.mouse->State().banks[0].settingsPage, page);
    EXPECT_NE(trace.Text().find("Data chunk 2 of 2 did not arrive.\n"), std::string::npos)
        << trace.Text();
    EXPECT_EQ(m_rig.clock.TotalSleptMs(), 3622u - 100);
    EXPECT_EQ(ConfigFileBytes(), Saved(m_state.working));
    EXPECT_EQ(m_state.backup, m_state.working);
}

// With a reply length of 255 the page read takes four chunks. With writes failing, none of the 28
// write chunks reaches the log, every set-feature still does, Apply still succeeds and no bank
// changes.
TEST_F(UploadTest, FailingWritesAndAnOverlongReplyLeaveTheUploadInStep) {
    m_rig.mouse->SetReplyLength(255);
    m_rig.mouse->SetFailWrites(true);
    const SimState before = m_rig.mouse->State();
    EXPECT_TRUE(Apply(m_rig.link, m_state, m_files, m_pointer));
    const auto log = Describe(m_rig.mouse->ReportLog());
    // Four chunks read after the reply, then straight on with the page write.
    ASSERT_GE(log.size(), 9u);
    EXPECT_EQ(log[4], "get-feature 008C00FF0000000074");
    for (size_t i = 5; i < 9; ++i) {
        EXPECT_TRUE(log[i].starts_with("read ")) << log[i];
    }
    EXPECT_TRUE(log[9].starts_with("set-feature 000C0080")) << log[9];
    // Four opening set-features, the get-feature, four read chunks, and the 14 announcing
    // set-features for the page, the button table and 12 slots.
    EXPECT_EQ(log.size(), 4u + 1 + 4 + 14);  // no write report got through
    EXPECT_EQ(m_rig.mouse->State().banks, before.banks);
    // 200 ms more than the usual total: the pauses of the two extra read chunks.
    EXPECT_EQ(m_rig.clock.TotalSleptMs(), 3622u + 200);
}

}  // namespace
}  // namespace ventrio
