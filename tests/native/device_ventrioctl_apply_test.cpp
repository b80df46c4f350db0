// ventrioctl apply, run as the program it is, against the simulated mouse.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "platform/hex.h"
#include "platform/ini_file.h"
#include "sim/sim_state.h"
#include "tests/native/test_support.h"
#include "tools/factory/factory_dataset.h"

namespace ventrio {
namespace {

using test::OutputProgram;
using test::RunCommand;

// Runs the built ventrioctl as a child process on a copy of the factory data set. The simulated
// mouse's state is kept in mouse.json inside the same folder.
class VentrioctlApply : public ::testing::Test {
  protected:
    void SetUp() override { test::CopyFactoryDataSet(m_dir.Path()); }

    // Both paths are wrapped in single quotes for the shell; the options are appended as given.
    test::CommandResult Apply(const std::string& options) {
        return RunCommand(OutputProgram("ventrioctl") + " apply --dir '" + m_dir.Path().string() +
                          "' --sim '" + StateFile().string() + "' " + options);
    }
    std::filesystem::path StateFile() const { return m_dir / "mouse.json"; }

    test::TempDir m_dir;
};

// Without a state file, the tool starts from a factory mouse and creates the file afterwards. The
// JSON output has three keys: reports, pausesMs and pointer. Report indices run one past the
// upload's because start-up's report comes first, so the get-feature sits at 5 rather than 4.
TEST_F(VentrioctlApply, FirstRunStartsFromTheFactoryMouseAndWritesItsStateBack) {
    ASSERT_FALSE(std::filesystem::exists(StateFile()));
    const auto result = Apply("--json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json.size(), 3u);

    const auto& reports = json["reports"];
    // Start-up's function option, then the 49 reports of the upload.
    ASSERT_EQ(reports.size(), 50u);
    EXPECT_EQ(reports[0], (nlohmann::json{{"op", "set-feature"}, {"data", "00017C000000000082"}}));
    // The upload opens with the same function option that start-up sends.
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_EQ(reports[5], (nlohmann::json{{"op", "get-feature"}, {"data", "008C008000000000F3"}}));
    EXPECT_EQ(reports[6]["op"], "read");
    // 130 hex digits: the report id plus 64 data bytes.
    EXPECT_EQ(reports[6]["data"].get<std::string>().size(), 130u);
    EXPECT_EQ(reports[49]["op"], "write");
    EXPECT_EQ(json["pausesMs"], 3622);
    EXPECT_EQ(json["pointer"], (nlohmann::json{{"mouse", {6, 10, 1}},
                                               {"speed", 10},
                                               {"wheelScrollLines", 3},
                                               {"doubleClickTime", 550}}));

    std::string error;
    const auto state = LoadSimStateFile(StateFile(), error);
    ASSERT_TRUE(state) << error;
    const uint8_t stages[] = {4, 8, 16, 32, 48, 64, 108};
    EXPECT_TRUE(std::equal(std::begin(stages), std::end(stages),
                           state->banks[0].settingsPage.begin() + 0x54));
    EXPECT_EQ(state->banks[0].buttonTable[0], 0x01);
    EXPECT_EQ(state->banks[0].pollingDivisor, 1);
    const ConfigRecord factory = FactoryRecord();
    // Filled with 1 and then overwritten from index 1, so only the leading byte stays 1 ahead of
    // the factory record.
    std::vector<uint8_t> saved(1 + kConfigRecordSize, 1);
    std::copy(factory.bytes.begin(), factory.bytes.end(), saved.begin() + 1);
    EXPECT_EQ(test::ReadBytes(m_dir / "config0.bin"), saved);
}

// Bank, reply length and a page byte set in the state file all reach the simulated mouse. The read
// request carries the longer reply and four chunks are read. The bank comes back as 0 and the page
// byte is overwritten, while replyLength stays in the file.
TEST_F(VentrioctlApply, TheStateFileSetsTheMouseUp) {
    SimState start = FactorySimState();
    start.bank = 3;
    start.replyLength = 255;
    start.banks[0].settingsPage[0x48] = 0x77;
    std::string error;
    ASSERT_TRUE(SaveSimStateFile(StateFile(), start, error)) << error;

    auto result = Apply("--json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto reports = nlohmann::json::parse(result.out)["reports"];
    EXPECT_EQ(reports[5]["data"], "008C00FF0000000074");
    for (size_t i = 6; i < 10; ++i) {
        EXPECT_EQ(reports[i]["op"], "read");
    }
    EXPECT_EQ(reports[10]["op"], "set-feature");
    const auto state = LoadSimStateFile(StateFile(), error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(state->bank, 0);
    EXPECT_EQ(state->replyLength, 255);
    // Lighting mode 1 at level 4 sets byte 72 itself.
    EXPECT_EQ(state->banks[0].settingsPage[0x48], 8);

    // This run starts from the state the first run wrote back. Its 52 reports and 3822 ms are a
    // factory run's 50 and 3622 plus two read chunks and their 200 ms.
    result = Apply("--trace");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Applied profile 0 (config0.bin) to the simulated mouse: 52 reports, 3822 ms of "
              "pauses.\nWindows pointer settings: acceleration 6 10 1, speed 10, wheel 3 lines, "
              "double-click 550 ms.\n");
    // With --trace, the trace lines go to standard error and the summary to standard output.
    EXPECT_NE(result.err.find("SetFunctionOption:7c-00\n"), std::string::npos) << result.err;
}

// Maps each file name directly in the folder to its bytes, so a whole folder can be compared
// before and after.
std::map<std::string, std::vector<uint8_t>> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = test::ReadBytes(entry.path());
    }
    return files;
}

// A configuration that was not loaded, or whose save would be refused, is never sent: the mouse
// would get an all-zero record (every button a left click). The tool says what is wrong, sends
// nothing and writes nothing.
TEST(VentrioctlApplyRefusal, NothingIsSentWithoutAConfigurationToSend) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        std::string message;
    };
    // Builds a case that rewrites ItemCount in str.ini to the given text.
    const auto itemCount = [](const char* count) {
        return [count](const fs::path& dir) {
            IniFile(dir / "str.ini").WriteString("Profile", "ItemCount", count);
        };
    };
    const Case cases[] = {
        {"empty folder",
         [](const fs::path& dir) {
             for (const auto& entry : fs::directory_iterator(dir)) {
                 fs::remove(entry.path());
             }
         },
         "the profile list DIR/str.ini is missing"},
        {"no profile list", [](const fs::path& dir) { fs::remove(dir / "str.ini"); },
         "the profile list DIR/str.ini is missing"},
        {"ItemCount 0", itemCount("0"),
         "the profile list DIR/str.ini names no profile (ItemCount must be 1 to 6)"},
        {"ItemCount 7", itemCount("7"),
         "the profile list DIR/str.ini names no profile (ItemCount must be 1 to 6)"},
        {"no config0.bin", [](const fs::path& dir) { fs::remove(dir / "config0.bin"); },
         "the configuration file DIR/config0.bin is missing"},
        {"current profile's file missing",
         [](const fs::path& dir) {
             // Two profiles with the second one current, so the configuration needed is
             // config1.bin.
             IniFile list(dir / "str.ini");
             list.WriteString("Profile", "ItemCount", "2");
             list.WriteString("Profile", "Item1", "Games");
             list.WriteString("Profile", "CurProfileName", "Games");
             fs::remove(dir / "config1.bin");
         },
         "the configuration file DIR/config1.bin is missing"},
        {"short config0.bin",
         [](const fs::path& dir) { fs::resize_file(dir / "config0.bin", 100); },
         "the configuration file DIR/config0.bin holds 100 bytes, not the 1774 of a "
         "configuration"},
        {"read-only config0.bin",
         [](const fs::path& dir) { fs::permissions(dir / "config0.bin", fs::perms::owner_read); },
         "DIR/config0.bin is read-only"},
        {"read-only str0.ini",
         [](const fs::path& dir) { fs::permissions(dir / "str0.ini", fs::perms::owner_read); },
         "DIR/str0.ini is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir top;
        const fs::path dir = top / "profiles";
        fs::create_directory(dir);
        test::CopyFactoryDataSet(dir);
        c.spoil(dir);
        const auto before = FilesIn(dir);
        const fs::path stateFile = top / "mouse.json";

        const auto result = RunCommand(OutputProgram("ventrioctl") + " apply --dir '" +
                                       dir.string() + "' --sim '" + stateFile.string() + "'");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        std::string message = c.message;
        // Only the first DIR is replaced, which is enough because each message holds exactly one.
        message.replace(message.find("DIR"), 3, dir.string());
        // Every refusal ends with the same notice, exits with 1 and prints nothing to standard
        // output.
        EXPECT_EQ(result.err, "ventrioctl: " + message + "; nothing was sent or saved\n");
        EXPECT_EQ(FilesIn(dir), before);
        EXPECT_FALSE(fs::exists(stateFile));
    }
}

// An out-of-range bank in the state file stops the run with a message and leaves the file as it
// was. The table then pairs command lines with a part of the message each must fail with.
TEST_F(VentrioctlApply, RefusesWhatItCannotDo) {
    test::WriteText(StateFile(), R"({"bank": 9})");
    auto result = Apply("");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("bank must be from 0 to 5"), std::string::npos) << result.err;
    EXPECT_EQ(test::ReadText(StateFile()), R"({"bank": 9})");

    test::ExpectVentrioctlFailures({
        {" apply --device", "no HID backend for this platform"},
        {" apply", "needs either --sim STATE or --device"},
        {" apply --device --sim x.json", "needs either --sim STATE or --device"},
        {" apply --sim", "needs a value"},
        {" apply --sim x.json --dir /no/such/folder", "no such folder"},
        {" apply --sim x.json extra", "takes no argument extra"},
    });
}

}  // namespace
}  // namespace ventrio
