/*
 * Checks that a command line is split into arguments by the Windows quoting rules, and that
 * quoting a list and splitting the result gives the same list back.
 */
#include <platform/command_line.h>

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, SplitsByTheWindowsRules)
{
    struct Case {
        const char* line;
        Args args;
    };
    // Three backslashes before a quote give one backslash and a literal quote, so a\\\"b becomes
    // a\"b. Backslashes with no quote after them stay as they are.
    const Case cases[] = {
        {R"("C:\Temp\_temp\setup.exe" C:\Down Loads\starter.exe)",
         {R"(C:\Temp\_temp\setup.exe)", R"(C:\Down)", R"(Loads\starter.exe)"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        // The program token knows no backslash rules; a quote only groups.
        {R"("C:\dir\"x y)", {R"(C:\dir\x)", "y"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p "a\\" b)", {"p", R"(a\)", "b"}},
        {R"(p a\b\\c)", {"p", R"(a\b\\c)"}},
        {R"(p "say ""hi""")", {"p", R"(say "hi")"}},
        {R"(p "" x)", {"p", "", "x"}},
        {"  \tp   x\t ", {"p", "x"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args);
    }
}

TEST(CommandLineTest, QuotingRoundTrips)
{
    const Args samples[] = {
        {"/usr/bin/prog", "plain"},
        {"/opt/my prog", "with space", "", "tab\there"},
        {"p", R"(C:\trailing\)", R"(C:\with space\)", R"(quote"inside)", R"(back\\"slash)"},
    };
    // Comparing the whole list also catches a lost empty argument, or a trailing backslash that
    // swallows the closing quote.
    for (const auto& args : samples) {
        std::string line = platform::QuoteCommandLine(args);
        SCOPED_TRACE(line);
        EXPECT_EQ(platform::SplitCommandLine(line), args);
    }
    EXPECT_EQ(platform::QuoteCommandLine({"a", "b c"}), "a \"b c\"");
}

} // namespace
