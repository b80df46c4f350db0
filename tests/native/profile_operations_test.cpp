// Factory reset, import, export and the profile manager's requests: their effect on the working
// and backup records, on the files and on the mouse.
#include <gtest/gtest.h>

#include "app/profile_loading.h"
#include "macro/macro_encoder.h"
#include "platform/ini_file.h"
#include "platform/trace.h"
#include "profiles/profile_operations.h"
#include "tests/native/device_fixture.h"
#include "tests/native/faulty_profile_files.h"
#include "tests/native/test_support.h"
#include "tools/factory/factory_dataset.h"

namespace ventrio {
namespace {

using test::Describe;
using test::SimRig;

// Runs ProfileOperations against a temporary program folder and a simulated mouse, and checks
// factory reset, import, export, the manager's switch, import and export requests, and the
// renumbering of profiles. The fixture copies the factory data set, writes two marked profile
// files with labels, loads the startup profile, connects the rig, and then leaves unapplied edits
// in the working record, so each test can tell which record ended up where. ChosenFiles answers
// both file dialogs: it records every proposed path and returns the choice the test set, and an
// empty choice acts as a cancel. RecordingProfileWindow logs the window's calls in order.
class ChosenFiles final : public ProfileFileDialogs {
  public:
    std::optional<std::filesystem::path> ChooseImportFile(
        const std::filesystem::path& proposed) override {
        proposals.push_back(proposed);
        return choice;
    }
    std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& proposed) override {
        proposals.push_back(proposed);
        return choice;
    }

    std::optional<std::filesystem::path> choice;
    std::vector<std::filesystem::path> proposals;
};

// Logs each window call as a short string, so tests can compare exact sequences such as {"refresh
// all", "close"}.
class RecordingProfileWindow final : public ProfileWindow {
  public:
    void RefreshAllFromRecord() override { calls.push_back("refresh all"); }
    void CloseProfileManager() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// Builds a profile file image: one leading flag byte, then the record's bytes. The flag defaults
// to 1, and the import test passes 7 so it can check that FirstRunFlag takes the file's first
// byte.
std::vector<uint8_t> FileOf(const ConfigRecord& record, uint8_t flag = 1) {
    std::vector<uint8_t> bytes(1 + kConfigRecordSize, flag);
    std::copy(record.bytes.begin(), record.bytes.end(), bytes.begin() + 1);
    return bytes;
}

// Starts from the factory record and writes the mark into the bank, X sensitivity, polling divisor
// and first macro byte, so any one of these bytes shows which file a record came from.
ConfigRecord Marked(uint8_t mark) {
    ConfigRecord record = FactoryRecord();
    record[rec::kBank] = mark;
    record[rec::kXSensitivity] = mark;
    record[rec::kPollingDivisor] = mark;
    record.MacroBlock(0)[0] = mark;
    return record;
}

class ProfileOperationsTest : public ::testing::Test {
  protected:
    // The files must be written before LoadProfileAtStartup reads them. config.bin carries mark 8,
    // which the factory reset tests expect back, and config2.bin carries mark 2, the profile that
    // the switch tests load.
    void SetUp() override {
        test::CopyFactoryDataSet(m_dir.Path());
        test::WriteBytes(m_dir / "config.bin", FileOf(Marked(8)));
        test::WriteBytes(m_dir / "config2.bin", FileOf(Marked(2)));
        IniFile(m_dir / "str.ini").WriteString("Setting-EN", "Item1", "Factory one");
        IniFile(m_dir / "str2.ini").WriteString("Setting-EN", "Item1", "Second profile");
        LoadProfileAtStartup(m_files, m_state, m_localisation);
        m_sim.Connect(m_state.working);

        // Unapplied edits, macros of the user's and labels of the user's.
        m_state.working[rec::StageResolution(1)] = 100;
        // Each byte i becomes i*13 truncated to 8 bits (i=1 gives 13, i=20 gives 260, stored as
        // 4). The factory reset test looks for the 13 on the mouse.
        for (size_t i = 0; i < rec::kMacroAreaSize; ++i) {
            m_state.working.MacroArea()[i] = static_cast<uint8_t>(i * 13);
        }
        // Bank 4 tells the two factory reset tests apart: with the mouse it becomes 0, and without
        // the mouse it stays 4.
        m_state.working[rec::kBank] = 4;
        m_state.labels.fill("mine");
        // Both snapshots are taken after the edits. Editing the working record changes neither the
        // backup nor config0.bin, the current profile's file, so later tests compare against these
        // snapshots to prove an operation left them alone.
        m_backupBefore = m_state.backup;
        m_profileBefore = test::ReadBytes(m_dir / "config0.bin");
    }

    std::filesystem::path InFolder(const char* name) { return m_dir / name; }

    test::TempDir m_dir;
    ConfigState m_state;
    // Members initialise in declaration order. m_files needs m_state, and m_operations is declared
    // after everything it holds references to.
    ConfigFiles m_files{m_state, m_dir.Path(), RebuildMacroAreaFromStore};
    Localisation m_localisation;
    SimRig m_sim;
    RecordingPointerSettings m_pointer;
    ChosenFiles m_dialogs;
    RecordingProfileWindow m_window;
    ProfileOperations m_operations{m_state, m_files, m_sim.link, m_pointer, m_dialogs, m_window};
    ConfigRecord m_backupBefore;
    std::vector<uint8_t> m_profileBefore;
};

// With the mouse present, the reset takes config.bin's record but keeps the user's macro area. It
// applies the result to the working record, the backup, config0.bin and the mouse, and it restores
// the labels from str.ini into str0.ini.
TEST_F(ProfileOperationsTest, FactoryResetWithTheMouseKeepsTheMacrosAndAppliesEverything) {
    const ConfigRecord edited = m_state.working;
    m_operations.RestoreFactoryDefaults();

    ConfigRecord expected = Marked(8);
    std::copy(edited.MacroArea().begin(), edited.MacroArea().end(), expected.MacroArea().begin());
    expected[rec::kBank] = 0;  // the upload's bank
    EXPECT_EQ(m_state.working, expected);
    EXPECT_EQ(m_state.backup, expected);
    EXPECT_EQ(test::ReadBytes(InFolder("config0.bin")), FileOf(expected));
    EXPECT_EQ(m_state.labels[0], "Factory one");
    EXPECT_EQ(IniFile(InFolder("str0.ini")).GetString("Setting-EN", "Item1"), "Factory one");
    EXPECT_EQ(m_state.labelFile, InFolder("str0.ini"));
    EXPECT_EQ(m_state.ReloadFlag, 0);
    // The exact counts of pointer setting calls and reports are pinned, so any added or dropped
    // upload step fails here.
    EXPECT_EQ(m_pointer.Calls().size(), 4u);
    EXPECT_EQ(m_sim.mouse->ReportLog().size(), 49u);
    EXPECT_EQ(m_sim.mouse->State().banks[0].pollingDivisor, 8);
    // 13 is what the fixture wrote at macro area index 1 (1*13), which shows that the kept macros
    // were uploaded and were not reset.
    EXPECT_EQ(m_sim.mouse->State().macroSlots[0][1], 13);
}

// Without a device, only the working record changes: it gets the factory settings with the user's
// macros and bank. The backup, the profile file, the mouse and the pointer settings are all
// untouched.
TEST_F(ProfileOperationsTest, FactoryResetWithoutTheMouseOnlyLoadsTheFactoryRecord) {
    m_sim.link.SetDevicePresent(0);
    const ConfigRecord edited = m_state.working;
    m_operations.RestoreFactoryDefaults();

    ConfigRecord expected = Marked(8);
    std::copy(edited.MacroArea().begin(), edited.MacroArea().end(), expected.MacroArea().begin());
    expected[rec::kBank] = 4;
    EXPECT_EQ(m_state.working, expected);
    EXPECT_EQ(m_state.backup, m_backupBefore);
    EXPECT_EQ(test::ReadBytes(InFolder("config0.bin")), m_profileBefore);
    EXPECT_TRUE(m_sim.mouse->ReportLog().empty());
    EXPECT_TRUE(m_pointer.Calls().empty());
    EXPECT_EQ(m_state.ReloadFlag, 0);
    // The main window's label write after the reset goes into the base label file.
    EXPECT_EQ(m_state.labelFile, InFolder("str.ini"));
    m_state.labels[1] = "written after";
    m_files.WriteLabels();
    EXPECT_EQ(IniFile(InFolder("str.ini")).GetString("Setting-EN", "Item2"), "written after");
}

// Only a file ending in a lowercase ".bin" is read as a record, and only when its length is
// exactly one profile. The short and long files are one byte either side of 1774. Each ".bin" in
// the name maps to ".ini" for the labels, so a.bin.bin pairs with a.ini.ini. The labels are read
// even when the record is rejected.
TEST_F(ProfileOperationsTest, ImportReadsOnlyWholeProfilesButAlwaysTheirLabels) {
    const std::filesystem::path imports = m_dir / "my.bin.profiles";
    std::filesystem::create_directories(imports);
    test::WriteBytes(imports / "p.bin", FileOf(Marked(5), 7));
    test::WriteBytes(imports / "short.bin", std::vector<uint8_t>(1774 - 1, 0x55));
    test::WriteBytes(imports / "long.bin", std::vector<uint8_t>(1774 + 1, 0x55));
    test::WriteBytes(imports / "p.BIN", FileOf(Marked(6)));
    test::WriteBytes(imports / "a.bin.bin", FileOf(Marked(9)));
    for (const char* name : {"p.ini", "short.ini", "long.ini", "p.BIN.ini", "a.ini.ini"}) {
        IniFile(imports / name).WriteString("Setting-EN", "Item1", std::string("from ") + name);
    }
    struct Case {
        std::optional<std::string> chosen;
        std::optional<uint8_t> record;  // the mark of the record read, if any
        const char* label;              // label 0 afterwards
        const char* configFile;         // in the program folder, "" = unchanged
        const char* labelFile;
        const char* trace;
    };
    const Case cases[] = {
        {"p.bin", 5, "from p.ini", "p.bin", "p.ini", ""},
        {"short.bin", std::nullopt, "from short.ini", "short.bin", "short.ini", ""},
        {"long.bin", std::nullopt, "from long.ini", "long.bin", "long.ini", ""},
        {"a.bin.bin", 9, "from a.ini.ini", "a.bin.bin", "a.ini.ini", ""},
        {"p.BIN", std::nullopt, "mine", "", "", ""},
        {std::nullopt, std::nullopt, "mine", "", "", ""},
        {"missing.bin", std::nullopt, "mine", "missing.bin", "", "Config file is not exist.\n"},
    };
    // Every case restores this snapshot first, so each import starts from the same edited state
    // regardless of the cases before it.
    const ConfigState start = m_state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("cancel"));
        m_state = start;
        m_dialogs.proposals.clear();
        m_dialogs.choice.reset();
        if (c.chosen) {
            m_dialogs.choice = imports / *c.chosen;
        }
        TraceCapture trace;
        m_operations.ImportProfile();

        // The dialog always proposes the current config file as the starting path, whatever the
        // case.
        EXPECT_EQ(m_dialogs.proposals, std::vector<std::filesystem::path>{start.configFile});
        ConfigRecord expected = start.working;
        if (c.record) {
            expected = Marked(*c.record);
            // The case with mark 5 was written with flag 7, and every other readable file was
            // written with the default flag 1.
            EXPECT_EQ(m_state.FirstRunFlag, *c.record == 5 ? 7 : 1);
        }
        EXPECT_EQ(m_state.working, expected);
        EXPECT_EQ(m_state.labels[0], c.label);
        // An empty string means the path is unchanged. Otherwise the new path is the chosen file's
        // name placed in the program folder, not in the imports folder. This holds even for the
        // rejected short and long files and for the missing file.
        EXPECT_EQ(m_state.configFile, *c.configFile ? InFolder(c.configFile) : start.configFile);
        EXPECT_EQ(m_state.labelFile, *c.labelFile ? InFolder(c.labelFile) : start.labelFile);
        if (*c.trace != '\0') {
            EXPECT_NE(trace.Text().find(c.trace), std::string::npos) << trace.Text();
        } else {
            EXPECT_EQ(trace.Text().find("Config file"), std::string::npos) << trace.Text();
        }
        // An import changes the working record only. Cancel can still return to the backup.
        EXPECT_EQ(m_state.backup, m_backupBefore);
    }
    EXPECT_EQ(test::ReadBytes(InFolder("config0.bin")), m_profileBefore);
    EXPECT_TRUE(m_sim.mouse->ReportLog().empty());
}

// Export writes the edited working record, with flag 1, and all of its labels. It then reloads the
// working record from the current profile's file. A name not ending in ".bin" gets ".bin"
// appended, so p.BIN becomes p.BIN.bin, and the labels file follows the same ".bin" to ".ini"
// mapping as import.
TEST_F(ProfileOperationsTest, ExportWritesTheWorkingRecordThenReloadsTheProfile) {
    const std::filesystem::path exports = m_dir / "exports.bin.d";
    std::filesystem::create_directories(exports);
    const ConfigRecord edited = m_state.working;
    struct Case {
        std::optional<std::string> chosen;
        const char* written;
        const char* labels;
    };
    const Case cases[] = {
        {"out", "out.bin", "out.ini"},
        {"p.BIN", "p.BIN.bin", "p.BIN.ini"},
        {"two.bin.bin", "two.bin.bin", "two.ini.ini"},
        {std::nullopt, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("cancel"));
        // The previous export reloaded the working record, so the edits are put back before each
        // case.
        m_state.working = edited;
        m_dialogs.choice.reset();
        if (c.chosen) {
            m_dialogs.choice = exports / *c.chosen;
        }
        m_operations.ExportProfile();
        if (!c.chosen) {
            EXPECT_EQ(m_state.working, edited);
            EXPECT_TRUE(m_window.calls.empty());
            continue;
        }
        EXPECT_EQ(test::ReadBytes(exports / c.written), FileOf(edited));
        // Item7 shows that every label is exported, not only the first, because the fixture filled
        // all of them with "mine".
        EXPECT_EQ(IniFile(exports / c.labels).GetString("Setting-EN", "Item7"), "mine");
        // Reloaded from the current profile's file: the edits are in the export only, and the
        // window shows the reloaded record.
        EXPECT_EQ(m_state.working.bytes[rec::StageResolution(1)],
                  FactoryRecord()[rec::StageResolution(1)]);
        EXPECT_EQ(m_window.calls, std::vector<std::string>{"refresh all"});
        m_window.calls.clear();
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(exports)) {
        ++files;
    }
    // 6 = three exports that were not cancelled, each writing one .bin and one .ini file. The
    // cancel wrote nothing.
    EXPECT_EQ(files, 6u);
    EXPECT_EQ(m_state.backup, m_backupBefore);
    EXPECT_EQ(test::ReadBytes(InFolder("config0.bin")), m_profileBefore);
}

// A write failure is only traced with its error code. The reload still runs afterwards, so the
// edit to stage resolution 1 is lost just as after a successful export.
TEST_F(ProfileOperationsTest, ExportIntoAFolderThatIsGoneTracesAndStillReloads) {
    m_dialogs.choice = m_dir / "gone" / "p.bin";
    TraceCapture trace;
    m_operations.ExportProfile();
    EXPECT_NE(trace.Text().find("Error Code is: "), std::string::npos) << trace.Text();
    EXPECT_EQ(m_state.working[rec::StageResolution(1)], FactoryRecord()[rec::StageResolution(1)]);
}

// Switches compare the requested place with the profile that owns the working record. The same
// place only closes the manager, while another place loads that profile's files and sends the bank
// command.
TEST_F(ProfileOperationsTest, ProfileRequestsOfTheManager) {
    // The bank command takes its bank from the link's image, not from the record, which is why the
    // image's bank is set to 3 here.
    m_sim.link.Image()[img::kBank] = 3;
    const ConfigRecord edited = m_state.working;

    // Closing with the current profile only closes it and keeps the unapplied edits.
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 0});
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(m_state.working, edited);

    // Another profile: the bank command with the image's bank, the profile's file and labels,
    // and the record now belongs to that profile (Apply saves it there).
    m_window.calls.clear();
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 2});
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"refresh all", "close"}));
    EXPECT_EQ(Describe(m_sim.mouse->ReportLog()),
              std::vector<std::string>{"set-feature 0002030000000000FA"});
    EXPECT_EQ(m_state.working, Marked(2));
    EXPECT_EQ(m_state.labels[0], "Second profile");
    EXPECT_EQ(m_operations.LastSwitchedProfile(), 2);
    EXPECT_EQ(m_state.ProfileIndex, 2);
    EXPECT_EQ(m_state.backup, m_backupBefore);  // Cancel still returns to the profile before

    // The same profile again and impossible ones: nothing loads.
    m_window.calls.clear();
    m_sim.mouse->ClearReportLog();
    m_state.working = edited;
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 2});
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 6});
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, -1});
    // Each rejected request still closes the manager once, so three requests give three closes.
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"close", "close", "close"}));
    EXPECT_EQ(m_state.working, edited);
    EXPECT_EQ(m_state.ProfileIndex, 2);

    // Back to profile 0, although it is the one the program started with.
    m_window.calls.clear();
    // Profile 0 was the profile at startup, but after the switch to 2 it is no longer the record's
    // owner, so it is loaded in full.
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 0});
    EXPECT_EQ(m_state.ProfileIndex, 0);
    EXPECT_EQ(m_state.configFile, InFolder("config0.bin"));
    EXPECT_EQ(m_state.labelFile, InFolder("str0.ini"));
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"refresh all", "close"}));

    // A cancelled import does not keep the next switch from loading the profile chosen.
    m_window.calls.clear();
    m_operations.OnProfileRequest({ProfileRequest::Kind::Import});
    EXPECT_EQ(m_operations.ImportPending(), 0);
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 2});
    // Across the cancelled import and the switch the window gets three calls, and the switch still
    // loads profile 2 because the cancel left ImportPending at 0.
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"refresh all", "refresh all", "close"}));
    EXPECT_EQ(m_state.working, Marked(2));

    // An import that replaced the record: the switch only closes, and the imported record
    // becomes the chosen profile's.
    const std::filesystem::path imported = m_dir / "imported.bin";
    test::WriteBytes(imported, FileOf(Marked(5)));
    m_dialogs.choice = imported;
    m_window.calls.clear();
    m_sim.mouse->ClearReportLog();
    m_operations.OnProfileRequest({ProfileRequest::Kind::Import});
    // A successful import sets ImportPending, and the next switch consumes it: the switch adopts
    // the imported record for place 4 without loading that place's files or sending any report.
    EXPECT_EQ(m_operations.ImportPending(), 1);
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 4});
    EXPECT_EQ(m_operations.ImportPending(), 0);
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"refresh all", "close"}));
    EXPECT_EQ(m_state.working, Marked(5));
    EXPECT_EQ(m_state.ProfileIndex, 4);
    EXPECT_TRUE(m_sim.mouse->ReportLog().empty());

    // The export request runs the export (cancelled here: nothing happens).
    m_dialogs.choice.reset();
    const size_t proposals = m_dialogs.proposals.size();
    m_operations.OnProfileRequest({ProfileRequest::Kind::Export});
    // The export request reaches the export dialog, which proposes a path even though the choice
    // is then cancelled.
    EXPECT_EQ(m_dialogs.proposals.size(), proposals + 1);
    EXPECT_EQ(m_state.working, Marked(5));
}

// ProfilesMoved takes a map from old places to new places. The current profile's index follows its
// files, and a current profile missing from the map owns no place any more.
TEST_F(ProfileOperationsTest, TheCurrentProfileFollowsItsFilesWhenTheListIsWritten) {
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 2});
    ASSERT_EQ(m_state.ProfileIndex, 2);
    const ConfigRecord loaded = m_state.working;

    // Profile 2 moved up to place 1: it stays the current one, and the switch to place 1 keeps
    // the record with its edits.
    ProfileSlotMap moved;
    moved[0] = 0;
    moved[2] = 1;
    m_operations.ProfilesMoved(moved);
    EXPECT_EQ(m_state.ProfileIndex, 1);
    m_state.working[rec::kXSensitivity] = 77;
    m_window.calls.clear();
    // Place 1 is now the record's owner, so the switch only closes the manager and the unapplied
    // 77 survives.
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 1});
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(m_state.working[rec::kXSensitivity], 77);

    // The current profile deleted: the record belongs to none, so even a switch to its old
    // place loads that place's files.
    test::WriteBytes(m_dir / "config1.bin", FileOf(Marked(1)));
    ProfileSlotMap deleted;
    // Only place 0 stays mapped, so profile 2, which had moved to place 1, counts as deleted.
    deleted[0] = 0;
    m_operations.ProfilesMoved(deleted);
    m_window.calls.clear();
    m_operations.OnProfileRequest({ProfileRequest::Kind::Switch, 1});
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"refresh all", "close"}));
    EXPECT_EQ(m_state.working, Marked(1));
    EXPECT_EQ(m_state.ProfileIndex, 1);
    EXPECT_NE(loaded, m_state.working);
}

TEST_F(ProfileOperationsTest, TheNextStartCompletesAnInterruptedListWriteBeforeItReadsTheList) {
    IniFile list(m_dir / "str.ini");
    list.WriteString("Profile", "ItemCount", "3");
    list.WriteString("Profile", "Item0", "A");
    list.WriteString("Profile", "Item1", "B");
    list.WriteString("Profile", "Item2", "C");
    // Nothing can be renamed: the write is decided but its files stay, as after a crash.
    test::FaultyProfileFiles files(INT_MAX, false);
    // The plan keeps B and C, and C is the current profile. WriteProfileList reports success even
    // though the renames failed, so the write is left half done, as the journal check below
    // confirms.
    const ProfileListPlan deleteFirst{
        {{"B", ProfileOrigin::StoredAt(1)}, {"C", ProfileOrigin::StoredAt(2)}}, "C", 3};
    ASSERT_TRUE(WriteProfileList(files, m_dir.Path(), deleteFirst, "EN"));
    ASSERT_NE(test::ReadBytes(m_dir / "config1.bin"), FileOf(Marked(2)));  // C not moved yet

    // The next start: the profile operations are made before the list is read.
    ConfigState state;
    ConfigFiles configFiles{state, m_dir.Path(), RebuildMacroAreaFromStore};
    ProfileOperations restarted{state, configFiles, m_sim.link, m_pointer, m_dialogs, m_window};
    LoadProfileAtStartup(configFiles, state, m_localisation);
    // C is second in the planned list, so the completed write makes it place 1, and config1.bin
    // now holds what config2.bin held (mark 2).
    EXPECT_EQ(state.ProfileIndex, 1);
    EXPECT_EQ(test::ReadBytes(m_dir / "config1.bin"), FileOf(Marked(2)));
    EXPECT_EQ(state.working[rec::kXSensitivity], 2);  // C's settings under C's name
    // The journal is gone, which shows that the pending write was finished and cleared during this
    // start.
    EXPECT_FALSE(std::filesystem::exists(m_dir / kProfileJournalName));
}

}  // namespace
}  // namespace ventrio
