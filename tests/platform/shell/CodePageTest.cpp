/*
 * Checks the text conversions between UTF-8 and UTF-16 in both directions, together with the
 * lengths and error codes they report. Bytes that are not valid UTF-8 pass through as Latin-1
 * unless the caller asks for an error.
 */
#include <win/error.h>
#include <win/stringapiset.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, ConvertsUtf8AndUtf16BothWays)
{
    struct Case {
        std::string bytes;
        std::u16string wide;
        std::string back; // the UTF-8 that converting back gives
    };
    // In "a\xe9z" the middle byte announces a longer sequence, but z does not continue it. It
    // becomes U+00E9, and converting back gives the two bytes C3 A9.
    const Case cases[] = {
        {"C:\\Program Files\\", u"C:\\Program Files\\", "C:\\Program Files\\"},
        {"Sch\xc3\xb6n \xe2\x98\x83 \xf0\x9f\x98\x80", u"Sch\u00f6n \u2603 \U0001F600",
         "Sch\xc3\xb6n \xe2\x98\x83 \xf0\x9f\x98\x80"},
        // A byte that starts no valid sequence stands for itself (Latin-1).
        {"a\xe9z", u"a\u00e9z", "a\xc3\xa9z"},
        {"\xc0\xaf", u"\u00c0\u00af", "\xc3\x80\xc2\xaf"}, // overlong form
    };
    for (const auto& c : cases) {
        WCHAR wide[64];
        int n = MultiByteToWideChar(CP_ACP, 0, c.bytes.c_str(), -1, wide, 64);
        // A length of -1 means up to and including the zero, so the count is one more than the
        // text.
        ASSERT_EQ(n, static_cast<int>(c.wide.size() + 1)) << c.bytes;
        EXPECT_EQ(std::u16string(wide), c.wide) << c.bytes;
        char narrow[64];
        n = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 64, nullptr, nullptr);
        ASSERT_EQ(n, static_cast<int>(c.back.size() + 1)) << c.bytes;
        EXPECT_EQ(std::string(narrow), c.back);
    }
}

TEST(CodePage, SizesAndShortBuffersAsWindowsReportsThem)
{
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    WCHAR small[2];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "a\xff", -1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    const WCHAR lone[] = {0xD800, u'x', 0};
    char narrow[8];
    // The lone surrogate becomes U+FFFD, three bytes in UTF-8; with x and the zero that makes 5.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, narrow, 8, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(narrow), "\xef\xbf\xbdx");
}

} // namespace
