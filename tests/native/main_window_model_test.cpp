// The main window's model: where the sections, sliders and rows sit as the list and the axis panel
// open and close, what each paint draws, and what each click changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_window_model.h"

namespace ventrio {
namespace {

// The list height passed to the model. Opening the list moves every section and slider below the
// button section down by exactly this many pixels.
constexpr int kH = 170;

// Flattens the image steps to "path x,y" strings in paint order, so a whole paint can be compared
// with one list. Paths are compared verbatim, mixed separators included.
std::vector<std::string> Images(const MainWindowModel& model) {
    std::vector<std::string> images;
    for (const DisplayItem& step : model.PaintSteps()) {
        if (step.kind == DisplayItem::Kind::Image) {
            images.push_back(step.image + " " + std::to_string(step.x) + "," +
                             std::to_string(step.y));
        }
    }
    return images;
}

// Keeps text steps whole so their entry number, text and rect can each be checked.
DisplayList Texts(const MainWindowModel& model) {
    DisplayList texts;
    for (const DisplayItem& step : model.PaintSteps()) {
        if (step.kind == DisplayItem::Kind::Text) {
            texts.push_back(step);
        }
    }
    return texts;
}

TEST(MainWindowModel, SectionsAndSlidersFollowTheListAndTheAxisPanel) {
    struct Case {
        bool expand;
        PixelRect macro, axis, x, y;
    };
    const Case cases[] = {
        {false, {20, 132, 262, 170}, {20, 175, 262, 195}, {37, 235, 245, 244}, {37, 295, 245, 304}},
        {true,
         {20, 132 + kH, 262, 170 + kH},
         {20, 175 + kH, 262, 195 + kH},
         {37, 235 + kH, 245, 244 + kH},
         {37, 295 + kH, 245, 304 + kH}},
    };
    for (const Case& c : cases) {
        MainWindowModel model(kH);
        if (c.expand) {
            EXPECT_EQ(model.ToggleList(),
                      (MainWindowChange{.repaintLeftColumn = true, .relayout = true}));
        }
        EXPECT_EQ(model.ListCollapsed(), !c.expand);
        EXPECT_EQ(model.RowsVisible(), c.expand);
        EXPECT_EQ(model.ControlRect(MainControl::ButtonSection), (PixelRect{20, 107, 262, 127}));
        EXPECT_EQ(model.ControlRect(MainControl::MacroSection), c.macro) << c.expand;
        EXPECT_EQ(model.ControlRect(MainControl::AxisSection), c.axis) << c.expand;
        EXPECT_EQ(model.ControlRect(MainControl::XSlider), c.x) << c.expand;
        EXPECT_EQ(model.ControlRect(MainControl::YSlider), c.y) << c.expand;
    }
    // Without the list's background image the list takes no room.
    MainWindowModel missing(0);
    missing.ToggleList();
    EXPECT_EQ(missing.ControlRect(MainControl::MacroSection), (PixelRect{20, 132, 262, 170}));
}

// None of these controls moves with the list. RowRect is static and rows sit 20 pixels apart: row
// 0 starts at 154 and row 6 at 154 + 6 * 20 = 274.
TEST(MainWindowModel, FixedControlsAndRows) {
    const MainWindowModel model(kH);
    const std::pair<MainControl, PixelRect> fixed[] = {
        {MainControl::Apply, {923, 604, 980, 634}},
        {MainControl::Cancel, {860, 604, 917, 634}},
        {MainControl::Reset, {798, 604, 855, 634}},
        {MainControl::Config, {18, 604, 90, 634}},
        {MainControl::Help, {937, 5, 952, 20}},
        {MainControl::Minimise, {958, 5, 973, 20}},
        {MainControl::Close, {979, 5, 994, 20}},
        {MainControl::TopView, {407, 527, 469, 556}},
        {MainControl::SideView, {470, 527, 532, 556}},
        {MainControl::BackView, {533, 527, 595, 556}},
    };
    for (const auto& [control, rect] : fixed) {
        EXPECT_EQ(model.ControlRect(control), rect) << static_cast<int>(control);
    }
    EXPECT_EQ(MainWindowModel::RowRect(0), (PixelRect{120, 154, 250, 170}));
    EXPECT_EQ(MainWindowModel::RowRect(6), (PixelRect{120, 274, 250, 290}));
}

// Collapsed, the paint is the logos, the middle background, the front mouse with its seven buttons
// in their normal images, and the left column. Its only text is entry 587 at a zero-size rect.
TEST(MainWindowModel, PaintStepsInTheirOrder) {
    MainWindowModel model(kH);
    const std::vector<std::string> collapsed = {
        "Skins\\Logo.png 20,32",
        "Skins\\BK_MainMid.png 262,35",
        "Skins\\Mouse\\Front\\MouseFront.png 355,34",
        "Skins/Mouse/Front/F-1-normal.png 362,82",
        "Skins/Mouse/Front/F-2-normal.png 550,82",
        "Skins/Mouse/Front/F-3-normal.png 498,159",
        "Skins/Mouse/Front/F-4-normal.png 362,206",
        "Skins/Mouse/Front/F-5-normal.png 362,256",
        "Skins/Mouse/Front/F-6-normal.png 498,223",
        "Skins/Mouse/Front/F-7-normal.png 498,249",
        "/Skins/BK_MainLeft.png 20,107",
        "Skins\\MLogo.png 40,525",
    };
    EXPECT_EQ(Images(model), collapsed);
    ASSERT_EQ(Texts(model).size(), 1u);
    EXPECT_EQ(Texts(model)[0].textEntry, 587);
    EXPECT_EQ(Texts(model)[0].rect, (PixelRect{94, 612, 94, 612}));

    // The list and the axis panel add their backgrounds after the left column, the axis panel
    // below the list.
    model.ToggleList();
    // With both open, the axis panel's background sits at 195 + kH, the bottom of the moved axis
    // section.
    model.ToggleAxis();
    std::vector<std::string> open = collapsed;
    open.push_back("/Skins/ButtonAssignment/BK_ButtonAssignment.png 20,127");
    open.push_back("/Skins/XYSensitivity/BK_XYSensSetting.png 20," + std::to_string(195 + kH));
    EXPECT_EQ(Images(model), open);
    const DisplayList texts = Texts(model);
    // Seven captions, two axis captions with ten scale numbers each, the colour note.
    ASSERT_EQ(texts.size(), 7u + 2 * 11 + 1);
    // The seven row captions are entries 28..34, each 20 pixels below the last, starting at
    // 156..170.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i].textEntry, 28 + i);
        EXPECT_EQ(texts[i].rect, (PixelRect{31, 156 + 20 * i, 115, 170 + 20 * i}));
    }
    // The axis captions are entries 26 and 27. Each is followed by its ten scale numbers, so the
    // second caption is at index 7 + 11.
    EXPECT_EQ(texts[7].textEntry, 26);
    EXPECT_EQ(texts[7 + 11].textEntry, 27);
    // Scale number n starts 21 pixels after the previous one from left 37, and sits below the X
    // slider's bottom edge.
    for (int n = 1; n <= 10; ++n) {
        const DisplayItem& number = texts[7 + n];
        EXPECT_EQ(number.text, std::to_string(n));
        EXPECT_EQ(number.rect.left, 37 + 21 * (n - 1));
        EXPECT_GE(number.rect.top, model.ControlRect(MainControl::XSlider).bottom);
    }
    EXPECT_EQ(texts.back().textEntry, 587);
}

TEST(MainWindowModel, HighlightAndViews) {
    MainWindowModel model(kH);
    // Selecting a row also highlights the button with the same index and asks only for a picture
    // repaint. Row 2 swaps the third button image (F-3) from normal to over.
    EXPECT_EQ(model.SelectRow(2), MainWindowChange{.repaintPicture = true});
    EXPECT_EQ(model.SelectedRow(), 2);
    EXPECT_EQ(model.HighlightedButton(), 2);
    const auto images = Images(model);
    EXPECT_NE(std::find(images.begin(), images.end(), "Skins/Mouse/Front/F-3-over.png 498,159"),
              images.end());

    // The menu closing leaves the row as the current assignment button, nothing highlighted.
    model.AssignmentMenuClosed(2);
    EXPECT_EQ(model.SelectedRow(), kNoButton);
    EXPECT_EQ(model.HighlightedButton(), kNoButton);
    EXPECT_EQ(model.CurrentAssignmentButton(), 2);

    // The back view marks only buttons 4 and 5; a highlight elsewhere shows nothing there.
    model.SelectView(MouseView::Back);
    // Row 0 has no back-view image, so this paint shows only the normal images of buttons 4 and 5.
    model.SelectRow(0);
    EXPECT_EQ(Images(model), (std::vector<std::string>{
                                 "Skins\\Logo.png 20,32",
                                 "Skins\\BK_MainMid.png 262,35",
                                 "Skins\\Mouse\\Back\\MouseBack.png 394,46",
                                 "Skins/Mouse/Back/B-4-normal.png 577,209",
                                 "Skins/Mouse/Back/B-5-normal.png 582,248",
                                 "/Skins/BK_MainLeft.png 20,107",
                                 "Skins\\MLogo.png 40,525",
                             }));
    // Choosing a view clears the highlight.
    model.SelectView(MouseView::Side);
    EXPECT_EQ(model.HighlightedButton(), kNoButton);
    EXPECT_EQ(model.View(), MouseView::Side);
    EXPECT_EQ(MainWindowModel::ViewControl(MouseView::Side), MainControl::SideView);
    // Clearing the row highlight asks for a picture repaint even though nothing is highlighted.
    EXPECT_EQ(model.ClearRowHighlight(), MainWindowChange{.repaintPicture = true});
}

// OpenProfileManager returns true only when the page is not already open. While it is open the
// sections and rows are hidden, and closing it shows them again. CollapseListAndHideAxis closes
// both the list and the axis panel in one call.
TEST(MainWindowModel, TheProfileManagerCoversTheSectionsAndTheRows) {
    MainWindowModel model(kH);
    model.ToggleList();
    EXPECT_TRUE(model.OpenProfileManager());
    EXPECT_FALSE(model.OpenProfileManager()) << "a second page opened";
    EXPECT_FALSE(model.IsVisible(MainControl::MacroSection));
    EXPECT_FALSE(model.RowsVisible());
    model.ProfileManagerClosed();
    EXPECT_TRUE(model.IsVisible(MainControl::MacroSection));
    EXPECT_TRUE(model.RowsVisible());

    model.ToggleAxis();
    EXPECT_TRUE(model.IsVisible(MainControl::XSlider));
    model.CollapseListAndHideAxis();
    EXPECT_TRUE(model.ListCollapsed());
    EXPECT_TRUE(model.AxisHidden());
    EXPECT_FALSE(model.IsVisible(MainControl::YSlider));
}

// AxisMarkerPosition passes stored values 1..11 through unchanged and shows every other value, 0
// included, at 1.
TEST(MainWindowModel, AxisMarkersShowTheirMinimumForStoredValuesOutOfRange) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {6, 6}, {11, 11}, {12, 1}, {255, 1}};
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(AxisMarkerPosition(stored), shown) << stored;
    }
}

}  // namespace
}  // namespace ventrio
