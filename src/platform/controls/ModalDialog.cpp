// The layer's modal dialog: its window class, its loop with the owner
// disabled, the caption band and the push buttons.
#include "ModalDialog.h"

#include "Drawing.h"

#include <platform/saturating.h>

#include <algorithm>
#include <cstdint>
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
        dialogs[hwnd]->hwnd_ = hwnd;
    }
    auto it = dialogs.find(hwnd);
    if (it == dialogs.end())
        return DefWindowProc(hwnd, msg, wp, lp);
    ModalDialog* dialog = it->second;
    if (msg == WM_NCDESTROY) {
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

int ModalDialog::Run(HWND owner, const std::string& caption, int width, int height, int quit_result)
{
    if (!RegisterDialogClass())
        return quit_result;
    caption_ = caption;
    done_ = false;
    result_ = quit_result;

    // Centred over the owner's top-level window, or over the work area.
    HWND top = owner;
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    RECT area{};
    if (!top || !GetWindowRect(top, &area) || IsRectEmpty(&area))
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    auto centred = [](LONG lo, LONG hi, int extent) {
        return platform::ClampToInt(lo + ((std::int64_t{hi} - lo) - extent) / 2);
    };
    int x = centred(area.left, area.right, width);
    int y = centred(area.top, area.bottom, height);

    hwnd_ = CreateWindowEx(0, kDialogClass, caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, std::max(0, x),
                            std::max(0, y), width, height, top, nullptr, nullptr, this);
    if (!hwnd_)
        return quit_result;
    HWND previous_focus = GetFocus();
    bool owner_enabled = top && IsWindowEnabled(top);
    if (owner_enabled)
        EnableWindow(top, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    OnCreate();
    if (GetFocus() == nullptr || !IsChild(hwnd_, GetFocus()))
        SetFocus(hwnd_);

    MSG msg{};
    while (!done_) {
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            result_ = quit_result;
            break;
        }
        if (got < 0) {
            result_ = quit_result;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (owner_enabled)
        EnableWindow(top, TRUE);
    HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
    if (top)
        SetActiveWindow(top);
    // The control that had the keyboard focus gets it back.
    if (previous_focus && IsWindow(previous_focus))
        SetFocus(previous_focus);
    return result_;
}

void ModalDialog::End(int result)
{
    result_ = result;
    done_ = true;
    // Wake the loop in case nothing else is queued.
    if (hwnd_)
        PostMessage(hwnd_, WM_NULL, 0, 0);
}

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
    buttons_ = std::move(buttons);
}

int ModalDialog::ButtonAt(POINT pt) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (PtInRect(&buttons_[i].rect, pt))
            return static_cast<int>(i);
    return -1;
}

void ModalDialog::Paint()
{
    PaintScope paint(hwnd_);
    HDC dc = paint.dc;
    if (!dc)
        return;
    const RECT& client = paint.client;
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT band{client.left, client.top, client.right, client.top + kCaptionHeight};
    DrawCaptionBand(dc, band, caption_);
    RECT body{client.left, band.bottom, client.right, client.bottom};
    OnPaint(dc, body);
    for (size_t i = 0; i < buttons_.size(); ++i)
        DrawPushButton(dc, buttons_[i].rect, buttons_[i].label, static_cast<int>(i) == pressed_ && over_, i == 0);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_3DDKSHADOW));
}

LRESULT ModalDialog::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    if (OnMessage(msg, wp, lp, &result))
        return result;
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        End(EscapeResult());
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_RETURN && !buttons_.empty())
            OnButton(buttons_[0]);
        else if (wp == VK_ESCAPE)
            End(EscapeResult());
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = ButtonAt(pt);
        if (pressed_ >= 0) {
            over_ = true;
            SetCapture(hwnd_);
            InvalidateRect(hwnd_, &buttons_[static_cast<size_t>(pressed_)].rect, FALSE);
        } else if (pt.y < kCaptionHeight) {
            // The caption band moves the dialog.
            dragging_ = true;
            drag_start_ = pt;
            SetCapture(hwnd_);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (pressed_ >= 0) {
            bool over = ButtonAt(pt) == pressed_;
            if (over != over_) {
                over_ = over;
                InvalidateRect(hwnd_, &buttons_[static_cast<size_t>(pressed_)].rect, FALSE);
            }
        } else if (dragging_) {
            RECT wr{};
            GetWindowRect(hwnd_, &wr);
            SetWindowPos(hwnd_, nullptr, wr.left + pt.x - drag_start_.x, wr.top + pt.y - drag_start_.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_LBUTTONUP: {
        int pressed = pressed_;
        bool over = over_;
        pressed_ = -1;
        over_ = false;
        dragging_ = false;
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        if (pressed >= 0) {
            InvalidateRect(hwnd_, &buttons_[static_cast<size_t>(pressed)].rect, FALSE);
            if (over && ButtonAt(pt) == pressed)
                OnButton(buttons_[static_cast<size_t>(pressed)]);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        dragging_ = false;
        if (pressed_ >= 0) {
            InvalidateRect(hwnd_, nullptr, FALSE);
            pressed_ = -1;
        }
        return 0;
    default:
        return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

} // namespace platform::controls
