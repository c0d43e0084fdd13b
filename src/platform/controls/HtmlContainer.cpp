/*
 * Answers litehtml's requests for fonts, text, images, borders, clips and style sheets with GDI
 * calls and local files. StartPage sets the base address and empties the per-page picture and
 * import state. Layout then measures text on measure_dc_, a memory DC kept for that purpose, while
 * painting goes to the device context passed into each draw call. Fonts live in fonts_ and are
 * handed out as integer handles that are looked up again on use. Clips form a stack tied to dc_,
 * which EndDraw unwinds before it lets the context go.
 */
#include "HtmlContainer.h"

#include "BrowserAddress.h"

#include <platform/paths.h>
#include <win/user.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

namespace platform::controls {

// Owns one GDI font along with the metrics read when it was made, so drawing needs no new query.
// The decoration flags are kept here because draw_text paints the lines itself. Deleting the
// object frees the handle, so it must not be selected into a DC at that moment.
struct HtmlContainer::Font {
    HFONT handle = nullptr;
    unsigned decoration = litehtml::font_decoration_none;
    TEXTMETRIC metrics{};
    ~Font()
    {
        if (handle)
            DeleteObject(handle);
    }
};

namespace {

// Far outside any page: an axis that a clip leaves open.
constexpr int kOpen = 1 << 30;

COLORREF ColorOf(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// Paints a half-open rectangle: the right column and bottom row stay untouched, so neighbouring
// fills meet without overlapping. An empty or inverted rectangle is skipped, which lets callers
// pass computed edges unchecked.
void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF color)
{
    if (right <= left || bottom <= top)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    const RECT r{left, top, right, bottom};
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// The cast to unsigned char is required because tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int CALLBACK FoundFamily(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, since one match already answers the question.
    return 0;
}

bool FamilyInstalled(HDC hdc, const std::string& name)
{
    // The length limit leaves room for the terminating null, which makes the strcpy below fit in
    // lfFaceName. ChooseFamily relies on the same check for its own copy.
    if (name.empty() || name.size() >= LF_FACESIZE)
        return false;
    LOGFONT lf{};
    // DEFAULT_CHARSET makes the enumeration consider the named family in any character set.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, name.c_str());
    bool found = false;
    EnumFontFamiliesEx(hdc, &lf, &FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face of a CSS family list ("Georgia, 'DejaVu Serif', serif"): the
// first installed family, else the first generic family, else sans-serif.
void ChooseFamily(HDC hdc, const std::string& families, LOGFONT& lf)
{
    size_t start = 0;
    // Equality is allowed so that an empty list, or one ending in a comma, yields an empty name,
    // which FamilyInstalled rejects. After the last name, start becomes size + 1 and the loop
    // ends.
    while (start <= families.size()) {
        size_t end = families.find(',', start);
        if (end == std::string::npos)
            end = families.size();
        std::string name = families.substr(start, end - start);
        // Blanks and quotes are trimmed together, so " 'DejaVu Serif'" becomes DejaVu Serif. A
        // name made only of such characters becomes empty.
        const size_t first = name.find_first_not_of(" \t\"'");
        const size_t last = name.find_last_not_of(" \t\"'");
        name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
        const std::string generic = Lower(name);
        if (generic == "serif") {
            // lfFaceName stays empty here, so the font mapper picks a face by family and pitch
            // alone.
            lf.lfPitchAndFamily = FF_ROMAN;
            return;
        }
        if (generic == "monospace") {
            lf.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
            return;
        }
        // These three share the sans-serif fallback after the loop, and names later in the list
        // are not tried.
        if (generic == "sans-serif" || generic == "cursive" || generic == "fantasy")
            break;
        if (FamilyInstalled(hdc, name)) {
            std::strcpy(lf.lfFaceName, name.c_str());
            return;
        }
        start = end + 1;
    }
    lf.lfPitchAndFamily = FF_SWISS;
}

// Draws a part of a border side: solid, or in dots or dashes along it.
void BorderSide(HDC hdc, const litehtml::border& side, RECT r, bool horizontal)
{
    // The width test also keeps the dash loop below finite, as a zero width would make its step
    // zero.
    if (side.width <= 0 || side.style == litehtml::border_style_none || side.style == litehtml::border_style_hidden)
        return;
    const COLORREF color = ColorOf(side.color);
    if (side.style == litehtml::border_style_dotted || side.style == litehtml::border_style_dashed) {
        // Dots are as long as the side is thick, with equal gaps; dashes are three widths long
        // with gaps of two. A dashed side 2 wide and 20 long is painted at 0-6 and 10-16.
        const int on = side.style == litehtml::border_style_dotted ? side.width : 3 * side.width;
        const int off = side.style == litehtml::border_style_dotted ? side.width : 2 * side.width;
        const LONG from = horizontal ? r.left : r.top, to = horizontal ? r.right : r.bottom;
        for (LONG at = from; at < to; at += on + off) {
            // The last dot or dash is cut at the end of the side instead of running past the
            // corner.
            const LONG end = std::min<LONG>(at + on, to);
            if (horizontal)
                Fill(hdc, at, r.top, end, r.bottom, color);
            else
                Fill(hdc, r.left, at, r.right, end, color);
        }
        return;
    }
    // Two lines and a gap need at least three pixels, so a thinner double side falls through to a
    // solid one. At width 5 each line is 5 / 3 = 1 pixel and the gap takes the other 3.
    if (side.style == litehtml::border_style_double && side.width >= 3) {
        const int line = side.width / 3;
        if (horizontal) {
            Fill(hdc, r.left, r.top, r.right, r.top + line, color);
            Fill(hdc, r.left, r.bottom - line, r.right, r.bottom, color);
        } else {
            Fill(hdc, r.left, r.top, r.left + line, r.bottom, color);
            Fill(hdc, r.right - line, r.top, r.right, r.bottom, color);
        }
        return;
    }
    Fill(hdc, r.left, r.top, r.right, r.bottom, color);
}

// A disc, or its outline, inside the rectangle.
void Disc(HDC hdc, const litehtml::position& pos, COLORREF color, bool filled)
{
    // The smaller dimension sets the radius, so a box that is not square still gets a round disc,
    // centred in it.
    const double r = std::min(pos.width, pos.height) / 2.0;
    const double cx = pos.x + pos.width / 2.0, cy = pos.y + pos.height / 2.0;
    for (int y = pos.top(); y < pos.bottom(); ++y) {
        // Each pixel row is sampled at its middle. In a 10 by 10 box at the origin, row 0 has dy =
        // -4.5 and half = 2.18, so it spans columns 3 up to 7.
        const double dy = y + 0.5 - cy;
        if (std::fabs(dy) > r)
            continue;
        const double half = std::sqrt(r * r - dy * dy);
        const int left = static_cast<int>(std::lround(cx - half)), right = static_cast<int>(std::lround(cx + half));
        // For an outline, rows near the top and bottom are filled across, because there the edge
        // runs almost level and two single pixels would leave gaps.
        if (filled || std::fabs(dy) > r - 1.5)
            Fill(hdc, left, y, right, y + 1, color);
        else {
            Fill(hdc, left, y, left + 1, y + 1, color);
            Fill(hdc, right - 1, y, right, y + 1, color);
        }
    }
}

// The text of a numbered list marker.
std::string MarkerText(int index, litehtml::list_style_type type)
{
    // Counts in base 26 without a zero digit, hence the n - 1 in both places. For 28, (27 % 26)
    // gives b, then n = 27 / 26 = 1 gives a, so the result is "ab". Zero or a negative index gives
    // an empty string.
    auto letters = [](int n, char first) {
        std::string s;
        for (; n > 0; n = (n - 1) / 26)
            s.insert(s.begin(), static_cast<char>(first + (n - 1) % 26));
        return s;
    };
    auto roman = [](int n, bool upper) {
        // Values must stay in descending order with the subtractive pairs included, as the loop
        // takes the largest that fits: 1994 becomes m, cm, xc, iv.
        static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                             {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                             {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                             {1, "i"}};
        std::string s;
        // The size test bounds the text for huge indexes, which would otherwise add one m per
        // thousand. Zero and negative indexes produce no digits.
        for (const auto& [value, digits] : kDigits)
            for (; n >= value && s.size() < 32; n -= value)
                s += digits;
        if (upper)
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    switch (type) {
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
        return letters(index, 'a');
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin:
        return letters(index, 'A');
    case litehtml::list_style_type_lower_roman:
        return roman(index, false);
    case litehtml::list_style_type_upper_roman:
        return roman(index, true);
    case litehtml::list_style_type_decimal_leading_zero:
        return (index < 10 ? "0" : "") + std::to_string(index);
    default:
        return std::to_string(index);
    }
}

} // namespace

HtmlContainer::HtmlContainer(Callbacks callbacks) : callbacks_(std::move(callbacks))
{
    measure_dc_ = CreateCompatibleDC(nullptr);
}

HtmlContainer::~HtmlContainer()
{
    // Fonts go first; the methods that select one put the previous object back, so none is still
    // held by a DC when it is deleted.
    fonts_.clear();
    if (measure_dc_)
        DeleteDC(measure_dc_);
}

void HtmlContainer::StartPage(const std::string& address)
{
    base_ = address;
    // Pictures and the import record belong to one page. Without the reset, a sheet already read
    // for the last page would be skipped on the next one, and old imports would count towards
    // kMaxImports.
    pictures_.Clear();
    imported_.clear();
}

void HtmlContainer::EndDraw()
{
    // The clips must be popped while dc_ is still set, because del_clip restores the device
    // context only then.
    while (!clips_.empty())
        del_clip();
    dc_ = nullptr;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm)
{
    LOGFONT lf{};
    // A negative height asks for the em size rather than the cell height, matching the meaning of
    // a CSS font size. The clamp matters at zero, which GDI would take as a request for its
    // default height.
    lf.lfHeight = -std::clamp(size, 1, 4096);
    lf.lfWeight = std::clamp(weight, 1, 1000);
    lf.lfItalic = italic == litehtml::fontStyleItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    ChooseFamily(measure_dc_, faceName ? faceName : "", lf);
    auto font = std::make_unique<Font>();
    font->handle = CreateFontIndirect(&lf);
    font->decoration = decoration;
    // Metrics can only be read for a selected font, so it is selected briefly and the old object
    // put back.
    HGDIOBJ old = SelectObject(measure_dc_, font->handle);
    GetTextMetrics(measure_dc_, &font->metrics);
    SelectObject(measure_dc_, old);
    if (fm) {
        fm->ascent = font->metrics.tmAscent;
        fm->descent = font->metrics.tmDescent;
        fm->height = font->metrics.tmHeight;
        // The height of a lowercase x is estimated from the ascent, not measured: an ascent of 20
        // gives 10.
        fm->x_height = std::max(1, static_cast<int>(font->metrics.tmAscent * 52 / 100));
        // Asks litehtml to pass spaces to draw_text too, so an underline runs on between words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != litehtml::font_decoration_none;
    }
    // The raw pointer is taken before the move, which would leave font null. It serves as both map
    // key and the handle given to litehtml; the map keeps ownership until delete_font or the
    // destructor.
    Font* key = font.get();
    fonts_.emplace(key, std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(key);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont) { fonts_.erase(reinterpret_cast<Font*>(hFont)); }

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    // The handle is looked up before it is used as a pointer, so an unknown or deleted font
    // measures as 0.
    auto it = fonts_.find(reinterpret_cast<Font*>(hFont));
    if (!text || it == fonts_.end())
        return 0;
    HGDIOBJ old = SelectObject(measure_dc_, it->second->handle);
    SIZE size{};
    GetTextExtentPoint32(measure_dc_, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(measure_dc_, old);
    return size.cx;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos)
{
    auto it = fonts_.find(reinterpret_cast<Font*>(hFont));
    if (!text || it == fonts_.end())
        return;
    const Font& font = *it->second;
    HDC dc = reinterpret_cast<HDC>(hdc);
    HGDIOBJ old = SelectObject(dc, font.handle);
    // A transparent mode keeps the background painted earlier visible between the glyphs.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(color));
    const int length = static_cast<int>(std::strlen(text));
    TextOut(dc, pos.x, pos.y, text, length);
    SelectObject(dc, old);
    if (font.decoration == litehtml::font_decoration_none)
        return;
    // The font engine draws no lines: they are drawn here, as thick as a
    // sixteenth of the em height.
    const int width = text_width(text, hFont);
    const int thick = std::max(1, static_cast<int>(font.metrics.tmHeight - font.metrics.tmInternalLeading) / 16);
    const int ascent = font.metrics.tmAscent;
    const COLORREF ink = ColorOf(color);
    if (font.decoration & litehtml::font_decoration_underline)
        Fill(dc, pos.x, pos.y + ascent + 1, pos.x + width, pos.y + ascent + 1 + thick, ink);
    if (font.decoration & litehtml::font_decoration_linethrough) {
        const int y = pos.y + ascent - ascent * 3 / 10;
        Fill(dc, pos.x, y, pos.x + width, y + thick, ink);
    }
    if (font.decoration & litehtml::font_decoration_overline)
        Fill(dc, pos.x, pos.y, pos.x + width, pos.y + thick, ink);
}

// Uses 96 pixels and 72 points to the inch, rounding down: 12 points give 16 pixels and 10 points
// give 13. The multiplication comes first, or small sizes would be lost to integer division.
int HtmlContainer::pt_to_px(int pt) const { return pt * 96 / 72; }

int HtmlContainer::get_default_font_size() const { return 16; }

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const { return "sans-serif"; }

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    HDC dc = reinterpret_cast<HDC>(hdc);
    if (!marker.image.empty()) {
        if (const platform::Image* picture = Picture(marker.image.c_str(), marker.baseurl))
            HtmlPictures::Draw(dc, *picture, RECT{marker.pos.left(), marker.pos.top(), marker.pos.right(),
                                                  marker.pos.bottom()});
        // An image marker that cannot be loaded draws nothing and does not fall back to a disc or
        // number.
        return;
    }
    const COLORREF color = ColorOf(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_none:
        return;
    case litehtml::list_style_type_disc:
        Disc(dc, marker.pos, color, true);
        return;
    case litehtml::list_style_type_circle:
        Disc(dc, marker.pos, color, false);
        return;
    case litehtml::list_style_type_square:
        Fill(dc, marker.pos.left(), marker.pos.top(), marker.pos.right(), marker.pos.bottom(), color);
        return;
    default: {
        // A number, a letter or a roman numeral ending at the marker's
        // right edge, on the line of the item's text.
        auto it = fonts_.find(reinterpret_cast<Font*>(marker.font));
        if (it == fonts_.end())
            return;
        const std::string text = MarkerText(marker.index, marker.marker_type) + ".";
        const int width = text_width(text.c_str(), marker.font);
        // Setting the top one ascent above the marker's bottom puts the baseline on that bottom
        // edge. The width is measured first so that the full stops of markers with differing
        // lengths line up on the right.
        const litehtml::position at(marker.pos.right() - width, marker.pos.bottom() - it->second->metrics.tmAscent,
                                    width, it->second->metrics.tmHeight);
        draw_text(hdc, text.c_str(), marker.font, marker.color, at);
        return;
    }
    }
}

// Resolves an address to a local path and looks it up in pictures_. The marker's, image's or
// background's own base wins over base_ when it is not empty. Null means no source, no local path
// or no picture, and callers must test for it. They use the result at once and do not keep it,
// since StartPage clears pictures_.
const platform::Image* HtmlContainer::Picture(const char* src, const char* baseurl)
{
    if (!src || !*src)
        return nullptr;
    const std::optional<std::string> path = LocalPathOf(src, baseurl && *baseurl ? baseurl : base_);
    return path ? pictures_.Get(*path) : nullptr;
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    // The result is dropped here; sizing and drawing ask for the picture again through the same
    // lookup.
    Picture(src, baseurl);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz)
{
    const platform::Image* picture = Picture(src, baseurl);
    // A missing picture reports 0 by 0, so it has no natural size in the layout.
    sz.width = picture ? picture->width : 0;
    sz.height = picture ? picture->height : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    HDC dc = reinterpret_cast<HDC>(hdc);
    const litehtml::position& box = bg.clip_box;
    // The saved state limits the clip below to this call; tiles may start outside the box and rely
    // on it to be cut.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, box.left(), box.top(), box.right(), box.bottom());
    // A colour with any opacity is drawn opaque: there is no blending.
    if (bg.color.alpha > 0)
        Fill(dc, box.left(), box.top(), box.right(), box.bottom(), ColorOf(bg.color));
    const platform::Image* picture = Picture(bg.image.c_str(), bg.baseurl.c_str());
    if (picture) {
        // A size that is not positive means none was given, and the picture's own is used for that
        // dimension.
        const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->width;
        const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->height;
        const bool across = bg.repeat == litehtml::background_repeat_repeat ||
                            bg.repeat == litehtml::background_repeat_repeat_x;
        const bool down = bg.repeat == litehtml::background_repeat_repeat ||
                          bg.repeat == litehtml::background_repeat_repeat_y;
        // Tiles start where the position puts one, stepped back to cover
        // the box.
        auto first = [](int at, int step, int edge) {
            // Rounds the distance up to whole steps, so the first tile starts at or before the
            // edge. With at 25, step 10 and edge 0, (25 + 9) / 10 = 3 steps back gives -5. A start
            // already at or before the edge is kept.
            return step > 0 && at > edge ? at - ((at - edge + step - 1) / step) * step : at;
        };
        const int x0 = across ? first(bg.position_x, w, box.left()) : bg.position_x;
        const int y0 = down ? first(bg.position_y, h, box.top()) : bg.position_y;
        // Without repetition the range is one pixel long, so the loop runs exactly once however
        // wide the tile is.
        const int x1 = across ? box.right() : x0 + 1;
        const int y1 = down ? box.bottom() : y0 + 1;
        // The h and w tests prevent an endless loop when the picture has no extent, since the step
        // would be zero.
        for (int y = y0; y < y1 && h > 0; y += h)
            for (int x = x0; x < x1 && w > 0; x += w)
                HtmlPictures::Draw(dc, *picture, RECT{x, y, x + w, y + h});
    }
    RestoreDC(dc, saved);
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool)
{
    HDC dc = reinterpret_cast<HDC>(hdc);
    const int l = draw_pos.left(), t = draw_pos.top(), r = draw_pos.right(), b = draw_pos.bottom();
    // Sides are plain rectangles that overlap at the corners. The left and right ones are drawn
    // last, so their colours show there, and corner radii are not used.
    BorderSide(dc, borders.top, RECT{l, t, r, t + borders.top.width}, true);
    BorderSide(dc, borders.bottom, RECT{l, b - borders.bottom.width, r, b}, true);
    BorderSide(dc, borders.left, RECT{l, t, l + borders.left.width, b}, false);
    BorderSide(dc, borders.right, RECT{r - borders.right.width, t, r, b}, false);
}

void HtmlContainer::set_caption(const litehtml::tchar_t*) {}

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    // A missing address, or one with no local path, leaves the current base as it was. The new one
    // is resolved against the old, so this must follow StartPage.
    if (!base_url || !*base_url)
        return;
    if (std::optional<std::string> path = LocalPathOf(base_url, base_))
        base_ = *path + (path->back() == '\\' ? "" : "\\");
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    if (url && callbacks_.link)
        callbacks_.link(url);
}

void HtmlContainer::set_cursor(const litehtml::tchar_t* cursor)
{
    // The callback is optional, and a null cursor name is passed on as "auto".
    if (callbacks_.cursor)
        callbacks_.cursor(cursor ? cursor : "auto");
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    // Works byte by byte, with words separated by white space alone: capitalizing "big blue-green"
    // gives "Big Blue-green". A transform other than the three tested leaves the text alone.
    bool word_start = true;
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && word_start))
            c = static_cast<char>(std::toupper(u));
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(u));
        word_start = std::isspace(u) != 0;
    }
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    // Clearing first means that each early return below hands litehtml an empty sheet.
    text.clear();
    if (static_cast<int>(imported_.size()) >= kMaxImports)
        return;
    const std::optional<std::string> path = LocalPathOf(url, baseurl.empty() ? base_ : baseurl);
    // The path is recorded before the file is read, so two sheets that import each other end after
    // one pass, and a file that fails is not tried again. Lowercasing makes spellings that differ
    // only in ASCII case count as one.
    if (!path || !imported_.insert(Lower(*path)).second)
        return;
    const std::optional<std::filesystem::path> host = platform::HostPathOf(*path);
    if (!host)
        return;
    std::ifstream in(*host, std::ios::binary);
    // The extra byte reveals a file over the limit without asking for its size: a full buffer
    // means too long, and the sheet is dropped whole rather than cut.
    std::string css(kMaxStyleSheet + 1, '\0');
    in.read(css.data(), static_cast<std::streamsize>(css.size()));
    if (in.gcount() <= 0 || static_cast<size_t>(in.gcount()) > kMaxStyleSheet)
        return;
    css.resize(static_cast<size_t>(in.gcount()));
    text = std::move(css);
    // Addresses inside the sheet are relative to the sheet, not to the page, so its own path
    // becomes the base for them.
    baseurl = *path;
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                             bool valid_y)
{
    if (!dc_) {
        // With no context there is nothing to save, but an entry is still pushed so that each
        // del_clip matches its set_clip.
        clips_.push_back(0);
        return;
    }
    clips_.push_back(SaveDC(dc_));
    // The new clip is intersected with the current one, so nested clips can only shrink the area.
    // Rounded corners are clipped as a plain rectangle.
    IntersectClipRect(dc_, valid_x ? pos.left() : -kOpen, valid_y ? pos.top() : -kOpen,
                      valid_x ? pos.right() : kOpen, valid_y ? pos.bottom() : kOpen);
}

void HtmlContainer::del_clip()
{
    if (clips_.empty())
        return;
    const int level = clips_.back();
    clips_.pop_back();
    // Level 0 marks an entry without a saved state. Restoring a level also drops states saved
    // after it, so clips must be undone in reverse order.
    if (dc_ && level > 0)
        RestoreDC(dc_, level);
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    // Without a view callback the client area is empty. The origin stays at 0, 0, so scrolling is
    // not reflected here.
    const SIZE view = callbacks_.view ? callbacks_.view() : SIZE{0, 0};
    client = litehtml::position(0, 0, view.cx, view.cy);
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*,
                                                                 const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&)
{
    // A null result lets litehtml build its own element for the tag.
    return nullptr;
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    // Width and height follow the view, so media queries respond to its size, while the device
    // values below describe the whole screen.
    const SIZE view = callbacks_.view ? callbacks_.view() : SIZE{0, 0};
    media.type = litehtml::media_type_screen;
    media.width = view.cx;
    media.height = view.cy;
    media.device_width = GetSystemMetrics(SM_CXSCREEN);
    media.device_height = GetSystemMetrics(SM_CYSCREEN);
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    // Matches the 96 pixels to the inch that pt_to_px assumes; the two should change together.
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "en";
    culture.clear();
}

} // namespace platform::controls
