/*
 * Checks CString's formatting, slicing, searching, direct buffer access and editing in place.
 * Slices clip arguments outside the string and searches answer -1, whereas GetAt ends the process,
 * so that case needs a death test. Each test builds its own strings, and no state passes between
 * them.
 */
#include <mfc/CString.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CString, FormatProducesOutputOfAnyLength)
{
    CString s;
    s.Format("%s=%d", "x", -14);
    EXPECT_STREQ("x=-14", s);

    std::string longText(5000, 'a');
    s.Format("[%s] %d%%", longText.c_str(), 7);
    // The two brackets, the space, the 7 and the percent sign add five characters to the 5000.
    EXPECT_EQ(5000 + 5, s.GetLength());
    EXPECT_EQ("[" + longText + "] 7%", std::string(s));
}

struct SliceCase {
    const char* what;
    CString result;
    const char* expected;
};

TEST(CString, SlicesClipTheirArguments)
{
    const CString s("abcdef");
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) gives "abc", not "a".
    const SliceCase cases[] = {
        {"Mid inside", s.Mid(2, 3), "cde"},
        {"Mid to end", s.Mid(4), "ef"},
        {"Mid past end", s.Mid(6), ""},
        {"Mid far past end", s.Mid(10, 2), ""},
        {"Mid negative first", s.Mid(-2, 3), "abc"},
        {"Mid count too long", s.Mid(3, 100), "def"},
        {"Mid negative count", s.Mid(1, -1), ""},
        {"Left", s.Left(2), "ab"},
        {"Left too long", s.Left(9), "abcdef"},
        {"Left negative", s.Left(-1), ""},
        {"Right", s.Right(2), "ef"},
        {"Right too long", s.Right(9), "abcdef"},
    };
    for (const SliceCase& c : cases)
        EXPECT_STREQ(c.expected, c.result) << c.what;
}

TEST(CString, FindAndReverseFind)
{
    const CString s("a.b.c");
    EXPECT_EQ(1, s.Find('.'));
    EXPECT_EQ(3, s.Find('.', 2));
    EXPECT_EQ(-1, s.Find('.', 4));
    EXPECT_EQ(-1, s.Find('.', 5));   // start at the end
    EXPECT_EQ(-1, s.Find('.', 99));  // start past the end
    EXPECT_EQ(0, s.Find('a', -3));   // negative start counts as 0
    EXPECT_EQ(2, s.Find("b.c"));
    EXPECT_EQ(-1, s.Find("b.c", 3));
    EXPECT_EQ(0, s.Find(""));
    EXPECT_EQ(3, s.ReverseFind('.'));
    EXPECT_EQ(-1, s.ReverseFind('x'));
    EXPECT_EQ(-1, CString().Find('a'));
    // The earliest position in the string wins, not the order of the set: '.' at 1 comes before
    // 'b' at 2.
    EXPECT_EQ(1, s.FindOneOf("x.b"));
}

TEST(CString, BufferRoundTrip)
{
    CString s("old");
    char* buffer = s.GetBuffer(260);
    std::strcpy(buffer, "C:\\Windows\\System32");
    // Without an argument the new length is read from the terminator, so the text written to the
    // buffer must have one.
    s.ReleaseBuffer();
    EXPECT_STREQ("C:\\Windows\\System32", s);
    EXPECT_EQ(19, s.GetLength());

    // A buffer that is not written keeps the old text.
    s.GetBuffer(500);
    s.ReleaseBuffer();
    EXPECT_STREQ("C:\\Windows\\System32", s);

    s.GetBuffer(10)[2] = '\0';
    // A given length overrides the terminator: the null at index 2 would leave "C:", but 1 keeps
    // just "C".
    s.ReleaseBuffer(1);
    EXPECT_STREQ("C", s);
}

TEST(CString, EditingOperations)
{
    CString s(" \tMixed Case\r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_STREQ("Mixed Case", s);
    s.MakeUpper();
    EXPECT_STREQ("MIXED CASE", s);
    s.MakeLower();
    EXPECT_STREQ("mixed case", s);
    EXPECT_EQ(0, s.CompareNoCase("MIXED case"));
    EXPECT_LT(s.CompareNoCase("mixed cases"), 0);
    EXPECT_NE(0, s.Compare("MIXED CASE"));

    CString path("a\\b\\c");
    EXPECT_EQ(2, path.Replace('\\', '/'));
    EXPECT_STREQ("a/b/c", path);
    // The replacement contains the searched text. The search goes on behind what was inserted, so
    // each slash is doubled once and the count stays 2.
    EXPECT_EQ(2, path.Replace("/", "//"));
    EXPECT_STREQ("a//b//c", path);
    // An empty search text counts as no match, although Find reports it at 0.
    EXPECT_EQ(0, path.Replace("", "x"));

    CString quoted("\"x\"");
    quoted.TrimLeft('"');
    quoted.TrimRight("\"");
    EXPECT_STREQ("x", quoted);

    CString joined = CString("a") + "b" + 'c';
    joined += CString("d");
    joined += 'e';
    EXPECT_STREQ("abcde", joined);
    EXPECT_EQ('c', joined[2]);
    EXPECT_TRUE(joined == "abcde");
    joined.Empty();
    EXPECT_TRUE(joined.IsEmpty());
}

TEST(CStringDeathTest, IndexOutsideTheStringStops)
{
    CString s("ab");
    // Valid indexes are 0 and 1; the terminator's place at 2 is already outside.
    EXPECT_DEATH(s.GetAt(2), "CString::GetAt");
}

} // namespace
