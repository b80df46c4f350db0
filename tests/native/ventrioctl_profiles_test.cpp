// ventrioctl export, import, set and switch, run as the program they are, on copies of the factory
// data set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "config/config_files.h"
#include "macro/macro_store.h"
#include "platform/ini_file.h"
#include "sim/sim_state.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using test::OutputProgram;
using test::RunCommand;

// Maps the name of each top-level file in the folder to its bytes. Comparing two such maps detects
// any file that was changed, added or removed.
std::map<std::string, std::vector<uint8_t>> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<uint8_t>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename().string()] = test::ReadBytes(entry.path());
    }
    return contents;
}

class VentrioctlProfiles : public ::testing::Test {
  protected:
    // Each test starts from its own fresh copy of the factory data set. The current profile is
    // chosen by its name in CurProfileName, and that name holds non-ASCII text.
    void SetUp() override {
        test::CopyFactoryDataSet(m_dir.Path());
        // Three profiles; the second is current.
        IniFile(m_dir / "str.ini").Edit([](IniDocument& doc) {
            doc.Write("Profile", "ItemCount", "3");
            doc.Write("Profile", "Item0", "Work");
            doc.Write("Profile", "Item1", "Spiele 鼠标");
            doc.Write("Profile", "Item2", "Art");
            doc.Write("Profile", "CurProfileName", "Spiele 鼠标");
            return true;
        });
    }

    // Builds the command line: the subcommand, --dir with the folder in single quotes for the
    // shell, then the options.
    test::CommandResult CtlIn(const std::filesystem::path& dir, const std::string& command,
                              const std::string& options = "") {
        return RunCommand(OutputProgram("ventrioctl") + " " + command + " --dir '" + dir.string() +
                          "' " + options);
    }
    test::CommandResult Ctl(const std::string& command, const std::string& options = "") {
        return CtlIn(m_dir.Path(), command, options);
    }
    // Writes macros Macro_1 to Macro_count, each with the same two lines, and then writes the name
    // list that the store reports.
    void AddMacros(const std::filesystem::path& dir, int count) {
        MacroStore store(dir / "record.ini");
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "Macro_" + std::to_string(i);
            store.WriteMacro({name, 2, false, {"A   Dn", "A   Up"}});
            names.push_back(name);
        }
        store.WriteMacroNames(names);
    }

    test::TempDir m_dir;
};

TEST_F(VentrioctlProfiles, ExportThenImportGivesTheSameFilesBack) {
    // Profile 3 is changed first so that at least one exported profile differs from the factory
    // one. Each export is then imported straight back and must leave every file byte for byte as
    // it was.
    ASSERT_EQ(Ctl("set", "--profile 3 button4=key:F7 dpi.stage2=1250 lighting=neon:2").exitCode, 0);
    for (const char* profile : {"1", "2", "3"}) {
        const auto exported = Ctl("export", std::string("--profile ") + profile + " --out '" +
                                                (m_dir / "p.json").string() + "'");
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const auto before = FolderContents(m_dir.Path());
        const auto imported =
            Ctl("import", "'" + (m_dir / "p.json").string() + "' --profile " + profile);
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(FolderContents(m_dir.Path()), before) << "profile " << profile;
    }
    // Without --profile: the current one, by its name.
    const auto current = nlohmann::json::parse(Ctl("export").out);
    EXPECT_EQ(current["profileName"], "Spiele 鼠标");
}

TEST_F(VentrioctlProfiles, AProfileCopiedToAnotherFolderBringsItsMacro) {
    // Macro_3 is the third macro in the source store. The target folder holds only Macro_1, so the
    // import appends Macro_3 as the second macro.
    AddMacros(m_dir.Path(), 3);
    ASSERT_EQ(Ctl("set", "--profile 1 button5=macro:Macro_3:until-any-key").exitCode, 0);
    const std::string document = Ctl("export", "--profile 1").out;

    test::TempDir other;
    test::CopyFactoryDataSet(other.Path());
    AddMacros(other.Path(), 1);
    test::WriteText(other / "p.json", document);
    const auto imported = CtlIn(other.Path(), "import", "'" + (other / "p.json").string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("added the macro \"Macro_3\""), std::string::npos);
    const MacroStore store(other / "record.ini");
    EXPECT_EQ(store.ReadMacroNames(), (std::vector<std::string>{"Macro_1", "Macro_3"}));
    EXPECT_EQ(store.ReadMacro("Macro_3").lines, (std::vector<std::string>{"A   Dn", "A   Up"}));
    // The button runs the macro at its number in this store.
    const auto record = test::ReadBytes(other / "config0.bin");
    // The button's record now holds 1, the position of Macro_3 in the target store, and not its
    // position in the source store.
    EXPECT_EQ(record[1 + rec::kMacroIndex + 4], 1);
    // The run mode byte holds 1 for the until-any-key mode that was set on the source.
    EXPECT_EQ(record[1 + rec::kMacroRunMode + 4], 1);

    // A full store takes no new macro, and nothing is written.
    test::TempDir full;
    test::CopyFactoryDataSet(full.Path());
    AddMacros(full.Path(), 2);
    MacroStore fullStore(full / "record.ini");
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve.push_back("Other_" + std::to_string(i));
    }
    // The twelve names replace the list, so the store counts as full at 12 even though only two
    // macros were written.
    fullStore.WriteMacroNames(twelve);
    test::WriteText(full / "p.json", document);
    const auto before = FolderContents(full.Path());
    const auto refused = CtlIn(full.Path(), "import", "'" + (full / "p.json").string() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("the macro store is full (12 macros): \"Macro_3\" cannot be added"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(FolderContents(full.Path()), before);
}

TEST_F(VentrioctlProfiles, RefusedRequestsSayWhyAndChangeNoFile) {
    test::WriteText(m_dir / "bad.json", "{\"format\": \"ventrio-profile\", \"version\": 1}");
    test::WriteText(m_dir / "broken.json", "{\n\"format\": ,\n}");
    const std::string dir = " --dir '" + m_dir.Path().string() + "'";
    const std::string bad = " '" + (m_dir / "bad.json").string() + "'";
    const std::string broken = " '" + (m_dir / "broken.json").string() + "'";
    const auto before = FolderContents(m_dir.Path());
    test::ExpectVentrioctlFailures({
        {"import" + dir + bad, "bad.json: /: lacks the field \"profileName\"; no file was changed"},
        {"import" + dir + broken, "broken.json: line 2, column 11: syntax error"},
        {"import" + dir + " '" + (m_dir / "none.json").string() + "'", "cannot be read"},
        {"import" + dir, "import takes one FILE"},
        {"set" + dir + " polling=1000 polling=999",
         "\"polling=999\": a polling rate is 125, 250, 500 or 1000; no file was changed"},
        {"set" + dir + " --profile 4 polling=500", "there is no profile 4: the list holds 3"},
        {"set" + dir + " --profile 7 polling=500", "--profile takes a profile number from 1 to 6"},
        {"set" + dir, "set needs at least one KEY=VALUE"},
        {"switch" + dir + " 5", "there is no profile 5"},
        {"switch" + dir + " 0", "switch takes one profile number from 1 to 6"},
        {"switch" + dir + " 1 --sim a --device", "not both"},
        {"export" + dir + " --profile 6", "there is no profile 6"},
    });
    EXPECT_EQ(FolderContents(m_dir.Path()), before);

    // A configuration file that is not whole is neither changed nor completed.
    test::WriteBytes(m_dir / "config2.bin", {1, 2, 3});
    // config2.bin is the file that --profile 3 writes; it is cut to 3 bytes, and set refuses to
    // touch it.
    test::ExpectVentrioctlFailures(
        {{"set" + dir + " --profile 3 polling=500", "holds 3 bytes, not the 1774"}});
}

TEST_F(VentrioctlProfiles, SwitchMakesAProfileCurrentAndCanApplyIt) {
    ASSERT_EQ(Ctl("set", "--profile 3 dpi.stage1=2000").exitCode, 0);
    // Without --sim or --device the switch only changes the current profile, so no applied section
    // is reported.
    const auto switched = Ctl("switch", "3 --json");
    ASSERT_EQ(switched.exitCode, 0) << switched.err;
    EXPECT_EQ(nlohmann::json::parse(switched.out),
              (nlohmann::json{
                  {"profile", 3}, {"profileName", "Art"}, {"notes", nlohmann::json::array()}}));
    // The current profile is recorded by its name, "Art", and not by its number.
    EXPECT_EQ(IniFile(m_dir / "str.ini").GetString("Profile", "CurProfileName"), "Art");

    const std::filesystem::path state = m_dir / "mouse.json";
    // With --sim the profile is also sent to the simulated mouse whose state is kept in
    // mouse.json, and the reply reports the pauses it took.
    const auto applied = Ctl("switch", "1 --sim '" + state.string() + "' --json");
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(nlohmann::json::parse(applied.out)["applied"]["pausesMs"], 3622);
    // Switching back to profile 3 lets the state check show that values from profile 3, and not
    // values left over from profile 1, reached the mouse.
    ASSERT_EQ(Ctl("switch", "3 --sim '" + state.string() + "'").exitCode, 0);
    std::string error;
    const auto mouse = LoadSimStateFile(state, error);
    ASSERT_TRUE(mouse) << error;
    // Stage 1 of profile 3 reached the mouse (in units of 100 DPI).
    EXPECT_EQ(mouse->banks[0].settingsPage[0x54], 20);

    // Two profiles of one name: the program would load the later one.
    IniFile(m_dir / "str.ini").WriteString("Profile", "Item2", "Work");
    // Item 2 is renamed to "Work", so profiles 1 and 3 now share a name and the switch is refused.
    test::ExpectVentrioctlFailures(
        {{"switch --dir '" + m_dir.Path().string() + "' 1",
          "profiles 1 and 3 are both named \"Work\": the program would load profile 3"}});
}

}  // namespace
}  // namespace ventrio
