/*
 * Breaks text into lines that fit max_width as measured by the caller's width function. BreakLines
 * splits at line feeds, and BreakParagraph wraps each piece, at a blank where it can. A single
 * character wider than the limit still gets its own line, so the loop always advances.
 */
#include "TextLines.h"

namespace platform::plainbox {
namespace {

// Appends the lines of one paragraph (text without line breaks).
void BreakParagraph(std::string_view paragraph, int max_width, const TextWidth& width,
                    std::vector<std::string>& lines)
{
    if (paragraph.empty()) {
        lines.emplace_back();
        return;
    }
    while (!paragraph.empty()) {
        if (width(paragraph) <= max_width) {
            lines.emplace_back(paragraph);
            return;
        }
        // The longest prefix that fits, at least one character.
        std::size_t fits = 1;
        while (fits < paragraph.size() && width(paragraph.substr(0, fits + 1)) <= max_width)
            ++fits;
        std::size_t cut = fits;
        // The search includes the character after the fitting prefix: "abc def" with room for
        // three cuts at 3, keeping "abc" whole. A blank at index 0 would give an empty line.
        std::size_t blank = paragraph.substr(0, fits + 1).find_last_of(' ');
        if (blank != std::string_view::npos && blank > 0)
            cut = blank;
        std::string_view line = paragraph.substr(0, cut);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        lines.emplace_back(line);
        paragraph.remove_prefix(cut);
        while (!paragraph.empty() && paragraph.front() == ' ')
            paragraph.remove_prefix(1);
    }
}

} // namespace

std::vector<std::string> BreakLines(std::string_view text, int max_width, const TextWidth& width)
{
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    std::vector<std::string> lines;
    std::string_view rest = plain;
    while (true) {
        // Without a line feed, substr takes the whole rest. "a\n" yields "a" and an empty line.
        std::size_t end = rest.find('\n');
        BreakParagraph(rest.substr(0, end), max_width, width, lines);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace platform::plainbox
