// The layer's modal dialog: its window class, its loop with the owner
// disabled, the caption band and the push buttons.
#include "ModalDialog.h"

#include "Drawing.h"

#include <algorithm>
#include <unordered_map>

namespace platform::controls {

namespace {

constexpr const char* kDialogClass = "PlatformDialog";

// Maps each live window to its dialog, without owning it. Entries last from WM_NCCREATE to
// WM_NCDESTROY.
std::unordered_map<HWND, ModalDialog*>& Dialogs()
{
    static std::unordered_map<HWND, ModalDialog*> dialogs;
    return dialogs;
}

} // namespace

LRESULT CALLBACK ModalDialog::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto& dialogs = Dialogs();
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        dialogs[hwnd] = static_cast<ModalDialog*>(cs->lpCreateParams);
        // The dialog learns its window before CreateWindowEx returns, so
        // that the creation messages reach DefWindowProc with it.
        dialogs[hwnd]->m_hwnd = hwnd;
    }
    // Messages that arrive before WM_NCCREATE have no entry yet and take the default path.
    auto it = dialogs.find(hwnd);
    if (it == dialogs.end())
        return DefWindowProc(hwnd, msg, wp, lp);
    ModalDialog* dialog = it->second;
    if (msg == WM_NCDESTROY) {
        // This is the window's last message, so the entry goes now and a reused handle cannot
        // reach an old dialog.
        dialogs.erase(it);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    return dialog->Handle(msg, wp, lp);
}

bool ModalDialog::RegisterDialogClass()
{
    WNDCLASS wc{};
    // Registering the same class twice fails, so a class that already exists counts as success.
    if (GetClassInfo(nullptr, kDialogClass, &wc))
        return true;
    wc.lpfnWndProc = WndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
}

// Creates the window, pumps messages until End sets m_done, then destroys the window and returns
// m_result. The buttons must already be laid out for this width and height. A failed registration
// or creation, WM_QUIT and a GetMessage error all yield quit_result.
int ModalDialog::Run(HWND owner, const std::string& caption, int width, int height, int quit_result)
{
    if (!RegisterDialogClass())
        return quit_result;
    m_caption = caption;
    m_done = false;
    m_result = quit_result;

    // Centred over the owner's top-level window, or over the work area.
    HWND top = owner;
    // The caller may pass a control. Climbing to its top-level window makes sure the whole window
    // is disabled, not just the control.
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    RECT area{};
    if (!top || !GetWindowRect(top, &area) || IsRectEmpty(&area))
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // An owner spanning 100 to 900 and a dialog 400 wide give x = 100 + (800 - 400) / 2 = 300. A
    // dialog wider than its area can come out negative and is clamped to 0 below.
    int x = area.left + ((area.right - area.left) - width) / 2;
    int y = area.top + ((area.bottom - area.top) - height) / 2;

    // The popup has no border or system caption, so its client area is the full width by height
    // that SetButtons laid out. The last argument reaches WndProc as lpCreateParams.
    m_hwnd = CreateWindowEx(0, kDialogClass, caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, std::max(0, x),
                            std::max(0, y), width, height, top, nullptr, nullptr, this);
    if (!m_hwnd)
        return quit_result;
    // Read before the dialog is activated, which moves the focus.
    HWND previous_focus = GetFocus();
    // An owner that was already disabled, say by an outer modal dialog, must stay disabled
    // afterwards.
    bool owner_enabled = top && IsWindowEnabled(top);
    if (owner_enabled)
        EnableWindow(top, FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    SetActiveWindow(m_hwnd);
    OnCreate();
    // OnCreate may have focused a child control, which then keeps the focus. Otherwise the dialog
    // takes it, so that Enter and Escape reach Handle.
    if (GetFocus() == nullptr || !IsChild(m_hwnd, GetFocus()))
        SetFocus(m_hwnd);

    MSG msg{};
    while (!m_done) {
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // This loop consumed WM_QUIT, so it is posted again for the loop outside to end as
            // well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_result = quit_result;
            break;
        }
        if (got < 0) {
            m_result = quit_result;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The owner is enabled before the dialog is destroyed; with it still disabled, the system
    // would activate some other window instead.
    if (owner_enabled)
        EnableWindow(top, TRUE);
    HWND hwnd = m_hwnd;
    m_hwnd = nullptr;
    DestroyWindow(hwnd);
    if (top)
        SetActiveWindow(top);
    // The control that had the keyboard focus gets it back.
    if (previous_focus && IsWindow(previous_focus))
        SetFocus(previous_focus);
    return m_result;
}

// Only records the answer; Run destroys the window once the current handler returns. Handlers can
// therefore go on using m_hwnd after calling it.
void ModalDialog::End(int result)
{
    m_result = result;
    m_done = true;
    // Wake the loop in case nothing else is queued.
    if (m_hwnd)
        PostMessage(m_hwnd, WM_NULL, 0, 0);
}

// Places the buttons from the right edge leftwards, in client coordinates, so the last one sits
// rightmost. Each earlier button ends kButtonWidth + kPadding / 2 further left. The order matters
// beyond layout: Enter answers the first.
void ModalDialog::SetButtons(std::vector<Button> buttons, int width, int height)
{
    int x = width - kPadding;
    int y = height - kPadding - kButtonHeight;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        it->rect = RECT{x - kButtonWidth, y, x, y + kButtonHeight};
        x -= kButtonWidth + kPadding / 2;
    }
    // A single button sits in the middle, as a message box shows it.
    if (buttons.size() == 1)
        buttons[0].rect = RECT{(width - kButtonWidth) / 2, y, (width + kButtonWidth) / 2, y + kButtonHeight};
    m_buttons = std::move(buttons);
}

// Returns the index of the button under the point, or -1 for none. PtInRect leaves out the right
// and bottom edges.
int ModalDialog::ButtonAt(POINT pt) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (PtInRect(&m_buttons[i].rect, pt))
            return static_cast<int>(i);
    return -1;
}

// Paints from back to front: background, caption band, the derived class's body, buttons, and the
// frame last so that nothing covers it.
void ModalDialog::Paint()
{
    PaintScope paint(m_hwnd);
    HDC dc = paint.dc;
    if (!dc)
        return;
    const RECT& client = paint.client;
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT band{client.left, client.top, client.right, client.top + kCaptionHeight};
    DrawCaptionBand(dc, band, m_caption);
    RECT body{client.left, band.bottom, client.right, client.bottom};
    OnPaint(dc, body);
    // A held button looks pushed only while the mouse is over it.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DrawPushButton(dc, m_buttons[i].rect, m_buttons[i].label, static_cast<int>(i) == m_pressed && m_over, i == 0);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_3DDKSHADOW));
}

LRESULT ModalDialog::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    // The derived class sees each message first, and returning true skips the handling below.
    if (OnMessage(msg, wp, lp, &result))
        return result;
    // Meaningful for mouse messages only. The macros keep the sign, since a captured mouse can be
    // left of or above the window.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only flicker.
        return 1;
    case WM_CLOSE:
        // DefWindowProc would destroy the window here while Run is still looping; End lets Run do
        // it.
        End(EscapeResult());
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_RETURN && !m_buttons.empty())
            OnButton(m_buttons[0]);
        else if (wp == VK_ESCAPE)
            End(EscapeResult());
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_pressed = ButtonAt(pt);
        if (m_pressed >= 0) {
            m_over = true;
            // Capture brings the release here even when it happens outside the window.
            SetCapture(m_hwnd);
            InvalidateRect(m_hwnd, &m_buttons[static_cast<size_t>(m_pressed)].rect, FALSE);
        } else if (pt.y < kCaptionHeight) {
            // The caption band moves the dialog.
            m_dragging = true;
            m_drag_start = pt;
            SetCapture(m_hwnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_pressed >= 0) {
            bool over = ButtonAt(pt) == m_pressed;
            if (over != m_over) {
                m_over = over;
                InvalidateRect(m_hwnd, &m_buttons[static_cast<size_t>(m_pressed)].rect, FALSE);
            }
        } else if (m_dragging) {
            RECT wr{};
            GetWindowRect(m_hwnd, &wr);
            // The point is relative to the window, which moves along. Pressed at x 50 and now at
            // 58, a window at 200 goes to 208, and the mouse is at 50 within it again.
            SetWindowPos(m_hwnd, nullptr, wr.left + pt.x - m_drag_start.x, wr.top + pt.y - m_drag_start.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_LBUTTONUP: {
        // ReleaseCapture sends WM_CAPTURECHANGED at once, and that handler clears the press. The
        // state is copied and reset first, so the click survives.
        int pressed = m_pressed;
        bool over = m_over;
        m_pressed = -1;
        m_over = false;
        m_dragging = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        if (pressed >= 0) {
            InvalidateRect(m_hwnd, &m_buttons[static_cast<size_t>(pressed)].rect, FALSE);
            // Releasing away from the pressed button cancels the click.
            if (over && ButtonAt(pt) == pressed)
                OnButton(m_buttons[static_cast<size_t>(pressed)]);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the release may never arrive here. The drag or press
        // is dropped without an answer.
        m_dragging = false;
        if (m_pressed >= 0) {
            InvalidateRect(m_hwnd, nullptr, FALSE);
            m_pressed = -1;
        }
        return 0;
    default:
        return DefWindowProc(m_hwnd, msg, wp, lp);
    }
}

} // namespace platform::controls
