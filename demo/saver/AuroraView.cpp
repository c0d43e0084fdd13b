/*
 * Runs an animated window of one of three kinds through a single message handler. WM_SIZE builds a
 * renderer for the client size, the timer advances the animation time and renders, and WM_PAINT
 * copies the finished pixels out. Until a size above zero has arrived there is no renderer, and
 * frames, paints and colour changes skip it. A full-screen or preview window posts the quit
 * message when destroyed; an embedded one leaves the message loop alone.
 */
#include "AuroraView.h"

#include "ObjectWindow.h"

#include <win/gdi.h>
#include <win/time.h>

#include <cstdlib>

namespace {

constexpr const char* kClassName = "AuroraView";
constexpr UINT_PTR kFrameTimer = 1;

} // namespace

// The remainder keeps the start time under an hour: a tick count of 3,725,000 ms starts the
// animation at 125 s.
AuroraView::AuroraView(AuroraViewKind kind, const AuroraSettings& settings) : kind_(kind), settings_(settings)
{
    // Each showing starts somewhere else in the curtains' slow dance.
    seconds_ = static_cast<double>(GetTickCount() % 3600000u) / 1000.0;
}

AuroraView::~AuroraView()
{
    // ObjectWindowProc clears hwnd_ on the window's last message, so a window already closed is
    // not destroyed again here.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

bool AuroraView::Create(HWND parent, const RECT& rect)
{
    // The class gets no cursor because WM_SETCURSOR picks one by kind.
    if (!RegisterObjectClass<AuroraView>(kClassName, nullptr))
        return false;
    DWORD style = 0, ex_style = 0;
    RECT r = rect;
    const char* title = "Aurora";
    switch (kind_) {
    case AuroraViewKind::FullScreen:
        style = WS_POPUP;
        ex_style = WS_EX_TOPMOST;
        r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        parent = nullptr;
        break;
    case AuroraViewKind::Preview: {
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        title = "Aurora preview";
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        int x = (work.left + work.right - kPreviewWidth) / 2;
        int y = (work.top + work.bottom - kPreviewHeight) / 2;
        r = RECT{x, y, x + kPreviewWidth, y + kPreviewHeight};
        parent = nullptr;
        break;
    }
    case AuroraViewKind::Embedded: style = WS_CHILD; break;
    }
    // Passing this lets ObjectWindowProc set hwnd_ during WM_NCCREATE, so Handle can already use
    // it for messages sent before CreateWindowEx returns.
    hwnd_ = CreateWindowEx(ex_style, kClassName, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, nullptr, nullptr, this);
    if (!hwnd_)
        return false;
    if (kind_ == AuroraViewKind::Preview) {
        // The preview's picture has the preview size; its frame comes on top.
        RECT window{}, client{};
        GetWindowRect(hwnd_, &window);
        GetClientRect(hwnd_, &client);
        // A client rectangle starts at 0,0, so its right and bottom are its size. If a 152 wide
        // window has a 146 wide client area, the frame takes 6 and the window grows to 158.
        int frame_x = window.right - window.left - client.right;
        int frame_y = window.bottom - window.top - client.bottom;
        SetWindowPos(hwnd_, nullptr, 0, 0, kPreviewWidth + frame_x, kPreviewHeight + frame_y,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    SetTimer(hwnd_, kFrameTimer, 1000 / kFramesPerSecond, nullptr);
    NextFrame();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    if (kind_ == AuroraViewKind::FullScreen)
        SetFocus(hwnd_);
    return true;
}

void AuroraView::SetSettings(const AuroraSettings& settings)
{
    settings_ = settings;
    if (renderer_)
        renderer_->SetColours(settings_.colours);
}

void AuroraView::NextFrame()
{
    if (!renderer_)
        return;
    // The step is fixed, not measured: Fast adds 2.0 / 30, about 0.067 s, per frame. Late timer
    // messages therefore slow the animation instead of making it jump.
    seconds_ += settings_.TimeScale() / kFramesPerSecond;
    renderer_->Render(seconds_);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void AuroraView::Resize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (renderer_ && renderer_->Width() == width && renderer_->Height() == height)
        return;
    // The time lives in the view, so a new renderer carries on at the same moment. Rendering at
    // once gives a paint that comes before the next timer tick a picture to copy.
    renderer_ = std::make_unique<AuroraRenderer>(width, height, settings_.colours);
    renderer_->Render(seconds_);
}

void AuroraView::Paint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd_, &ps);
    if (renderer_) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = renderer_->Width();
        info.bmiHeader.biHeight = -renderer_->Height(); // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, renderer_->Width(), renderer_->Height(), 0, 0, 0, renderer_->Height(),
                          renderer_->Pixels().data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(hwnd_, &ps);
}

void AuroraView::EndOnInput()
{
    if (kind_ == AuroraViewKind::FullScreen)
        DestroyWindow(hwnd_);
}

void AuroraView::OnMouseMove(POINT screen_point)
{
    if (kind_ != AuroraViewKind::FullScreen)
        return;
    // The first move only sets the reference point, since Windows can send WM_MOUSEMOVE without
    // the mouse having moved. From x = 500, a move to 510 is tolerated and 511 ends the saver.
    if (!mouse_seen_) {
        mouse_seen_ = true;
        mouse_start_ = screen_point;
        return;
    }
    if (std::abs(screen_point.x - mouse_start_.x) > kMouseTolerance ||
        std::abs(screen_point.y - mouse_start_.y) > kMouseTolerance)
        EndOnInput();
}

LRESULT AuroraView::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE: Resize(LOWORD(lp), HIWORD(lp)); return 0;
    case WM_TIMER:
        if (wp == kFrameTimer)
            NextFrame();
        return 0;
    // The picture covers the client area, so reporting the background as erased avoids a flash
    // between frames.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_SETCURSOR:
        if (kind_ == AuroraViewKind::FullScreen && LOWORD(lp) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        if (kind_ == AuroraViewKind::Embedded)
            break; // the parent chooses
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    case WM_MOUSEMOVE: {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // Screen coordinates keep the later comparison with mouse_start_ independent of where the
        // window lies.
        ClientToScreen(hwnd_, &pt);
        OnMouseMove(pt);
        return 0;
    }
    case WM_KEYDOWN:
        if (kind_ == AuroraViewKind::Preview && wp == VK_ESCAPE) {
            DestroyWindow(hwnd_);
            return 0;
        }
        EndOnInput();
        return 0;
    // Outside full screen these go on to DefWindowProc, which is what keeps Alt+F4 working in the
    // preview.
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        if (kind_ == AuroraViewKind::FullScreen) {
            EndOnInput();
            return 0;
        }
        break;
    case WM_DESTROY:
        // hwnd_ is still valid here, as it is cleared only at WM_NCDESTROY.
        KillTimer(hwnd_, kFrameTimer);
        if (kind_ != AuroraViewKind::Embedded)
            PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
}
