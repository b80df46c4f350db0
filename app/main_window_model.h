// The main window's model: which mouse view it shows, which button is highlighted, whether the
// assignment list and the axis panel are open, where every control sits and what each paint
// draws. The window creates its controls where the model says, paints its steps and forwards
// each click; the model says what changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "skin/display_list.h"
#include "skin/pixel_rect.h"

namespace ventrio {

enum class MouseView { Top = 1, Side = 2, Back = 3 };

// The main window's controls, recognised by their windows.
enum class MainControl {
    Apply,
    Cancel,
    Reset,
    Config,
    Help,
    Minimise,
    Close,
    TopView,
    SideView,
    BackView,
    ButtonSection,
    MacroSection,
    AxisSection,
    XSlider,
    YSlider,
};

inline constexpr int kMainButtonCount = 7;
inline constexpr int kNoButton = -1;
inline constexpr int kAxisMinimum = 1;
inline constexpr int kAxisMaximum = 11;

// One mark on the mouse picture: button index 0 to 6 at its position.
struct ButtonMark {
    int button = 0;
    int x = 0;
    int y = 0;
};

struct MouseViewArt {
    const char* image = "";
    int x = 0;
    int y = 0;
    const char* markPrefix = "";  // the marks' folder and letter, e.g. "/Mouse/Front/F-"
    std::vector<ButtonMark> marks;
};
const MouseViewArt& ViewArt(MouseView view);
// The image of button `button`'s mark in `view`, with its hover look when highlighted.
std::string MarkImage(MouseView view, int button, bool highlighted);

// What a change asks the window to do afterwards.
struct MainWindowChange {
    bool repaintPicture = false;     // the mouse picture area
    bool repaintLeftColumn = false;  // the left column, at once
    bool relayout = false;           // controls moved, appeared or went
    bool operator==(const MainWindowChange&) const = default;
};

class MainWindowModel {
  public:
    // The picture area and the left column, repainted on their own.
    static constexpr PixelRect kPictureArea{262, 35, 734, 550};
    static constexpr PixelRect kLeftColumn{20, 107, 262, 507};
    // The settings container: origin and size.
    static constexpr PixelRect kContainer{735, 32, 995, 593};

    // `listHeight` is H, the height of the assignment list's background image (0 without it).
    explicit MainWindowModel(int listHeight = 0);

    MouseView View() const { return m_view; }
    int HighlightedButton() const { return m_highlighted; }
    int SelectedRow() const { return m_selectedRow; }
    bool ListCollapsed() const { return m_listCollapsed; }
    bool AxisHidden() const { return m_axisHidden; }
    bool ProfileManagerOpen() const { return m_profileManagerOpen; }
    int CurrentAssignmentButton() const { return m_currentAssignmentButton; }
    int ListHeight() const { return m_listHeight; }

    // Where a control sits now; sections and sliders follow the list and the axis panel.
    PixelRect ControlRect(MainControl control) const;
    static PixelRect RowRect(int row);
    bool IsVisible(MainControl control) const;
    bool RowsVisible() const;
    // The view button that shows as selected.
    static MainControl ViewControl(MouseView view);

    // Everything one paint draws, in order.
    DisplayList PaintSteps() const;

    // Every row loses its selection and the picture loses its highlight.
    MainWindowChange ClearRowHighlight();
    // Row `row` becomes the selected one and its button the highlighted one, before its menu
    // opens.
    MainWindowChange SelectRow(int row);
    // The menu of `row` has closed: nothing is highlighted and `row` is the current assignment
    // button.
    MainWindowChange AssignmentMenuClosed(int row);
    MainWindowChange SelectView(MouseView view);
    MainWindowChange ToggleList();
    MainWindowChange ToggleAxis();
    // After a factory reset and on the way back from the tray: the list closed, the axis panel
    // hidden.
    MainWindowChange CollapseListAndHideAxis();
    // Config: false when the page is open already.
    bool OpenProfileManager();
    MainWindowChange ProfileManagerClosed();

  private:
    int SectionShift() const { return m_listCollapsed ? 0 : m_listHeight; }

    int m_listHeight = 0;
    MouseView m_view = MouseView::Top;
    int m_highlighted = kNoButton;
    int m_selectedRow = kNoButton;
    bool m_listCollapsed = true;
    bool m_axisHidden = true;
    bool m_profileManagerOpen = false;
    int m_currentAssignmentButton = 0;
};

// The axis marker's position for a stored sensitivity: outside the range shows its minimum.
int AxisMarkerPosition(int stored);

}  // namespace ventrio
