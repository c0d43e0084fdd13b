#include "EditLayout.h"

#include <algorithm>

namespace platform::controls {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t NextChar(const std::string& text, size_t pos, size_t end)
{
    ++pos;
    while (pos < end && IsContinuation(text[pos]))
        ++pos;
    return pos;
}

// Appends the lines of one paragraph [start, end), wrapped to width.
void WrapParagraph(const std::string& text, size_t start, size_t end, size_t next, int width,
                   const MeasureText& measure, std::vector<EditLine>& lines)
{
    while (true) {
        if (width <= 0 || measure(std::string_view(text).substr(start, end - start)) <= width) {
            lines.push_back({start, end, next});
            return;
        }
        // Longest prefix that fits, by whole characters (at least one).
        size_t fit = NextChar(text, start, end);
        for (size_t p = fit; p < end;) {
            size_t q = NextChar(text, p, end);
            if (measure(std::string_view(text).substr(start, q - start)) > width)
                break;
            fit = q;
            p = q;
        }
        // Break after the last blank inside the fitting part; the blanks that
        // follow stay at the end of this line.
        size_t brk = fit;
        bool at_blank = text[fit] == ' ' || text[fit] == '\t';
        for (size_t p = fit; !at_blank && p > start; --p)
            if (text[p - 1] == ' ' || text[p - 1] == '\t') {
                brk = p;
                break;
            }
        while (brk < end && (text[brk] == ' ' || text[brk] == '\t'))
            ++brk;
        if (brk >= end) {
            lines.push_back({start, end, next});
            return;
        }
        lines.push_back({start, brk, brk});
        start = brk;
    }
}

} // namespace

void EditLayout::Build(const std::string& text, bool multiline, int wrap_width, const MeasureText& measure)
{
    lines_.clear();
    if (!multiline) {
        lines_.push_back({0, text.size(), text.size()});
        return;
    }
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            WrapParagraph(text, start, text.size(), text.size(), wrap_width, measure, lines_);
            return;
        }
        size_t end = (nl > start && text[nl - 1] == '\r') ? nl - 1 : nl;
        WrapParagraph(text, start, end, nl + 1, wrap_width, measure, lines_);
        start = nl + 1;
    }
}

size_t EditLayout::LineOf(size_t pos) const
{
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
        if (pos < lines_[i + 1].start)
            return i;
    return lines_.empty() ? 0 : lines_.size() - 1;
}

int EditLayout::XOf(const std::string& text, size_t pos, const MeasureText& measure) const
{
    const EditLine& line = lines_[LineOf(pos)];
    pos = std::clamp(pos, line.start, line.end);
    return measure(std::string_view(text).substr(line.start, pos - line.start));
}

size_t EditLayout::PosAt(const std::string& text, size_t line_index, int x, const MeasureText& measure) const
{
    const EditLine& line = lines_[std::min(line_index, lines_.size() - 1)];
    size_t best = line.start;
    int prev_x = 0;
    for (size_t p = line.start; p < line.end;) {
        size_t q = NextChar(text, p, line.end);
        int qx = measure(std::string_view(text).substr(line.start, q - line.start));
        if (x < (prev_x + qx) / 2)
            return best;
        best = q;
        prev_x = qx;
        p = q;
    }
    // A wrapped line's last blank is not a caret stop of its own: clicking
    // past the end lands before the next line's first character, which is
    // the same position.
    return best;
}

int EditLayout::MaxWidth(const std::string& text, const MeasureText& measure) const
{
    int widest = 0;
    for (const EditLine& line : lines_)
        widest = std::max(widest, measure(std::string_view(text).substr(line.start, line.end - line.start)));
    return widest;
}

} // namespace platform::controls
