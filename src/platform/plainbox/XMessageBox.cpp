/*
 * Shows a modal message box through Xlib functions reached by way of the library object the caller
 * passes in. ShowXMessageBox opens a Connection, loads the font and hands both to a Box, whose Run
 * lays out the text and buttons, creates the window and blocks in an event loop until an answer is
 * known. The layout is computed once and shared by painting and hit testing, so it relies on the
 * window keeping its size. The Box must be destroyed before the Connection, since its window and
 * graphics context need the open display.
 */
#include "XMessageBox.h"

#include "TextLines.h"

#include <platform/report.h>
#include <win/msgbox.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::plainbox {
namespace {

// The measures and colours of the layer's own dialog, so that the two
// boxes look alike.
constexpr int kCaptionHeight = 20;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kPadding = 12;
constexpr int kMinTextWidth = 180;
constexpr int kMaxTextWidth = 380;
constexpr unsigned long kFace = 0xC0C0C0;
constexpr unsigned long kCaption = 0x000080;
constexpr unsigned long kCaptionText = 0xFFFFFF;
constexpr unsigned long kText = 0x000000;
constexpr unsigned long kLight = 0xFFFFFF;
constexpr unsigned long kShadow = 0x808080;
constexpr unsigned long kDark = 0x000000;

// The font every X server has built in.
constexpr const char kFontName[] = "fixed";

// Xlib's default handler prints the error and exits the process. The value returned here is
// ignored; returning at all is what lets the program go on.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The label is not owned, so it must point to text that outlives the box, as the string literals
// in Run do.
struct Button {
    XRectangle rect{};
    const char* label = "";
    int answer = IDOK;
};

class Box {
public:
    Box(const xlib::Library& x, Display* display, XFontStruct* font) : x_(x), display_(display), font_(font) {}

    ~Box()
    {
        if (window_)
            x_.XDestroyWindow(display_, window_);
        if (gc_)
            x_.XFreeGC(display_, gc_);
    }

    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Call it once per Box, because buttons_ is added to and never cleared. With a Cancel button
    // and short text the width is max(180, 2 * 87) + 24 = 204; Cancel then starts at x = 117 and
    // OK at x = 30, with 12 pixels between them.
    int Run(std::string_view text, std::string_view caption, bool has_cancel)
    {
        caption_ = std::string(caption.empty() ? "Error" : caption);
        lines_ = BreakLines(text, kMaxTextWidth, [this](std::string_view piece) { return Width(piece); });
        int text_w = kMinTextWidth;
        for (const std::string& line : lines_)
            text_w = std::max(text_w, Width(line));
        const int line_h = font_->ascent + font_->descent;
        const int text_h = static_cast<int>(lines_.size()) * line_h;
        const int buttons = has_cancel ? 2 : 1;
        width_ = std::max(text_w, buttons * (kButtonWidth + kPadding)) + 2 * kPadding;
        height_ = kCaptionHeight + kPadding + text_h + kPadding + kButtonHeight + kPadding;
        escape_ = has_cancel ? IDCANCEL : IDOK;
        int right = width_ - kPadding;
        // The buttons are placed from the right edge leftwards but inserted at the front, so OK
        // ends up at index 0, which Loop and Paint treat as the default.
        for (int i = buttons - 1; i >= 0; --i) {
            Button b;
            b.rect = XRectangle{static_cast<short>(right - kButtonWidth),
                                static_cast<short>(height_ - kPadding - kButtonHeight), kButtonWidth, kButtonHeight};
            b.label = i == 0 ? "OK" : "Cancel";
            b.answer = i == 0 ? IDOK : IDCANCEL;
            buttons_.insert(buttons_.begin(), b);
            right -= kButtonWidth + kPadding;
        }
        Create();
        return Loop();
    }

private:
    // XTextWidth takes a length, so the piece need not end in a zero byte. DrawText passes the
    // same bytes to XDrawString, which keeps measured and drawn widths equal.
    int Width(std::string_view piece) const
    {
        return x_.XTextWidth(font_, piece.data(), static_cast<int>(piece.size()));
    }

    unsigned long Pixel(unsigned long rgb) const
    {
        // A display with fewer colours gets black and white.
        int screen = DefaultScreen(display_);
        if (DefaultDepth(display_, screen) >= 24)
            return rgb;
        // The three channels are summed and compared with 384: the face 0xC0C0C0 gives 576 and
        // turns white, while the shadow 0x808080 gives exactly 384 and turns black.
        int brightness = static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF));
        return brightness > 3 * 128 ? WhitePixel(display_, screen) : BlackPixel(display_, screen);
    }

    void Create()
    {
        int screen = DefaultScreen(display_);
        // Centres the box; on a screen smaller than the box the clamp keeps its top left corner
        // visible.
        int x = std::max(0, (DisplayWidth(display_, screen) - width_) / 2);
        int y = std::max(0, (DisplayHeight(display_, screen) - height_) / 2);
        window_ = x_.XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y,
                                         static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0, 0,
                                         Pixel(kFace));
        // Selected before the window is mapped, otherwise the first MapNotify and Expose could be
        // missed and the box would get neither focus nor content.
        x_.XSelectInput(display_, window_,
                        ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask);
        x_.XStoreName(display_, window_, caption_.c_str());
        Atom utf8 = x_.XInternAtom(display_, "UTF8_STRING", False);
        x_.XChangeProperty(display_, window_, x_.XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8,
                           PropModeReplace, reinterpret_cast<const unsigned char*>(caption_.data()),
                           static_cast<int>(caption_.size()));
        // Undecorated, as the layer's dialogs: the box draws its own caption.
        Atom motif = x_.XInternAtom(display_, "_MOTIF_WM_HINTS", False);
        // Xlib expects format 32 properties as an array of long, even where long has 64 bits, so
        // the element type must not become a 32-bit integer.
        long hints[5] = {2, 0, 0, 0, 0};
        x_.XChangeProperty(display_, window_, motif, motif, 32, PropModeReplace,
                           reinterpret_cast<unsigned char*>(hints), 5);
        XSizeHints size{};
        size.flags = PPosition | USPosition | PMinSize | PMaxSize;
        size.x = x;
        size.y = y;
        // Equal minimum and maximum sizes ask the window manager not to resize the box, whose
        // button rectangles are never recomputed.
        size.min_width = size.max_width = width_;
        size.min_height = size.max_height = height_;
        x_.XSetWMNormalHints(display_, window_, &size);
        wm_protocols_ = x_.XInternAtom(display_, "WM_PROTOCOLS", False);
        wm_delete_ = x_.XInternAtom(display_, "WM_DELETE_WINDOW", False);
        // With this protocol set, closing the window sends a ClientMessage that Loop can answer,
        // where a window manager might otherwise cut the connection.
        x_.XSetWMProtocols(display_, window_, &wm_delete_, 1);
        gc_ = x_.XCreateGC(display_, window_, 0, nullptr);
        x_.XSetFont(display_, gc_, font_->fid);
        x_.XMapRaised(display_, window_);
        x_.XFlush(display_);
    }

    int Loop()
    {
        while (true) {
            XEvent ev;
            x_.XNextEvent(display_, &ev);
            switch (ev.type) {
            case MapNotify:
                // Giving the focus to a window that is not yet viewable is an X error, so this
                // waits for MapNotify.
                x_.XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
                break;
            case Expose:
                // The count tells how many Expose events of the same batch still follow. Paint
                // redraws the whole window, so acting on the last one is enough.
                if (ev.xexpose.count == 0)
                    Paint();
                break;
            case ButtonPress:
                if (ev.xbutton.button == Button1) {
                    pressed_ = ButtonAt(ev.xbutton.x, ev.xbutton.y);
                    Paint();
                }
                break;
            case ButtonRelease:
                if (ev.xbutton.button == Button1 && pressed_ >= 0) {
                    int released = ButtonAt(ev.xbutton.x, ev.xbutton.y);
                    int held = pressed_;
                    // Cleared before Paint so that the button is drawn raised again, while held
                    // keeps the index. The click counts only if the release is over the same
                    // button, so dragging off it cancels.
                    pressed_ = -1;
                    Paint();
                    if (released == held)
                        return buttons_[static_cast<std::size_t>(held)].answer;
                }
                break;
            case KeyPress: {
                KeySym sym = x_.XLookupKeysym(&ev.xkey, 0);
                if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_space)
                    return buttons_.front().answer;
                if (sym == XK_Escape)
                    return escape_;
                break;
            }
            case ClientMessage:
                if (ev.xclient.message_type == wm_protocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_)
                    return escape_;
                break;
            default:
                break;
            }
        }
    }

    // Gives the index into buttons_, or -1 for none. The right and bottom edges are exclusive: a
    // button at x = 30 with width 75 covers 30 to 104.
    int ButtonAt(int x, int y) const
    {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const XRectangle& r = buttons_[i].rect;
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                return static_cast<int>(i);
        }
        return -1;
    }

    void Fill(unsigned long rgb, int x, int y, int w, int h)
    {
        // Checked before the casts below, where a negative size would become a huge unsigned one.
        if (w <= 0 || h <= 0)
            return;
        x_.XSetForeground(display_, gc_, Pixel(rgb));
        x_.XFillRectangle(display_, window_, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }

    void DrawText(unsigned long rgb, int x, int top, std::string_view text)
    {
        x_.XSetForeground(display_, gc_, Pixel(rgb));
        // XDrawString places text by its baseline, so the ascent is added to the top of the line.
        x_.XDrawString(display_, window_, gc_, x, top + font_->ascent, text.data(), static_cast<int>(text.size()));
    }

    void PaintButton(const Button& b, bool pressed, bool is_default)
    {
        int x = b.rect.x, y = b.rect.y, w = b.rect.width, h = b.rect.height;
        if (is_default) {
            // This shows as a one-pixel frame, because the face is then painted over an area one
            // pixel smaller on each side: 75 by 23 becomes 73 by 21.
            Fill(kDark, x, y, w, h);
            ++x, ++y, w -= 2, h -= 2;
        }
        Fill(kFace, x, y, w, h);
        if (pressed) {
            Fill(kShadow, x, y, w, 1);
            Fill(kShadow, x, y, 1, h);
            Fill(kShadow, x, y + h - 1, w, 1);
            Fill(kShadow, x + w - 1, y, 1, h);
        } else {
            Fill(kLight, x, y, w - 1, 1);
            Fill(kLight, x, y, 1, h - 1);
            Fill(kDark, x, y + h - 1, w, 1);
            Fill(kDark, x + w - 1, y, 1, h);
            Fill(kShadow, x + 1, y + h - 2, w - 2, 1);
            Fill(kShadow, x + w - 2, y + 1, 1, h - 2);
        }
        int shift = pressed ? 1 : 0;
        int line_h = font_->ascent + font_->descent;
        DrawText(kText, x + (w - Width(b.label)) / 2 + shift, y + (h - line_h) / 2 + shift, b.label);
    }

    // Repaints everything from back to front. The outer frame comes last because the face and the
    // caption band are filled up to the window's edges.
    void Paint()
    {
        Fill(kFace, 0, 0, width_, height_);
        Fill(kCaption, 0, 0, width_, kCaptionHeight);
        int line_h = font_->ascent + font_->descent;
        DrawText(kCaptionText, 6, (kCaptionHeight - line_h) / 2, caption_);
        int top = kCaptionHeight + kPadding;
        for (const std::string& line : lines_) {
            DrawText(kText, kPadding, top, line);
            top += line_h;
        }
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            PaintButton(buttons_[i], static_cast<int>(i) == pressed_, i == 0);
        // The frame of the layer's dialog.
        Fill(kDark, 0, 0, width_, 1);
        Fill(kDark, 0, 0, 1, height_);
        Fill(kDark, 0, height_ - 1, width_, 1);
        Fill(kDark, width_ - 1, 0, 1, height_);
        x_.XFlush(display_);
    }

    // The library, display and font are borrowed and must outlive the box.
    const xlib::Library& x_;
    Display* display_;
    XFontStruct* font_;
    Window window_ = 0;
    GC gc_ = nullptr;
    std::string caption_;
    std::vector<std::string> lines_;
    std::vector<Button> buttons_;
    int width_ = 0;
    int height_ = 0;
    int escape_ = IDOK;
    // Index into buttons_ of the button held down by the mouse, or -1 for none.
    int pressed_ = -1;
    Atom wm_protocols_ = 0;
    Atom wm_delete_ = 0;
};

// The display connection and the server's font, released in this order.
class Connection {
public:
    explicit Connection(const xlib::Library& x) : x_(x), display_(x.XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        // The font is released through the display, so it must go before the display is closed.
        if (font_)
            x_.XFreeFont(display_, font_);
        if (display_)
            x_.XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    // Needs an open display. The font belongs to the connection, so callers must not free it; a
    // second call would overwrite the pointer without releasing the first font.
    XFontStruct* LoadFont(const char* name)
    {
        font_ = x_.XLoadQueryFont(display_, name);
        return font_;
    }

private:
    const xlib::Library& x_;
    Display* display_;
    XFontStruct* font_ = nullptr;
};

} // namespace

XBoxResult ShowXMessageBox(const xlib::Library& x, std::string_view text, std::string_view caption, bool has_cancel)
{
    XBoxResult result;
    Connection connection(x);
    if (!connection.display()) {
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        const char* name = std::getenv("DISPLAY");
        result.error = std::string("cannot open the X display ") + (name ? name : "(DISPLAY is not set)");
        return result;
    }
    // A failed request of the box (a server without the font's glyphs, a
    // window that went away) must not end the program.
    x.XSetErrorHandler(IgnoreErrors);
    XFontStruct* font = connection.LoadFont(kFontName);
    if (!font) {
        result.error = std::string("the X server has no font \"") + kFontName + "\"";
        return result;
    }
    // Declared after the connection, so it is destroyed first, while the display and font still
    // exist.
    Box box(x, connection.display(), font);
    result.answer = box.Run(text, caption, has_cancel);
    result.shown = true;
    return result;
}

} // namespace platform::plainbox
