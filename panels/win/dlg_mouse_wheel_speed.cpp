/*
 * Hosts the scroll speed panel: a numeric edit box over the skin, driven by a model of the shared
 * config record. Reloading and arrow clicks take the box's enabled state and text from the model.
 * Each edit in the box goes back to the model, which may hand back text to put in its place. The
 * box is painted in the dark skin's colours, through the colour messages the panel answers.
 */
#include "panels/win/dlg_mouse_wheel_speed.h"

#include "platform/win/wide_text.h"
#include "resources/resource_ids.h"

namespace ventrio {
namespace {

// The box takes the look of the frame drawn behind it, on the dark skin.
constexpr COLORREF kBoxBackground = RGB(0x0C, 0x0D, 0x0F);
// White text while the box takes input; grey once disabled.
constexpr COLORREF kBoxText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBoxDisabledText = RGB(0x6A, 0x6E, 0x76);

}  // namespace

CDlgMouseWheelSpeed::CDlgMouseWheelSpeed(const PanelServices& services)
    : CSettingsPanel(IDD_WHEEL_SPEED, "Skins\\MouseAttribute\\BK_ScrollSpeed.png", services),
      m_model(services.record) {}

void CDlgMouseWheelSpeed::OnCreatePanel() {
    SetPanelFont(13);
    const PixelRect& box = ScrollSpeedLayout::kBox;
    m_box = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER | ES_CENTER, box.left,
        box.top, box.Width(), box.Height(), Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollBoxId)), ProgramInstance(), nullptr);
    // The system font is taller than the box.
    SendMessageW(m_box, WM_SETFONT, reinterpret_cast<WPARAM>(PanelFont()), FALSE);
    // Made once and returned for every colour request from the box, so its background matches
    // kBoxBackground.
    m_boxBrush.Reset(CreateSolidBrush(kBoxBackground));
    UpdateFromRecord();
}

void CDlgMouseWheelSpeed::UpdateFromRecord() {
    const ScrollBox box = m_model.Box();
    EnableWindow(m_box, box.enabled ? TRUE : FALSE);
    SetBoxText(box.text);
    Repaint();
}

void CDlgMouseWheelSpeed::SetBoxText(const std::string& text) {
    SetWindowTextW(m_box, Widen(text).c_str());
}

void CDlgMouseWheelSpeed::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CDlgMouseWheelSpeed::OnLButtonDown(UINT, POINT point) {
    const ScrollClick click = m_model.Click(point.x, point.y);
    // A click may change the box's state, its text, both or neither; only what the model returns
    // is applied, but the picture is always repainted.
    if (click.enabled) {
        EnableWindow(m_box, *click.enabled ? TRUE : FALSE);
    }
    if (click.text) {
        SetBoxText(*click.text);
    }
    Repaint();
    return false;
}

bool CDlgMouseWheelSpeed::OnCommand(int id, int code, HWND control) {
    if (id != kScrollBoxId || code != EN_CHANGE || control != m_box) {
        return CSettingsPanel::OnCommand(id, code, control);
    }
    // Sixteen characters, including the terminator, are read; ES_NUMBER already limits typing to
    // digits.
    wchar_t text[16] = {};
    GetWindowTextW(m_box, text, static_cast<int>(std::size(text)));
    // The model sees every change and returns text only when the box's content must be replaced.
    if (const std::optional<std::string> replaced = m_model.TextChanged(Narrow(text))) {
        SetBoxText(*replaced);
        // The user's next digit replaces the 1 instead of joining it.
        SendMessageW(m_box, EM_SETSEL, 0, -1);
    }
    // Redrawn without erasing, so the edit's own background is not wiped first.
    InvalidateRect(m_box, nullptr, FALSE);
    // Handled here, so the base panel never sees the box's changes.
    return true;
}

MessageResult CDlgMouseWheelSpeed::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // An enabled edit asks for its colours as an edit, a disabled one as a static.
    if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) &&
        reinterpret_cast<HWND>(lParam) == m_box && m_box != nullptr) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        // The text cells take the same background as the brush, so text and box match.
        SetTextColor(dc, message == WM_CTLCOLOREDIT ? kBoxText : kBoxDisabledText);
        SetBkColor(dc, kBoxBackground);
        return reinterpret_cast<LRESULT>(m_boxBrush.Get());
    }
    return CSettingsPanel::HandleMessage(message, wParam, lParam);
}

}  // namespace ventrio
