// The edit control's text model and line layout, without a window: a fixed
// width of 10 pixels per byte stands in for a font.
#include "EditLayout.h"
#include "EditText.h"

#include <win/edit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::controls::EditLayout;
using platform::controls::EditText;

namespace {

// Measures bytes, not characters, so a two-byte UTF-8 character is 20 wide: a width of 30 holds
// one of them but not two.
int TenPerByte(std::string_view s) { return static_cast<int>(s.size()) * 10; }

// Cuts the text at each line's byte offsets, end exclusive. Blanks at a wrap stay with the line
// before it, while the bytes of a hard break belong to no line.
std::vector<std::string> LinesOf(const std::string& text, bool multiline, int width)
{
    EditLayout layout;
    layout.Build(text, multiline, width, TenPerByte);
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines())
        lines.push_back(text.substr(line.start, line.end - line.start));
    return lines;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    bool multiline;
    // In pixels; 0 turns wrapping off, leaving only hard breaks to end a line.
    int width;
    std::vector<std::string> lines;
};

class EditWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(EditWrap, CutsLines)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(LinesOf(c.text, c.multiline, c.width), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, EditWrap,
    testing::Values(
        WrapCase{"AtLastBlankThatFits", "aaa bbb ccc", true, 70, {"aaa bbb ", "ccc"}},
        WrapCase{"BlanksStayAtLineEnd", "aaa    bbb", true, 40, {"aaa    ", "bbb"}},
        WrapCase{"LongWordAtCharacter", "abcdefghij", true, 40, {"abcd", "efgh", "ij"}},
        WrapCase{"HardBreaks", "one\r\ntwo\nthree", true, 0, {"one", "two", "three"}},
        WrapCase{"TrailingBreakGivesEmptyLine", "one\r\n", true, 0, {"one", ""}},
        WrapCase{"NoWrapWithoutWidth", "aaa bbb ccc", true, 0, {"aaa bbb ccc"}},
        WrapCase{"SingleLineIgnoresWidth", "aaa bbb ccc", false, 30, {"aaa bbb ccc"}},
        WrapCase{"MultiByteCharacterNotSplit", "\xc3\xa9\xc3\xa9\xc3\xa9", true, 30, {"\xc3\xa9", "\xc3\xa9", "\xc3\xa9"}},
        // Lines of 90 bytes, longer than the first run the layout measures.
        WrapCase{"LinesLongerThanTheFirstProbe", Repeat("abcdefgh ", 30), true, 900,
                 {Repeat("abcdefgh ", 10), Repeat("abcdefgh ", 10), Repeat("abcdefgh ", 10)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditLayout, WrappingALongParagraphMeasuresEachLineAFewTimes)
{
    // One paragraph of 1 MiB in lines of 20 bytes: the work stays a small
    // multiple of the text, not of the text times the number of lines.
    const std::string text = Repeat("abcdefghi ", 1 << 17);
    size_t measured = 0;
    auto counting = [&](std::string_view s) {
        measured += s.size();
        return TenPerByte(s);
    };
    EditLayout layout;
    layout.Build(text, true, 200, counting);
    EXPECT_EQ(layout.LineCount(), text.size() / 20);
    EXPECT_LT(measured, 40 * text.size());
}

TEST(EditLayout, HitTestingAndPositionsRoundTrip)
{
    std::string text = "abc\r\ndefgh";
    EditLayout layout;
    layout.Build(text, true, 0, TenPerByte);
    EXPECT_EQ(layout.LineOf(3), 0u);  // end of the first line
    EXPECT_EQ(layout.LineOf(5), 1u);  // after the break
    // The second line starts at byte 5, after the two break bytes, so position 7 is two bytes in:
    // x is 20.
    EXPECT_EQ(layout.XOf(text, 7, TenPerByte), 20);
    // Nearest boundary: 14 px is nearer to 10 than to 20.
    EXPECT_EQ(layout.PosAt(text, 1, 14, TenPerByte), 6u);
    EXPECT_EQ(layout.PosAt(text, 1, 16, TenPerByte), 7u);
    // An x beyond either end of the line gives that end, not a position on a neighbouring line.
    EXPECT_EQ(layout.PosAt(text, 1, 1000, TenPerByte), text.size());
    EXPECT_EQ(layout.PosAt(text, 0, -50, TenPerByte), 0u);
}

TEST(EditText, StepsOverLineBreaksAndWholeCharacters)
{
    EditText t(ES_MULTILINE);
    t.SetText("a\r\n\xc3\xa9z");
    EXPECT_EQ(t.NextPos(1), 3u);  // over "\r\n"
    EXPECT_EQ(t.PrevPos(3), 1u);
    EXPECT_EQ(t.NextPos(3), 5u);  // over the two bytes of one character
    EXPECT_EQ(t.PrevPos(5), 3u);
    // Both ends move back to the nearest valid boundary: 2 lies between "\r" and "\n" and becomes
    // 1, 4 lies inside the character and becomes 3.
    t.SetSel(2, 4);               // the middle of the break and of the character
    EXPECT_EQ(t.Anchor(), 1u);
    EXPECT_EQ(t.Caret(), 3u);
    t.MoveCaret(3, false);
    EXPECT_TRUE(t.DeleteBackward());
    EXPECT_EQ(t.Text(), "a\xc3\xa9z");
}

TEST(EditText, LimitDropsTheRestWithoutBreakingCharacters)
{
    EditText t;
    t.SetLimit(4);
    t.SetText("ab");
    t.MoveCaret(2, false);
    // The limit counts bytes. "ab" plus "c" makes 3, and the two-byte character would make 5, so
    // it is dropped whole instead of leaving half of it in the last free byte.
    EXPECT_TRUE(t.ReplaceSelection("c\xc3\xa9", true));
    EXPECT_EQ(t.Text(), "abc");
    EXPECT_TRUE(t.HitLimit());
    // One byte is still free, so "d" goes in and "e" is dropped. The call reports success because
    // something changed; the next one has no room at all and returns false.
    EXPECT_TRUE(t.ReplaceSelection("de", true));
    EXPECT_EQ(t.Text(), "abcd");
    EXPECT_FALSE(t.ReplaceSelection("f", true));
}

TEST(EditText, StyleRulesApplyToTypedAndSetText)
{
    EditText single(ES_UPPERCASE);
    single.SetText("first line\r\nsecond");
    EXPECT_EQ(single.Text(), "FIRST LINE\r\nSECOND");
    single.MoveCaret(single.Text().size(), false);
    single.ReplaceSelection("x\ny", true);
    EXPECT_EQ(single.Text(), "FIRST LINE\r\nSECONDX");

    EditText read_only(ES_READONLY | ES_MULTILINE);
    read_only.SetText("fixed");
    EXPECT_FALSE(read_only.ReplaceSelection("typed", true));
    EXPECT_FALSE(read_only.DeleteForward());
    EXPECT_TRUE(read_only.ReplaceSelection("by program ", false));
    EXPECT_EQ(read_only.Text(), "by program fixed");
}

} // namespace
