// The skin resources: the process-wide style tables every skin window draws
// with (colors, fonts, text aligns, icons, brushes, pens, rect styles and
// column styles), read once from the template store of the first frame, and
// the drawing of rect styles and column-style cells.
//
// Table indices are 0-based (the skin's number n is index n - 1); a negative
// index means none. Indices that name no entry of a table are drawn as if
// they were none: nothing is read outside a table.
#pragma once

#include <lumo_mfc/CLumoFace.h>
#include <mfc/afxwin.h>

#include <memory>
#include <string>
#include <vector>

class CLumoIni;

// The value of a color that is none.
constexpr COLORREF LUMO_NO_COLOR = 0xFFFFFFFFu;

// Text align codes.
enum : int { LUMO_VALIGN_TOP = 1, LUMO_VALIGN_MID = 2, LUMO_VALIGN_BOTTOM = 3 };
enum : int { LUMO_HALIGN_LEFT = 4, LUMO_HALIGN_CENTER = 5, LUMO_HALIGN_RIGHT = 6 };

struct CLumoTextAlign {
    int nVAlign = LUMO_VALIGN_TOP;
    int nHAlign = LUMO_HALIGN_LEFT;
};

// A frame of up to four sides (lines per side, pen index per side; -1: the
// side is not drawn) and a fill color (LUMO_NO_COLOR: not filled).
struct CLumoRectStyle {
    signed char thickL = 0, thickT = 0, thickR = 0, thickB = 0;
    signed char penL = -1, penT = -1, penR = -1, penB = -1;
    COLORREF fill = LUMO_NO_COLOR;
};

// How text sits in a cell; indices 0-based, negative: none.
struct CLumoColumnStyle {
    int font = 0;
    int color_back = -1;
    int color_fore = 0;
    int align = 0;
    int icon = -1;
    int vborder = 0;
    int hborder = 0;
    SIZE minsize{0, 0};
    int rect_style = -1;
};

struct CLumoFontEntry {
    LOGFONT logFont{};
    std::unique_ptr<CFont> font;
};

class CLumoSkinResources {
public:
    std::vector<COLORREF> colors;
    std::vector<CLumoFontEntry> fonts;
    std::vector<CLumoTextAlign> textAligns;
    std::vector<std::unique_ptr<CLumoFace>> icons;
    std::vector<CBrush*> brushes; // solid ones owned below, halftone shared
    std::vector<std::unique_ptr<CBrush>> ownedBrushes;
    std::vector<std::unique_ptr<CPen>> pens;
    std::vector<CLumoRectStyle> rectStyles;
    std::vector<CLumoColumnStyle> columnStyles;
    // Font files registered with AddFontResource (kept for the run).
    std::vector<std::string> addedFontFiles;

    // The tables of the process.
    static CLumoSkinResources& Get();

    COLORREF Color(int index) const;
    CFont* Font(int index) const;
    CPen* Pen(int index) const;
    CBrush* Brush(int index) const;
    const CLumoRectStyle* RectStyle(int index) const;
    const CLumoColumnStyle* ColumnStyle(int index) const;
    CLumoFace* Icon(int index) const;

    // Empties every table (tests and tools that load several skins).
    void Clear();
};

// Reads every table from the template store (order: FONTS, TEXT_ALIGNS,
// ICONS, COLORS, BRUSH_STYLES, PEN_STYLES, RECT_STYLES, COLLUMN_STYLES);
// colors from pixels are read from the default face bitmap. Returns true.
BOOL LoadSkinResources(CLumoIni* pIni);

void DrawRectStyle(const CLumoRectStyle* pStyle, CDC* pDC, const RECT& rect);
void DrawColumnStyle(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, LPCTSTR text);
void DrawColumnFrame(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell);
void DrawColumnIcon(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell);
RECT GetColumnTextRect(const CLumoColumnStyle* pStyle, const RECT& cell);
void DrawColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, LPCTSTR text);
SIZE MeasureColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, LPCTSTR text);
BOOL IsPointOverColumnText(const CLumoColumnStyle* pStyle, CDC* pDC, const RECT& cell, POINT point, LPCTSTR text);

// Appends a font made from the description; its index, or 0 when the font
// cannot be created.
int AddFont(const LOGFONT& logFont);
// The index of the first font whose description matches, or -1.
int FindFont(const LOGFONT& logFont);
// A column style like style nStyle whose font has the character set.
int GetColumnStyleForCharset(int nStyle, BYTE charset);
