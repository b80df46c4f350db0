// The profile manager page's rules: the names New and Copy make, the six-name limit, what Delete,
// a click and the end of an edit change, the search for the stored current name, which
// profile closing chooses and where each written name's settings come from.
#include <gtest/gtest.h>

#include <functional>

#include "profiles/profile_manager_model.h"

namespace ventrio {
namespace {

ProfileManagerModel Opened(const std::vector<std::string>& names, const std::string& current = "",
                           std::string_view language = "EN") {
    ProfileManagerModel model(ProfileManagerTextsFor(language));
    model.Read({names, current});
    return model;
}

std::vector<ProfileOrigin> Origins(const ProfileListPlan& plan) {
    std::vector<ProfileOrigin> origins;
    for (const ProfileEntry& entry : plan.entries) {
        origins.push_back(entry.origin);
    }
    return origins;
}

TEST(ProfileManagerModel, NewNamesTheProfileAfterTheLastOne) {
    struct Case {
        std::vector<std::string> names;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "EN", "Profile 1"},
        {{}, "DE", "Profil 1"},
        {{}, "CHT", "設定檔 1"},
        {{}, "xx", " 1"},  // an unknown language has no texts at all
        {{"Profile 1", "Profile 3"}, "EN", "Profile 4"},
        {{"Profile 9"}, "EN", "Profile 10"},
        {{"Profil 2"}, "DE", "Profil 3"},
        {{"My Game"}, "EN", "Profile 1"},  // "Game" counts as 0
        {{"A", "B", "Default"}, "EN", "Default 3"},
        {{"Solo"}, "EN", "Solo 1"},
        {{"Level  7 hard"}, "EN", "Profile 8"},  // blanks before the number are skipped
        {{"Profile -2"}, "EN", "Profile -1"},
        {{"Profile 2147483647"}, "EN", "Profile 2147483648"},  // no wrap past the largest int
        {{"Profile 99999999999"}, "EN", "Profile 2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.empty() ? std::string("(empty)") : c.names.back());
        ProfileManagerModel model = Opened(c.names, "", c.language);
        ASSERT_EQ(model.New(), ProfileManagerModel::NewOutcome::Added);
        ASSERT_EQ(model.Count(), static_cast<int>(c.names.size()) + 1);
        EXPECT_EQ(model.Name(model.Count() - 1), c.expected);
        EXPECT_EQ(model.Selected(), model.Count() - 1);
    }
}

TEST(ProfileManagerModel, SixNamesAreTheLimitForNewAndCopy) {
    ProfileManagerModel model = Opened({"A", "B", "C", "D", "E"}, "B");
    EXPECT_TRUE(model.Copy());
    EXPECT_EQ(model.Name(5), "Copy B");
    EXPECT_EQ(model.Selected(), 1);  // a copy does not move the selection
    EXPECT_FALSE(model.CanRun(ProfileCommand::Copy));
    EXPECT_FALSE(model.Copy());
    EXPECT_EQ(model.New(), ProfileManagerModel::NewOutcome::Full);
    EXPECT_EQ(model.Count(), 6);
    EXPECT_EQ(model.Selected(), 1);
}

TEST(ProfileManagerModel, CommandsRunOnlyOnASelectedProfile) {
    using C = ProfileCommand;
    struct Case {
        std::vector<std::string> names;
        std::string current;  // selects the profile it names
        std::vector<C> runnable;
    };
    const Case cases[] = {
        {{}, "", {}},
        {{"A", "B"}, "", {}},                                // nothing selected
        {{"A"}, "A", {C::Edit, C::Copy, C::Load, C::Save}},  // the last one stays
        {{"A", "B"}, "B", {C::Delete, C::Edit, C::Copy, C::Load, C::Save}},
        {{"A", "B", "C", "D", "E", "F"}, "F", {C::Delete, C::Edit, C::Load, C::Save}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names) + " " + c.current);
        const ProfileManagerModel model = Opened(c.names, c.current);
        std::vector<C> runnable;
        for (const C command : kProfileCommands) {
            if (model.CanRun(command)) {
                runnable.push_back(command);
            }
        }
        EXPECT_EQ(runnable, c.runnable);
        EXPECT_EQ(model.RequestTarget().has_value(), !c.current.empty());
    }
}

TEST(ProfileManagerModel, DeleteRemovesTheSelectedNameAndLeavesNoSelection) {
    ProfileManagerModel single = Opened({"Only"}, "Only");
    EXPECT_FALSE(single.Delete());
    EXPECT_EQ(single.Count(), 1);

    ProfileManagerModel unselected = Opened({"A", "B"});
    EXPECT_FALSE(unselected.Delete());

    ProfileManagerModel model = Opened({"A", "B", "C"}, "B");
    EXPECT_TRUE(model.Delete());
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(model.Selected(), std::nullopt);
    EXPECT_FALSE(model.Delete());
}

// The page opens on the profile the program loaded: its exact name, the last one as the load
// takes it, before the list box's prefix search, which starts after item 0 and wraps to it.
TEST(ProfileManagerModel, OpensOnTheLoadedProfileBeforeThePrefixSearch) {
    struct Case {
        std::vector<std::string> names;
        std::string current;
        std::optional<int> prefix;
        std::optional<int> opened;
    };
    const Case cases[] = {
        {{"Profile 1", "Profile 10"}, "Profile 1", 1, 0},  // the search starts after item 0
        {{"Profile 10", "Profile 1"}, "Profile 1", 1, 1},
        {{"A", "B", "B"}, "B", 1, 2},     // equal names: the last, as the load picks
        {{"Alpha", "Beta"}, "al", 0, 0},  // item 0 comes last, any case
        {{"Alpha", "Beta"}, "BETA", 1, 1},
        {{"Only"}, "Only", 0, 0},
        {{"Étude", "étage"}, "ÉTA", 1, 1},  // case folds beyond ASCII
        {{"ab"}, "abc", std::nullopt, std::nullopt},
        {{"A", "B"}, "C", std::nullopt, std::nullopt},
        {{"A", "B"}, "", std::nullopt, std::nullopt},  // no stored name selects nothing
        {{}, "A", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(FindNamePrefix(c.names, c.current), c.prefix);
        EXPECT_EQ(FindCurrentProfile(c.names, c.current), c.opened);
        const ProfileManagerModel model = Opened(c.names, c.current);
        EXPECT_EQ(model.Selected(), c.opened);
        // Closing without a click chooses the stored current profile, or the first one.
        EXPECT_EQ(model.Close(0).chosen, c.opened.value_or(0));
    }
}

TEST(ProfileManagerModel, TheFirstClickRemembersAProfileAndTheNextOneEditsIt) {
    ProfileManagerModel model = Opened({"A", "B", "C"}, "A");
    EXPECT_EQ(model.Remembered(), 0);
    EXPECT_TRUE(model.Pick(0));  // already remembered: edit
    EXPECT_FALSE(model.Pick(2));
    EXPECT_EQ(model.Remembered(), 2);
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_TRUE(model.Pick(2));
    EXPECT_FALSE(model.Pick(std::nullopt));
    EXPECT_FALSE(model.Pick(3));
    EXPECT_EQ(model.Selected(), 2);

    model.EditEnded(2, "Renamed");
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"A", "B", "Renamed"}));
    EXPECT_EQ(model.Selected(), 2);
    model.EditEnded(1, "");  // names are not checked
    EXPECT_EQ(model.Name(1), "");
    EXPECT_EQ(model.Selected(), 1);

    // New selects without remembering: a click on the new name only remembers it.
    ASSERT_EQ(model.New(), ProfileManagerModel::NewOutcome::Added);
    EXPECT_FALSE(model.Pick(3));
    EXPECT_TRUE(model.Pick(3));
}

TEST(ProfileManagerModel, ClosingChoosesTheSelectedThenTheRememberedThenTheCurrentProfile) {
    struct Case {
        const char* what;
        std::function<void(ProfileManagerModel&)> actions;
        int loadedSlot;
        int chosen;
        const char* currentName;
    };
    const Case cases[] = {
        {"nothing done", [](ProfileManagerModel&) {}, 2, 2, "C"},
        {"another profile clicked", [](ProfileManagerModel& m) { m.Pick(1); }, 2, 1, "B"},
        {"a new one, selected by New", [](ProfileManagerModel& m) { m.New(); }, 2, 3, "C 3"},
        {"the remembered one deleted, before the current one",
         [](ProfileManagerModel& m) {
             m.Pick(0);
             m.Delete();
         },
         2, 1, "C"},
        {"another one deleted after New: the remembered stays",
         [](ProfileManagerModel& m) {
             m.Pick(1);
             m.New();
             m.Pick(0);
             m.Pick(0);  // an edit that ended unchanged
             m.Delete();
         },
         1, 0, "B"},
        {"the current one deleted too: the first",
         [](ProfileManagerModel& m) {
             m.Delete();  // C, selected by the search
             m.Pick(0);
             m.Delete();
         },
         2, 0, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileManagerModel model = Opened({"A", "B", "C"}, "C");
        c.actions(model);
        const ProfileManagerModel::Closing closing = model.Close(c.loadedSlot);
        EXPECT_EQ(closing.chosen, c.chosen);
        EXPECT_EQ(closing.plan.currentName, c.currentName);
        EXPECT_EQ(closing.plan.storedCount, 3);
    }
}

TEST(ProfileManagerModel, EveryNameWrittenKnowsWhereItsSettingsComeFrom) {
    ProfileManagerModel model = Opened({"A", "B", "C"}, "A");
    model.Pick(1);
    ASSERT_TRUE(model.Copy());  // Copy B
    model.Pick(0);
    ASSERT_TRUE(model.Delete());  // A goes
    ASSERT_EQ(model.New(), ProfileManagerModel::NewOutcome::Added);
    ASSERT_TRUE(model.Copy());  // a copy of the new one is new as well
    model.Pick(2);
    model.Pick(2);
    model.EditEnded(2, "Second B");
    ASSERT_TRUE(model.Copy());  // a copy of a copy copies the original

    const ProfileListPlan plan = model.Close(0).plan;
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"B", "C", "Second B", "Profile 1",
                                                       "Copy Profile 1", "Copy Second B"}));
    EXPECT_EQ(Origins(plan),
              (std::vector<ProfileOrigin>{ProfileOrigin::StoredAt(1), ProfileOrigin::StoredAt(2),
                                          ProfileOrigin::CopyOf(1), ProfileOrigin::Fresh(),
                                          ProfileOrigin::Fresh(), ProfileOrigin::CopyOf(1)}));
    EXPECT_EQ(plan.currentName, "Second B");
}

TEST(ProfileManagerModel, WithoutAStoredListTheFirstNewNameKeepsTheFirstPlacesSettings) {
    ProfileManagerModel untouched = Opened({});
    EXPECT_EQ(untouched.Close(0).plan.storedCount, 0);  // closing alone changes no file

    ProfileManagerModel model = Opened({});
    ASSERT_EQ(model.New(), ProfileManagerModel::NewOutcome::Added);
    ASSERT_EQ(model.New(), ProfileManagerModel::NewOutcome::Added);
    const ProfileListPlan plan = model.Close(0).plan;
    EXPECT_EQ(plan.storedCount, 1);
    EXPECT_EQ(Origins(plan),
              (std::vector<ProfileOrigin>{ProfileOrigin::StoredAt(0), ProfileOrigin::Fresh()}));
    EXPECT_EQ(NewPlaces(plan)[0], 0);
}

TEST(ProfileManagerModel, ButtonsAndRowsOfThePage) {
    using B = ProfileManagerModel::Button;
    struct Case {
        int x, y;
        B button;
    };
    const Case cases[] = {
        {240, 8, B::Close},    {254, 22, B::Close}, {255, 22, B::None},  {239, 15, B::None},
        {0, 575, B::New},      {99, 597, B::New},   {100, 580, B::None}, {110, 575, B::Delete},
        {229, 597, B::Delete}, {230, 590, B::None}, {130, 300, B::None}, {50, 574, B::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileManagerModel::ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
    }
    EXPECT_EQ(ProfileManagerModel::ItemRect(2), (PixelRect{0, 40, 263, 60}));
}

TEST(ProfileManagerModel, TextsAndFontFollowTheLanguage) {
    struct Case {
        const char* code;
        const char* title;
        const char* load;
        const char* limit;
        const char* face;
        const char* faceOnWindows62;
    };
    const Case cases[] = {
        {"EN", "Configuration", "Load", "Up to 6 Profiles Possible.", "Arial", "Arial"},
        {"DE", "Game Profil", "Laden", "Maximal 6 Profile möglich.", "Arial", "Arial"},
        {"CHS", "配置", "加载", "最多可以存储6个配置。", "宋体", "黑体"},
        {"CHT", "配置", "載入", "支援最多六組設定檔。", "黑体", "黑体"},
        {"en", "", "", "", "Arial", "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ProfileManagerTexts texts = ProfileManagerTextsFor(c.code);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(CommandText(texts, ProfileCommand::Load), c.load);
        EXPECT_EQ(texts.limitMessage, c.limit);
        EXPECT_EQ(ProfileManagerFontFace(c.code, {10, 0}), c.face);
        EXPECT_EQ(ProfileManagerFontFace(c.code, {6, 2}), c.faceOnWindows62);
    }
}

// The close area lights under the pointer; a change of hover is reported once, so the window
// repaints only when the picture changes.
TEST(ProfileManagerModel, ThePageShowsItsCloseAreaLitWhileThePointerIsOverIt) {
    ProfileManagerModel model(ProfileManagerTextsFor("EN"));
    const auto closeImage = [&] { return model.PaintSteps().front().image; };
    EXPECT_EQ(closeImage(), "Skins\\/button-close-normal.png");
    EXPECT_TRUE(model.SetCloseHover(true));
    EXPECT_FALSE(model.SetCloseHover(true));
    EXPECT_EQ(closeImage(), "Skins\\/button-close-over.png");
    EXPECT_TRUE(model.SetCloseHover(false));
    EXPECT_EQ(closeImage(), "Skins\\/button-close-normal.png");
    std::vector<std::string> texts;
    for (const DisplayItem& item : model.PaintSteps()) {
        if (item.kind == DisplayItem::Kind::Text) {
            texts.push_back(item.text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Configuration", "New", "Delete"}));
}

}  // namespace
}  // namespace ventrio
