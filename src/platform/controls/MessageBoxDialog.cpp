#include "MessageBoxDialog.h"

#include "Drawing.h"
#include "ModalDialog.h"

#include <platform/message_box.h>
#include <platform/report.h>
#include <platform/user_display.h>
#include <win/msgbox.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform::controls {

namespace {

constexpr UINT kButtonMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
constexpr int kMinTextWidth = 180;
constexpr int kMaxTextWidth = 380;
constexpr int kIconSize = 32;

struct ButtonSet {
    UINT type;
    std::vector<std::pair<const char*, int>> buttons; // label and answer, the default first
};

// The button sets the box offers.
const std::vector<ButtonSet>& ButtonSets()
{
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {{"OK", IDOK}}},
        {MB_OKCANCEL, {{"OK", IDOK}, {"Cancel", IDCANCEL}}},
        {MB_YESNO, {{"Yes", IDYES}, {"No", IDNO}}},
    };
    return sets;
}

// The buttons of a box type; OK for a set that is not offered.
const ButtonSet& ButtonsOf(UINT type)
{
    for (const auto& set : ButtonSets())
        if (set.type == (type & kButtonMask))
            return set;
    return ButtonSets().front();
}

// The answer of the second button (Cancel, No), or of the only one.
int SecondAnswer(UINT type)
{
    const ButtonSet& set = ButtonsOf(type);
    return set.buttons.back().second;
}

class MessageBoxWindow final : public ModalDialog {
public:
    MessageBoxWindow(std::string_view text, UINT type) : text_(text), type_(type) {}

    int Show(HWND owner, const std::string& caption)
    {
        const ButtonSet& set = ButtonsOf(type_);
        bool has_icon = (type_ & kIconMask) != 0;

        // Wrap the text to find the box's size.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, DialogFont());
        RECT text{0, 0, kMaxTextWidth, 0};
        DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &text,
                 DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        DeleteDC(dc);
        int text_w = std::max<int>(kMinTextWidth, text.right - text.left);
        int text_h = std::max<int>(has_icon ? kIconSize : 0, text.bottom - text.top);
        int buttons_w = static_cast<int>(set.buttons.size()) * (kButtonWidth + kPadding);
        int icon_w = has_icon ? kIconSize + kPadding : 0;
        int width = std::max(icon_w + text_w, buttons_w) + 2 * kPadding;
        int height = kCaptionHeight + kPadding + text_h + kPadding + kButtonHeight + kPadding;
        text_rect_ = RECT{kPadding + icon_w, kCaptionHeight + kPadding, kPadding + icon_w + text_w,
                           kCaptionHeight + kPadding + text_h};

        std::vector<Button> buttons;
        for (const auto& [label, answer] : set.buttons)
            buttons.push_back({RECT{}, label, answer});
        SetButtons(std::move(buttons), width, height);
        escape_ = SecondAnswer(type_);
        return Run(owner, caption, width, height, escape_);
    }

private:
    int EscapeResult() const override { return escape_; }

    void OnPaint(HDC dc, const RECT&) override
    {
        HGDIOBJ old = SelectObject(dc, DialogFont());
        SetBkMode(dc, TRANSPARENT);
        if (UINT icon = type_ & kIconMask) {
            RECT r{kPadding, text_rect_.top, kPadding + kIconSize, text_rect_.top + kIconSize};
            COLORREF color = icon == MB_ICONERROR     ? RGB(200, 30, 30)
                             : icon == MB_ICONWARNING ? RGB(230, 180, 20)
                                                      : RGB(40, 90, 200);
            const char* glyph = icon == MB_ICONERROR      ? "X"
                                : icon == MB_ICONWARNING  ? "!"
                                : icon == MB_ICONQUESTION ? "?"
                                                          : "i";
            HBRUSH brush = CreateSolidBrush(color);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            SetTextColor(dc, RGB(255, 255, 255));
            DrawText(dc, glyph, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT r = text_rect_;
        DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
    }

    std::string text_;
    UINT type_;
    RECT text_rect_{};
    int escape_ = IDOK;
};

} // namespace

int RunMessageBoxDialog(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    UINT buttons = type & kButtonMask;
    UINT known = kButtonMask | kIconMask;
    if (buttons != MB_OK && buttons != MB_OKCANCEL && buttons != MB_YESNO)
        platform::Report("controls", "MessageBox: button set 0x%x is not supported; showing OK", buttons);
    if (type & ~known)
        platform::Report("controls", "MessageBox: flags 0x%08x are not supported and ignored", type & ~known);
    MessageBoxWindow box(text, type);
    return box.Show(owner, caption.empty() ? std::string("Error") : std::string(caption));
}

int PresentMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    if (!DisplayIsInteractive()) {
        platform::Report("controls", "message box \"%.*s\": %.*s", static_cast<int>(caption.size()), caption.data(),
                         static_cast<int>(text.size()), text.data());
    }
    if (int answer = PresetMessageBoxAnswer(type, "controls"))
        return answer;
    return RunMessageBoxDialog(owner, text, caption, type);
}

void InstallMessageBoxPresenter() { SetMessageBoxPresenter(&PresentMessageBox); }

} // namespace platform::controls
