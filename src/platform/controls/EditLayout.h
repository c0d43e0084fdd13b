// Line layout of an edit control: the text is cut at its line breaks ("\r\n"
// or a lone "\n") and, when wrapping is on, at the last blank that fits the
// width (a word longer than the width is cut at a character). Widths come
// from a measuring function so the layout works with any font, and with a
// fixed-width stand-in in tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

struct EditLine {
    size_t start = 0;  // first byte of the line
    size_t end = 0;    // one past its last shown byte (without the break)
    size_t next = 0;   // first byte of the next line
};

// Width in pixels of a run of text.
using MeasureText = std::function<int(std::string_view)>;

class EditLayout {
public:
    // wrap_width <= 0: no wrapping (single-line or horizontally scrolled).
    void Build(const std::string& text, bool multiline, int wrap_width, const MeasureText& measure);

    const std::vector<EditLine>& Lines() const { return lines_; }
    size_t LineCount() const { return lines_.size(); }
    // The line that holds pos; a position at a wrap point belongs to the
    // line it starts.
    size_t LineOf(size_t pos) const;
    // x of pos within its line, from the line's start.
    int XOf(const std::string& text, size_t pos, const MeasureText& measure) const;
    // The character boundary of a line nearest to x (from the line's start).
    size_t PosAt(const std::string& text, size_t line, int x, const MeasureText& measure) const;
    // Width of the widest line.
    int MaxWidth(const std::string& text, const MeasureText& measure) const;

private:
    std::vector<EditLine> lines_;
};

} // namespace platform::controls
