#include "panels/win/settings_container.h"

#include <algorithm>
#include <vector>

#include "platform/win/private_messages.h"
#include "resources/resource_ids.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

constexpr int kFirstCaption = 19;  // "DPI Setting" ... "Angle Snapping"

}  // namespace

CDlgadvance::CDlgadvance(const PanelServices& services)
    : Dialog(kTemplateId),
      m_services(services),
      m_panels(MakeSettingsPanels(services)),
      m_model(std::array<PanelSize, kContainerSections>{}) {}

CDlgadvance::~CDlgadvance() {
    Destroy();
}

bool CDlgadvance::CreateContainer(HWND parent, POINT origin) {
    if (!Create(parent)) {
        return false;
    }
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, kWidth, kHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The container keeps its own vertical scroll bar, which the frame hides behind the skinned
    // one and keeps in step with.
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_VSCROLL);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateScrollBar();
    ShowWindow(Handle(), SW_SHOWNA);
    m_scrollSkin.Reset(static_cast<HBITMAP>(
        LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(IDB_SCROLL_SKIN), IMAGE_BITMAP, 0, 0, 0)));
    return m_frame.AttachSkinScroll(Handle(), m_scrollSkin.Get());
}

// The container has no frame, and its own scroll bar lies outside the skinned frame's limiter,
// out of sight behind the skinned bar: its non-client area is never seen. Drawing it anyway, in
// the visual style's many small pieces, took a third of the time a section needs to open.
bool CDlgadvance::OnNcPaint(HRGN) {
    return m_frame.Handle() != nullptr;
}

bool CDlgadvance::OnInitDialog() {
    m_background = MakeBaseBitmap("/skins/BK_MainRight.png");
    SetPaintSurface({.base = m_background.Get()});

    m_headerImage = MakeBaseBitmap("\\skins\\ItemBK.png");
    const BitmapButtonStyle headerStyle{
        .faceName = std::string(FontFace(m_services.localisation.code)), .fontHeight = 13};
    std::array<PanelSize, kContainerSections> sizes{};
    for (int k = 0; k < kContainerSections; ++k) {
        m_panels[k]->CreatePanel(Handle());
        const SIZE size = m_panels[k]->PanelSize();
        sizes[k] = PanelSize{size.cx, size.cy};
    }
    m_model = SettingsContainerModel(sizes);
    for (int k = 0; k < kContainerSections; ++k) {
        const PixelRect rect = m_model.HeaderRect(k);
        CBitmapBtn& header = m_headers[k];
        header.Create(Handle(), RECT{rect.left, rect.top, rect.right, rect.bottom}, headerStyle);
        const HBITMAP image = m_headerImage.Get();
        header.SetImages(0, 0, SettingsContainerModel::kHeaderWidth,
                         SettingsContainerModel::kHeaderHeight, image, image, image, image);
        header.SetCaption(m_services.localisation.texts.Text(kFirstCaption + k));
    }
    LayoutSections();
    return false;
}

void CDlgadvance::Paint(HDC dc, const RECT&) {
    m_services.images.Draw(dc, "Skins\\BK_MainRight.png", 0, 0);
}

// Headers and open panels sit where the model says, moved up by the scroll position.
void CDlgadvance::LayoutSections() {
    const int offset = m_scroll.position;
    struct Move {
        HWND window;
        PixelRect rect;
        UINT flags;
    };
    std::vector<Move> moves;
    bool downwards = false;
    const auto move = [&](HWND window, const PixelRect& rect, UINT flags) {
        if (window == nullptr) {
            return;
        }
        RECT now{};
        GetWindowRect(window, &now);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&now), 2);
        downwards = downwards || ((flags & SWP_NOMOVE) == 0 && rect.top - offset > now.top);
        moves.push_back({window, rect, flags});
    };
    for (int k = 0; k < kContainerSections; ++k) {
        move(m_headers[k].Handle(), m_model.HeaderRect(k), 0);
        HWND panel = m_panels[k]->Handle();
        if (m_model.IsOpen(k)) {
            move(panel, m_model.PanelRect(k), SWP_SHOWWINDOW);
        } else if (panel != nullptr && IsWindowVisible(panel)) {
            move(panel, m_model.PanelRect(k), SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    // All the moves in one go: the windows are repainted once, not once per move, and a window
    // that only moves keeps its pixels (the system copies them). Everything that moves goes the
    // same way, and the system copies one window after another: moving down, the lowest goes
    // first, so no window's old pixels are covered by another's before they are copied.
    if (downwards) {
        std::reverse(moves.begin(), moves.end());
    }
    HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const Move& m : moves) {
        if (batch != nullptr) {
            batch = DeferWindowPos(batch, m.window, nullptr, m.rect.left, m.rect.top - offset,
                                   m.rect.Width(), m.rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | m.flags);
        }
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
    }
}

void CDlgadvance::TellMainWindow() const {
    // The main window sees it while pre-translating, before any dispatch.
    PostMessageW(GetAncestor(Handle(), GA_ROOT), WM_SETTINGS_CLICK, 0, 0);
}

void CDlgadvance::ToggleSection(int section) {
    Toggle(section, true);
}

void CDlgadvance::Toggle(int section, bool tellMainWindow) {
    if (section < 0 || section >= kContainerSections) {
        return;
    }
    if (tellMainWindow) {
        TellMainWindow();
    }
    m_model.Toggle(section);
    UpdateScrollBar();
    // Headers that only move keep their pixels (the system copies them); what the move
    // uncovers, and the panel shown, are repainted now, before the next input.
    LayoutSections();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CDlgadvance::CollapseAll() {
    for (int section : m_model.OpenSectionsFromTheLast()) {
        Toggle(section, false);
    }
}

void CDlgadvance::UpdateFromRecord() {
    for (auto& panel : m_panels) {
        panel->UpdateFromRecord();
    }
}

void CDlgadvance::UpdateScrollBar() {
    if (Handle() == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(Handle(), &client);
    const ContainerScroll previous = m_scroll;
    m_scroll = m_model.UpdateScroll(client.bottom - client.top, previous);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = m_scroll.maximum;
    info.nPage = static_cast<UINT>(m_scroll.page);
    info.nPos = m_scroll.position;
    // The container's own bar lies out of sight behind the skinned one: it is not redrawn (in the
    // visual style that took a third of the time a section needs to open), and the skinned bar
    // follows the new state at once.
    SetScrollInfo(Handle(), SB_VERT, &info, FALSE);
    m_frame.FollowWindow();
    if (m_scroll.position != previous.position) {
        LayoutSections();
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void CDlgadvance::ScrollBy(int step) {
    if (step == 0) {
        return;
    }
    m_scroll.position += step;
    SetScrollPos(Handle(), SB_VERT, m_scroll.position, TRUE);
    LayoutSections();
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_NOERASE);
}

bool CDlgadvance::OnVScroll(int code, int position, HWND) {
    ContainerScrollRequest request;
    switch (code) {
        case SB_LINEUP:
            request = ContainerScrollRequest::LineUp;
            break;
        case SB_LINEDOWN:
            request = ContainerScrollRequest::LineDown;
            break;
        case SB_PAGEUP:
            request = ContainerScrollRequest::PageUp;
            break;
        case SB_PAGEDOWN:
            request = ContainerScrollRequest::PageDown;
            break;
        case SB_THUMBPOSITION:
            request = ContainerScrollRequest::ThumbPosition;
            break;
        case SB_THUMBTRACK:
            request = ContainerScrollRequest::ThumbTrack;
            break;
        default:
            return true;
    }
    ScrollBy(m_model.ScrollStep(request, position, m_scroll));
    return true;
}

bool CDlgadvance::OnMouseWheel(UINT, int delta, POINT) {
    if (m_scroll.maximum == 0) {
        return false;
    }
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const WheelScroll wheel = SettingsContainerModel::WheelRequests(
        delta, lines == WHEEL_PAGESCROLL ? std::nullopt : std::optional<unsigned>(lines));
    const int code = [&] {
        switch (wheel.request) {
            case ContainerScrollRequest::LineUp:
                return SB_LINEUP;
            case ContainerScrollRequest::PageUp:
                return SB_PAGEUP;
            case ContainerScrollRequest::PageDown:
                return SB_PAGEDOWN;
            default:
                return SB_LINEDOWN;
        }
    }();
    for (int i = 0; i < wheel.count; ++i) {
        OnVScroll(code, 0, nullptr);
    }
    return true;
}

bool CDlgadvance::OnLButtonDown(UINT, POINT) {
    TellMainWindow();
    return false;
}

bool CDlgadvance::OnSize(UINT, int, int) {
    UpdateScrollBar();
    return false;
}

bool CDlgadvance::OnCommand(int, int code, HWND control) {
    if (code != BN_CLICKED || control == nullptr) {
        return false;
    }
    for (int k = 0; k < kContainerSections; ++k) {
        if (control == m_headers[k].Handle()) {
            Toggle(k, true);
            return true;
        }
    }
    return false;
}

MessageResult CDlgadvance::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) {
        // The wheel goes to the window with the focus.
        SetFocus(Handle());
        return MA_ACTIVATE;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

bool CDlgadvance::PreTranslateMessage(MSG& message) {
    return IsSwallowedDialogKey(message);
}

}  // namespace ventrio
