#include "EditLayout.h"

#include <algorithm>
#include <vector>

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

// The first character boundary at or after pos, at most end.
size_t CharStart(const std::string& text, size_t pos, size_t end)
{
    pos = std::min(pos, end);
    while (pos < end && IsContinuation(text[pos]))
        ++pos;
    return pos;
}

// The end of the longest run of whole characters from start that fits the
// width, or end when the whole rest fits. Probes of doubling length find a
// run that does not fit, and a binary search between the last two probes
// finds the exact end, so each line costs a few measurements of about its
// own length, however long the paragraph is.
size_t FitEnd(const std::string& text, size_t start, size_t end, int width, const MeasureText& measure)
{
    auto fits = [&](size_t to) { return measure(std::string_view(text).substr(start, to - start)) <= width; };
    size_t lo = start;  // the longest probe that fits
    size_t hi = start;  // the first probe that does not
    for (size_t probe = 64;; probe *= 2) {
        hi = CharStart(text, start + probe, end);
        if (!fits(hi))
            break;
        if (hi == end)
            return end;
        lo = hi;
    }
    std::vector<size_t> bounds;
    for (size_t p = NextChar(text, lo, hi); p < hi; p = NextChar(text, p, hi))
        bounds.push_back(p);
    // The last boundary that fits: measured widths grow with the run.
    auto first_over = std::partition_point(bounds.begin(), bounds.end(), fits);
    return first_over == bounds.begin() ? lo : *(first_over - 1);
}

// Appends the lines of one paragraph [start, end), wrapped to width.
void WrapParagraph(const std::string& text, size_t start, size_t end, size_t next, int width,
                   const MeasureText& measure, std::vector<EditLine>& lines)
{
    while (true) {
        size_t fit = width <= 0 ? end : FitEnd(text, start, end, width, measure);
        if (fit == end) {
            lines.push_back({start, end, next});
            return;
        }
        // At least one character on every line.
        if (fit == start)
            fit = NextChar(text, start, end);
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
