#include "EditControl.h"

#include "Drawing.h"

#include <platform/report.h>
#include <win/edit.h>
#include <win/scrollbar.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

// Behaviour of the edit control. Keys arrive as WM_KEYDOWN (movement,
// Delete) and WM_CHAR (characters, Backspace, Ctrl+C/X/V/A); "extend" means
// Shift is held: the anchor stays and only the caret moves.
//
// | state                        | input                    | result                                              |
// |------------------------------|--------------------------|-----------------------------------------------------|
// | any                          | character >= 0x20        | replaces the selection; EN_UPDATE, EN_CHANGE        |
// | ES_UPPERCASE                 | character                | inserted upper-cased                                |
// | text at the limit            | character                | nothing inserted; EN_MAXTEXT                        |
// | ES_READONLY                  | character, Backspace,    | nothing changes, no notification                    |
// |                              | Delete, Ctrl+X, Ctrl+V   |                                                     |
// | selection                    | Backspace / Delete       | selection removed                                   |
// | no selection                 | Backspace / Delete       | the character (or "\r\n") before / after the caret  |
// | multi-line                   | Enter                    | "\r\n" inserted                                     |
// | single-line                  | Enter, Tab               | ignored (left to the parent)                        |
// | selection, no Shift          | Left / Right             | caret to the selection's start / end                |
// | no selection                 | Left / Right             | caret one character back / on                       |
// | Ctrl                         | Left / Right             | caret to the previous / next word start             |
// | any                          | Home / End               | start / end of the caret's line                     |
// | Ctrl                         | Home / End               | start / end of the text                             |
// | multi-line                   | Up / Down, PgUp / PgDn   | same x on the line / page above or below            |
// | single-line                  | Up / Down                | as Left / Right                                     |
// | Shift                        | any movement             | selection extended to the new caret                 |
// | any                          | Ctrl+C / Ctrl+X / Ctrl+V | copy / cut / paste through the process clipboard    |
// | any                          | Ctrl+A                   | whole text selected                                 |
// | any                          | left button down         | focus; caret at the point (Shift: extends); capture |
// | button held                  | mouse move               | selection extended to the point                     |
// | any                          | double click             | the word under the point selected                   |
// | focus gained / lost          |                          | caret blinks / hides; EN_SETFOCUS / EN_KILLFOCUS;   |
// |                              |                          | selection hidden without focus unless ES_NOHIDESEL  |
// | painting, editable           |                          | WM_CTLCOLOREDIT to the parent                       |
// | painting, read-only/disabled |                          | WM_CTLCOLORSTATIC to the parent                     |
//
// The parent's brush fills the background, the DC's text colour, background
// colour and background mode draw the text; a parent that answers 0 leaves
// the system colours (window colours, or button face when read-only).

namespace platform::controls {

namespace {

constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT kCaretBlinkMs = 530;

// Ties each window to its object: an entry is added on WM_NCCREATE and dropped after WM_NCDESTROY.
// Because the map holds pointers, an object keeps its address when the map grows.
std::unordered_map<HWND, std::unique_ptr<EditControl>>& Controls()
{
    static std::unordered_map<HWND, std::unique_ptr<EditControl>> controls;
    return controls;
}

// The clipboard of the process: copy and paste work between the process's
// own controls.
std::string& Clipboard()
{
    static std::string clipboard;
    return clipboard;
}

bool KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Routes a window's messages to its object. Messages that Windows sends before WM_NCCREATE, such
// as WM_GETMINMAXINFO, find no entry and go to DefWindowProc.
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto& controls = Controls();
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        controls[hwnd] = std::make_unique<EditControl>(hwnd, static_cast<DWORD>(cs->style));
    }
    auto it = controls.find(hwnd);
    if (it == controls.end())
        return DefWindowProc(hwnd, msg, wp, lp);
    LRESULT result = it->second->Handle(msg, wp, lp);
    // The object must outlive its own handling of WM_NCDESTROY, so it is erased only now. The
    // erase goes by key, since nested messages may have created other edits and a rehash would
    // invalidate the iterator.
    if (msg == WM_NCDESTROY)
        controls.erase(hwnd);
    return result;
}

// Everything but blanks and line breaks counts, so "a,b" is one word, and the bytes of a
// multi-byte UTF-8 character are never taken for a boundary.
bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

} // namespace

bool RegisterEditClass()
{
    // An EDIT class that is already registered is kept and counts as success.
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, "EDIT", &wc))
        return true;
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK and word selection would not
    // work; CS_GLOBALCLASS lets every module of the process create the class by name.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = EditWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "EDIT";
    return RegisterClass(&wc) != 0;
}

EditControl::EditControl(HWND hwnd, DWORD style)
    : hwnd_(hwnd), text_(style), measure_([this](std::string_view s) { return Measure(s); })
{
    measure_dc_ = CreateCompatibleDC(nullptr);
    WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    Handle(WM_SETFONT, font, FALSE);
    const DWORD supported = ES_CENTER | ES_RIGHT | ES_MULTILINE | ES_UPPERCASE | ES_LOWERCASE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY | ES_WANTRETURN;
    if (style & 0xFFFF & ~supported)
        platform::Report("controls", "EDIT: unsupported edit styles 0x%04x ignored",
                         static_cast<unsigned>(style & 0xFFFF & ~supported));
}

EditControl::~EditControl()
{
    if (measure_dc_)
        DeleteDC(measure_dc_);
}

// ---------------------------------------------------------------------------
// Geometry

RECT EditControl::FormatRect() const
{
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    rc.left += margin_left_;
    rc.right = std::max(rc.left, rc.right - margin_right_);
    if (!text_.Multiline()) {
        // One line sits in the middle of the control's height.
        int spare = (rc.bottom - rc.top) - line_height_;
        if (spare > 0)
            rc.top += spare / 2;
        rc.bottom = rc.top + line_height_;
    }
    return rc;
}

int EditControl::VisibleLines() const
{
    RECT rc = FormatRect();
    return std::max(1, static_cast<int>((rc.bottom - rc.top) / line_height_));
}

int EditControl::Measure(std::string_view text) const
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32(measure_dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void EditControl::Relayout()
{
    RECT rc = FormatRect();
    bool wrap = text_.Multiline() && !(text_.Style() & ES_AUTOHSCROLL);
    int width = wrap ? std::max(1, static_cast<int>(rc.right - rc.left)) : 0;
    layout_.Build(text_.Text(), text_.Multiline(), width, measure_);
    int last_first = std::max(0, static_cast<int>(layout_.LineCount()) - VisibleLines());
    first_line_ = std::clamp(first_line_, 0, last_first);
    if (wrap)
        x_offset_ = 0;
    UpdateScrollBars();
}

void EditControl::UpdateScrollBars()
{
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
    if (style & WS_VSCROLL) {
        SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, static_cast<int>(layout_.LineCount()) - 1,
                      static_cast<UINT>(VisibleLines()), first_line_, 0};
        SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        RECT rc = FormatRect();
        int widest = layout_.MaxWidth(text_.Text(), measure_);
        SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, widest + avg_char_ - 1),
                      static_cast<UINT>(std::max(1, static_cast<int>(rc.right - rc.left))), x_offset_, 0};
        SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
    }
}

int EditControl::LineX(size_t line) const
{
    RECT rc = FormatRect();
    int x = rc.left - x_offset_;
    DWORD align = text_.Style() & (ES_CENTER | ES_RIGHT);
    if (align == 0)
        return x;
    const EditLine& l = layout_.Lines()[line];
    int width = Measure(std::string_view(text_.Text()).substr(l.start, l.end - l.start));
    int room = (rc.right - rc.left) - width;
    if (room <= 0)
        return x;
    return x + ((align & ES_RIGHT) ? room : room / 2);
}

POINT EditControl::PosToPoint(size_t pos) const
{
    size_t line = layout_.LineOf(pos);
    RECT rc = FormatRect();
    return POINT{LineX(line) + layout_.XOf(text_.Text(), pos, measure_),
                 rc.top + (static_cast<int>(line) - first_line_) * line_height_};
}

size_t EditControl::PointToPos(POINT pt) const
{
    RECT rc = FormatRect();
    int line = first_line_ + static_cast<int>(std::floor(static_cast<double>(pt.y - rc.top) / line_height_));
    line = std::clamp(line, 0, static_cast<int>(layout_.LineCount()) - 1);
    return layout_.PosAt(text_.Text(), static_cast<size_t>(line), pt.x - LineX(static_cast<size_t>(line)),
                          measure_);
}

// ---------------------------------------------------------------------------
// Notifications and scrolling

void EditControl::Notify(WORD code)
{
    HWND parent = GetParent(hwnd_);
    if (!parent)
        return;
    int id = GetWindowLong(hwnd_, GWL_ID);
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd_));
}

bool EditControl::ScrollTo(int first_line, int x_offset)
{
    int last_first = std::max(0, static_cast<int>(layout_.LineCount()) - VisibleLines());
    first_line = text_.Multiline() ? std::clamp(first_line, 0, last_first) : 0;
    x_offset = std::max(0, x_offset);
    if (first_line == first_line_ && x_offset == x_offset_)
        return false;
    first_line_ = first_line;
    x_offset_ = x_offset;
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
    return true;
}

void EditControl::ScrollToCaret()
{
    RECT rc = FormatRect();
    size_t line = layout_.LineOf(text_.Caret());
    int first = first_line_;
    if (static_cast<int>(line) < first)
        first = static_cast<int>(line);
    else if (static_cast<int>(line) >= first + VisibleLines())
        first = static_cast<int>(line) - VisibleLines() + 1;
    int x = x_offset_;
    bool wrap = text_.Multiline() && !(text_.Style() & ES_AUTOHSCROLL);
    if (!wrap) {
            int caret_x = layout_.XOf(text_.Text(), text_.Caret(), measure_);
        int width = rc.right - rc.left;
        // Jump by a quarter of the width so typing does not scroll on every key.
        if (caret_x < x)
            x = std::max(0, caret_x - width / 4);
        else if (caret_x >= x + width)
            x = caret_x - width + width / 4;
    }
    ScrollTo(first, x);
}

void EditControl::ScrollRequest(bool vertical, WORD code)
{
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &si);
    if (vertical) {
        int first = first_line_;
        switch (code) {
        case SB_LINEUP: --first; break;
        case SB_LINEDOWN: ++first; break;
        case SB_PAGEUP: first -= VisibleLines(); break;
        case SB_PAGEDOWN: first += VisibleLines(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: first = si.nTrackPos; break;
        case SB_TOP: first = 0; break;
        case SB_BOTTOM: first = static_cast<int>(layout_.LineCount()); break;
        default: return;
        }
        if (ScrollTo(first, x_offset_))
            Notify(EN_VSCROLL);
    } else {
        RECT rc = FormatRect();
        int x = x_offset_;
        int page = rc.right - rc.left;
        switch (code) {
        case SB_LINELEFT: x -= avg_char_; break;
        case SB_LINERIGHT: x += avg_char_; break;
        case SB_PAGELEFT: x -= page; break;
        case SB_PAGERIGHT: x += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = si.nTrackPos; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = si.nMax; break;
        default: return;
        }
        x = std::clamp(x, 0, std::max(0, si.nMax - static_cast<int>(si.nPage) + 1));
        if (ScrollTo(first_line_, x))
            Notify(EN_HSCROLL);
    }
}

void EditControl::TextChanged(bool notify)
{
    Relayout();
    ScrollToCaret();
    ResetCaretBlink();
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (notify) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
}

void EditControl::SelectionChanged()
{
    ScrollToCaret();
    ResetCaretBlink();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

void EditControl::MoveVertically(int lines, bool extend)
{
    size_t line = layout_.LineOf(text_.Caret());
    int x = layout_.XOf(text_.Text(), text_.Caret(), measure_) + LineX(line);
    int target = std::clamp(static_cast<int>(line) + lines, 0, static_cast<int>(layout_.LineCount()) - 1);
    size_t pos = layout_.PosAt(text_.Text(), static_cast<size_t>(target), x - LineX(static_cast<size_t>(target)),
                                measure_);
    text_.MoveCaret(pos, extend);
}

void EditControl::OnKeyDown(UINT vk)
{
    bool shift = KeyHeld(VK_SHIFT);
    bool ctrl = KeyHeld(VK_CONTROL);
    size_t caret = text_.Caret();
    bool multiline = text_.Multiline();
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        bool back = vk == VK_LEFT || (vk == VK_UP && !multiline);
        if ((vk == VK_UP || vk == VK_DOWN) && multiline) {
            MoveVertically(vk == VK_UP ? -1 : 1, shift);
        } else if (text_.HasSelection() && !shift && !ctrl) {
            text_.MoveCaret(back ? text_.SelStart() : text_.SelEnd(), false);
        } else if (ctrl) {
            text_.MoveCaret(back ? text_.PrevWord(caret) : text_.NextWord(caret), shift);
        } else {
            text_.MoveCaret(back ? text_.PrevPos(caret) : text_.NextPos(caret), shift);
        }
        break;
    }
    case VK_HOME:
    case VK_END: {
        if (ctrl) {
            text_.MoveCaret(vk == VK_HOME ? 0 : text_.Text().size(), shift);
            break;
        }
        const EditLine& line = layout_.Lines()[layout_.LineOf(caret)];
        size_t pos = line.start;
        if (vk == VK_END) {
            pos = line.end;
            // The end of a wrapped line is the next line's start; stop before
            // the blank that ends it instead so the caret stays on this line.
            if (line.next == line.end && line.end < text_.Text().size() && line.end > line.start)
                pos = text_.PrevPos(line.end);
        }
        text_.MoveCaret(pos, shift);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (!multiline)
            return;
        MoveVertically(vk == VK_PRIOR ? -VisibleLines() : VisibleLines(), shift);
        break;
    case VK_DELETE:
        if (shift) {
            Cut();
            return;
        }
        if (text_.DeleteForward())
            TextChanged(true);
        return;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        return;
    default:
        return;
    }
    SelectionChanged();
}

void EditControl::OnChar(unsigned char c)
{
    // UTF-8 characters arrive one byte per WM_CHAR; collect a whole one
    // before inserting it so the text never holds half a character.
    if (pending_len_ > 0) {
        if ((c & 0xC0) == 0x80) {
            pending_.push_back(static_cast<char>(c));
            if (pending_.size() < pending_len_)
                return;
            std::string ch = std::move(pending_);
            pending_.clear();
            pending_len_ = 0;
            if (text_.ReplaceSelection(ch, true))
                TextChanged(true);
            return;
        }
        // A broken sequence: insert its bytes as they are.
        std::string bytes = std::move(pending_);
        pending_.clear();
        pending_len_ = 0;
        if (text_.ReplaceSelection(bytes, true))
            TextChanged(true);
    }
    if (c >= 0xC0 && c < 0xF8) {
        pending_.assign(1, static_cast<char>(c));
        pending_len_ = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        return;
    }
    switch (c) {
    case 0x01:  // Ctrl+A
        text_.SetSel(0, text_.Text().size());
        SelectionChanged();
        return;
    case 0x03:  // Ctrl+C
        Copy();
        return;
    case 0x16:  // Ctrl+V
        Paste();
        return;
    case 0x18:  // Ctrl+X
        Cut();
        return;
    case '\b':
        if (text_.DeleteBackward())
            TextChanged(true);
        return;
    case '\r':
    case '\n':
        if (text_.Multiline() && text_.ReplaceSelection("\r\n", true))
            TextChanged(true);
        return;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F)
        return;
    char ch = static_cast<char>(c);
    bool changed = text_.ReplaceSelection(std::string_view(&ch, 1), true);
    if (changed)
        TextChanged(true);
    if (text_.HitLimit())
        Notify(EN_MAXTEXT);
}

void EditControl::Copy() const
{
    if (text_.HasSelection())
        Clipboard() = text_.SelectedText();
}

void EditControl::Cut()
{
    if (text_.ReadOnly() || !text_.HasSelection())
        return;
    Copy();
    if (text_.DeleteForward())
        TextChanged(true);
}

void EditControl::Paste()
{
    if (text_.ReplaceSelection(Clipboard(), true))
        TextChanged(true);
    if (text_.HitLimit())
        Notify(EN_MAXTEXT);
}

void EditControl::OnMouseDown(POINT pt, bool extend)
{
    if (GetFocus() != hwnd_)
        SetFocus(hwnd_);
    text_.MoveCaret(PointToPos(pt), extend);
    tracking_ = true;
    SetCapture(hwnd_);
    SelectionChanged();
}

void EditControl::OnMouseMove(POINT pt)
{
    if (!tracking_)
        return;
    size_t pos = PointToPos(pt);
    if (pos == text_.Caret())
        return;
    text_.MoveCaret(pos, true);
    SelectionChanged();
}

void EditControl::OnDoubleClick(POINT pt)
{
    const std::string& t = text_.Text();
    size_t pos = PointToPos(pt);
    size_t start = pos, end = pos;
    while (start > 0 && IsWordChar(t[start - 1]))
        --start;
    while (end < t.size() && IsWordChar(t[end]))
        ++end;
    text_.SetSel(start, end);
    SelectionChanged();
}

// ---------------------------------------------------------------------------
// Painting

void EditControl::ResetCaretBlink()
{
    if (!focused_)
        return;
    caret_on_ = true;
    SetTimer(hwnd_, kCaretTimer, kCaretBlinkMs, nullptr);
}

void EditControl::Paint()
{
    PaintScope paint(hwnd_);
    HDC dc = paint.dc;
    if (!dc)
        return;
    const RECT& client = paint.client;

    bool disabled = !IsWindowEnabled(hwnd_);
    bool as_static = text_.ReadOnly() || disabled;
    int bk_index = as_static ? COLOR_BTNFACE : COLOR_WINDOW;
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(bk_index));
    SetBkMode(dc, OPAQUE);
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(hwnd_))
        brush = reinterpret_cast<HBRUSH>(SendMessage(parent, as_static ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
    if (!brush)
        brush = GetSysColorBrush(bk_index);
    FillRect(dc, &client, brush);

    HGDIOBJ old_font = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    RECT fmt = FormatRect();
    int saved = SaveDC(dc);
    IntersectClipRect(dc, fmt.left, client.top, fmt.right, client.bottom);

    bool show_sel = text_.HasSelection() && (focused_ || (text_.Style() & ES_NOHIDESEL));
    size_t sel_start = text_.SelStart(), sel_end = text_.SelEnd();
    const std::string& text = text_.Text();
    COLORREF text_color = GetTextColor(dc);
    COLORREF bk_color = GetBkColor(dc);
    int bk_mode = GetBkMode(dc);
    int lines = VisibleLines() + 1;
    for (int i = 0; i < lines; ++i) {
        size_t index = static_cast<size_t>(first_line_ + i);
        if (index >= layout_.LineCount())
            break;
        const EditLine& line = layout_.Lines()[index];
        int x = LineX(index);
        int y = fmt.top + i * line_height_;
        // Three runs: before, inside and after the selection.
        size_t cuts[4] = {line.start, std::clamp(sel_start, line.start, line.end),
                          std::clamp(sel_end, line.start, line.end), line.end};
        if (!show_sel)
            cuts[1] = cuts[2] = line.end;
        for (int run = 0; run < 3; ++run) {
            size_t a = cuts[run], b = cuts[run + 1];
            if (a >= b)
                continue;
            bool selected = run == 1;
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color);
            SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : bk_color);
            SetBkMode(dc, selected ? OPAQUE : bk_mode);
            int run_x = x + Measure(std::string_view(text).substr(line.start, a - line.start));
            TextOut(dc, run_x, y, text.data() + a, static_cast<int>(b - a));
        }
    }
    if (focused_ && caret_on_) {
        POINT p = PosToPoint(text_.Caret());
        PatBlt(dc, p.x, p.y, 1, line_height_, DSTINVERT);
    }
    RestoreDC(dc, saved);
    SelectObject(dc, old_font);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT EditControl::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        text_.SetText(cs->lpszName ? cs->lpszName : "");
        return DefWindowProc(hwnd_, msg, wp, lp);
    }
    case WM_CREATE:
    case WM_SIZE:
        Relayout();
        ScrollToCaret();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole background itself
    case WM_TIMER:
        if (wp == kCaretTimer) {
            caret_on_ = !caret_on_ && focused_;
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        focused_ = true;
        ResetCaretBlink();
        InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        caret_on_ = false;
        KillTimer(hwnd_, kCaretTimer);
        InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_SETFONT: {
        font_ = reinterpret_cast<HFONT>(wp);
        SelectObject(measure_dc_, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(measure_dc_, &tm)) {
            line_height_ = std::max<int>(1, tm.tmHeight);
            avg_char_ = std::max<int>(1, tm.tmAveCharWidth);
        }
        Relayout();
        if (LOWORD(lp))
            InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
        DefWindowProc(hwnd_, msg, wp, lp);
        text_.SetText(lp ? reinterpret_cast<const char*>(lp) : "");
        first_line_ = 0;
        x_offset_ = 0;
        // A single-line control reports the new text; a multi-line one does
        // not, as the standard control behaves.
        TextChanged(!text_.Multiline());
        return TRUE;
    case WM_GETTEXT: {
        if (wp == 0 || !lp)
            return 0;
        size_t n = std::min<size_t>(text_.Text().size(), wp - 1);
        std::memcpy(reinterpret_cast<char*>(lp), text_.Text().data(), n);
        reinterpret_cast<char*>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_.Text().size());
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wp));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<unsigned char>(wp));
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, (wp & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_LBUTTONUP:
        if (tracking_) {
            tracking_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        tracking_ = false;
        return 0;
    case WM_MOUSEWHEEL:
        if (text_.Multiline()) {
            int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
            if (ScrollTo(first_line_ - 3 * notches, x_offset_))
                Notify(EN_VSCROLL);
        }
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        ScrollRequest(msg == WM_VSCROLL, LOWORD(wp));
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        if (!text_.ReadOnly() && text_.HasSelection() && text_.DeleteForward())
            TextChanged(true);
        return 0;

    case EM_GETSEL: {
        DWORD start = static_cast<DWORD>(text_.SelStart()), end = static_cast<DWORD>(text_.SelEnd());
        if (wp)
            *reinterpret_cast<DWORD*>(wp) = start;
        if (lp)
            *reinterpret_cast<DWORD*>(lp) = end;
        return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
        LONG start = static_cast<LONG>(wp), end = static_cast<LONG>(lp);
        size_t size = text_.Text().size();
        if (start == -1) {
            text_.SetSel(text_.Caret(), text_.Caret());
        } else {
            size_t s = static_cast<size_t>(std::max<LONG>(start, 0));
            size_t e = end < 0 ? size : static_cast<size_t>(end);
            text_.SetSel(s, e);
        }
        SelectionChanged();
        return 0;
    }
    case EM_REPLACESEL:
        if (text_.ReplaceSelection(lp ? reinterpret_cast<const char*>(lp) : "", false))
            TextChanged(true);
        return 0;
    case EM_SETREADONLY: {
        text_.SetReadOnly(wp != 0);
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
        style = wp ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
        SetWindowLong(hwnd_, GWL_STYLE, static_cast<LONG>(style));
        InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
    }
    case EM_LIMITTEXT:
        text_.SetLimit(wp);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(text_.Limit());
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(layout_.LineCount());
    case EM_GETFIRSTVISIBLELINE:
        if (text_.Multiline())
            return first_line_;
        return static_cast<LRESULT>(
            layout_.PosAt(text_.Text(), 0, x_offset_, measure_));
    case EM_LINESCROLL:
        if (!text_.Multiline())
            return FALSE;
        ScrollTo(first_line_ + static_cast<int>(lp), x_offset_ + static_cast<int>(static_cast<LONG>(wp)) * avg_char_);
        return TRUE;
    case EM_SCROLL: {
        if (!text_.Multiline())
            return FALSE;
        int before = first_line_;
        int step = 0;
        switch (LOWORD(wp)) {
        case SB_LINEUP: step = -1; break;
        case SB_LINEDOWN: step = 1; break;
        case SB_PAGEUP: step = -VisibleLines(); break;
        case SB_PAGEDOWN: step = VisibleLines(); break;
        default: return FALSE;
        }
        ScrollTo(first_line_ + step, x_offset_);
        return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(first_line_ - before)), TRUE);
    }
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case EM_SETMARGINS:
        if (wp & EC_LEFTMARGIN)
            margin_left_ = wp == EC_USEFONTINFO ? avg_char_ / 2 : LOWORD(lp);
        if (wp & EC_RIGHTMARGIN)
            margin_right_ = wp == EC_USEFONTINFO ? avg_char_ / 2 : HIWORD(lp);
        Relayout();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(margin_left_, margin_right_);
    case WM_NCDESTROY:
        KillTimer(hwnd_, kCaretTimer);
        return DefWindowProc(hwnd_, msg, wp, lp);
    default:
        if (msg >= EM_GETSEL && msg < 0x0100) {
            platform::Report("controls", "EDIT: unsupported message 0x%04x", msg);
            return 0;
        }
        break;
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
}

} // namespace platform::controls
