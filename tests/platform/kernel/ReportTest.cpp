/*
 * Checks that a report reaches stderr as one line, with line breaks inside the text written as
 * visible escapes.
 */
#include <platform/report.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Capturing must begin before the report is made. The text is the only argument, so each format
// needs exactly one %s.
std::string Reported(const char* module, const char* format, const char* text)
{
    testing::internal::CaptureStderr();
    platform::Report(module, format, text);
    return testing::internal::GetCapturedStderr();
}

TEST(Report, WritesOneLineWithTheModuleInFront)
{
    // Must outlive the table, which keeps only a pointer to its characters.
    const std::string long_text(5000, 'x');
    struct Case {
        const char* module;
        const char* format;
        const char* text;
        std::string line;
    };
    const Case cases[] = {
        {"user", "SetWindowPos: %s", "unsupported flags", "user: SetWindowPos: unsupported flags\n"},
        {"controls", "message box \"%s\"", "Setup", "controls: message box \"Setup\"\n"},
        {"kernel", "%s", "first\nsecond\r\nthird", "kernel: first\\nsecond\\r\\nthird\n"},
        {"gdi", "%s", long_text.c_str(), "gdi: " + long_text + "\n"},
        {"shell", "%s", "", "shell: \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reported(c.module, c.format, c.text), c.line) << c.format;
}

} // namespace
