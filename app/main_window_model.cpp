/*
 * Turns the main window's small state (view, highlighted button, selected row, list, axis panel
 * and profile-manager flags) into control rectangles, visibility and an ordered paint list, and
 * applies click-driven state changes. Each mutator returns a MainWindowChange whose flags tell the
 * window what to repaint or relay out. While the assignment list is open, SectionShift moves the
 * macro section, axis section, sliders and axis panel down by the list height, so rectangles must
 * be read again after ToggleList or CollapseListAndHideAxis. ViewArt and MarkImage supply the
 * per-view picture data that PaintSteps draws.
 */
#include "app/main_window_model.h"

namespace ventrio {
namespace {

// Left and right edges shared by the three section headers; the macro and axis tops and bottoms
// are their places with the list closed.
constexpr int kSectionLeft = 20;
constexpr int kSectionRight = 262;
constexpr int kMacroSectionTop = 132;
constexpr int kMacroSectionBottom = 170;
constexpr int kAxisSectionTop = 175;
constexpr int kAxisSectionBottom = 195;
// The slider span is 208 pixels; with a 21-pixel step the ten scale labels start at 37, 58, … 226,
// so label 10 ends at 247.
constexpr int kSliderLeft = 37;
constexpr int kSliderRight = 245;
constexpr int kScaleStep = 21;

DisplayItem Image(std::string name, int x, int y) {
    return DisplayItem::Image(std::move(name), x, y);
}

// Draws text entry `entry` left-aligned in `rect`, whereas Literal draws the given string itself.
DisplayItem Text(int entry, const PixelRect& rect) {
    return DisplayItem::Entry(entry, rect, TextPlace::Left);
}

DisplayItem Literal(std::string text, const PixelRect& rect) {
    return DisplayItem::Text(std::move(text), rect, TextPlace::Left);
}

}  // namespace

// The three tables are function-local statics built on the first call, so the returned reference
// stays valid for the rest of the run.
const MouseViewArt& ViewArt(MouseView view) {
    static const MouseViewArt kTop{"Skins\\Mouse\\Front\\MouseFront.png",
                                   355,
                                   34,
                                   "/Mouse/Front/F-",
                                   {{0, 362, 82},
                                    {1, 550, 82},
                                    {2, 498, 159},
                                    {3, 362, 206},
                                    {4, 362, 256},
                                    {5, 498, 223},
                                    {6, 498, 249}}};
    static const MouseViewArt kSide{"Skins\\Mouse\\Side\\MouseSide.png",
                                    345,
                                    44,
                                    "/Mouse/Side/S-",
                                    {{0, 510, 129},
                                     {1, 501, 71},
                                     {2, 525, 159},
                                     {3, 345, 212},
                                     {4, 345, 253},
                                     {5, 548, 226},
                                     {6, 554, 252}}};
    // The underside shows only the two thumb buttons.
    static const MouseViewArt kBack{"Skins\\Mouse\\Back\\MouseBack.png",
                                    394,
                                    46,
                                    "/Mouse/Back/B-",
                                    {{3, 577, 209}, {4, 582, 248}}};
    // Any value outside the three enumerators falls out of the switch and gets the top view's art.
    switch (view) {
        case MouseView::Side:
            return kSide;
        case MouseView::Back:
            return kBack;
        case MouseView::Top:
            break;
    }
    return kTop;
}

// Marks are numbered from 1 in file names: the top view's button 2 highlighted gives
// "Skins/Mouse/Front/F-3-over.png".
std::string MarkImage(MouseView view, int button, bool highlighted) {
    return std::string("Skins") + ViewArt(view).markPrefix + std::to_string(button + 1) +
           (highlighted ? "-over.png" : "-normal.png");
}

// A negative height is stored as 0, so SectionShift never moves sections upward.
MainWindowModel::MainWindowModel(int listHeight) : m_listHeight(listHeight > 0 ? listHeight : 0) {}

// Rows are 20 pixels apart: row 0 is {120,154,250,170}, row 6 is {120,274,250,290}; `row` is not
// range-checked.
PixelRect MainWindowModel::RowRect(int row) {
    return PixelRect{120, 154 + 20 * row, 250, 170 + 20 * row};
}

PixelRect MainWindowModel::ControlRect(MainControl control) const {
    const int shift = SectionShift();
    // b is the axis section's bottom after the shift; the sliders hang off it. With listHeight 150
    // and the list open, b is 345, XSlider spans 385 to 394 and YSlider 445 to 454.
    const int b = kAxisSectionBottom + shift;
    switch (control) {
        case MainControl::Apply:
            return {923, 604, 980, 634};
        case MainControl::Cancel:
            return {860, 604, 917, 634};
        case MainControl::Reset:
            return {798, 604, 855, 634};
        case MainControl::Config:
            return {18, 604, 90, 634};
        case MainControl::Help:
            return {937, 5, 952, 20};
        case MainControl::Minimise:
            return {958, 5, 973, 20};
        case MainControl::Close:
            return {979, 5, 994, 20};
        case MainControl::TopView:
            return {407, 527, 469, 556};
        case MainControl::SideView:
            return {470, 527, 532, 556};
        case MainControl::BackView:
            return {533, 527, 595, 556};
        case MainControl::ButtonSection:
            // The button section sits above the list, so it never shifts.
            return {kSectionLeft, 107, kSectionRight, 127};
        case MainControl::MacroSection:
            return {kSectionLeft, kMacroSectionTop + shift, kSectionRight,
                    kMacroSectionBottom + shift};
        case MainControl::AxisSection:
            return {kSectionLeft, kAxisSectionTop + shift, kSectionRight, b};
        case MainControl::XSlider:
            return {kSliderLeft, b + 40, kSliderRight, b + 49};
        case MainControl::YSlider:
            return {kSliderLeft, b + 100, kSliderRight, b + 109};
    }
    // Reached only for values outside the enumeration, which get an empty rectangle.
    return {};
}

bool MainWindowModel::IsVisible(MainControl control) const {
    switch (control) {
        case MainControl::ButtonSection:
        case MainControl::MacroSection:
        case MainControl::AxisSection:
            return !m_profileManagerOpen;
        case MainControl::XSlider:
        case MainControl::YSlider:
            // The sliders follow only the axis flag, not the profile manager.
            return !m_axisHidden;
        default:
            return true;
    }
}

// Rows need the list open and the profile manager closed.
bool MainWindowModel::RowsVisible() const {
    return !m_listCollapsed && !m_profileManagerOpen;
}

MainControl MainWindowModel::ViewControl(MouseView view) {
    switch (view) {
        case MouseView::Side:
            return MainControl::SideView;
        case MouseView::Back:
            return MainControl::BackView;
        case MouseView::Top:
            break;
    }
    return MainControl::TopView;
}

// Items are drawn in order, so later ones cover earlier ones: picture background, mouse image,
// marks, then the left column and its contents.
DisplayList MainWindowModel::PaintSteps() const {
    DisplayList steps;
    steps.push_back(Image("Skins\\Logo.png", 20, 32));

    steps.push_back(Image("Skins\\BK_MainMid.png", kPictureArea.left, kPictureArea.top));
    const MouseViewArt& art = ViewArt(m_view);
    steps.push_back(Image(art.image, art.x, art.y));
    // A mark takes its hover image only when its button equals m_highlighted; kNoButton (-1)
    // matches none.
    for (const ButtonMark& mark : art.marks) {
        steps.push_back(
            Image(MarkImage(m_view, mark.button, mark.button == m_highlighted), mark.x, mark.y));
    }

    steps.push_back(Image("/Skins/BK_MainLeft.png", kLeftColumn.left, kLeftColumn.top));
    steps.push_back(Image("Skins\\MLogo.png", 40, 525));

    if (!m_listCollapsed) {
        steps.push_back(Image("/Skins/ButtonAssignment/BK_ButtonAssignment.png", 20, 127));
        for (int i = 0; i < kMainButtonCount; ++i) {
            // Row labels use entries 28 to 34 and sit left of the row buttons, 2 pixels below each
            // row's top.
            steps.push_back(Text(28 + i, PixelRect{31, 156 + 20 * i, 115, 170 + 20 * i}));
        }
    }

    if (!m_axisHidden) {
        const int b = kAxisSectionBottom + SectionShift();
        // The axis panel's background starts where the shifted axis section ends.
        steps.push_back(Image("/Skins/XYSensitivity/BK_XYSensSetting.png", kSectionLeft, b));
        const MainControl sliders[] = {MainControl::XSlider, MainControl::YSlider};
        for (int axis = 0; axis < 2; ++axis) {
            // Label positions come from ControlRect so they move with the sliders: the name 19 to
            // 5 pixels above, the scale 3 to 15 below.
            const PixelRect slider = ControlRect(sliders[axis]);
            steps.push_back(Text(
                26 + axis, PixelRect{kSliderLeft, slider.top - 19, kSliderRight, slider.top - 5}));
            for (int n = 1; n <= 10; ++n) {
                const int x = kSliderLeft + kScaleStep * (n - 1);
                steps.push_back(
                    Literal(std::to_string(n),
                            PixelRect{x, slider.bottom + 3, x + kScaleStep, slider.bottom + 15}));
            }
        }
    }

    steps.push_back(DisplayItem::Entry(587, PixelRect{94, 612, 94, 612}, TextPlace::At));
    return steps;
}

MainWindowChange MainWindowModel::ClearRowHighlight() {
    m_selectedRow = kNoButton;
    m_highlighted = kNoButton;
    return MainWindowChange{.repaintPicture = true};
}

MainWindowChange MainWindowModel::SelectRow(int row) {
    // An out-of-range row changes nothing and returns an all-false change, so the window does
    // nothing.
    if (row < 0 || row >= kMainButtonCount) {
        return {};
    }
    m_selectedRow = row;
    m_highlighted = row;
    return MainWindowChange{.repaintPicture = true};
}

MainWindowChange MainWindowModel::AssignmentMenuClosed(int row) {
    m_highlighted = kNoButton;
    // The selection is cleared only when it belongs to this row; the current assignment button
    // changes only for a valid row.
    if (m_selectedRow == row) {
        m_selectedRow = kNoButton;
    }
    if (row >= 0 && row < kMainButtonCount) {
        m_currentAssignmentButton = row;
    }
    return MainWindowChange{.repaintPicture = true};
}

MainWindowChange MainWindowModel::SelectView(MouseView view) {
    // The highlight names a button on the old view's picture, so it is dropped before switching;
    // its returned change matches the one returned here.
    ClearRowHighlight();
    m_view = view;
    return MainWindowChange{.repaintPicture = true};
}

MainWindowChange MainWindowModel::ToggleList() {
    m_listCollapsed = !m_listCollapsed;
    // Both toggles move sections, hence the relayout as well as the left column repaint.
    return MainWindowChange{.repaintLeftColumn = true, .relayout = true};
}

MainWindowChange MainWindowModel::ToggleAxis() {
    m_axisHidden = !m_axisHidden;
    return MainWindowChange{.repaintLeftColumn = true, .relayout = true};
}

MainWindowChange MainWindowModel::CollapseListAndHideAxis() {
    m_listCollapsed = true;
    m_axisHidden = true;
    return MainWindowChange{.repaintLeftColumn = true, .relayout = true};
}

bool MainWindowModel::OpenProfileManager() {
    // A second open is refused without changing state.
    if (m_profileManagerOpen) {
        return false;
    }
    m_profileManagerOpen = true;
    return true;
}

MainWindowChange MainWindowModel::ProfileManagerClosed() {
    m_profileManagerOpen = false;
    // The sections reappear, so only a relayout is requested.
    return MainWindowChange{.relayout = true};
}

int AxisMarkerPosition(int stored) {
    // Values 1 to 11 pass through; 0 or 12 both give 1.
    return stored >= kAxisMinimum && stored <= kAxisMaximum ? stored : kAxisMinimum;
}

}  // namespace ventrio
