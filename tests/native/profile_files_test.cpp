// The profile files follow their names when the profile manager writes its list: deletes, copies,
// new profiles and their combinations, the list format, and a crash between any two steps of the
// write, which the next start completes or forgets as a whole.
#include <gtest/gtest.h>

#include <map>

#include "assign/button_catalogue.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "profiles/profile_files.h"
#include "tests/native/faulty_profile_files.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

// Place 3 and config.bin are filled with these marks. Stored profiles are filled with their place
// number 0 to 2 instead, so any byte of a configuration tells whose settings it holds.
constexpr uint8_t kFactoryMark = 0xF0;
constexpr uint8_t kStaleMark = 0x33;

// Stored profiles A, B, C at places 0 to 2, B current; place 3 still holds the files of a profile
// deleted long ago.
class ProfileFilesTest : public ::testing::Test {
  protected:
    // Empties the folder first, because the tests call SetUp again to start each case afresh.
    // str.ini keeps an [After] section behind [Profile], so a later check can see where the
    // rewritten list goes.
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        test::WriteText(m_dir / "str.ini",
                        "[Skins]\r\nLan=EN\r\n[Setting-EN]\r\nItem1=Factory\r\n[Profile]\r\n"
                        "CurProfileName=B\r\nItemCount=3\r\nItem0=A\r\nItem1=B\r\nItem2=C\r\n"
                        "[After]\r\nKey=kept\r\n");
        test::WriteBytes(m_dir / "config.bin", Config(kFactoryMark));
        for (int place = 0; place < 3; ++place) {
            WriteProfile(place, static_cast<uint8_t>(place), "Label " + std::to_string(place));
        }
        WriteProfile(3, kStaleMark, "Stale");
    }

    // A full-size configuration file with every byte set to `mark`.
    static std::vector<uint8_t> Config(uint8_t mark) {
        return std::vector<uint8_t>(kConfigFileSize, mark);
    }

    // Writes both files of a place, a configuration and a labels file, with the label in Item1 of
    // [Setting-EN].
    void WriteProfile(int place, uint8_t mark, const std::string& label) {
        test::WriteBytes(m_dir / ProfileConfigName(place), Config(mark));
        test::WriteText(m_dir / ProfileLabelName(place),
                        "[Skins]\r\nLan=EN\r\n[Setting-EN]\r\nItem1=" + label + "\r\n");
    }

    // Whose settings place `place` holds: "p0" to "p2" for the stored profiles, "factory" or
    // "stale"; a configuration and labels of different origins are reported as such.
    std::string Holds(int place) const {
        // A configuration that is truncated or matches no mark is tagged "?". The same holds for a
        // label that is unknown or missing.
        const std::vector<uint8_t> config = test::ReadBytes(m_dir / ProfileConfigName(place));
        std::string configTag = "?";
        if (config == Config(kFactoryMark)) {
            configTag = "factory";
        } else if (config == Config(kStaleMark)) {
            configTag = "stale";
        } else if (config.size() == kConfigFileSize && config[0] < 3) {
            configTag = "p" + std::to_string(config[0]);
        }
        const IniDocument labels =
            IniDocument::Parse(test::ReadBytes(m_dir / ProfileLabelName(place)));
        const std::string label = labels.Find("Setting-EN", "Item1").value_or("?");
        const std::map<std::string, std::string> labelTags = {{"Factory", "factory"},
                                                              {"Stale", "stale"},
                                                              {"Label 0", "p0"},
                                                              {"Label 1", "p1"},
                                                              {"Label 2", "p2"}};
        const auto tag = labelTags.find(label);
        const std::string labelTag = tag == labelTags.end() ? "?" : tag->second;
        // When the configuration and the labels agree, one tag is returned. When they differ, both
        // are returned, for example "p1/factory" for p1's configuration beside factory labels.
        return configTag == labelTag ? configTag : configTag + "/" + labelTag;
    }

    std::vector<std::string> HeldByPlaces(int count) const {
        std::vector<std::string> held;
        for (int place = 0; place < count; ++place) {
            held.push_back(Holds(place));
        }
        return held;
    }

    // Reads the list from str.ini as it is on disk now.
    StoredProfileList List() const {
        return ReadProfileList(IniDocument::Parse(test::ReadBytes(m_dir / "str.ini")));
    }

    // Files that only a write in progress leaves in the folder.
    std::vector<std::string> Leftovers() const {
        // Takes ".pending" and ".tmp" names and the journal's name as the marks of an unfinished
        // write. After any completed or finished write, none may remain.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            const std::string name = PathToUtf8(entry.path().filename());
            if (name.find(".pending") != std::string::npos || name == kProfileJournalName ||
                name.find(".tmp") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    test::TempDir m_dir;
};

using O = ProfileOrigin;

ProfileListPlan Plan(std::vector<ProfileEntry> entries, std::string current) {
    return {std::move(entries), std::move(current), 3};
}

// The names in plan order, which is the order the list must read after a completed write.
std::vector<std::string> Names(const ProfileListPlan& plan) {
    std::vector<std::string> names;
    for (const ProfileEntry& entry : plan.entries) {
        names.push_back(entry.name);
    }
    return names;
}

// held is compared with HeldByPlaces(4). places gives, for each old stored place, its new place,
// or nullopt when the profile was deleted.
struct MoveCase {
    const char* what;
    ProfileListPlan plan;
    std::vector<std::string> held;  // by the places 0 to 3 after the write
    ProfileSlotMap places;          // where the stored profiles went
};

// Take the middle deletion: A stays at 0, C moves from 2 to 1, the freed place 2 gets factory
// files, and place 3 keeps its stale files; the slot map {0, nullopt, 1} records exactly that.
// Copies take their original's settings, and a fresh profile takes the factory files rather than
// what the stale place held.
std::vector<MoveCase> MoveCases() {
    return {
        {"nothing changed",
         Plan({{"A", O::StoredAt(0)}, {"B", O::StoredAt(1)}, {"C", O::StoredAt(2)}}, "B"),
         {"p0", "p1", "p2", "stale"},
         {0, 1, 2}},
        {"a rename",
         Plan({{"A", O::StoredAt(0)}, {"Bee", O::StoredAt(1)}, {"C", O::StoredAt(2)}}, "Bee"),
         {"p0", "p1", "p2", "stale"},
         {0, 1, 2}},
        {"the middle one deleted: the last one keeps its settings",
         Plan({{"A", O::StoredAt(0)}, {"C", O::StoredAt(2)}}, "C"),
         {"p0", "p2", "factory", "stale"},
         {0, std::nullopt, 1}},
        {"the first one deleted",
         Plan({{"B", O::StoredAt(1)}, {"C", O::StoredAt(2)}}, "B"),
         {"p1", "p2", "factory", "stale"},
         {std::nullopt, 0, 1}},
        {"all but the last one deleted",
         Plan({{"C", O::StoredAt(2)}}, "C"),
         {"p2", "factory", "factory", "stale"},
         {std::nullopt, std::nullopt, 0}},
        {"a copy gets its original's settings",
         Plan({{"A", O::StoredAt(0)},
               {"B", O::StoredAt(1)},
               {"C", O::StoredAt(2)},
               {"Copy B", O::CopyOf(1)}},
              "B"),
         {"p0", "p1", "p2", "p1"},
         {0, 1, 2}},
        {"a new one starts from the factory, not from what a deleted one left",
         Plan({{"A", O::StoredAt(0)},
               {"B", O::StoredAt(1)},
               {"C", O::StoredAt(2)},
               {"Profile 1", O::Fresh()}},
              "Profile 1"),
         {"p0", "p1", "p2", "factory"},
         {0, 1, 2}},
        {"delete, copy of a moved one and new together",
         Plan({{"A", O::StoredAt(0)},
               {"C", O::StoredAt(2)},
               {"Copy C", O::CopyOf(2)},
               {"Profile 1", O::Fresh()}},
              "A"),
         {"p0", "p2", "p2", "factory"},
         {0, std::nullopt, 1}},
        {"the first one deleted and copied into the place it left",
         Plan({{"B", O::StoredAt(1)}, {"C", O::StoredAt(2)}, {"Copy A", O::CopyOf(0)}}, "B"),
         {"p1", "p2", "p0", "stale"},
         {std::nullopt, 0, 1}},
    };
}

// Each case runs on a fresh folder. The write must return the slot map, leave the expected files
// at places 0 to 3, name the planned profiles and current name, and leave no leftovers.
TEST_F(ProfileFilesTest, EveryNameKeepsItsSettingsWhenTheListIsWritten) {
    for (const MoveCase& c : MoveCases()) {
        SCOPED_TRACE(c.what);
        SetUp();
        const auto places = WriteProfileList(SystemProfileFiles(), m_dir.Path(), c.plan, "EN");
        ASSERT_TRUE(places.has_value());
        EXPECT_EQ(*places, c.places);
        EXPECT_EQ(HeldByPlaces(4), c.held);
        const StoredProfileList list = List();
        EXPECT_EQ(list.names, Names(c.plan));
        EXPECT_EQ(list.currentName, c.plan.currentName);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

TEST_F(ProfileFilesTest, TheListKeepsItsFormatAndTheRestOfTheFile) {
    ASSERT_TRUE(WriteProfileList(SystemProfileFiles(), m_dir.Path(),
                                 Plan({{"A", O::StoredAt(0)}, {"C", O::StoredAt(2)}}, "C"), "EN"));
    // The rewritten [Profile] section moves after [After]. The other sections and the CRLF line
    // ends stay as they were, and ItemCount and Item0.. follow the new list.
    EXPECT_EQ(test::ReadText(m_dir / "str.ini"),
              "[Skins]\r\nLan=EN\r\n[Setting-EN]\r\nItem1=Factory\r\n[After]\r\nKey=kept\r\n"
              "[Profile]\r\nCurProfileName=C\r\nItemCount=2\r\nItem0=A\r\nItem1=C\r\n");

    // A list with no names keeps only the current name.
    IniDocument document = IniDocument::Empty();
    // This overload writes into an IniDocument in memory. With no names it writes an empty
    // CurProfileName and no ItemCount.
    WriteProfileList(document, {}, "");
    EXPECT_EQ(ReadProfileList(document).names, std::vector<std::string>{});
    EXPECT_EQ(document.Find("Profile", "CurProfileName"), "");
    EXPECT_EQ(document.Find("Profile", "ItemCount"), std::nullopt);
}

// The new profile lands at place 3, "str3.ini". Its labels file records the DE interface language
// but takes its labels from str.ini's [Setting-EN] (Item1=Factory), and carries no [Profile] list
// of its own.
TEST_F(ProfileFilesTest, ANewProfileGetsTheDefaultLabelsInTheInterfaceLanguage) {
    ASSERT_TRUE(WriteProfileList(SystemProfileFiles(), m_dir.Path(),
                                 Plan({{"A", O::StoredAt(0)},
                                       {"B", O::StoredAt(1)},
                                       {"C", O::StoredAt(2)},
                                       {"Profil 1", O::Fresh()}},
                                      "A"),
                                 "DE"));
    const IniDocument labels = IniDocument::Parse(test::ReadBytes(m_dir / "str3.ini"));
    EXPECT_EQ(labels.Find("Skins", "Lan"), "DE");
    EXPECT_EQ(labels.Find("Setting-EN", "Item1"), "Factory");
    EXPECT_EQ(labels.Find("Profile", "ItemCount"), std::nullopt);  // no second list
}

// StoredAt(3) and CopyOf(-1) name no stored profile, and the third plan repeats "X" seven times.
// Each is refused with nullopt before anything is written: str.ini keeps its bytes and every place
// keeps its files.
TEST_F(ProfileFilesTest, APlanThatCannotBeRightChangesNothing) {
    const std::vector<uint8_t> before = test::ReadBytes(m_dir / "str.ini");
    const ProfileListPlan bad[] = {
        Plan({{"A", O::StoredAt(3)}}, "A"),  // no stored profile there
        Plan({{"A", O::CopyOf(-1)}}, "A"),
        {std::vector<ProfileEntry>(7, {"X", O::Fresh()}), "X", 3},
    };
    for (const ProfileListPlan& plan : bad) {
        EXPECT_EQ(WriteProfileList(SystemProfileFiles(), m_dir.Path(), plan, "EN"), std::nullopt);
    }
    EXPECT_EQ(test::ReadBytes(m_dir / "str.ini"), before);
    EXPECT_EQ(HeldByPlaces(4), (std::vector<std::string>{"p0", "p1", "p2", "stale"}));
}

// The counting run numbers the file changes a case makes. Each run after it stops at one of those
// changes and then checks the state it leaves, the way the next start would find it.
TEST_F(ProfileFilesTest, ACrashAtAnyStepLeavesTheOldListOrTheNewOneWithTheirFiles) {
    const std::vector<std::string> oldHeld = {"p0", "p1", "p2", "stale"};
    for (const MoveCase& c : MoveCases()) {
        SCOPED_TRACE(c.what);
        SetUp();
        test::FaultyProfileFiles counting;
        ASSERT_TRUE(WriteProfileList(counting, m_dir.Path(), c.plan, "EN"));
        const int steps = counting.Changes();

        for (int crashAt = 1; crashAt <= steps; ++crashAt) {
            SCOPED_TRACE("crash at change " + std::to_string(crashAt) + " of " +
                         std::to_string(steps));
            SetUp();
            test::FaultyProfileFiles crashing(crashAt);
            // A return value despite the crash means the write got past the step that decides it.
            // A nullopt means it may or may not have.
            const auto decided = WriteProfileList(crashing, m_dir.Path(), c.plan, "EN");

            // Whatever the crash left, every profile file is whole (a place may hold one file
            // moved and one not yet), and the list is either the old one or the new one.
            const StoredProfileList listNow = List();
            EXPECT_TRUE(listNow.names == std::vector<std::string>({"A", "B", "C"}) ||
                        listNow.names == Names(c.plan));
            for (int place = 0; place < 4; ++place) {
                EXPECT_EQ(Holds(place).find('?'), std::string::npos) << place;
            }

            // The next start: a decided write is completed, an undecided one forgotten.
            EXPECT_TRUE(FinishProfileListWrite(SystemProfileFiles(), m_dir.Path()));
            const bool completed = List().names == Names(c.plan);
            // Only the decided direction is checked: an undecided run may still have been
            // completed, so a missing value proves nothing.
            if (decided) {
                EXPECT_TRUE(completed);
            }
            EXPECT_EQ(HeldByPlaces(4), completed ? c.held : oldHeld);
            EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        }
    }
}

// A renumbering of the macro store reaches every listed profile's files, in each profile's
// language, in one decided write: after a crash at any step, and the next start, every profile is
// numbered the old way or every one the new way.
TEST_F(ProfileFilesTest, EveryProfilesMacroButtonsFollowTheStore) {
    // Macro_1 deleted; Macro_2 and Macro_3 move up, and Macro_3 is now called Jump.
    const MacroRenumbering renumbering{
        {{std::nullopt, "Macro_1", "Macro_1"}, {0, "Macro_2", "Macro_2"}, {1, "Macro_3", "Jump"}}};
    Localisation english;
    english.Load("EN");
    Localisation german;
    german.Load("DE");
    // The labels here are those ComposeButtonLabel makes, so the expected text follows each
    // language's wording without spelling it out.
    const auto macroLabel = [](const Localisation& l, const std::string& name) {
        return ComposeButtonLabel(l, kFunctionMacro, 0, name);
    };
    // Place 0 (English): button 1 on Macro_1, button 2 on Macro_3. Place 1 (German): button 3 on
    // Macro_2. Place 2 plays no macro; place 3 is not in the list.
    struct Button {
        size_t button;
        uint8_t number;
    };
    const auto write = [&](int place, const char* language, std::vector<Button> buttons,
                           const std::string& labels) {
        std::vector<uint8_t> file = Config(static_cast<uint8_t>(place));
        for (const Button& b : buttons) {
            // The offsets start at 1 because, as written here, the file has one byte before the
            // record; the function and macro number are then set per button.
            file[1 + rec::kButtonFunction + b.button] = kFunctionMacro;
            file[1 + rec::kMacroIndex + b.button] = b.number;
        }
        test::WriteBytes(m_dir / ProfileConfigName(place), file);
        test::WriteText(m_dir / ProfileLabelName(place),
                        std::string("[Skins]\r\nLan=") + language + "\r\n" + labels);
    };
    // Every run starts from SetUp's folder and then turns places 0 and 1 into macro users, so each
    // crash point begins from the same files.
    const auto prepare = [&] {
        SetUp();
        write(0, "EN", {{0, 0}, {1, 2}},
              "[Setting-EN]\r\nItem1=" + macroLabel(english, "Macro_1") +
                  "\r\nItem2=" + macroLabel(english, "Macro_3") + "\r\n");
        write(1, "DE", {{2, 1}}, "[Setting-DE]\r\nItem3=" + macroLabel(german, "Macro_2") + "\r\n");
    };
    const auto snapshot = [&] {
        std::vector<std::vector<uint8_t>> files;
        for (int place = 0; place < 4; ++place) {
            files.push_back(test::ReadBytes(m_dir / ProfileConfigName(place)));
            files.push_back(test::ReadBytes(m_dir / ProfileLabelName(place)));
        }
        files.push_back(test::ReadBytes(m_dir / "str.ini"));
        return files;
    };

    prepare();
    const auto before = snapshot();
    ASSERT_TRUE(FollowMacroChangesInProfiles(SystemProfileFiles(), m_dir.Path(), renumbering));
    const auto after = snapshot();
    // Button 0 used Macro_1, which was deleted, so it becomes deactivated with the matching label.
    // Button 1 follows Macro_3 from number 2 to 1 and takes its new name, Jump.
    const std::vector<uint8_t> first = test::ReadBytes(m_dir / ProfileConfigName(0));
    EXPECT_EQ(first[1 + rec::kButtonFunction + 0], kFunctionDeactivated);
    EXPECT_EQ(first[1 + rec::kButtonFunction + 1], kFunctionMacro);
    EXPECT_EQ(first[1 + rec::kMacroIndex + 1], 1);
    const IniFile firstLabels(m_dir / ProfileLabelName(0));
    EXPECT_EQ(firstLabels.GetString("Setting-EN", "Item1"),
              ComposeButtonLabel(english, kFunctionDeactivated, 0));
    EXPECT_EQ(firstLabels.GetString("Setting-EN", "Item2"), macroLabel(english, "Jump"));
    // Place 1's Macro_2 moves from number 1 to 0. Its German label stays as it was, because the
    // name did not change.
    const std::vector<uint8_t> second = test::ReadBytes(m_dir / ProfileConfigName(1));
    EXPECT_EQ(second[1 + rec::kMacroIndex + 2], 0);
    EXPECT_EQ(IniFile(m_dir / ProfileLabelName(1)).GetString("Setting-DE", "Item3"),
              macroLabel(german, "Macro_2"));
    // Snapshot entries 4 onward are place 2's and place 3's files and str.ini, which must keep
    // every byte.
    for (size_t i = 4; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << "file " << i << " has nothing to follow";
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});

    test::FaultyProfileFiles counting;
    prepare();
    ASSERT_TRUE(FollowMacroChangesInProfiles(counting, m_dir.Path(), renumbering));
    // For each change the counting run made, the run stops there. After the next start's
    // FinishProfileListWrite, every file must match the state from before or after the
    // renumbering, never a mix.
    for (int crashAt = 1; crashAt <= counting.Changes(); ++crashAt) {
        SCOPED_TRACE("crash at change " + std::to_string(crashAt));
        prepare();
        test::FaultyProfileFiles crashing(crashAt);
        FollowMacroChangesInProfiles(crashing, m_dir.Path(), renumbering);
        EXPECT_TRUE(FinishProfileListWrite(SystemProfileFiles(), m_dir.Path()));
        const auto now = snapshot();
        EXPECT_TRUE(now == before || now == after);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

TEST_F(ProfileFilesTest, AnInterruptedWriteIsCompletedBeforeTheNextOne) {
    // The journal is written, then the program stops before the list changes.
    const ProfileListPlan deleteMiddle = Plan({{"A", O::StoredAt(0)}, {"C", O::StoredAt(2)}}, "C");
    test::FaultyProfileFiles counting;
    ASSERT_TRUE(WriteProfileList(counting, m_dir.Path(), deleteMiddle, "EN"));
    const int steps = counting.Changes();
    int crashAfterJournal = 0;
    for (int crashAt = 1; crashAt <= steps && crashAfterJournal == 0; ++crashAt) {
        SetUp();
        test::FaultyProfileFiles crashing(crashAt);
        if (WriteProfileList(crashing, m_dir.Path(), deleteMiddle, "EN")) {
            crashAfterJournal = crashAt;
        }
    }
    ASSERT_NE(crashAfterJournal, 0);
    ASSERT_EQ(List().names, (std::vector<std::string>{"A", "B", "C"}));

    // The page opens again: the interrupted write is completed before it reads the list, so the
    // places of the list it writes are those of the completed one.
    ASSERT_TRUE(FinishProfileListWrite(SystemProfileFiles(), m_dir.Path()));
    ASSERT_EQ(List().names, (std::vector<std::string>{"A", "C"}));
    ProfileListPlan next =
        Plan({{"A", O::StoredAt(0)}, {"C", O::StoredAt(1)}, {"Copy C", O::CopyOf(1)}}, "A");
    // After the completion there are two stored profiles. A CopyOf(1) therefore takes C's
    // settings, and HeldByPlaces(3) expects "p2" twice.
    next.storedCount = 2;
    ASSERT_TRUE(WriteProfileList(SystemProfileFiles(), m_dir.Path(), next, "EN"));
    EXPECT_EQ(HeldByPlaces(3), (std::vector<std::string>{"p0", "p2", "p2"}));
    EXPECT_EQ(List().names, (std::vector<std::string>{"A", "C", "Copy C"}));
}

}  // namespace
}  // namespace ventrio
