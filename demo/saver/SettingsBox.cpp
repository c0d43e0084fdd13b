/*
 * Draws and operates a settings window without system controls: one list of rectangles with
 * actions, built in the constructor, serves both painting and hit testing. A click on a choice
 * changes settings_, hands it to the embedded view and repaints, while the registry is written
 * only through Close(true). The box's window has to exist before the preview's, which is its
 * child. Destroying the box ends the message loop.
 */
#include "SettingsBox.h"

#include "ObjectWindow.h"

#include <win/gdi.h>
#include <win/msgbox.h>

#include <cstring>

namespace {

constexpr const char* kClassName = "AuroraSettingsBox";
constexpr int kCaptionHeight = 28;
constexpr RECT kPreviewRect{16, kCaptionHeight + 16, 16 + 200, kCaptionHeight + 16 + 150};
constexpr RECT kCloseBox{SettingsBox::kWidth - 26, 6, SettingsBox::kWidth - 10, 22};
constexpr int kColumn = 236; // left edge of the settings
constexpr int kChoiceWidth = 60;
constexpr int kChoiceGap = 4;
constexpr int kChoiceHeight = 24;
constexpr int kSpeedTop = kCaptionHeight + 38;
constexpr int kColoursTop = kSpeedTop + 62;
// OK and Cancel are laid out from the right and bottom edges, 80 by 26 with a gap of 8: OK spans x
// 256 to 336 and Cancel 344 to 424.
constexpr RECT kOkButton{SettingsBox::kWidth - 16 - 2 * 80 - 8, SettingsBox::kHeight - 16 - 26,
                         SettingsBox::kWidth - 16 - 80 - 8, SettingsBox::kHeight - 16};
constexpr RECT kCancelButton{SettingsBox::kWidth - 16 - 80, SettingsBox::kHeight - 16 - 26, SettingsBox::kWidth - 16,
                             SettingsBox::kHeight - 16};

constexpr COLORREF kBackground = RGB(16, 20, 36);
constexpr COLORREF kCaption = RGB(28, 36, 64);
constexpr COLORREF kText = RGB(226, 232, 245);
constexpr COLORREF kDimText = RGB(130, 140, 170);
constexpr COLORREF kFrame = RGB(70, 84, 120);
constexpr COLORREF kAccent = RGB(40, 170, 120); // the chosen settings
constexpr COLORREF kDefault = RGB(60, 92, 170); // the default button

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    // The brush belongs to this call; without the delete, every repaint would leak GDI objects.
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// A font of the box, selected into the DC while it lives.
class BoxFont {
public:
    BoxFont(HDC dc, int height, int weight) : dc_(dc)
    {
        LOGFONT lf{};
        // A positive height asks for the cell height, internal leading included; a negative one
        // would mean the character height.
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfQuality = ANTIALIASED_QUALITY;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        font_ = CreateFontIndirect(&lf);
        old_ = SelectObject(dc_, font_);
    }
    ~BoxFont()
    {
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a DC.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

void Text(HDC dc, const char* text, RECT r, COLORREF colour, UINT format)
{
    SetTextColor(dc, colour);
    // DT_SINGLELINE is what makes the callers' DT_VCENTER and DT_BOTTOM take effect. The rectangle
    // is a copy because DrawText takes a writable one.
    DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

SettingsBox::SettingsBox(const AuroraSettings& settings)
    : settings_(settings), preview_(AuroraViewKind::Embedded, settings)
{
    // The loop index becomes both the label's index and the button's value, so it must match the
    // enumerators' values, which Press casts back and IsSelected compares.
    for (int i = 0; i < 3; ++i) {
        buttons_.push_back({ChoiceRect(false, i), Action::Speed, i, kSpeedNames[i]});
        buttons_.push_back({ChoiceRect(true, i), Action::Colours, i, kColourNames[i]});
    }
    buttons_.push_back({kOkButton, Action::Ok, 0, "OK"});
    buttons_.push_back({kCancelButton, Action::Cancel, 0, "Cancel"});
    buttons_.push_back({kCloseBox, Action::Close, 0, "\xc3\x97"}); // a multiplication sign
}

RECT SettingsBox::ChoiceRect(bool colours, int choice)
{
    // Choice 2 starts at 236 + 2 * 64 = 364 and ends at 424, in line with Cancel's right edge.
    int left = kColumn + choice * (kChoiceWidth + kChoiceGap);
    int top = colours ? kColoursTop : kSpeedTop;
    return RECT{left, top, left + kChoiceWidth, top + kChoiceHeight};
}

SettingsBox::~SettingsBox()
{
    // Destroying the box also destroys its child, which clears the preview's own hwnd_. The
    // destructor of preview_ runs afterwards and finds nothing left to destroy.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

bool SettingsBox::Create()
{
    if (!RegisterObjectClass<SettingsBox>(kClassName, LoadCursor(nullptr, IDC_ARROW)))
        return false;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    int x = (work.left + work.right - kWidth) / 2;
    int y = (work.top + work.bottom - kHeight) / 2;
    hwnd_ = CreateWindowEx(0, kClassName, "Aurora Settings", WS_POPUP, x, y, kWidth, kHeight, nullptr, nullptr,
                           nullptr, this);
    if (!hwnd_)
        return false;
    // If this fails, hwnd_ stays set and the destructor removes the box, which has not been shown
    // yet.
    if (!preview_.Create(hwnd_, kPreviewRect))
        return false;
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    return true;
}

bool SettingsBox::IsSelected(const Button& button) const
{
    return (button.action == Action::Speed && button.value == static_cast<int>(settings_.speed)) ||
           (button.action == Action::Colours && button.value == static_cast<int>(settings_.colours));
}

void SettingsBox::Paint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd_, &ps);
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, RECT{0, 0, kWidth, kHeight}, kBackground);
    Fill(dc, RECT{0, 0, kWidth, kCaptionHeight}, kCaption);
    Frame(dc, RECT{0, 0, kWidth, kHeight}, kFrame);
    {
        // The inner block ends this font's life before the next one is selected, so the DC gets
        // its original font back each time.
        BoxFont bold(dc, 14, FW_BOLD);
        Text(dc, "Aurora Settings", RECT{12, 0, kWidth - 40, kCaptionHeight}, kText, DT_LEFT | DT_VCENTER);
    }
    RECT around = kPreviewRect;
    // One pixel larger on each side, the frame lies just outside the child window instead of
    // beneath it.
    InflateRect(&around, 1, 1);
    Frame(dc, around, kFrame);

    {
        BoxFont font(dc, 13, FW_NORMAL);
        Text(dc, "Speed", RECT{kColumn, kSpeedTop - 22, kWidth - 16, kSpeedTop - 4}, kDimText, DT_LEFT | DT_BOTTOM);
        Text(dc, "Colours", RECT{kColumn, kColoursTop - 22, kWidth - 16, kColoursTop - 4}, kDimText,
             DT_LEFT | DT_BOTTOM);
        Text(dc, "Lumen Works Aurora 1.0", RECT{16, kHeight - 42, kPreviewRect.right, kHeight - 16}, kDimText,
             DT_LEFT | DT_VCENTER);
        for (const Button& button : buttons_) {
            // OK is filled at all times and a choice only while selected. The close box gets
            // neither fill nor frame, just its sign on the caption.
            bool filled = IsSelected(button) || button.action == Action::Ok;
            if (filled)
                Fill(dc, button.rect, button.action == Action::Ok ? kDefault : kAccent);
            else if (button.action != Action::Close)
                Frame(dc, button.rect, kFrame);
            Text(dc, button.label, button.rect, filled ? RGB(255, 255, 255) : kText, DT_CENTER | DT_VCENTER);
        }
    }
    EndPaint(hwnd_, &ps);
}

void SettingsBox::Press(const Button& button)
{
    switch (button.action) {
    case Action::Speed: settings_.speed = static_cast<AuroraSpeed>(button.value); break;
    case Action::Colours: settings_.colours = static_cast<AuroraColours>(button.value); break;
    // Returning here skips the preview update and repaint below, since Close has already destroyed
    // the window they would act on.
    case Action::Ok: Close(true); return;
    case Action::Cancel:
    case Action::Close: Close(false); return;
    }
    preview_.SetSettings(settings_);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void SettingsBox::Close(bool save)
{
    // The message box comes before DestroyWindow because it needs hwnd_ as its owner. The box
    // closes whether or not the save succeeded, and saved_ keeps the result for Saved().
    if (save) {
        saved_ = settings_.Save();
        if (!saved_)
            MessageBox(hwnd_, "The settings could not be saved.", "Aurora", MB_OK | MB_ICONERROR);
    }
    DestroyWindow(hwnd_);
}

LRESULT SettingsBox::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    // The point has meaning only for mouse messages; the other cases ignore it.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_LBUTTONDOWN:
        // Buttons are tested before the caption band, because the close box lies inside the band
        // and would otherwise start a drag.
        for (const Button& button : buttons_) {
            if (PtInRect(&button.rect, pt)) {
                Press(button);
                return 0;
            }
        }
        if (pt.y < kCaptionHeight) {
            dragging_ = true;
            grab_ = pt;
            // Capture keeps the moves and the button release coming here even when the pointer
            // leaves the window.
            SetCapture(hwnd_);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            RECT r{};
            GetWindowRect(hwnd_, &r);
            // Moving by the difference brings the grabbed point back under the pointer. Grabbed at
            // x = 50 with the pointer now at 57, the window shifts 7 to the right and the pointer
            // is at 50 again, so grab_ stays unchanged during the drag.
            SetWindowPos(hwnd_, nullptr, r.left + pt.x - grab_.x, r.top + pt.y - grab_.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_RETURN)
            Close(true);
        else if (wp == VK_ESCAPE)
            Close(false);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
}
