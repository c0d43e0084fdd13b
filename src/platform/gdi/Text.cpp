// Fonts and text: font objects, font registration and enumeration, metrics
// and the text operations.
#include "Complain.h"
#include "DeviceContext.h"
#include "FontEngine.h"
#include "TextDecoding.h"

#include <platform/paths.h>
#include <platform/saturating.h>
#include <win/gdi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

using namespace platform::gdi;
using platform::Surface;

namespace {

// The face is looked up on first use and kept in the font object, so all DCs that select this font
// share it. Later changes to logfont would not reach a cached face; a failed lookup is tried again
// next time.
std::shared_ptr<FontFace> ResolveFont(FontObject& font)
{
    if (!font.face)
        font.face = FontFace::ForLogFont(font.logfont);
    return font.face;
}

std::shared_ptr<FontFace> DcFont(DcObject& dc)
{
    return dc.state.font.object ? ResolveFont(*dc.state.font.object) : nullptr;
}

// A negative count means the text ends at its NUL. Null text has length 0 whatever the count,
// which lets DrawText substitute an empty string for it.
size_t Length(LPCSTR text, int count)
{
    if (!text)
        return 0;
    return count < 0 ? std::strlen(text) : static_cast<size_t>(count);
}

// Draws decoded text with its cell's top-left corner at surface (x, y),
// clipped to the DC and to `limit` (surface coordinates).
void DrawGlyphs(DcObject& dc, FontFace& face, const std::u32string& text, LONG x, LONG y, const RECT& limit,
                const INT* dx)
{
    const std::uint32_t pixel = ToPixel(dc.state.text_color);
    // Callers give the top of the cell, while glyph boxes are placed from the baseline, tmAscent
    // pixels further down.
    const LONG baseline = y + face.Metrics().tmAscent;
    Surface& s = *dc.surface;
    const PixelOps& ops = Bgrx32();
    LONG pen_x = x;
    for (size_t k = 0; k < text.size(); ++k) {
        const Glyph& g = face.GetGlyph(text[k]);
        const RECT box{pen_x + g.left, baseline - g.top, pen_x + g.left + g.width, baseline - g.top + g.height};
        // The pen moves before the empty-glyph test, so a blank such as a space still takes up its
        // advance. The box above has already used the old position.
        pen_x += dx ? dx[k] : g.advance;
        if (g.width == 0 || g.height == 0)
            continue;
        for (const RECT& c : dc.ClipRects()) {
            // This three-way intersection is the only bounds check before pixels are written, so
            // the clip rectangles must lie inside the surface.
            const LONG l = std::max({c.left, box.left, limit.left}), r = std::min({c.right, box.right, limit.right});
            const LONG t = std::max({c.top, box.top, limit.top}), b = std::min({c.bottom, box.bottom, limit.bottom});
            if (l >= r || t >= b)
                continue;
            for (LONG yy = t; yy < b; ++yy) {
                // Coverage holds one byte per pixel in rows of g.width. With an 8 pixel wide glyph
                // at box.left 10, clipped to start at 13, the third row starts reading at 2 * 8 +
                // 3 = 19.
                const std::uint8_t* cov = g.coverage.data() + static_cast<size_t>(yy - box.top) * g.width + (l - box.left);
                ops.blend(s.Pixels() + static_cast<size_t>(yy) * s.Width() + l, cov, static_cast<int>(r - l), pixel);
            }
        }
    }
}

// When dx is given it must hold one entry per decoded character, not per byte; ExtTextOut prepares
// it that way. DrawGlyphs steps by the same values, so the measured width matches the drawn
// advances.
int TextWidth(FontFace& face, const std::u32string& text, const INT* dx)
{
    if (!dx)
        return face.MeasureWidth(text);
    int w = 0;
    for (size_t k = 0; k < text.size(); ++k)
        w += dx[k];
    return w;
}

}  // namespace

HFONT WINAPI CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                        DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                        DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    // Zeroing the structure matters for the name: strncpy below writes at most LF_FACESIZE - 1
    // bytes, and the untouched last byte ends a name that was cut.
    LOGFONT lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfUnderline = bUnderline ? 1 : 0;
    lf.lfStrikeOut = bStrikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    if (pszFaceName)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    // Unsupported attributes are only reported; the font is still created and draws without them.
    if (lplf->lfWidth != 0 || lplf->lfEscapement != 0 || lplf->lfOrientation != 0)
        Complain("CreateFontIndirect", "font width, escapement and orientation are ignored", lplf->lfWidth);
    if (lplf->lfUnderline || lplf->lfStrikeOut)
        Complain("CreateFontIndirect", "underline and strike-out are not drawn");
    auto font = std::make_shared<FontObject>();
    font->logfont = *lplf;
    // The caller's structure may hold a name that fills the whole array, so the copy is ended by
    // force before others read it as a C string.
    font->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AddObject(font));
}

namespace {

// A font file named by a Windows path or, for tools and tests, a host path.
std::string FontHostPath(LPCSTR name)
{
    if (!name || !*name)
        return {};
    // A host path, where the programs join their file names with "\" as on
    // Windows: both separate, as in every path the layer translates.
    if (name[0] == '/') {
        // For example, "/data/fonts\a.ttf" becomes "/data/fonts/a.ttf".
        std::string host = name;
        std::replace(host.begin(), host.end(), '\\', '/');
        return host;
    }
    auto host = platform::HostPathOf(name);
    // An empty string stands for a missing name and for a path with no host equivalent;
    // AddFontResource turns both into 0 fonts added.
    return host ? host->string() : std::string();
}

}  // namespace

int WINAPI AddFontResource(LPCSTR lpFileName)
{
    // Every registration is private to this process and lasts as long as
    // it: the platform has no system font folder to add to.
    const std::string path = FontHostPath(lpFileName);
    return path.empty() ? 0 : RegisterFontFile(path);
}

int WINAPI EnumFontFamiliesEx(HDC hdc, LPLOGFONT lpLogfont, FONTENUMPROC lpProc, LPARAM lParam, DWORD dwFlags)
{
    if (!lpLogfont || !lpProc)
        return 0;
    // One byte longer than the name field, so the text stays terminated even when the caller
    // filled all LF_FACESIZE bytes.
    char wanted[LF_FACESIZE + 1] = {};
    std::memcpy(wanted, lpLogfont->lfFaceName, LF_FACESIZE);
    const std::vector<FamilyInfo> families = ListFamilies(wanted);
    // This value is returned unchanged when no family matches and the callback never runs.
    int result = 1;
    std::string last_family;
    for (const FamilyInfo& f : families) {
        // Without a face name, each family is reported once; with one, each
        // of its styles.
        if (!*wanted && f.family == last_family)
            continue;
        // Only the previous family is remembered, so reporting each one once depends on the list
        // keeping the styles of a family next to each other.
        last_family = f.family;
        ENUMLOGFONTEX elf{};
        NEWTEXTMETRICEX ntm{};
        // lf refers into elf, so filling it fills the record passed to the callback. That record
        // can be passed as a LOGFONT because elfLogFont is its first member.
        LOGFONT& lf = elf.elfLogFont;
        std::strncpy(lf.lfFaceName, f.family.c_str(), LF_FACESIZE - 1);
        lf.lfWeight = f.weight;
        lf.lfItalic = f.italic ? 1 : 0;
        lf.lfCharSet = lpLogfont->lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lpLogfont->lfCharSet;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfQuality = PROOF_QUALITY;
        lf.lfPitchAndFamily = static_cast<BYTE>(f.fixed_pitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS);
        std::strncpy(reinterpret_cast<char*>(elf.elfFullName), (f.family + " " + f.style).c_str(), LF_FULLFACESIZE - 1);
        std::strncpy(reinterpret_cast<char*>(elf.elfStyle), f.style.c_str(), LF_FACESIZE - 1);
        std::strncpy(reinterpret_cast<char*>(elf.elfScript), "Western", LF_FACESIZE - 1);
        ntm.ntmTm.tmWeight = f.weight;
        ntm.ntmTm.tmItalic = lf.lfItalic;
        ntm.ntmTm.tmCharSet = lf.lfCharSet;
        // TMPF_FIXED_PITCH works in reverse: a set bit means variable pitch. Only the family bits
        // are taken from lfPitchAndFamily, so fixed pitch gives 0x30 | 2 | 4 = 0x36 and variable
        // pitch 0x20 | 2 | 4 | 1 = 0x27.
        ntm.ntmTm.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                                       (f.fixed_pitch ? 0 : TMPF_FIXED_PITCH));
        result = lpProc(reinterpret_cast<const LOGFONT*>(&elf), reinterpret_cast<const TEXTMETRIC*>(&ntm),
                        TRUETYPE_FONTTYPE, lParam);
        // A callback that returns 0 ends the enumeration, and that 0 becomes the result.
        if (result == 0)
            break;
    }
    return result;
}

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm)
{
    auto dc = FindDc(hdc);
    if (!dc || !lptm)
        return FALSE;
    auto face = DcFont(*dc);
    if (!face)
        return FALSE;
    *lptm = face->Metrics();
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    auto dc = FindDc(hdc);
    // The count is in bytes and must be explicit; unlike in DrawText, -1 is refused. A null string
    // passes only with a count of 0.
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    auto face = DcFont(*dc);
    if (!face)
        return FALSE;
    const std::u32string text = DecodeText(lpString, static_cast<size_t>(c));
    psizl->cx = face->MeasureWidth(text);
    psizl->cy = face->Metrics().tmHeight;
    return TRUE;
}

int WINAPI GetTextFace(HDC hdc, int c, LPSTR lpName)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    auto face = DcFont(*dc);
    const std::string name = face ? face->FamilyName() : std::string();
    // A null buffer asks for the size needed, including the terminator.
    if (!lpName)
        return static_cast<int>(name.size()) + 1;
    if (c <= 0)
        return 0;
    // One byte is kept back for the terminator: "Arial" with c = 5 is stored as "Aria", and the
    // result is 5.
    const size_t n = std::min(name.size(), static_cast<size_t>(c - 1));
    std::memcpy(lpName, name.data(), n);
    lpName[n] = '\0';
    return static_cast<int>(n) + 1;
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                       const INT* lpDx)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    // Unknown options are reported but do not stop the drawing.
    if (options & ~static_cast<UINT>(ETO_OPAQUE | ETO_CLIPPED))
        Complain("ExtTextOut", "unsupported options", options);
    if (c > 0 && !lpString)
        return FALSE;
    Paint bk;
    bk.mode = Paint::Mode::Solid;
    bk.pixel = ToPixel(dc->state.bk_color);
    // Without ETO_CLIPPED the limit is wide enough not to restrict ordinary text; the DC's own
    // clip still applies when the glyphs are drawn.
    RECT limit{LONG(-0x40000000), LONG(-0x40000000), LONG(0x40000000), LONG(0x40000000)};
    if (lprect) {
        const RECT r{dc->SX(lprect->left), dc->SY(lprect->top), dc->SX(lprect->right), dc->SY(lprect->bottom)};
        // The fill uses the whole rectangle and comes before the font lookup, so it happens even
        // if no face can be found.
        if (options & ETO_OPAQUE)
            FillSurfaceRect(*dc, r, bk);
        if (options & ETO_CLIPPED)
            limit = r;
    }
    if (c == 0)
        return TRUE;  // an opaque fill only (MFC's FillSolidRect): no font needed
    auto face = DcFont(*dc);
    if (!face)
        return FALSE;
    std::vector<size_t> offsets;
    const std::u32string text = DecodeText(lpString, c, &offsets);
    // lpDx holds one advance per byte of the string; a character takes the
    // advance of its first byte.
    std::vector<INT> advances;
    // In UTF-8 "éa" takes three bytes and its characters start at offsets 0 and 2, so lpDx {7, 0,
    // 5} becomes the advances {7, 5}.
    if (lpDx)
        for (size_t offset : offsets)
            advances.push_back(lpDx[offset]);
    const INT* dx = lpDx ? advances.data() : nullptr;
    const TEXTMETRIC& tm = face->Metrics();
    const LONG width = TextWidth(*face, text, dx);
    // (x, y) is the top-left corner of the text cell.
    const LONG sx = dc->SX(x), sy = dc->SY(y);
    // This background is separate from the ETO_OPAQUE fill: it covers only the text cell and
    // follows the DC's background mode. It must precede the glyphs or it would paint over them.
    if (dc->state.bk_mode == OPAQUE) {
        const RECT cell{std::max(sx, limit.left), std::max(sy, limit.top), std::min(sx + width, limit.right),
                        std::min(sy + tm.tmHeight, limit.bottom)};
        if (cell.left < cell.right && cell.top < cell.bottom)
            FillSurfaceRect(*dc, cell, bk);
    }
    // The glyphs' area: the cell, widened for glyphs that reach past their
    // advances (italics, accents).
    const LONG slack = tm.tmMaxCharWidth;
    // With sx 100, sy 40, width 50, height 16 and a widest character of 20, the area runs from 80
    // to 170 across and from 24 to 72 down, before limiting.
    const RECT glyph_area{std::max(sx - slack, limit.left), std::max(sy - tm.tmHeight, limit.top),
                          std::min(sx + width + slack, limit.right), std::min(sy + 2 * tm.tmHeight, limit.bottom)};
    // DrawGlyphs writes pixels directly and marks nothing itself, so without this call the new
    // text might not be presented.
    MarkDirtyClipped(*dc, glyph_area);
    DrawGlyphs(*dc, *face, text, sx, sy, limit, dx);
    return TRUE;
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    // Cast to UINT, a negative count would turn into a huge length.
    if (c < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

namespace {

// Removes '&' prefixes: "&&" is a literal ampersand.
std::string StripPrefixes(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Skipping the marker and then copying whatever follows handles both cases: "&File" gives
        // "File" and "A && B" gives "A & B". An '&' at the very end has nothing to mark and is
        // dropped.
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        else if (s[i] == '&')
            continue;
        out.push_back(s[i]);
    }
    return out;
}

// Breaks text into lines: at line feeds (unless single-line) and, with
// word breaking, before a word that would pass the width.
std::vector<std::string> BreakLines(FontFace& face, const std::string& text, UINT format, long long width)
{
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string one;
        // Line breaks are removed, not replaced by spaces, so "a\nb" becomes "ab".
        for (char ch : text)
            if (ch != '\r' && ch != '\n')
                one.push_back(ch);
        paragraphs.push_back(one);
    } else {
        std::string current;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                paragraphs.push_back(current);
                current.clear();
                // A CR LF pair counts as one break; a lone CR or LF also ends a line.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                current.push_back(text[i]);
            }
        }
        // Added even when empty, so text that ends in a break has a last, empty line that counts
        // towards the height.
        paragraphs.push_back(current);
    }
    // DT_SINGLELINE wins over DT_WORDBREAK when both are set.
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
        return paragraphs;
    std::vector<std::string> lines;
    auto measure = [&](const std::string& s) { return face.MeasureWidth(DecodeText(s.data(), s.size())); };
    for (const std::string& p : paragraphs) {
        std::string line;
        size_t i = 0;
        while (i < p.size()) {
            size_t end = p.find(' ', i);
            if (end == std::string::npos)
                end = p.size();
            const std::string word = p.substr(i, end - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // With words 40 wide, spaces 10 and a width of 100, two words (90) share a line and
            // the third (140) starts the next. A line that fits exactly is kept, and a word too
            // wide on its own stays whole because an empty line is never broken.
            if (!line.empty() && measure(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = end + 1;
        }
        // An empty paragraph skips the loop and still adds one line, which preserves blank lines.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int WINAPI DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    auto dc = FindDc(hdc);
    if (!dc || !lprc)
        return 0;
    const UINT known = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE | DT_NOCLIP |
                       DT_CALCRECT | DT_NOPREFIX;
    if (format & ~known)
        Complain("DrawText", "unsupported format flags", format & ~known);
    auto face = DcFont(*dc);
    if (!face)
        return 0;
    std::string text(lpchText ? lpchText : "", Length(lpchText, cchText));
    // Markers are removed before any measuring, so they take no part in line breaks, widths or
    // alignment.
    if (!(format & DT_NOPREFIX))
        text = StripPrefixes(text);
    // Placement in 64 bits: the rectangle may span the whole 32-bit range.
    const long long left = lprc->left, top = lprc->top, right = lprc->right, bottom = lprc->bottom;
    const std::vector<std::string> lines = BreakLines(*face, text, format, right - left);
    const long long line_height = face->Metrics().tmHeight;
    const long long total = line_height * static_cast<long long>(lines.size());
    // Measuring only: right and bottom are rewritten, left and top stay, and nothing is drawn.
    // Lines were broken at the original width, yet the new right edge can lie beyond it when a
    // single word is wider.
    if (format & DT_CALCRECT) {
        long long widest = 0;
        for (const std::string& l : lines)
            widest = std::max<long long>(widest, face->MeasureWidth(DecodeText(l.data(), l.size())));
        lprc->right = platform::ClampToInt(left + widest);
        lprc->bottom = platform::ClampToInt(top + total);
        return platform::ClampToInt(total);
    }
    long long y = top;
    // Vertical placement applies to single-line text alone; other text starts at the top. A 16
    // pixel line centred between 0 and 30 starts at 7, and a line taller than the rectangle starts
    // above it.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = top + (bottom - top - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = bottom - line_height;
    }
    for (const std::string& l : lines) {
        const long long w = face->MeasureWidth(DecodeText(l.data(), l.size()));
        long long x = left;
        if (format & DT_CENTER)
            x = left + (right - left - w) / 2;
        else if (format & DT_RIGHT)
            x = right - w;
        // Coordinates stay logical here, since ExtTextOut does the mapping to the surface. With
        // DT_NOCLIP neither rectangle option is set, so lprc has no effect; an empty line draws
        // nothing but still moves y on.
        ExtTextOut(hdc, platform::ClampToInt(x), platform::ClampToInt(y), (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, lprc, l.data(),
                   static_cast<UINT>(l.size()), nullptr);
        y += line_height;
    }
    return platform::ClampToInt(total);
}
