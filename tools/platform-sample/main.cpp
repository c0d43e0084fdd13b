// platform-sample: a shaped window of the platform layer with drawings, an
// edit field, a read-only text with a scroll bar and a message box.
//
//   platform-sample              shows the window on the display (X11 when
//                                DISPLAY is set); drag it by its face, click
//                                "Message" for a message box, Escape or the
//                                close box ends it
//   platform-sample --png FILE   renders the same window on a small headless
//                                screen and saves the screen into FILE
#include <cli/Cli.h>
#include <platform/controls.h>
#include <platform/user_headless.h>
#include <win/controls.h>
#include <win/gdi.h>
#include <win/msgbox.h>
#include <win/user.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 300;
constexpr int kRadius = 24;
constexpr int kNotch = 60;  // width of the notch in the top edge
constexpr int kEditId = 101;
constexpr int kTextId = 102;
// The rectangles serve both Paint and the hit test in WM_LBUTTONDOWN, so a change moves the
// picture and the clickable area together. Right and bottom lie outside: the button is 100 by 26
// pixels.
constexpr RECT kMessageButton{300, 240, 400, 266};
constexpr RECT kCloseBox{398, 22, 416, 40};

// State that the window procedure keeps between messages; main also reads edit to give it the
// focus.
struct Sample {
    HWND edit = nullptr;
    HWND text = nullptr;
    // Background of the read-only text, made in WM_CREATE and deleted in WM_DESTROY.
    HBRUSH text_brush = nullptr;
    bool dragging = false;
    // Where the face was pressed, in client coordinates; meaningful only while dragging is true.
    POINT grab{};
};

Sample g_sample;

// The window's shape: a rounded rectangle with a notch in its top edge,
// built from one rectangle per row of the corners.
HRGN MakeShape()
{
    // The full-width middle band, rows 24 to 275; the loop adds the 24 rows above and below it.
    HRGN shape = CreateRectRgn(0, kRadius, kWidth, kHeight - kRadius);
    for (int y = 0; y < kRadius; ++y) {
        // Distance from the middle of the row to the centre of the corner's circle. Row 0 has dy
        // 23.5, the root of 576 - 552.25 rounds to 5, and the row is inset by 19; row 23 has dy
        // 0.5 and inset 0.
        double dy = kRadius - y - 0.5;
        int inset = kRadius - static_cast<int>(std::lround(std::sqrt(kRadius * kRadius - dy * dy)));
        HRGN top = CreateRectRgn(inset, y, kWidth - inset, y + 1);
        // The same row mirrored at the bottom edge: y = 0 gives row 299.
        HRGN bottom = CreateRectRgn(inset, kHeight - y - 1, kWidth - inset, kHeight - y);
        CombineRgn(shape, shape, top, RGN_OR);
        CombineRgn(shape, shape, bottom, RGN_OR);
        // CombineRgn has copied the row into shape, so the row's own region must be deleted or one
        // leaks per round.
        DeleteObject(top);
        DeleteObject(bottom);
    }
    HRGN notch = CreateRectRgn((kWidth - kNotch) / 2, 0, (kWidth + kNotch) / 2, 10);
    CombineRgn(shape, shape, notch, RGN_DIFF);
    DeleteObject(notch);
    // The caller owns the region; main passes it on to SetWindowRgn.
    return shape;
}

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Redraws the whole face each time, starting with the background, since WM_ERASEBKGND paints
// nothing. BeginPaint and EndPaint must enclose the drawing: they mark the area as valid, without
// which WM_PAINT would keep coming.
void Paint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    // A vertical gradient in bands.
    for (int y = 0; y < kHeight; y += 4) {
        // t runs from 0 to 251 (at y = 296), so the colour goes from (30, 60, 120) to (80, 122,
        // 203) and no channel passes 255.
        int t = y * 255 / kHeight;
        Fill(dc, RECT{0, y, kWidth, y + 4}, RGB(30 + t / 5, 60 + t / 4, 120 + t / 3));
    }
    // Title.
    LOGFONT lf{};
    lf.lfHeight = 22;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT title = CreateFontIndirect(&lf);
    // The old font is kept to be selected again before title is deleted, because an object must
    // not be deleted while a DC has it selected. The pens and brushes below follow the same order.
    HGDIOBJ old_font = SelectObject(dc, title);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 28, 20, "Platform sample", 15);
    SelectObject(dc, old_font);
    DeleteObject(title);

    // Close box.
    Fill(dc, kCloseBox, RGB(190, 50, 50));
    HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, white);
    MoveToEx(dc, kCloseBox.left + 5, kCloseBox.top + 5, nullptr);
    LineTo(dc, kCloseBox.right - 5, kCloseBox.bottom - 5);
    MoveToEx(dc, kCloseBox.right - 5, kCloseBox.top + 5, nullptr);
    LineTo(dc, kCloseBox.left + 5, kCloseBox.bottom - 5);
    SelectObject(dc, old_pen);
    DeleteObject(white);

    // Drawings: framed swatches and a fan of lines.
    const COLORREF swatches[] = {RGB(230, 80, 60), RGB(250, 190, 40), RGB(90, 190, 90), RGB(70, 150, 230)};
    HPEN frame = CreatePen(PS_SOLID, 1, RGB(20, 20, 40));
    old_pen = SelectObject(dc, frame);
    for (int i = 0; i < 4; ++i) {
        HBRUSH brush = CreateSolidBrush(swatches[i]);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        // i % 2 is the column and i / 2 the row, 54 pixels apart with swatches of 48, which leaves
        // gaps of 6. Swatch 3 covers 354, 114 to 402, 162.
        Rectangle(dc, 300 + (i % 2) * 54, 60 + (i / 2) * 54, 348 + (i % 2) * 54, 108 + (i / 2) * 54);
        SelectObject(dc, old_brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old_pen);
    DeleteObject(frame);
    HPEN line = CreatePen(PS_SOLID, 1, RGB(255, 230, 150));
    old_pen = SelectObject(dc, line);
    // Nine lines from one point, ending 13 pixels apart from x = 300 to 404.
    for (int i = 0; i <= 8; ++i) {
        MoveToEx(dc, 300, 230, nullptr);
        LineTo(dc, 300 + i * 13, 176);
    }
    SelectObject(dc, old_pen);
    DeleteObject(line);

    // The message button.
    Fill(dc, kMessageButton, RGB(240, 240, 240));
    HBRUSH border = CreateSolidBrush(RGB(20, 20, 40));
    FrameRect(dc, &kMessageButton, border);
    DeleteObject(border);
    // A copy, because DrawText takes a rectangle it may change and kMessageButton is constant.
    RECT label = kMessageButton;
    // A stock object, so it is not deleted.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(20, 20, 40));
    DrawText(dc, "Message", -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, RGB(230, 235, 255));
    TextOut(dc, 28, 58, "Your name:", 10);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK SampleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Taken from lp for every message but meaningful only for the mouse ones. The macros keep the
    // sign, which matters during a drag, when the captured pointer can be left of or above the
    // window.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_CREATE:
        // Made while the parent is being created, so the handles are set by the time
        // CreateWindowEx returns in main. For a child window the menu argument carries its id.
        g_sample.edit = CreateWindowEx(0, "EDIT", "Type here", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                       28, 76, 240, 24, hwnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
        g_sample.text = CreateWindowEx(
            0, "EDIT",
            "This read-only text is an edit control of the platform layer. It wraps its words at the width of "
            "the field and scrolls with a standard scroll bar.\r\n\r\nIts colours come from the parent window, "
            "which answers WM_CTLCOLORSTATIC.\r\n\r\nScroll down for more: the thumb, the arrows and the "
            "track page through the text, and the mouse wheel scrolls it three lines at a time.",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 28, 114, 240, 152, hwnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTextId)), nullptr, nullptr);
        g_sample.text_brush = CreateSolidBrush(RGB(255, 250, 225));
        return 0;
    case WM_CTLCOLORSTATIC:
        // Only the read-only text gets these colours; other controls fall through to the default.
        // The brush is returned for the control to paint with, so it has to outlive this call.
        if (reinterpret_cast<HWND>(lp) == g_sample.text) {
            HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, RGB(60, 40, 20));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(g_sample.text_brush);
        }
        break;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero says the background is done; Paint covers it all, and erasing first would
        // flicker.
        return 1;
    case WM_LBUTTONDOWN:
        if (PtInRect(&kCloseBox, pt)) {
            DestroyWindow(hwnd);
        } else if (PtInRect(&kMessageButton, pt)) {
            char name[64] = "";
            // A longer name is cut to 63 characters and the terminator; an empty field gives
            // "Hello, .".
            GetWindowText(g_sample.edit, name, sizeof(name));
            std::string text = std::string("Hello, ") + name + ".\nThis box is drawn by the platform layer.";
            MessageBox(hwnd, text.c_str(), "Platform sample", MB_OK | MB_ICONINFORMATION);
        } else {
            g_sample.dragging = true;
            g_sample.grab = pt;
            // With the capture, moves and the release arrive even when the pointer leaves the
            // window.
            SetCapture(hwnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (g_sample.dragging) {
            RECT wr{};
            GetWindowRect(hwnd, &wr);
            // Moves the window by the pointer's distance from the grab point. With left at 100,
            // the grab at 50 and the pointer at 53, left becomes 103 and the pointer is over 50
            // again, so the steps do not add up. The two zeros for the size are ignored because of
            // SWP_NOSIZE.
            SetWindowPos(hwnd, nullptr, wr.left + pt.x - g_sample.grab.x, wr.top + pt.y - g_sample.grab.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        return 0;
    case WM_LBUTTONUP:
        g_sample.dragging = false;
        ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        DeleteObject(g_sample.text_brush);
        g_sample.text_brush = nullptr;
        // Makes GetMessage return 0, which ends the loop in main.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

const char kUsage[] = "usage: platform-sample [--png FILE]\n"
                      "\n"
                      "Shows a shaped window of the platform layer with drawings, an edit field, a\n"
                      "read-only text with a scroll bar and a message box: on the display (X11 when\n"
                      "DISPLAY is set), where it is dragged by its face, \"Message\" opens the box\n"
                      "and Escape or the close box ends it.\n"
                      "\n"
                      "--png FILE  renders the same window on a small headless screen and saves the\n"
                      "            screen into FILE\n";

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("platform-sample", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv, {"--png"}))
        return *done;
    const char* png = nullptr;
    // Accepts exactly no arguments or --png with one file; a lone --png gets its own message.
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0)
        png = argv[2];
    else if (argc != 1)
        return tool.Usage(std::strcmp(argv[1], "--png") == 0 ? "--png needs one file" : "expected --png FILE or nothing");
    if (png)
        if (std::optional<int> unfit = tool.NeedOutputFile(png))
            return *unfit;
    if (png) {
        // A small virtual screen, so that the picture shows the window's
        // shape against the desktop around it.
        setenv("LUMO_BACKEND", "headless", 1);
        // The last argument 0 keeps a LUMO_SCREEN that the user has set, while the backend is
        // always replaced. Both are set before the first call into the platform layer.
        setenv("LUMO_SCREEN", "520x400", 0);
    }

    platform::InitControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = SampleProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "PlatformSample";
    if (!RegisterClass(&wc)) {
        std::fprintf(stderr, "platform-sample: cannot register the window class\n");
        return 1;
    }
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // A popup has no frame or caption, so its client area is the full 440 by 300 and the
    // coordinates of the shape, the painting and the mouse agree. It is created hidden and shown
    // once it has its shape.
    HWND hwnd = CreateWindowEx(0, "PlatformSample", "Platform sample", WS_POPUP, work.left + 40, work.top + 40,
                               kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "platform-sample: cannot create the window\n");
        return 1;
    }
    // The window owns the region from here on, so it is not deleted. FALSE skips a redraw that a
    // hidden window does not need.
    SetWindowRgn(hwnd, MakeShape(), FALSE);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);

    if (png) {
        // The caret of the focused field shows too, as on screen.
        SetFocus(g_sample.edit);
        // Puts the caret behind the 9 characters of "Type here" with nothing selected.
        SendMessage(g_sample.edit, EM_SETSEL, 9, 9);
        // This branch does not reach the message loop, so what is still pending has to run before
        // the screen is saved.
        platform::headless::RunPending();
        bool saved = platform::headless::SaveScreenPng(png);
        // Comes before the test of saved, so the window is gone on both ways out.
        DestroyWindow(hwnd);
        if (!saved) {
            std::fprintf(stderr, "platform-sample: cannot write %s\n", png);
            return 1;
        }
        return 0;
    }

    SetFocus(g_sample.edit);
    MSG msg{};
    // Ends on 0 for WM_QUIT and also on -1 for an error, which a plain truth test would take for a
    // message.
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        // Escape ends the sample whichever of its windows has the focus:
        // the edit field would otherwise take the key for itself.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            DestroyWindow(hwnd);
            // The key is not dispatched, as its window is destroyed by now; the next GetMessage
            // finds the quit message from WM_DESTROY.
            continue;
        }
        // Turns key presses into the WM_CHAR messages by which the edit field receives typed text.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
