// The main window's controls: where they are made, where the model puts them, and what each of
// them does when clicked.
#include <string>

#include "app/win/ventrio_dlg.h"
#include "assign/assignment_dispatch.h"
#include "macro/win/macro_manager.h"
#include "platform/trace.h"
#include "platform/win/wide_text.h"
#include "profiles/apply.h"
#include "profiles/profile_files.h"
#include "skin/win/ex_menu.h"
#include "skin/win/pixel_rect_win.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

// Builds the main window's skinned buttons, row buttons and two sliders, places them where
// MainWindowModel says, and turns their clicks into actions. BuildUserInterface must build the
// model before CreateControls, because every control's rectangle comes from it; rows and sliders
// start hidden until LayoutControls shows them. Clicks arrive through OnCommand, which passes them
// to OnControl, and then to a handler. Most handlers first call ClearRowHighlight, then pass the
// model's MainWindowChange to Apply, which moves controls and repaints. Handlers share the model,
// the working record in m_config and its label list, which the row captions mirror.
constexpr POINT kContainerOrigin{MainWindowModel::kContainer.left, MainWindowModel::kContainer.top};

// The four looks of a button cut from the top-left corner of its images; a look without an image
// of its own takes the one before it.
struct ButtonImages {
    const char* normal;
    const char* hover;
    // The pressed look falls back to hover; the disabled look falls back to normal, not to
    // pressed.
    const char* pressed = nullptr;
    const char* disabled = nullptr;
};

// Each image is loaded by name, and a piece the size of the control is cut from its top-left
// corner, so the image must be at least as large as rect.
void SetButtonImages(CBitmapBtn& button, const ButtonImages& names, const PixelRect& rect) {
    ScopedBitmap normal = MakeBaseBitmap(names.normal);
    ScopedBitmap hover = MakeBaseBitmap(names.hover);
    ScopedBitmap pressed =
        names.pressed != nullptr ? MakeBaseBitmap(names.pressed) : ScopedBitmap();
    ScopedBitmap disabled =
        names.disabled != nullptr ? MakeBaseBitmap(names.disabled) : ScopedBitmap();
    // For example, the help button names only normal and hover, so it shows hover while pressed
    // and normal while disabled.
    const HBITMAP pressedLook = pressed ? pressed.Get() : hover.Get();
    button.SetImages(0, 0, rect.Width(), rect.Height(), normal.Get(), hover.Get(), pressedLook,
                     disabled ? disabled.Get() : normal.Get());
}

}  // namespace

// If the background image fails to load its size is zero, and the window keeps its current size.
// The model's row height comes from the button-assignment background's height.
void CVentrioDlg::BuildUserInterface() {
    m_background = MakeBaseBitmap("/skins/main.png");
    m_windowSize = BitmapSize(m_background.Get());
    if (m_windowSize.cx > 0 && m_windowSize.cy > 0) {
        SetWindowPos(Handle(), nullptr, 0, 0, m_windowSize.cx, m_windowSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateFonts();
    m_model = MainWindowModel(
        BitmapSize(MakeBaseBitmap("/skins/ButtonAssignment/BK_ButtonAssignment.png").Get()).cy);
    SetPaintSurface({m_background.Get(), m_mainFont.Get(), "CVentrioDlg"});
    CreateControls();
    // The container is placed at the top-left corner of the model's container area.
    m_container.CreateContainer(Handle(), kContainerOrigin);
    // The window starts with the list collapsed and the axis panel hidden. SelectView then clears
    // any row highlight and checks the Top button.
    Apply(m_model.CollapseListAndHideAxis());
    SelectView(MouseView::Top);
}

void CVentrioDlg::CreateControls() {
    // Every caption uses the font face for the current language at height 13.
    const std::string face(FontFace(m_localisation.code));
    const BitmapButtonStyle centred{
        .faceName = face, .fontHeight = 13, .align = CaptionAlign::Centre};
    const BitmapButtonStyle section{.faceName = face, .fontHeight = 13, .indent = 1};
    const auto& text = m_localisation.texts;
    // Each button takes its rectangle from the model. A caption index below zero means no caption,
    // as on help, minimise and close.
    const auto make = [&](CBitmapBtn& button, MainControl control, const BitmapButtonStyle& style,
                          const ButtonImages& images, int caption) {
        const PixelRect rect = m_model.ControlRect(control);
        button.Create(Handle(), ToRect(rect), style);
        SetButtonImages(button, images, rect);
        if (caption >= 0) {
            button.SetCaption(text.Text(caption));
        }
    };

    // Apply, Cancel and Reset share these images. The fourth image is the disabled look Apply
    // shows while OnApply has it disabled.
    const ButtonImages command{
        "\\skins\\button-cancel-normal.png", "\\skins\\button-cancel-over.png",
        "\\skins\\button-cancel-leave.png", "\\skins\\button-save-leave.png"};
    make(m_apply, MainControl::Apply, centred, command, 11);
    make(m_cancel, MainControl::Cancel, centred, command, 10);
    make(m_reset, MainControl::Reset, centred, command, 9);
    make(m_configButton, MainControl::Config, centred,
         {"\\skins\\button-config-normal.png", "\\skins\\button-config-over.png",
          "\\skins\\button-config-leave.png"},
         12);
    // The profile page lies over most of the Config button, whose hover look must not paint
    // over it.
    HWND config = m_configButton.Handle();
    SetWindowLongPtrW(config, GWL_STYLE, GetWindowLongPtrW(config, GWL_STYLE) | WS_CLIPSIBLINGS);
    make(m_help, MainControl::Help, {},
         {"\\skins\\button-help-normal.png", "\\skins\\button-help-over.png"}, -1);
    make(m_minimise, MainControl::Minimise, {},
         {"\\skins\\button-min-normal.png", "\\skins\\button-min-over.png"}, -1);
    make(m_close, MainControl::Close, {},
         {"\\skins\\button-close-normal.png", "\\skins\\button-close-over.png"}, -1);
    const ButtonImages view{"\\skins\\button-mouse-normal.png", "\\skins\\button-mouse-over.png",
                            "\\skins\\button-mouse-leave.png"};
    const MainControl views[] = {MainControl::TopView, MainControl::SideView,
                                 MainControl::BackView};
    // m_views[0..2] are Top, Side and Back in that order, with captions 13, 14 and 15. Control,
    // OnControl and SelectView all rely on this index order.
    for (int i = 0; i < 3; ++i) {
        make(m_views[i], views[i], centred, view, 13 + i);
    }
    make(m_buttonSection, MainControl::ButtonSection, section,
         {"\\skins\\ItemBK.png", "\\skins\\ItemBK.png"}, 16);
    make(m_macroSection, MainControl::MacroSection, section,
         {"\\skins\\MacroManagementBK.png", "\\skins\\MacroManagementBK.png"}, 17);
    make(m_axisSection, MainControl::AxisSection, section,
         {"\\skins\\ItemBK.png", "\\skins\\ItemBK.png"}, 18);

    // The rows' rectangles come from the static RowRect, not from the model. One pair of bitmaps
    // serves every row, and each row starts hidden.
    const BitmapButtonStyle row{.faceName = face, .fontHeight = 13, .indent = 1};
    ScopedBitmap rowNormal = MakeBaseBitmap("\\skins\\ButtonAssignment\\DropdownBox-normal.png");
    ScopedBitmap rowOver = MakeBaseBitmap("\\skins\\ButtonAssignment\\DropdownBox-over.png");
    for (int i = 0; i < kMainButtonCount; ++i) {
        const PixelRect rect = MainWindowModel::RowRect(i);
        m_rows[i].Create(Handle(), ToRect(rect), row);
        m_rows[i].SetImages(0, 0, rect.Width(), rect.Height(), rowNormal.Get(), rowOver.Get(),
                            rowOver.Get(), rowNormal.Get());
        ShowWindow(m_rows[i].Handle(), SW_HIDE);
    }

    ScopedBitmap track = MakeBaseBitmap("\\skins\\StageSlider\\1.png");
    ScopedBitmap fill = MakeBaseBitmap("\\skins\\StageSlider\\10.png");
    // Both sliders share one range. Each gets its own id, and both stay hidden until the axis
    // panel shows them.
    const MarkerRange axis{kAxisMinimum, kAxisMaximum};
    const std::pair<CDMarker*, MainControl> sliders[] = {{&m_xSlider, MainControl::XSlider},
                                                         {&m_ySlider, MainControl::YSlider}};
    for (const auto& [slider, control] : sliders) {
        const PixelRect rect = m_model.ControlRect(control);
        const UINT id = control == MainControl::XSlider ? kXAxisMarkerId : kYAxisMarkerId;
        slider->CreateMarker(ToRect(rect), Handle(), id, axis);
        slider->SetImages(0, 0, rect.Width(), rect.Height(), track.Get(), fill.Get());
        ShowWindow(slider->Handle(), SW_HIDE);
    }
}

// Returns nullptr for any value not listed.
HWND CVentrioDlg::Control(MainControl control) const {
    switch (control) {
        case MainControl::Apply:
            return m_apply.Handle();
        case MainControl::Cancel:
            return m_cancel.Handle();
        case MainControl::Reset:
            return m_reset.Handle();
        case MainControl::Config:
            return m_configButton.Handle();
        case MainControl::Help:
            return m_help.Handle();
        case MainControl::Minimise:
            return m_minimise.Handle();
        case MainControl::Close:
            return m_close.Handle();
        case MainControl::TopView:
            return m_views[0].Handle();
        case MainControl::SideView:
            return m_views[1].Handle();
        case MainControl::BackView:
            return m_views[2].Handle();
        case MainControl::ButtonSection:
            return m_buttonSection.Handle();
        case MainControl::MacroSection:
            return m_macroSection.Handle();
        case MainControl::AxisSection:
            return m_axisSection.Handle();
        case MainControl::XSlider:
            return m_xSlider.Handle();
        case MainControl::YSlider:
            return m_ySlider.Handle();
    }
    return nullptr;
}

// Any value other than YSlider yields the X slider.
const CDMarker& CVentrioDlg::Slider(MainControl slider) const {
    return slider == MainControl::YSlider ? m_ySlider : m_xSlider;
}

// Sections, rows and sliders where the model puts them, shown or hidden as it says; all in one
// go, so that the window repaints once, not once for each.
void CVentrioDlg::LayoutControls() {
    // Room is reserved for the five controls below plus one per row. If BeginDeferWindowPos or any
    // DeferWindowPos returns null, later placements are skipped and EndDeferWindowPos is not
    // called.
    HDWP moves = BeginDeferWindowPos(5 + kMainButtonCount);
    const auto place = [&](HWND window, const PixelRect& rect, bool visible) {
        if (moves != nullptr) {
            // SWP_NOCOPYBITS makes each control repaint at its new place. Visibility comes from
            // the model's answer for that control.
            moves = DeferWindowPos(moves, window, nullptr, rect.left, rect.top, rect.Width(),
                                   rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                                       (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
    };
    for (const MainControl control :
         {MainControl::ButtonSection, MainControl::MacroSection, MainControl::AxisSection,
          MainControl::XSlider, MainControl::YSlider}) {
        place(Control(control), m_model.ControlRect(control), m_model.IsVisible(control));
    }
    const bool rowsVisible = m_model.RowsVisible();
    for (int row = 0; row < kMainButtonCount; ++row) {
        place(m_rows[row].Handle(), MainWindowModel::RowRect(row), rowsVisible);
    }
    if (moves != nullptr) {
        EndDeferWindowPos(moves);
    }
}

// The relayout runs first, so the repaints below cover controls at their new places. The picture
// area is only marked invalid and paints with the next WM_PAINT, while the left column is painted
// at once.
void CVentrioDlg::Apply(const MainWindowChange& change) {
    if (change.relayout) {
        LayoutControls();
    }
    const auto invalidate = [this](const PixelRect& area, bool now) {
        const RECT rect = ToRect(area);
        RedrawWindow(Handle(), &rect, nullptr, RDW_INVALIDATE | (now ? RDW_UPDATENOW : 0));
    };
    if (change.repaintPicture) {
        invalidate(MainWindowModel::kPictureArea, false);
    }
    if (change.repaintLeftColumn) {
        const RECT column = ToRect(MainWindowModel::kLeftColumn);
        // Controls that moved or were shown paint themselves (a moved one at its new place: the
        // system does not copy its old pixels, which another control moving in the same go may
        // already have covered); the column's own background is what the move uncovered.
        // Painting every control in the column again, moved or not, tripled the time a section
        // takes to open.
        RedrawWindow(Handle(), &column, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // This call has no RDW_INVALIDATE, so it paints only the children in the column that are
        // already invalid.
        RedrawWindow(Handle(), &column, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// Unchecks every row button and lets the model drop its highlight state.
void CVentrioDlg::ClearRowHighlight() {
    for (CBitmapBtn& row : m_rows) {
        row.SetChecked(false);
    }
    Apply(m_model.ClearRowHighlight());
}

// Exactly one view button ends up checked, the one the model maps to the view. UpdateWindow paints
// the change before the method returns.
void CVentrioDlg::SelectView(MouseView view) {
    ClearRowHighlight();
    const MainWindowChange change = m_model.SelectView(view);
    const MainControl selected = MainWindowModel::ViewControl(view);
    const MainControl views[] = {MainControl::TopView, MainControl::SideView,
                                 MainControl::BackView};
    for (int i = 0; i < 3; ++i) {
        m_views[i].SetChecked(views[i] == selected);
    }
    Apply(change);
    UpdateWindow(Handle());
}

// Slider positions come from the working record's X and Y sensitivity values, converted by
// AxisMarkerPosition.
void CVentrioDlg::SetSlidersFromRecord() {
    m_xSlider.SetPos(AxisMarkerPosition(m_config.working[rec::kXSensitivity]));
    m_ySlider.SetPos(AxisMarkerPosition(m_config.working[rec::kYSensitivity]));
}

void CVentrioDlg::SetRowLabelsFromList() {
    for (int i = 0; i < kMainButtonCount; ++i) {
        m_rows[i].SetCaption(m_config.labels[static_cast<size_t>(i)]);
    }
}

void CVentrioDlg::ShowLabelsAndSliders() {
    SetRowLabelsFromList();
    SetSlidersFromRecord();
}

// Messages from a control are handled only for BN_CLICKED, and return false if OnControl does not
// know the control. Menu commands carry no control handle and are matched by id.
bool CVentrioDlg::OnCommand(int id, int code, HWND control) {
    if (control != nullptr) {
        return code == BN_CLICKED && OnControl(control);
    }
    switch (id) {
        case IDOK:
            // Only the cancel command (the tray menu's "Exit") ends the program.
            return true;
        case IDCANCEL:
            // The tray menu's exit item sends IDCANCEL, which the base dialog handles.
            return Dialog::OnCommand(id, code, control);
        case kCommandWebAddress:
            ClearRowHighlight();
            m_shell.Open(m_localisation.texts.Text(524));
            return true;
        case kCommandUpdater:
            LaunchUpdater();
            return true;
        case kCommandVersion:
            // The help menu's version line only shows the version; choosing it does nothing.
            return true;
        default:
            // Ids the assignment code claims go to the row the model holds as the current
            // assignment button.
            if (RoutesToAssignment(id)) {
                OnMenuCommand(id);
                return true;
            }
            return false;
    }
}

// The controls in the order the window compares them.
bool CVentrioDlg::OnControl(HWND control) {
    if (control == m_apply.Handle()) {
        OnApply();
    } else if (control == m_cancel.Handle()) {
        OnCancel();
    } else if (control == m_reset.Handle()) {
        OnReset();
    } else if (control == m_minimise.Handle()) {
        ClearRowHighlight();
        ShowWindow(Handle(), SW_MINIMIZE);
    } else if (control == m_close.Handle()) {
        OnClose();
    } else if (control == m_help.Handle()) {
        OnHelp();
    } else if (control == m_views[0].Handle()) {
        SelectView(MouseView::Top);
    } else if (control == m_views[1].Handle()) {
        SelectView(MouseView::Side);
    } else if (control == m_views[2].Handle()) {
        SelectView(MouseView::Back);
    } else if (control == m_buttonSection.Handle()) {
        ClearRowHighlight();
        Apply(m_model.ToggleList());
    } else if (control == m_macroSection.Handle()) {
        OnMacroManager();
    } else if (control == m_axisSection.Handle()) {
        // The sliders are set from the record again, so the panel shows the working values whether
        // it opened or closed.
        ClearRowHighlight();
        Apply(m_model.ToggleAxis());
        SetSlidersFromRecord();
    } else if (control == m_configButton.Handle()) {
        OnConfig();
    } else {
        for (int row = 0; row < kMainButtonCount; ++row) {
            if (control == m_rows[row].Handle()) {
                OnRow(row);
                return true;
            }
        }
        return false;
    }
    return true;
}

void CVentrioDlg::OnApply() {
    ClearRowHighlight();
    // The wait cursor and the disabled Apply button last only while the device work runs. Both are
    // restored afterwards, in reverse order.
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EnableWindow(m_apply.Handle(), FALSE);
    RunDeviceWork([this] { ventrio::Apply(m_link, m_config, m_files, m_pointerSettings); });
    EnableWindow(m_apply.Handle(), TRUE);
    SetCursor(previous);
}

// The working record reverts to the backup, every display is refreshed from it, and the window
// goes to the tray.
void CVentrioDlg::OnCancel() {
    ClearRowHighlight();
    m_config.CopyBackupToWorking();
    RefreshAllFromRecord();
    HideToTray();
}

void CVentrioDlg::OnReset() {
    const auto& text = m_localisation.texts;
    // Only OK in the confirmation box goes on; Cancel or closing the box changes nothing.
    if (MessageBoxW(Handle(), Widen(text.Text(577)).c_str(), Widen(text.Text(578)).c_str(),
                    MB_OKCANCEL) != IDOK) {
        return;
    }
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ClearRowHighlight();
    RunDeviceWork([this] { m_profiles.RestoreFactoryDefaults(); });
    // After the factory restore, the layout, sliders, container and view all go back to their
    // start-up state.
    Apply(m_model.CollapseListAndHideAxis());
    SetSlidersFromRecord();
    m_container.CollapseAll();
    m_container.UpdateFromRecord();
    SelectView(MouseView::Top);
    if (m_model.ProfileManagerOpen()) {
        CloseProfileManager();
    }
    ShowLabelsAndSliders();
    // The rows' labels are what the label list keeps from now on, and what the label file holds.
    for (int i = 0; i < kMainButtonCount; ++i) {
        m_config.labels[static_cast<size_t>(i)] = m_rows[i].GetCaption();
    }
    m_files.WriteLabels();
    SetCursor(previous);
}

void CVentrioDlg::OnHelp() {
    ClearRowHighlight();
    SetForegroundWindow(Handle());
    CExMenu menu(m_mainFont.Get());
    if (!menu.CreatePopupMenu() ||
        !menu.AppendItem(kCommandWebAddress, m_localisation.texts.Text(524)) ||
        !menu.AppendItem(kCommandVersion, "Version:1.0")) {
        return;
    }
    // The help menu has two items: the web address, which ClearRowHighlight precedes in OnCommand,
    // and the inert version line.
    menu.SetItemWidth(120);
    menu.Show(Handle());
}

// The profile manager lies over the logo and the left column, whose buttons and rows hide
// meanwhile; Config while it is open does nothing.
void CVentrioDlg::OnConfig() {
    ClearRowHighlight();
    // The model refuses when the manager is already open. Apply with only relayout set lets
    // LayoutControls hide the left column as the model says.
    if (!m_model.OpenProfileManager()) {
        return;
    }
    Apply(MainWindowChange{.relayout = true});
    m_configPage = std::make_unique<CConfigDialog>(ConfigPageServices{
        .images = m_images,
        .languageCode = m_localisation.code,
        .folder = m_files.Folder(),
        .loadedProfile = m_config.ProfileIndex,
        .profilesMoved = [this](const ProfileSlotMap& places) { m_profiles.ProfilesMoved(places); },
    });
    // If the page fails to open, CloseProfileManager releases it and lets the model restore the
    // layout.
    if (!m_configPage->Open(Handle())) {
        CloseProfileManager();
    }
}

void CVentrioDlg::OnMacroManager() {
    ClearRowHighlight();
    MacroManagerServices services{m_config, m_localisation, m_images, m_macroClock};
    // A failure to update the profiles on disk is only traced; the outcome's other effects still
    // apply.
    const MacroManagerOutcome outcome = RunMacroManager(Handle(), services);
    // The store's numbering is every profile's: the profiles on disk follow it now, the current
    // one's saved files included, so that no button plays another macro after a restart.
    if (outcome.renumbering.Changes() &&
        !FollowMacroChangesInProfiles(SystemProfileFiles(), m_files.Folder(),
                                      outcome.renumbering)) {
        Trace("The profiles' macro buttons could not follow the macro store.\n");
    }
    // The buttons that played a deleted or moved macro have changed, labels included.
    if (outcome.recordChanged) {
        SetRowLabelsFromList();
    }
}

// The bundle handed to both the assignment menu and the assignment commands.
AssignmentServices CVentrioDlg::AssignmentContext() {
    return {m_config, m_localisation, m_images, m_mainFont.Get()};
}

// Only the clicked row stays checked. UpdateWindow paints the highlight before the menu opens, and
// the menu is placed from the row's screen rectangle.
void CVentrioDlg::OnRow(int row) {
    for (int i = 0; i < kMainButtonCount; ++i) {
        m_rows[i].SetChecked(i == row);
    }
    Apply(m_model.SelectRow(row));
    UpdateWindow(Handle());
    RECT rowScreen{};
    GetWindowRect(m_rows[row].Handle(), &rowScreen);
    const std::optional<int> chosen =
        OpenAssignmentMenu(Handle(), row, rowScreen, AssignmentContext());
    // An empty result means the menu was dismissed, and a result of 0 means it closed with no
    // command to run.
    if (!chosen) {
        // The last Click button's menu stays closed; the current assignment button stays too.
        ClearRowHighlight();
        return;
    }
    m_rows[row].SetChecked(false);
    Apply(m_model.AssignmentMenuClosed(row));
    // The menu hands its command back at once rather than posting it; the current assignment
    // button is the row's already, and the highlight is gone before a dialog opens.
    if (*chosen != 0) {
        OnMenuCommand(*chosen);
    }
}

// The model's current assignment button indexes both m_rows and the label list. If the command
// reports a change, the row's caption is taken from the list. The row is then repainted, and the
// list takes the caption back, so list and caption agree either way.
void CVentrioDlg::OnMenuCommand(int id) {
    const int button = m_model.CurrentAssignmentButton();
    const auto index = static_cast<size_t>(button);
    AssignmentServices services = AssignmentContext();
    if (OnAssignmentCommand(Handle(), id, button, services)) {
        m_rows[button].SetCaption(m_config.labels[index]);
    }
    RedrawWindow(m_rows[button].Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_config.labels[index] = m_rows[button].GetCaption();
}

// Sliders, then the container, then the row labels are all set again from the working record.
void CVentrioDlg::RefreshAllFromRecord() {
    SetSlidersFromRecord();
    m_container.UpdateFromRecord();
    SetRowLabelsFromList();
}

void CVentrioDlg::CloseProfileManager() {
    // The page is destroyed before the model is told, so the relayout that follows never runs
    // under a live page.
    m_configPage.reset();
    Apply(m_model.ProfileManagerClosed());
}

}  // namespace ventrio
