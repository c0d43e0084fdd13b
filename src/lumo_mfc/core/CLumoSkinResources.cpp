/*
 * Reads a skin's numbered style entries from the ini into one shared set of tables, then measures,
 * draws and hit-tests table cells with them. Each loader counts from 1 and stops at the first
 * entry it cannot read, so entry n of the file sits at index n - 1. Styles refer to fonts, pens,
 * icons and other styles by such an index, and the lookup methods turn an index outside the table
 * into null or no color. Loading order matters, because brushes, pens and rectangle fills look up
 * their colors while they load. Drawing, measuring and hit-testing share the same font selection,
 * and the drawing and hit test share the same text layout.
 */
#include <lumo_mfc/CLumoSkinResources.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CPicture.h>

#include <base/Exception.h>
#include <win/files.h>

#include <win/kernel.h>
#include <win/msgbox.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Key("font%02d_", 3, "name") gives "font03_name". The name is appended outside the buffer, so
// only the formatted part has to fit in 96 bytes.
std::string Key(const char* format, int n, const char* name = "")
{
    char key[96];
    std::snprintf(key, sizeof key, format, n);
    return std::string(key) + name;
}

// A color number c (1-based) of the color table; no color when it names
// no entry.
COLORREF ColorNumber(int c) { return CLumoSkinResources::Get().Color(c - 1); }

// Fails unless the value splits into exactly one piece, so a list is refused just like a missing
// key. On failure word is left unchanged.
bool ReadOneWord(CLumoIni* ini, const char* group, const std::string& key, CString& word)
{
    CStringArray pieces;
    if (!ini->ReadStrings(group, key.c_str(), pieces, FALSE) || pieces.GetSize() != 1)
        return false;
    word = pieces[0];
    return true;
}

int CALLBACK FaceFound(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // One call proves that the face exists, and returning 0 ends the enumeration.
    return 0;
}

bool FaceInstalled(HDC dc, const char* face)
{
    LOGFONT wanted{};
    // With DEFAULT_CHARSET the enumeration covers the named face in every character set, so a font
    // is found whichever set it supports.
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(wanted.lfFaceName, LF_FACESIZE, "%s", face);
    bool found = false;
    EnumFontFamiliesEx(dc, &wanted, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// Carries the wanted style into StyleFound and the answer back out. StyleInstalled fills it by
// position, so bold and italic must stay the first two fields in this order.
struct StyleQuery {
    bool bold = false;
    bool italic = false;
    bool found = false;
};

int CALLBACK StyleFound(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM query)
{
    auto* q = reinterpret_cast<StyleQuery*>(query);
    // Weights from FW_SEMIBOLD (600) up count as bold: a face of weight 700 answers a bold query,
    // one of weight 500 a regular query. Returning 1 goes on to the next style of the face.
    if ((lf->lfWeight >= FW_SEMIBOLD) == q->bold && (lf->lfItalic != 0) == q->italic) {
        q->found = true;
        return 0;
    }
    return 1;
}

// Whether the face is installed in the entry's style. A skin ships one file
// per style under one face name (regular and bold "DejaVu Sans"): once the
// first file is added the name is installed, yet the bold text would be
// drawn from the regular face, made bold by the drawing layer.
bool StyleInstalled(HDC dc, const char* face, bool bold, bool italic)
{
    LOGFONT wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(wanted.lfFaceName, LF_FACESIZE, "%s", face);
    StyleQuery query{bold, italic};
    EnumFontFamiliesEx(dc, &wanted, &StyleFound, reinterpret_cast<LPARAM>(&query), 0);
    return query.found;
}

// Fills the font table, adding a skin's font file to the system when the wanted style is not
// installed yet. An entry that lacks a required key ends the table, so later entries are not read
// even when they are complete.
void LoadFonts(CLumoIni* ini, CLumoSkinResources& res)
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    for (int n = 1;; ++n) {
        CString name, filename;
        int size = 0, charset = DEFAULT_CHARSET, bold = 0, italic = 0, swiss = 0;
        const std::string p = Key("font%02d_", n);
        if (!ini->ReadString("FONTS", (p + "name").c_str(), name, FALSE) ||
            !ini->ReadString("FONTS", (p + "filename").c_str(), filename, FALSE) ||
            !ini->ReadInt("FONTS", (p + "size").c_str(), size, false))
            break;
        // The charset is the one optional key: the result is ignored, and DEFAULT_CHARSET stays
        // when the key is absent.
        ini->ReadInt("FONTS", (p + "charset").c_str(), charset, false);
        if (!ini->ReadInt("FONTS", (p + "bold").c_str(), bold, false) ||
            !ini->ReadInt("FONTS", (p + "italic").c_str(), italic, false) ||
            !ini->ReadInt("FONTS", (p + "swiss").c_str(), swiss, false))
            break;

        std::string face = static_cast<LPCTSTR>(name);
        if (!StyleInstalled(screen, face.c_str(), bold != 0, italic != 0)) {
            const std::string path = CLumoPaths::DataFile(static_cast<LPCTSTR>(filename));
            // The call returns the number of fonts added, and a file that worked is remembered in
            // addedFontFiles. The warning is for a file that exists but yields no font; a missing
            // file gets no warning here.
            if (AddFontResource(path.c_str()) > 0)
                res.addedFontFiles.push_back(path);
            else if (::GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                Exception(EK_WARNING,
                          ReportText("%sfilename of FONTS: %s is not a font file the font engine reads", p.c_str(),
                                     path.c_str())
                              .c_str(),
                          __FILE__, __LINE__);
            // Asks for the name alone, unlike the test above. If the bold file fails to load but
            // the regular face is installed, the name is kept and no message appears.
            if (!FaceInstalled(screen, face.c_str())) {
                char text[600];
                std::snprintf(text, sizeof text, "Add font resource failed.\n %s", path.c_str());
                ::MessageBox(nullptr, text, nullptr, MB_OK);
                face.clear();
                // The first installed fallback wins. The entry is still added to the table, so the
                // fonts after it keep their numbers.
                for (const char* fallback : {"Tahoma", "Arial", "Times"})
                    if (FaceInstalled(screen, fallback)) {
                        face = fallback;
                        break;
                    }
            }
        }
        LOGFONT lf{};
        // Converts points to pixels: size 9 at 96 dpi gives 9 * 96 / 72 = 12. A positive lfHeight
        // asks for the height of the character cell, not of the character alone.
        lf.lfHeight = MulDiv(size, dpi, 72);
        lf.lfWeight = bold ? 700 : 400;
        lf.lfItalic = italic ? 1 : 0;
        lf.lfCharSet = static_cast<BYTE>(charset);
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = PROOF_QUALITY;
        lf.lfPitchAndFamily = static_cast<BYTE>(DEFAULT_PITCH | (swiss ? FF_SWISS : FF_ROMAN));
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face.c_str());
        auto font = std::make_unique<CFont>();
        if (!font->CreateFont(lf.lfHeight, 0, 0, 0, lf.lfWeight, lf.lfItalic, 0, 0, lf.lfCharSet, lf.lfOutPrecision,
                              lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily, lf.lfFaceName))
            break;
        // The LOGFONT is kept beside the font because FindFont and GetColumnStyleForCharset
        // compare these records to recognize a font.
        res.fonts.push_back({lf, std::move(font)});
    }
    if (screen)
        ::ReleaseDC(nullptr, screen);
}

// Both words must be known, or the table ends at this entry. Since only the beginning is compared,
// "middle" passes as "mid", while "Left" with a capital is refused.
void LoadTextAligns(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        const std::string p = Key("ta%02d_", n);
        CString h, v;
        if (!ReadOneWord(ini, "TEXT_ALIGNS", p + "halign", h) || !ReadOneWord(ini, "TEXT_ALIGNS", p + "valign", v))
            break;
        // Case-sensitive, and only the beginning of the word counts.
        auto starts = [](const CString& word, const char* with) {
            return std::strncmp(static_cast<LPCTSTR>(word), with, std::strlen(with)) == 0;
        };
        CLumoTextAlign align;
        if (starts(h, "left"))
            align.nHAlign = LUMO_HALIGN_LEFT;
        else if (starts(h, "center"))
            align.nHAlign = LUMO_HALIGN_CENTER;
        else if (starts(h, "right"))
            align.nHAlign = LUMO_HALIGN_RIGHT;
        else
            break;
        if (starts(v, "top"))
            align.nVAlign = LUMO_VALIGN_TOP;
        else if (starts(v, "mid"))
            align.nVAlign = LUMO_VALIGN_MID;
        else if (starts(v, "bottom"))
            align.nVAlign = LUMO_VALIGN_BOTTOM;
        else
            break;
        res.textAligns.push_back(align);
    }
}

// An icon is a face record of group ICONS.
constexpr CLumoKey kIconSize{.name = "icon%02d_size", .kind = LumoKeyKind::Size, .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kIconPos{.name = "icon%02d_pos", .kind = LumoKeyKind::Point, .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kIconTarget{.name = "icon%02d_target", .kind = LumoKeyKind::Point, .min = -kLumoMaxCoordinate,
                               .max = kLumoMaxCoordinate};
constexpr CLumoKey kIconTransparent{.name = "icon%02d_transparent", .kind = LumoKeyKind::Point, .min = -1,
                                    .max = kLumoMaxCoordinate};
const CLumoFaceKeys kIconKeys{kIconSize, kIconPos, kIconTarget, kIconTransparent};

// Icons are kept as face records behind pointers. DrawColumnIcon later writes the target rectangle
// of these shared records.
void LoadIcons(CLumoIni* ini, CLumoSkinResources& res)
{
    const CLumoTemplate icons(ini, "ICONS");
    for (int n = 1;; ++n) {
        auto icon = ReadFace(icons, kIconKeys, n);
        if (!icon)
            break;
        res.icons.push_back(std::move(icon));
    }
}

// The number of pieces selects the kind of entry: three are red, green and blue, two are a pixel
// position in the default picture, and one holds a place with no color. Any other count ends the
// table.
void LoadColors(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        CStringArray pieces;
        if (!ini->ReadStrings("COLORS", Key("c%02d", n).c_str(), pieces, FALSE))
            break;
        if (pieces.GetSize() == 3) {
            // The mask keeps the low byte of each part, so 255 stays 255 but 256 becomes 0.
            res.colors.push_back(RGB(std::atoi(pieces[0]) & 0xFF, std::atoi(pieces[1]) & 0xFF,
                                     std::atoi(pieces[2]) & 0xFF));
        } else if (pieces.GetSize() == 2) {
            // Without a default picture the entry is still added, as no color, so that the numbers
            // of later colors do not shift.
            CPicture* face = CPicture::GetDefault();
            res.colors.push_back(face ? face->GetPixelColor(std::atoi(pieces[0]), std::atoi(pieces[1]))
                                      : LUMO_NO_COLOR);
        } else if (pieces.GetSize() == 1) {
            res.colors.push_back(LUMO_NO_COLOR);
        } else {
            break;
        }
    }
}

// Keeps two lists. The brushes list has one pointer per entry and is the one that is indexed;
// ownedBrushes holds only the solid brushes made here, so the two do not line up once a halftone
// entry appears.
void LoadBrushes(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        const std::string p = Key("bs%02d_", n);
        int color = 0;
        CString type;
        if (!ini->ReadInt("BRUSH_STYLES", (p + "color").c_str(), color, false) ||
            !ReadOneWord(ini, "BRUSH_STYLES", p + "type", type))
            break;
        if (strcasecmp(static_cast<LPCTSTR>(type), "solid") == 0) {
            auto brush = std::make_unique<CBrush>();
            if (!brush->CreateSolidBrush(ColorNumber(color)))
                break;
            // Stored before the move below empties the unique_ptr. The CBrush itself stays where
            // it is, so the plain pointer remains good as long as ownedBrushes holds it.
            res.brushes.push_back(brush.get());
            res.ownedBrushes.push_back(std::move(brush));
        } else if (strcasecmp(static_cast<LPCTSTR>(type), "halftone") == 0) {
            // The halftone brush is the one the process shares.
            res.brushes.push_back(CDC::GetHalftoneBrush());
        } else {
            break;
        }
    }
}

// The type must match as a whole word, in any case, unlike the alignment words. An unknown type or
// a pen that cannot be created ends the table.
void LoadPens(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        const std::string p = Key("ps%02d_", n);
        int color = 0, width = 0;
        CString type;
        if (!ini->ReadInt("PEN_STYLES", (p + "color").c_str(), color, false) ||
            !ini->ReadInt("PEN_STYLES", (p + "width").c_str(), width, false) ||
            !ReadOneWord(ini, "PEN_STYLES", p + "type", type))
            break;
        int style;
        if (strcasecmp(static_cast<LPCTSTR>(type), "solid") == 0)
            style = PS_SOLID;
        else if (strcasecmp(static_cast<LPCTSTR>(type), "dot") == 0)
            style = PS_DOT;
        else
            break;
        auto pen = std::make_unique<CPen>();
        if (!pen->CreatePen(style, width, ColorNumber(color)))
            break;
        res.pens.push_back(std::move(pen));
    }
}

// Reads an integer of an inheriting style: from the file when present,
// else kept from the base; without a base the key is required.
bool Inherited(CLumoIni* ini, const char* group, const std::string& key, bool has_base, int& value, bool& present)
{
    // Callers store the value only when present is true. An inherited field already holds a
    // converted, zero-based index, and storing the initial 0 of v over it would lose the base's
    // setting.
    present = ini->ReadInt(group, key.c_str(), value, false);
    return present || has_base;
}

// Reads the inherit key of style entry p of an inheriting table: the entry
// starts as a copy of its base (inherit >= 1) or empty. False when the key
// is missing or names a base not read (yet), which ends the table.
template <class Style>
bool StartStyle(CLumoIni* ini, const char* group, const std::string& p, const std::vector<Style>& read, Style& style,
                bool& has_base)
{
    int inherit = 0;
    if (!ini->ReadInt(group, (p + "inherit").c_str(), inherit, false))
        return false;
    has_base = inherit >= 1;
    if (has_base) {
        // A base must be an earlier entry. While entry 3 is read, the table holds two styles, so
        // inherit 1 or 2 works and inherit 3 gives index 2, which fails.
        if (inherit - 1 >= static_cast<int>(read.size()))
            return false;
        // The base is copied with what it had itself inherited, so chains of styles need no lookup
        // when drawing.
        style = read[static_cast<size_t>(inherit - 1)];
    }
    return true;
}

// Fields are converted while reading, so that drawing can use them directly. A missing required
// field only clears complete; the entry is dropped, and the table ended, after the rest has been
// read.
void LoadRectStyles(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        const std::string p = Key("rect%02d_", n);
        CLumoRectStyle style;
        bool has_base = false;
        if (!StartStyle(ini, "RECT_STYLES", p, res.rectStyles, style, has_base))
            break;
        bool complete = true;
        // Turns a pen number into an index: 3 becomes 2, and 0 or less becomes -1, which
        // DrawRectStyle takes as no line on that side.
        auto pen = [&](const char* name, signed char& field) {
            int v = 0;
            bool present = false;
            if (!Inherited(ini, "RECT_STYLES", p + name, has_base, v, present))
                complete = false;
            else if (present)
                field = static_cast<signed char>(v <= 0 ? -1 : v - 1);
        };
        // A thickness is a pixel count and is not shifted by one. It is stored in a signed char,
        // so values must stay within 127.
        auto thick = [&](const char* name, signed char& field) {
            int v = 0;
            bool present = false;
            if (!Inherited(ini, "RECT_STYLES", p + name, has_base, v, present))
                complete = false;
            else if (present)
                field = static_cast<signed char>(v);
        };
        pen("penT", style.penT);
        pen("penL", style.penL);
        pen("penB", style.penB);
        pen("penR", style.penR);
        thick("thickT", style.thickT);
        thick("thickL", style.thickL);
        thick("thickR", style.thickR);
        thick("thickB", style.thickB);
        int fill = 0;
        bool present = false;
        // The fill is stored as the color itself, not as an index, so the color table must be
        // loaded by now. -1 means no fill.
        if (!Inherited(ini, "RECT_STYLES", p + "fillcolor", has_base, fill, present))
            complete = false;
        else if (present)
            style.fill = fill == -1 ? LUMO_NO_COLOR : ColorNumber(fill);
        if (!complete)
            break;
        res.rectStyles.push_back(style);
    }
}

// Works like LoadRectStyles, but keeps references to fonts, colors, icons and rectangle styles as
// indexes that are looked up when a cell is drawn.
void LoadColumnStyles(CLumoIni* ini, CLumoSkinResources& res)
{
    for (int n = 1;; ++n) {
        const std::string p = Key("cs%02d_", n);
        CLumoColumnStyle style;
        bool has_base = false;
        if (!StartStyle(ini, "COLLUMN_STYLES", p, res.columnStyles, style, has_base))
            break;
        bool complete = true;
        // The store function turns the file's number into the stored one. It runs only for a key
        // that is present, so an inherited index is not reduced a second time.
        auto number = [&](const char* name, int& field, int (*store)(int)) {
            int v = 0;
            bool present = false;
            if (!Inherited(ini, "COLLUMN_STYLES", p + name, has_base, v, present))
                complete = false;
            else if (present)
                field = store(v);
        };
        auto minus_one = [](int v) { return v - 1; };
        auto as_is = [](int v) { return v; };
        auto none_below_one = [](int v) { return v <= 0 ? -1 : v - 1; };
        number("font", style.font, minus_one);
        // Positive numbers become indexes, so 5 gives 4. Negative values pass unchanged and later
        // select transparent text drawing; 0 also passes unchanged, as index 0.
        number("color_back", style.color_back, [](int v) { return v > 0 ? v - 1 : v; });
        number("color_fore", style.color_fore, minus_one);
        number("align", style.align, minus_one);
        number("hborder", style.hborder, as_is);
        number("vborder", style.vborder, as_is);
        // A size has two parts and cannot go through Inherited, so the same rule is written out:
        // the file's value, else the base's, else the entry is incomplete.
        SIZE minsize{};
        if (ini->ReadSize("COLLUMN_STYLES", (p + "minsize").c_str(), minsize, FALSE))
            style.minsize = minsize;
        else if (!has_base)
            complete = false;
        number("icon", style.icon, none_below_one);
        number("rect_style", style.rect_style, none_below_one);
        if (!complete)
            break;
        res.columnStyles.push_back(style);
    }
}

// The text box of Algorithm steps 1 to 4: where the text goes in the cell.
struct TextLayout {
    // The part of the cell left for text once borders and icon are taken off.
    RECT area;
    // The rectangle the text itself takes up, used for drawing, clipping and hit-testing.
    RECT box;
    // The size of the whole text before any shortening; DrawColumnText compares its width with the
    // area's.
    SIZE extent;
};

// Returns the font that was selected before, for the caller to put back. Null means that the style
// has no font, so the context keeps its own and there is nothing to restore.
CFont* SelectStyleFont(const CLumoColumnStyle* style, CDC* dc)
{
    CFont* font = CLumoSkinResources::Get().Font(style->font);
    return font ? dc->SelectObject(font) : nullptr;
}

// Measures with whatever font the context has selected, so SelectStyleFont must come first. The
// style and the text must not be null.
TextLayout LayoutText(const CLumoColumnStyle* style, CDC* dc, const RECT& cell, LPCTSTR text)
{
    TextLayout layout{};
    layout.area = GetColumnTextRect(style, cell);
    const int length = static_cast<int>(std::strlen(text));
    ::GetTextExtentPoint32(dc->GetSafeHdc(), text, length, &layout.extent);
    const int W = layout.area.right - layout.area.left;
    const int H = layout.area.bottom - layout.area.top;
    const int w = layout.extent.cx;
    const int h = layout.extent.cy;
    // Left and top apply when the style's alignment index is outside the table.
    int halign = LUMO_HALIGN_LEFT, valign = LUMO_VALIGN_TOP;
    const auto& aligns = CLumoSkinResources::Get().textAligns;
    if (style->align >= 0 && style->align < static_cast<int>(aligns.size())) {
        halign = aligns[static_cast<size_t>(style->align)].nHAlign;
        valign = aligns[static_cast<size_t>(style->align)].nVAlign;
    }
    RECT& box = layout.box;
    // Text that is too wide gets the full width of the area, and its horizontal alignment is
    // ignored.
    if (w > W) {
        box.left = layout.area.left;
        box.right = layout.area.right;
    } else {
        // For an area starting at 10 with W 100 and a text width of 40, centering gives 10 + 30 =
        // 40, and the box ends at 80.
        if (halign == LUMO_HALIGN_CENTER)
            box.left = layout.area.left + (W - w) / 2;
        else if (halign == LUMO_HALIGN_RIGHT)
            box.left = layout.area.right - w;
        else
            box.left = layout.area.left;
        box.right = box.left + w;
    }
    // The height is not limited to the area. With H 10 and h 16, the middle case gives (10 - 16) /
    // 2 = -3, so the box starts 3 pixels above the area.
    if (valign == LUMO_VALIGN_MID)
        box.top = layout.area.top + (H - h) / 2;
    else if (valign == LUMO_VALIGN_BOTTOM)
        box.top = layout.area.bottom - h;
    else
        box.top = layout.area.top;
    box.bottom = box.top + h;
    return layout;
}

} // namespace

// The one set of tables, created on the first call. Loaders and drawing functions all work on this
// instance.
CLumoSkinResources& CLumoSkinResources::Get()
{
    static CLumoSkinResources tables;
    return tables;
}

// Takes a zero-based index; ColorNumber converts the file's numbers. Negative indexes are allowed
// and give no color, so callers need no check of their own.
COLORREF CLumoSkinResources::Color(int index) const
{
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(index)] : LUMO_NO_COLOR;
}

// The font belongs to the table. Each one is allocated separately, so the pointer survives when
// AddFont makes the table grow, but not a Clear.
CFont* CLumoSkinResources::Font(int index) const
{
    return index >= 0 && index < static_cast<int>(fonts.size()) ? fonts[static_cast<size_t>(index)].font.get()
                                                                  : nullptr;
}

CPen* CLumoSkinResources::Pen(int index) const
{
    return index >= 0 && index < static_cast<int>(pens.size()) ? pens[static_cast<size_t>(index)].get() : nullptr;
}

CBrush* CLumoSkinResources::Brush(int index) const
{
    return index >= 0 && index < static_cast<int>(brushes.size()) ? brushes[static_cast<size_t>(index)]
                                                                    : nullptr;
}

const CLumoRectStyle* CLumoSkinResources::RectStyle(int index) const
{
    return index >= 0 && index < static_cast<int>(rectStyles.size()) ? &rectStyles[static_cast<size_t>(index)]
                                                                       : nullptr;
}

// The pointer leads into the vector itself. GetColumnStyleForCharset may append to it, so fetch
// the pointer again after such a call, or hold the index instead.
const CLumoColumnStyle* CLumoSkinResources::ColumnStyle(int index) const
{
    return index >= 0 && index < static_cast<int>(columnStyles.size()) ? &columnStyles[static_cast<size_t>(index)]
                                                                         : nullptr;
}

CLumoFace* CLumoSkinResources::Icon(int index) const
{
    return index >= 0 && index < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(index)].get() : nullptr;
}

void CLumoSkinResources::Clear()
{
    colors.clear();
    fonts.clear();
    textAligns.clear();
    icons.clear();
    // The plain pointers go before the brushes they point to, so the list does not hold pointers
    // to deleted brushes.
    brushes.clear();
    ownedBrushes.clear();
    pens.clear();
    rectStyles.clear();
    columnStyles.clear();
}

// Colors must load before brushes, pens and rectangle styles, which resolve color numbers as they
// are read. The loaders append and nothing is emptied here, so a second skin needs a Clear first,
// or its numbers would lead to the old entries. The result is TRUE even when a table ended early.
BOOL LoadSkinResources(CLumoIni* pIni)
{
    CLumoSkinResources& res = CLumoSkinResources::Get();
    LoadFonts(pIni, res);
    LoadTextAligns(pIni, res);
    LoadIcons(pIni, res);
    LoadColors(pIni, res);
    LoadBrushes(pIni, res);
    LoadPens(pIni, res);
    LoadRectStyles(pIni, res);
    LoadColumnStyles(pIni, res);
    return TRUE;
}

// Paints the fill first and then the sides in the order top, left, right, bottom, so where two
// sides share a corner pixel the later one shows. A null style or context draws nothing.
void DrawRectStyle(const CLumoRectStyle* pStyle, CDC* pDC, const RECT& r)
{
    if (!pStyle || !pDC)
        return;
    const CLumoSkinResources& res = CLumoSkinResources::Get();
    if (pStyle->fill != LUMO_NO_COLOR) {
        // The fill leaves room for the sides by their thickness, whether or not they have a pen. A
        // 100 by 20 rectangle at the origin with thickness 1 is filled from (1, 1) to (99, 19).
        RECT inner{r.left + pStyle->thickL, r.top + pStyle->thickT, r.right - pStyle->thickR,
                   r.bottom - pStyle->thickB};
        pDC->FillSolidRect(&inner, pStyle->fill);
    }
    CPen* previous = nullptr;
    bool selected = false;
    auto use = [&](int pen) {
        CPen* p = res.Pen(pen);
        if (!p)
            return false;
        CPen* before = pDC->SelectObject(p);
        // Only the first selection returns the caller's pen. Later ones return a pen selected
        // here, so saving those would restore the wrong pen at the end.
        if (!selected) {
            previous = before;
            selected = true;
        }
        return true;
    };
    // Each further line lies one pixel further in and is shorter at both ends, which slants the
    // corners. LineTo leaves out its end point, so the last pixel is at right - 1 - i.
    if (pStyle->penT >= 0 && use(pStyle->penT))
        for (int i = 0; i < pStyle->thickT; ++i) {
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
        }
    if (pStyle->penL >= 0 && use(pStyle->penL))
        for (int i = 0; i < pStyle->thickL; ++i) {
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
        }
    if (pStyle->penR >= 0 && use(pStyle->penR))
        for (int i = 0; i < pStyle->thickR; ++i) {
            // The right and bottom edges of a RECT lie just outside it, hence the - 1 here and for
            // the bottom side.
            pDC->MoveTo(r.right - 1 - i, r.top + i);
            pDC->LineTo(r.right - 1 - i, r.bottom - i);
        }
    if (pStyle->penB >= 0 && use(pStyle->penB))
        for (int i = 0; i < pStyle->thickB; ++i) {
            pDC->MoveTo(r.left + i, r.bottom - 1 - i);
            pDC->LineTo(r.right - 1 - i, r.bottom - 1 - i);
        }
    if (selected && previous)
        pDC->SelectObject(previous);
}

// The order matters: the frame's fill would cover an icon or text drawn before it.
void DrawColumnStyle(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, LPCTSTR text)
{
    DrawColumnFrame(pStyle, pDC, cell);
    DrawColumnIcon(pStyle, pDC, cell);
    DrawColumnText(pStyle, pDC, cell, text);
}

void DrawColumnFrame(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell)
{
    if (pStyle && pStyle->rect_style >= 0)
        DrawRectStyle(CLumoSkinResources::Get().RectStyle(pStyle->rect_style), pDC, cell);
}

// Places the icon at the top left of the cell, inside the borders and at its source size, without
// scaling. The target is written into the shared icon record, so it holds the position of the last
// cell drawn.
void DrawColumnIcon(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell)
{
    if (!pStyle)
        return;
    CLumoFace* icon = CLumoSkinResources::Get().Icon(pStyle->icon);
    if (!icon)
        return;
    const int w = icon->rcSource.right - icon->rcSource.left;
    const int h = icon->rcSource.bottom - icon->rcSource.top;
    icon->rcTarget.left = cell.left + pStyle->hborder;
    icon->rcTarget.top = cell.top + pStyle->vborder;
    icon->rcTarget.right = icon->rcTarget.left + w;
    icon->rcTarget.bottom = icon->rcTarget.top + h;
    DrawFace(pDC, icon, CPicture::GetDefault());
}

RECT GetColumnTextRect(const CLumoColumnStyle* pStyle, const RECT& cell)
{
    RECT area{cell.left + pStyle->hborder, cell.top + pStyle->vborder, cell.right - pStyle->hborder,
              cell.bottom - pStyle->vborder};
    // With an icon, the text starts after border, icon and border again: with hborder 4 and an
    // icon 16 wide it begins 24 pixels from the cell's left edge. The right side keeps its single
    // border.
    if (CLumoFace* icon = CLumoSkinResources::Get().Icon(pStyle->icon))
        area.left = cell.left + (icon->rcSource.right - icon->rcSource.left) + 2 * pStyle->hborder;
    return area;
}

// Draws one line of text, shortened with dots when it is wider than its area. The font is put back
// afterwards, but text color, background mode and background color stay changed in the context.
void DrawColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, LPCTSTR text)
{
    if (!pStyle || !pDC || !text)
        return;
    const CLumoSkinResources& res = CLumoSkinResources::Get();
    pDC->SetTextColor(res.Color(pStyle->color_fore));
    if (pStyle->color_back >= 0) {
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(res.Color(pStyle->color_back));
    } else {
        pDC->SetBkMode(TRANSPARENT);
    }
    CFont* previous = SelectStyleFont(pStyle, pDC);
    TextLayout layout = LayoutText(pStyle, pDC, cell, text);
    const int W = layout.area.right - layout.area.left;
    std::string shown = text;
    bool draw = true;
    if (layout.extent.cx > W) {
        // The longest prefix of at least one character whose width with
        // "..." is less than the box width.
        const int box_width = layout.box.right - layout.box.left;
        SIZE dots{};
        ::GetTextExtentPoint32(pDC->GetSafeHdc(), "...", 3, &dots);
        size_t keep = 0;
        // Stops at the first prefix that does not fit. With a box width of 50, dots 9 wide and
        // prefixes 30, 40 and 48 wide, the sums are 39, 49 and 57, so two characters are kept.
        for (size_t n = 1; n <= shown.size(); ++n) {
            SIZE part{};
            ::GetTextExtentPoint32(pDC->GetSafeHdc(), shown.c_str(), static_cast<int>(n), &part);
            if (part.cx + dots.cx < box_width)
                keep = n;
            else
                break;
        }
        // If not even one character fits beside the dots, nothing is drawn, not even the dots.
        if (keep == 0)
            draw = false;
        else
            shown = shown.substr(0, keep) + "...";
    }
    if (draw)
        pDC->ExtTextOut(layout.box.left, layout.box.top, ETO_CLIPPED, &layout.box, shown.c_str(),
                        static_cast<UINT>(shown.size()), nullptr);
    if (previous)
        pDC->SelectObject(previous);
}

// Gives the cell size a text needs without shortening. Null text counts as empty, so borders and
// icon are still included; the style's minsize is not applied here.
SIZE MeasureColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, LPCTSTR text)
{
    SIZE size{};
    if (!pStyle || !pDC)
        return size;
    CFont* previous = SelectStyleFont(pStyle, pDC);
    const char* t = text ? text : "";
    ::GetTextExtentPoint32(pDC->GetSafeHdc(), t, static_cast<int>(std::strlen(t)), &size);
    if (previous)
        pDC->SelectObject(previous);
    // Icon width and height are both added to the text's. Text of 60 by 12 with borders 4 and 2
    // and a 16 by 16 icon gives 60 + 8 + 16 = 84 by 12 + 4 + 16 = 32.
    size.cx += 2 * pStyle->hborder;
    size.cy += 2 * pStyle->vborder;
    if (CLumoFace* icon = CLumoSkinResources::Get().Icon(pStyle->icon)) {
        size.cx += icon->rcSource.right - icon->rcSource.left;
        size.cy += icon->rcSource.bottom - icon->rcSource.top;
    }
    return size;
}

// Uses the same font and layout as DrawColumnText, so the tested box is the one the text is drawn
// in. For shortened text that is the full width of the text area.
BOOL IsPointOverColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, POINT point, LPCTSTR text)
{
    if (!pStyle || !pDC || !text)
        return FALSE;
    CFont* previous = SelectStyleFont(pStyle, pDC);
    TextLayout layout = LayoutText(pStyle, pDC, cell, text);
    if (previous)
        pDC->SelectObject(previous);
    // The right and bottom edges of the box do not count as inside.
    return ::PtInRect(&layout.box, point);
}

// Appends without looking for an equal font; FindFont does that search. On success the result is
// the zero-based index of the new entry, as a column style's font field expects.
int AddFont(const LOGFONT& logFont)
{
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&logFont))
        return 0;
    auto& fonts = CLumoSkinResources::Get().fonts;
    fonts.push_back({logFont, std::move(font)});
    return static_cast<int>(fonts.size()) - 1;
}

// Finds the first font with the same face name, in any case, and equal height, weight, charset and
// italic, underline and strikeout settings. Width, precision, quality and pitch are not compared.
// -1 means none was found.
int FindFont(const LOGFONT& lf)
{
    const auto& fonts = CLumoSkinResources::Get().fonts;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const LOGFONT& f = fonts[i].logFont;
        if (strcasecmp(f.lfFaceName, lf.lfFaceName) == 0 && f.lfHeight == lf.lfHeight && f.lfWeight == lf.lfWeight &&
            f.lfItalic == lf.lfItalic && f.lfUnderline == lf.lfUnderline && f.lfStrikeOut == lf.lfStrikeOut &&
            f.lfCharSet == lf.lfCharSet)
            return static_cast<int>(i);
    }
    return -1;
}

// Gives a style that looks like nStyle but whose font has the given charset. It returns nStyle
// itself when the charset already fits or the style has no usable font, then looks for a matching
// style, and only then adds one. A repeated call finds the style added before, so the table does
// not keep growing.
int GetColumnStyleForCharset(int nStyle, BYTE charset)
{
    CLumoSkinResources& res = CLumoSkinResources::Get();
    const CLumoColumnStyle* style = res.ColumnStyle(nStyle);
    if (!style || style->font < 0 || style->font >= static_cast<int>(res.fonts.size()))
        return nStyle;
    LOGFONT wanted = res.fonts[static_cast<size_t>(style->font)].logFont;
    if (wanted.lfCharSet == charset)
        return nStyle;
    wanted.lfCharSet = charset;
    // Held by value, because style points into columnStyles and the push_back below may move its
    // contents.
    const CLumoColumnStyle base = *style;
    for (size_t i = 0; i < res.columnStyles.size(); ++i) {
        if (static_cast<int>(i) == nStyle)
            continue;
        const CLumoColumnStyle& o = res.columnStyles[i];
        // Everything but the font index must be equal; the font is compared by its LOGFONT
        // instead, since equal fonts can sit at different indexes.
        if (o.color_back == base.color_back && o.color_fore == base.color_fore && o.align == base.align &&
            o.icon == base.icon && o.vborder == base.vborder && o.hborder == base.hborder &&
            o.minsize.cx == base.minsize.cx && o.minsize.cy == base.minsize.cy && o.rect_style == base.rect_style &&
            o.font >= 0 && o.font < static_cast<int>(res.fonts.size())) {
            const LOGFONT& f = res.fonts[static_cast<size_t>(o.font)].logFont;
            if (strcasecmp(f.lfFaceName, wanted.lfFaceName) == 0 && f.lfHeight == wanted.lfHeight &&
                f.lfWeight == wanted.lfWeight && f.lfItalic == wanted.lfItalic &&
                f.lfUnderline == wanted.lfUnderline && f.lfStrikeOut == wanted.lfStrikeOut &&
                f.lfCharSet == wanted.lfCharSet)
                return static_cast<int>(i);
        }
    }
    // The new style goes at the end, so the indexes of existing styles stay the same.
    CLumoColumnStyle copy = base;
    copy.font = AddFont(wanted);
    res.columnStyles.push_back(copy);
    return static_cast<int>(res.columnStyles.size()) - 1;
}
