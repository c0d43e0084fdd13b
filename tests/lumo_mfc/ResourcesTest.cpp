// Skin resources: the table-ending rule, colors, inheritance of rect and
// column styles, and the drawing of rect styles and cells.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CPicture.h>
#include <mfc/afxwin.h>

#include <gtest/gtest.h>

namespace {

using lumo::test::MakeBmp;
using lumo::test::SkinFolder;

// The resource tables live in one global object that res only refers to, so they outlast a test;
// hence the reset before and after each one. TearDown runs before the members are destroyed, so
// the reset happens while the default face still exists.
class ResourcesTest : public ::testing::Test {
protected:
    SkinFolder folder{"resources"};
    CPicture face;
    CLumoIni ini;
    CLumoSkinResources& res = CLumoSkinResources::Get();

    void SetUp() override { lumo::test::ResetEngine(); }
    void TearDown() override { lumo::test::ResetEngine(); }

    // The default face must be set before the resources are read, because a color written as two
    // numbers is taken from its pixels. A failed ASSERT here leaves only this helper, not the
    // calling test, so the tests check table sizes before they index.
    void Load(const std::string& text)
    {
        // Each pixel of the 8 x 2 bitmap has its own color, so a wrong source position shows up as
        // a wrong value: (3, 1) is 90, 100, 7.
        folder.Put("face.bmp", MakeBmp(8, 2, 24, [](int x, int y) { return RGB(x * 30, y * 100, 7); }));
        ASSERT_TRUE(face.Load(folder.Path("face.bmp").c_str()));
        CPicture::SetDefault(&face);
        folder.Put("skin.ini", text);
        ini.Load(folder.Path("skin.ini").c_str());
        ASSERT_TRUE(LoadSkinResources(&ini));
    }
};

// Column styles refer to fonts by number, so tests that need a usable style put this one-entry
// table before their own text.
const char* const kFonts = "[FONTS]\n"
                           "font01_name=DejaVu Sans\nfont01_filename=DejaVuSans.ttf\nfont01_size=8\n"
                           "font01_bold=0\nfont01_italic=0\nfont01_swiss=1\n";

TEST_F(ResourcesTest, ColorsFromNumbersPixelsAndWords)
{
    Load("[COLORS]\nc01=255 0 0\nc02=300 0 0\nc03=red\nc04=3 1\nc05=1, 2, 3\nc06=1 2 3 4\nc07=0 0 0\n");
    ASSERT_EQ(res.colors.size(), 5u); // c06 has four pieces and ends the table
    EXPECT_EQ(res.colors[0], RGB(255, 0, 0));
    // A component keeps only its low byte: 300 - 256 = 44.
    EXPECT_EQ(res.colors[1], RGB(44, 0, 0));
    // A word that is no color still takes its place in the table as "no color"; it does not end
    // the table, so later numbers keep their meaning.
    EXPECT_EQ(res.colors[2], LUMO_NO_COLOR);
    EXPECT_EQ(res.colors[3], RGB(90, 100, 7)); // pixel (3, 1) of the face bitmap
    EXPECT_EQ(res.colors[4], RGB(1, 2, 3));
}

TEST_F(ResourcesTest, TablesEndAtTheFirstIncompleteEntry)
{
    std::string fonts = "[FONTS]\n";
    // Number 6 is left out, so font 7 is complete but not reached and five fonts remain.
    for (int n : {1, 2, 3, 4, 5, 7}) {
        char entry[300];
        std::snprintf(entry, sizeof entry,
                      "font%02d_name=DejaVu Sans\nfont%02d_filename=x.ttf\nfont%02d_size=%d\nfont%02d_bold=0\n"
                      "font%02d_italic=0\nfont%02d_swiss=1\n",
                      n, n, n, 6 + n, n, n, n);
        fonts += entry;
    }
    // Each table holds a broken entry, in some followed by a complete one that must not be read.
    // Alignment words may be longer than the keyword ("lefty", "middle") but must be lower case,
    // while brush and pen types accept "SOLID" and "Dot". "hatched" ends the brushes, "solid dot"
    // ends the pens, and the second icon has no size.
    Load(fonts +
         "[TEXT_ALIGNS]\nta01_halign=lefty\nta01_valign=middle\nta02_halign=right\nta02_valign=bottom\n"
         "ta03_halign=Left\nta03_valign=top\nta04_halign=center\nta04_valign=top\n"
         "[COLORS]\nc01=10 20 30\nc02=40 50 60\n"
         "[BRUSH_STYLES]\nbs01_color=2\nbs01_type=SOLID\nbs02_color=1\nbs02_type=halftone\n"
         "bs03_color=1\nbs03_type=hatched\nbs04_color=1\nbs04_type=solid\n"
         "[PEN_STYLES]\nps01_color=1\nps01_width=1\nps01_type=Dot\nps02_color=1\nps02_width=1\nps02_type=solid dot\n"
         "[ICONS]\nicon01_size=2 2\nicon01_pos=0 0\nicon02_pos=1 1\n");
    EXPECT_EQ(res.fonts.size(), 5u);
    ASSERT_EQ(res.textAligns.size(), 2u); // "Left" is not "left"
    EXPECT_EQ(res.textAligns[0].nHAlign, LUMO_HALIGN_LEFT);
    EXPECT_EQ(res.textAligns[0].nVAlign, LUMO_VALIGN_MID);
    EXPECT_EQ(res.textAligns[1].nHAlign, LUMO_HALIGN_RIGHT);
    EXPECT_EQ(res.textAligns[1].nVAlign, LUMO_VALIGN_BOTTOM);
    ASSERT_EQ(res.brushes.size(), 2u);
    LOGBRUSH lb{};
    res.brushes[0]->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(40, 50, 60)); // colors are read before brushes
    // The halftone entry is the very brush object that CDC hands out, so pointers are compared,
    // not colors.
    EXPECT_EQ(res.brushes[1], CDC::GetHalftoneBrush());
    ASSERT_EQ(res.pens.size(), 1u);
    LOGPEN lp{};
    res.pens[0]->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(res.icons.size(), 1u);
}

TEST_F(ResourcesTest, LastDefinitionOfAPenColorWins)
{
    std::string pens = "[COLORS]\nc01=1 1 1\n";
    for (int n = 2; n <= 14; ++n)
        pens += "c" + std::to_string(n) + "=" + std::to_string(n) + " 0 0\n";
    pens += "[PEN_STYLES]\n";
    // Pens 1 to 10 use color 2 and pen 11 first uses color 14.
    for (int n = 1; n <= 11; ++n) {
        char entry[120];
        std::snprintf(entry, sizeof entry, "ps%02d_color=%d\nps%02d_width=1\nps%02d_type=solid\n", n, n == 11 ? 14 : 2,
                      n, n);
        pens += entry;
    }
    // This repeats a key already in the same section. If the first value won, pen 11 would have
    // the color 14 0 0 instead of 1 1 1.
    pens += "ps11_color=1\n";
    Load(pens);
    ASSERT_EQ(res.pens.size(), 11u);
    LOGPEN lp{};
    res.pens[10]->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, RGB(1, 1, 1));
}

TEST_F(ResourcesTest, StylesInheritFromEarlierStyles)
{
    // Numbers in the file start at 1 and are stored as indexes from 0. An entry with a base copies
    // that base and then replaces only the keys it names; an entry with inherit=0 must name them
    // all.
    Load(std::string(kFonts) +
         "[COLORS]\nc01=1 2 3\nc02=4 5 6\n[PEN_STYLES]\nps01_color=1\nps01_width=1\nps01_type=solid\n"
         "[RECT_STYLES]\n"
         "rect01_inherit=0\nrect01_penT=1\nrect01_penL=1\nrect01_penB=0\nrect01_penR=-1\nrect01_thickT=1\n"
         "rect01_thickL=1\nrect01_thickR=1\nrect01_thickB=1\nrect01_fillcolor=-1\n"
         "rect02_inherit=1\nrect02_penB=1\nrect02_fillcolor=2\n"
         "rect03_inherit=0\nrect03_penT=1\n"
         "[COLLUMN_STYLES]\n"
         "cs01_inherit=0\ncs01_font=1\ncs01_color_back=0\ncs01_color_fore=2\ncs01_align=1\ncs01_hborder=3\n"
         "cs01_vborder=2\ncs01_minsize=10 12\ncs01_icon=0\ncs01_rect_style=2\n"
         "cs02_inherit=1\ncs02_color_fore=1\ncs02_vborder=0\ncs02_color_back=-1\n"
         "cs03_inherit=2\n"
         "cs04_inherit=9\n"
         "cs05_inherit=1\n");
    ASSERT_EQ(res.rectStyles.size(), 2u); // rect03 lacks keys without a base
    const CLumoRectStyle& base = res.rectStyles[0];
    EXPECT_EQ(base.penT, 0);
    EXPECT_EQ(base.penB, -1); // 0: side not drawn
    EXPECT_EQ(base.penR, -1);
    // A rect style stores the fill as a color value, while a column style stores color indexes, as
    // color_fore below shows.
    EXPECT_EQ(base.fill, LUMO_NO_COLOR);
    const CLumoRectStyle& derived = res.rectStyles[1];
    EXPECT_EQ(derived.thickL, 1);
    EXPECT_EQ(derived.thickB, 1);
    // The base has no bottom pen (-1); the derived style's own penB=1 replaces that with index 0.
    EXPECT_EQ(derived.penB, 0);
    EXPECT_EQ(derived.fill, RGB(4, 5, 6));

    // cs04 names a base that has not been read: the table ends there.
    ASSERT_EQ(res.columnStyles.size(), 3u);
    const CLumoColumnStyle& cs1 = res.columnStyles[0];
    EXPECT_EQ(cs1.font, 0);
    // For color_back the file's 0 is stored as 0, unlike icon=0, which becomes -1.
    EXPECT_EQ(cs1.color_back, 0);
    EXPECT_EQ(cs1.color_fore, 1);
    EXPECT_EQ(cs1.icon, -1);
    EXPECT_EQ(cs1.rect_style, 1);
    EXPECT_EQ(cs1.minsize.cy, 12);
    const CLumoColumnStyle& cs2 = res.columnStyles[1];
    EXPECT_EQ(cs2.color_fore, 0);
    // A key given as 0 is not the same as a missing key: it replaces the inherited 2, while the
    // unnamed hborder keeps 3.
    EXPECT_EQ(cs2.vborder, 0);
    EXPECT_EQ(cs2.hborder, 3);
    EXPECT_EQ(cs2.color_back, -1);
    EXPECT_EQ(res.columnStyles[2].color_fore, 0); // inherit alone copies cs02
}

// Each round writes a style with eight of the nine keys and expects an empty table, so each key is
// shown to be required by itself.
TEST_F(ResourcesTest, ColumnStyleWithoutBaseNeedsEveryKey)
{
    const char* keys[] = {"font", "color_back", "color_fore", "align", "hborder", "vborder", "minsize", "icon",
                          "rect_style"};
    for (const char* missing : keys) {
        SCOPED_TRACE(missing);
        // The tables are global, so they are cleared for each round; otherwise the result of one
        // round could hide that of the next.
        lumo::test::ResetEngine();
        std::string text = std::string(kFonts) + "[COLLUMN_STYLES]\ncs01_inherit=0\n";
        for (const char* key : keys)
            if (std::string(key) != missing)
                text += std::string("cs01_") + key + (std::string(key) == "minsize" ? "=1 1\n" : "=1\n");
        // A new store for each round keeps keys of the previous text from filling the gap under
        // test.
        CLumoIni store;
        folder.Put("cs.ini", text);
        store.Load(folder.Path("cs.ini").c_str());
        LoadSkinResources(&store);
        EXPECT_TRUE(res.columnStyles.empty());
    }
}

// A 1-line frame, a 2-line side and a fill, drawn into a 12 x 10 cell.
TEST_F(ResourcesTest, DrawsRectStylesSideBySide)
{
    // Top and bottom are red, left and right blue and the fill green, so each pixel tells which
    // part drew it last.
    Load("[COLORS]\nc01=255 0 0\nc02=0 0 255\nc03=0 255 0\n"
         "[PEN_STYLES]\nps01_color=1\nps01_width=1\nps01_type=solid\nps02_color=2\nps02_width=1\nps02_type=solid\n"
         "[RECT_STYLES]\nrect01_inherit=0\nrect01_penT=1\nrect01_penL=2\nrect01_penB=1\nrect01_penR=2\n"
         "rect01_thickT=1\nrect01_thickL=2\nrect01_thickR=1\nrect01_thickB=1\nrect01_fillcolor=3\n");
    lumo::test::Canvas canvas(14, 12, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    // A known stock pen is selected so that the check after drawing has a handle to compare with;
    // the canvas's own pen is kept in before and put back afterwards.
    CPen* before = dc.SelectObject(CPen::FromHandle(static_cast<HPEN>(::GetStockObject(BLACK_PEN))));
    // The right and bottom edges are exclusive: columns 1 to 12 and rows 1 to 10 are drawn, which
    // leaves a one-pixel white margin where drawing too far would show.
    DrawRectStyle(res.RectStyle(0), &dc, RECT{1, 1, 13, 11});
    // The pen selected before is selected again.
    EXPECT_EQ(::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN), ::GetStockObject(BLACK_PEN));
    dc.SelectObject(before);
    EXPECT_TRUE(lumo::test::MatchesReference("rect_style", platform::ImageOfDC(dc.GetSafeHdc())));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 255));  // left side drawn after the top
    EXPECT_EQ(dc.GetPixel(5, 1), RGB(255, 0, 0));  // top
    // thickL=2 covers columns 1 and 2, so the fill first shows in column 3.
    EXPECT_EQ(dc.GetPixel(2, 5), RGB(0, 0, 255));  // second left line
    EXPECT_EQ(dc.GetPixel(3, 5), RGB(0, 255, 0));  // fill
    EXPECT_EQ(dc.GetPixel(12, 5), RGB(0, 0, 255)); // right
    EXPECT_EQ(dc.GetPixel(5, 10), RGB(255, 0, 0)); // bottom
    EXPECT_EQ(dc.GetPixel(13, 5), RGB(255, 255, 255));
}

// Cells of one text in each alignment, one too narrow (shortened) and one
// too narrow for even one character, on opaque and transparent backgrounds.
TEST_F(ResourcesTest, DrawsCellTextAlignedAndShortened)
{
    // cs02 is centred on an opaque background. cs03 inherits from cs01, not cs02, so its
    // background stays transparent.
    Load(std::string(kFonts) +
         "[COLORS]\nc01=255 255 255\nc02=0 0 0\nc03=200 220 255\n"
         "[TEXT_ALIGNS]\nta01_halign=left\nta01_valign=top\nta02_halign=center\nta02_valign=mid\n"
         "ta03_halign=right\nta03_valign=bottom\n"
         "[COLLUMN_STYLES]\n"
         "cs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=2\ncs01_align=1\ncs01_hborder=2\n"
         "cs01_vborder=1\ncs01_minsize=0 0\ncs01_icon=0\ncs01_rect_style=0\n"
         "cs02_inherit=1\ncs02_align=2\ncs02_color_back=3\n"
         "cs03_inherit=1\ncs03_align=3\n");
    ASSERT_EQ(res.columnStyles.size(), 3u);
    lumo::test::Canvas canvas(90, 100, RGB(255, 255, 255));
    CDC& dc = canvas.dc;
    // The first three cells show one alignment each at full width. The last two reuse the
    // left-aligned style at widths 40 and 12; with a border of 2 on each side, the narrowest has 8
    // pixels for text.
    const RECT cells[] = {{0, 0, 90, 20}, {0, 20, 90, 40}, {0, 40, 90, 60}, {0, 60, 40, 80}, {0, 80, 12, 100}};
    const int styles[] = {0, 1, 2, 0, 0};
    for (int i = 0; i < 5; ++i)
        DrawColumnStyle(res.ColumnStyle(styles[i]), &dc, cells[i], "Install now");
    EXPECT_TRUE(lumo::test::MatchesReference("cell_text", platform::ImageOfDC(dc.GetSafeHdc())));
    // The cell too narrow for one character and "..." stays empty.
    for (int y = 80; y < 100; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
    // Hit test on the text box: inside the centred text, not at the far left.
    EXPECT_TRUE(IsPointOverColumnText(res.ColumnStyle(1), &dc, cells[1], POINT{45, 30}, "Install now"));
    // This point lies within the cell's borders, which leave columns 2 to 87, but left of the
    // centred text. The test therefore depends on the measured text, not on the cell.
    EXPECT_FALSE(IsPointOverColumnText(res.ColumnStyle(1), &dc, cells[1], POINT{3, 30}, "Install now"));
}

TEST_F(ResourcesTest, IconsTakeRoomBeforeTheText)
{
    Load(std::string(kFonts) +
         "[ICONS]\nicon01_size=6 5\nicon01_pos=1 0\n"
         "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=1\ncs01_align=1\n"
         "cs01_hborder=2\ncs01_vborder=1\ncs01_minsize=0 0\ncs01_icon=1\ncs01_rect_style=0\n"
         "cs02_inherit=1\ncs02_icon=0\n");
    const RECT cell{10, 20, 110, 40};
    const RECT withIcon = GetColumnTextRect(res.ColumnStyle(0), cell);
    // From the cell's left edge at 10 come a border of 2, the icon's 6 pixels and the border
    // again, so the text starts at 20. Without an icon it starts at 12.
    EXPECT_EQ(withIcon.left, 10 + 6 + 4);
    EXPECT_EQ(withIcon.top, 21);
    EXPECT_EQ(withIcon.right, 108);
    EXPECT_EQ(withIcon.bottom, 39);
    EXPECT_EQ(GetColumnTextRect(res.ColumnStyle(1), cell).left, 12);

    lumo::test::Canvas canvas(120, 50, RGB(255, 255, 255));
    const SIZE plain = MeasureColumnText(res.ColumnStyle(1), &canvas.dc, "Ab");
    const SIZE iconic = MeasureColumnText(res.ColumnStyle(0), &canvas.dc, "Ab");
    // The measured size grows by the icon's size in both directions, 6 in width and 5 in height.
    EXPECT_EQ(iconic.cx, plain.cx + 6);
    EXPECT_EQ(iconic.cy, plain.cy + 5);
    // Drawing the cell moves the icon record to the cell's inner corner
    // and draws it there from the default face bitmap.
    DrawColumnStyle(res.ColumnStyle(0), &canvas.dc, cell, nullptr);
    // Drawing writes the position into the icon's shared record, so the record holds the place of
    // the last cell drawn. The null text leaves only the icon to draw.
    EXPECT_EQ(res.icons[0]->rcTarget.left, 12);
    EXPECT_EQ(res.icons[0]->rcTarget.top, 21);
    EXPECT_EQ(canvas.At(12, 21), face.GetPixelColor(1, 0));
    // The icon's source starts at (1, 0) and its target at (12, 21), so canvas pixel (17, 22) is 5
    // right and 1 down, source pixel (6, 1).
    EXPECT_EQ(canvas.At(17, 22), face.GetPixelColor(6, 1));
    // The icon reaches below the 2-row bitmap: those rows are not drawn.
    EXPECT_EQ(canvas.At(17, 25), RGB(255, 255, 255));
}

TEST_F(ResourcesTest, ColumnStyleForAnotherCharacterSetIsMadeOnce)
{
    Load(std::string(kFonts) +
         "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=1\ncs01_align=1\n"
         "cs01_hborder=0\ncs01_vborder=0\ncs01_minsize=0 0\ncs01_icon=0\ncs01_rect_style=0\n");
    ASSERT_EQ(res.columnStyles.size(), 1u);
    // The font table names no character set, so the test reads the one that loading gave the font.
    // Asking for that same set must return the style itself, not a copy.
    const BYTE own = res.fonts[0].logFont.lfCharSet;
    EXPECT_EQ(GetColumnStyleForCharset(0, own), 0);
    const int greek = GetColumnStyleForCharset(0, 161);
    // The new style is appended after the only existing one, so its index is 1 and index 0 keeps
    // its meaning.
    EXPECT_EQ(greek, 1);
    // The new style points to a font of its own with the requested character set; font 0 is not
    // changed, and the last check still finds it at index 0.
    EXPECT_EQ(res.fonts[static_cast<size_t>(res.columnStyles[1].font)].logFont.lfCharSet, 161);
    EXPECT_EQ(GetColumnStyleForCharset(0, 161), greek); // found, not made again
    EXPECT_EQ(res.columnStyles.size(), 2u);
    EXPECT_EQ(FindFont(res.fonts[0].logFont), 0);
}

} // namespace
