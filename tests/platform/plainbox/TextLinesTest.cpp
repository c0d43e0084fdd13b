// Line breaking of the plain message box, measured in characters (every
// character one unit wide) to keep the cases readable.
#include "TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::plainbox::BreakLines;

int Characters(std::string_view piece)
{
    return static_cast<int>(piece.size());
}

// The width is inclusive: ten digits fit a width of 10, while "exactly ten" has eleven characters
// and breaks. Blanks within a line are kept ("a  lot" fills 6), those at a break are dropped. A
// word wider than the line is cut, so 16 letters at 5 give pieces of 5, 5, 5 and 1.
TEST(PlainBoxLines, BreakAtLineBreaksAndBlanksWithinTheWidth)
{
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", 10, {"short"}},
        {"", 10, {""}},
        {"one\n\ntwo", 10, {"one", "", "two"}},
        {"line\r\nbreak", 10, {"line", "break"}},
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"exactly ten", 10, {"exactly", "ten"}},
        {"0123456789", 10, {"0123456789"}},
        {"abcdefghijklmnop", 5, {"abcde", "fghij", "klmno", "p"}},
        {"a  lot   of    blanks", 6, {"a  lot", "of", "blanks"}},
        {"Not enough disk space\n\nPlease free at least 1 MB", 20,
         {"Not enough disk", "space", "", "Please free at least", "1 MB"}},
    };
    // Empty text must still give one empty line, not none.
    for (const Case& c : cases)
        EXPECT_EQ(BreakLines(c.text, c.width, Characters), c.lines) << c.text;
}

} // namespace
