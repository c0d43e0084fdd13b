/*
 * Checks font registration, enumeration, metrics, text extents and text drawing against one known
 * font, DejaVu Sans. The fixture registers the font file once for the suite, and each test is
 * skipped when that gave no font. The tests select a font into a small Canvas, then measure with
 * it or draw and read the pixels back. They put the old font back before deleting their own. The
 * exact numbers expected here belong to this font and do not carry over to another.
 */
#include "GdiTestSupport.h"

#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using gdi_test::Canvas;
using gdi_test::MatchesReference;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Registration is kept in a static member because the fixture object is made anew for each test.
class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // When the file is absent registered_ stays 0, which SetUp takes as the sign to skip.
        if (std::filesystem::exists(kDejaVu))
            registered_ = AddFontResource(kDejaVu);
    }
    void SetUp() override
    {
        if (registered_ == 0)
            GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    }
    // A positive height asks for a cell height, a negative one for an em height. The caller owns
    // the font and has to delete it.
    static HFONT Font(int height, int weight = FW_NORMAL, bool italic = false)
    {
        return CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    }
    static int registered_;
};
int Text::registered_ = 0;

// The caller passes the address of its vector through param. Returning 1 keeps the enumeration
// going; 0 would end it after the first family.
int CALLBACK CollectFamily(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM param)
{
    // The enumeration hands over an ENUMLOGFONTEX whose first member is the LOGFONT, which makes
    // this cast valid.
    const auto* elf = reinterpret_cast<const ENUMLOGFONTEX*>(lf);
    auto* found = reinterpret_cast<std::vector<std::string>*>(param);
    found->push_back(elf->elfLogFont.lfFaceName);
    return 1;
}

TEST_F(Text, RegisteredFamilyIsEnumerated)
{
    EXPECT_GE(registered_, 1);
    EXPECT_EQ(0, AddFontResource("/nonexistent/font.ttf"));
    Canvas c(4, 4);
    LOGFONT query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::string> all;
    // An empty face name together with DEFAULT_CHARSET asks for all families.
    EnumFontFamiliesEx(c.dc(), &query, CollectFamily, reinterpret_cast<LPARAM>(&all), 0);
    EXPECT_NE(std::find(all.begin(), all.end(), "DejaVu Sans"), all.end());

    std::strcpy(query.lfFaceName, "dejavu sans");  // names compare regardless of case
    std::vector<std::string> named;
    EnumFontFamiliesEx(c.dc(), &query, CollectFamily, reinterpret_cast<LPARAM>(&named), 0);
    ASSERT_FALSE(named.empty());
    // The name comes back in the font's own spelling, not in that of the query.
    EXPECT_EQ("DejaVu Sans", named.front());
    std::strcpy(query.lfFaceName, "DejaVuSans");  // blanks matter, as on Windows
    std::vector<std::string> squeezed;
    EnumFontFamiliesEx(c.dc(), &query, CollectFamily, reinterpret_cast<LPARAM>(&squeezed), 0);
    EXPECT_TRUE(squeezed.empty());
    std::strcpy(query.lfFaceName, "No Such Family Anywhere");
    std::vector<std::string> none;
    EnumFontFamiliesEx(c.dc(), &query, CollectFamily, reinterpret_cast<LPARAM>(&none), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(Text, HeightsAndMetricsFollowWindows)
{
    Canvas c(4, 4);
    // The difference between cell and em is the internal leading: height -12 gives an em of 12 in
    // a cell of 14, so a leading of 2.
    struct Case {
        int height;
        int cell;  // tmHeight
        int em;    // tmHeight - tmInternalLeading
    };
    // A positive height is the cell height, a negative one the em height.
    for (const Case k : {Case{16, 16, 14}, Case{-12, 14, 12}, Case{-20, 24, 20}}) {
        HFONT f = Font(k.height);
        HGDIOBJ old = SelectObject(c.dc(), f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
        EXPECT_EQ(k.cell, tm.tmHeight) << k.height;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << k.height;
        EXPECT_EQ(k.em, tm.tmHeight - tm.tmInternalLeading) << k.height;
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        char face[LF_FACESIZE];
        GetTextFace(c.dc(), LF_FACESIZE, face);
        EXPECT_STREQ("DejaVu Sans", face);
        SelectObject(c.dc(), old);
        DeleteObject(f);
    }
    // The named face wins over the family kind (the skin asks FF_ROMAN for
    // fonts that are not swiss).
    HFONT roman = CreateFont(11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_ROMAN,
                             "DejaVu Sans");
    HGDIOBJ before_roman = SelectObject(c.dc(), roman);
    char roman_face[LF_FACESIZE];
    GetTextFace(c.dc(), LF_FACESIZE, roman_face);
    EXPECT_STREQ("DejaVu Sans", roman_face);
    SelectObject(c.dc(), before_roman);
    DeleteObject(roman);

    // Fonts that share a face file still report their own description.
    HFONT greek = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GREEK_CHARSET, 0, 0, 0, FF_SWISS, "DejaVu Sans");
    HFONT bold = Font(-12, FW_BOLD);
    TEXTMETRIC tm{};
    HGDIOBJ old = SelectObject(c.dc(), greek);
    GetTextMetrics(c.dc(), &tm);
    // The character set reported is the one the font was created with, although the plain fonts
    // above use the same family.
    EXPECT_EQ(GREEK_CHARSET, tm.tmCharSet);
    SelectObject(c.dc(), bold);
    GetTextMetrics(c.dc(), &tm);
    EXPECT_EQ(FW_BOLD, tm.tmWeight);
    SelectObject(c.dc(), old);
    DeleteObject(greek);
    DeleteObject(bold);
}

// Splitting a string must not change its total width, so code that measures text piece by piece
// gets the same result as for the whole.
TEST_F(Text, ExtentsAreSumsOfAdvances)
{
    Canvas c(4, 4);
    HFONT f = Font(-12);
    HGDIOBJ old = SelectObject(c.dc(), f);
    SIZE whole{}, left{}, right{}, dots{}, bold_size{};
    ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "Install", 7, &whole));
    GetTextExtentPoint32(c.dc(), "Ins", 3, &left);
    GetTextExtentPoint32(c.dc(), "tall", 4, &right);
    EXPECT_EQ(whole.cx, left.cx + right.cx);  // no kerning, as Windows
    // The height is the cell height of the -12 font, 14, whatever the letters are.
    EXPECT_EQ(14, whole.cy);
    GetTextExtentPoint32(c.dc(), "...", 3, &dots);
    EXPECT_GT(dots.cx, 0);
    SIZE empty{};
    ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "", 0, &empty));
    EXPECT_EQ(0, empty.cx);

    // UTF-8 text, and an invalid byte measured as its Latin-1 character.
    SIZE utf8{}, latin1{}, e{};
    GetTextExtentPoint32(c.dc(), "\xC3\xA9", 2, &utf8);  // é in UTF-8
    GetTextExtentPoint32(c.dc(), "\xE9", 1, &latin1);    // é as a lone byte
    GetTextExtentPoint32(c.dc(), "e", 1, &e);
    EXPECT_EQ(utf8.cx, latin1.cx);
    // The accent adds no width: é advances as far as e in this font.
    EXPECT_EQ(e.cx, utf8.cx);

    HFONT bold = Font(-12, FW_BOLD);
    SelectObject(c.dc(), bold);
    GetTextExtentPoint32(c.dc(), "Install", 7, &bold_size);
    // Bold text must be measured with bold advances, not with those of the regular face.
    EXPECT_GT(bold_size.cx, whole.cx);
    SelectObject(c.dc(), old);
    DeleteObject(f);
    DeleteObject(bold);
}

// The three drawings use separate parts of the canvas: rows 1 to 14, then a box at the lower left,
// then one at the lower right. The order matters, since the lower right must still be white when
// the clipping is checked.
TEST_F(Text, ClippedOpaqueAndTransparentText)
{
    Canvas c(64, 32, RGB(255, 255, 255));
    HFONT f = Font(-12);
    HGDIOBJ old = SelectObject(c.dc(), f);
    SetTextColor(c.dc(), RGB(0, 0, 160));

    // Transparent: only glyph pixels change, blended towards the text colour.
    SetBkMode(c.dc(), TRANSPARENT);
    ExtTextOut(c.dc(), 2, 1, 0, nullptr, "Wave", 4, nullptr);
    // Starts at the channel sum of white, 765, and falls to that of the darkest pixel found.
    int darkest = 255 * 3;
    for (int y = 1; y < 15; ++y)
        for (int x = 2; x < 40; ++x) {
            const COLORREF p = c.at(x, y);
            darkest = std::min(darkest, GetRValue(p) + GetGValue(p) + GetBValue(p));
            // From white to (0, 0, 160) red falls by 255 but blue only by 95, so no blend has more
            // red than blue.
            EXPECT_GE(GetBValue(p), GetRValue(p));  // only blends of white and the text colour
        }
    // The pure text colour sums to 160; the other 60 allow for smoothed strokes that never reach
    // full colour.
    EXPECT_LE(darkest, 160 + 60);
    EXPECT_EQ(RGB(255, 255, 255), c.at(1, 1));

    // Clipped to a box, with an opaque background: nothing outside the box.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(255, 255, 0));
    RECT box{2, 17, 30, 31};
    ExtTextOut(c.dc(), 2, 17, ETO_CLIPPED, &box, "Installation", 12, nullptr);
    // The right edge of the box is exclusive, so column 30 is already outside and must be white.
    for (int y = 16; y < 32; ++y)
        for (int x = 30; x < 64; ++x)
            ASSERT_EQ(RGB(255, 255, 255), c.at(x, y)) << x << "," << y;
    EXPECT_EQ(RGB(255, 255, 0), c.at(2, 30));  // the opaque cell, clipped

    // ETO_OPAQUE fills the whole rectangle in the background colour.
    RECT opaque{40, 17, 62, 31};
    // With an empty string there are no glyphs, so the fill comes from the rectangle alone.
    ExtTextOut(c.dc(), 42, 17, ETO_OPAQUE | ETO_CLIPPED, &opaque, "", 0, nullptr);
    EXPECT_EQ(RGB(255, 255, 0), c.at(40, 17));
    // The last pixel inside, as the right edge 62 and the bottom edge 31 are exclusive.
    EXPECT_EQ(RGB(255, 255, 0), c.at(61, 30));
    // The reference picture holds all three drawings, so the comparison has to come after the last
    // of them.
    EXPECT_TRUE(MatchesReference("text", c.image()));
    SelectObject(c.dc(), old);
    DeleteObject(f);
}

TEST_F(Text, DrawTextAlignsAndMeasures)
{
    Canvas c(64, 40);
    HFONT f = Font(-12);
    HGDIOBJ old = SelectObject(c.dc(), f);
    RECT calc{0, 0, 200, 0};
    // Two lines of 14 make 28. DT_CALCRECT draws nothing and rewrites the rectangle instead,
    // cutting the width from 200 to the longer line, "two".
    EXPECT_EQ(28, DrawText(c.dc(), "one\ntwo", -1, &calc, DT_CALCRECT));
    EXPECT_EQ(28, calc.bottom);
    SIZE two{};
    GetTextExtentPoint32(c.dc(), "two", 3, &two);
    EXPECT_EQ(two.cx, calc.right);

    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{0, 0, 64, 40};
    // The & marks the next letter as a shortcut and is not drawn itself, so the centred width is
    // that of "Ok".
    DrawText(c.dc(), "&Ok", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SIZE ok{};
    GetTextExtentPoint32(c.dc(), "Ok", 2, &ok);
    // Nothing drawn left of the centred text box.
    for (int x = 0; x < (64 - ok.cx) / 2 - 1; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_EQ(RGB(255, 255, 255), c.at(x, y)) << x << "," << y;
    SelectObject(c.dc(), old);
    DeleteObject(f);
}

} // namespace
