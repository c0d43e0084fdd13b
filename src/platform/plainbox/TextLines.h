// Breaks a message into the lines of a box no wider than a given width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::plainbox {

// Measures the width of a piece of text, in pixels.
using TextWidth = std::function<int(std::string_view)>;

// Every line break of the text starts a new line (an empty line stays
// empty); longer lines are broken after the last blank that fits, and a word
// wider than the box alone is broken between characters. Blanks at a break
// are dropped; carriage returns are ignored.
std::vector<std::string> BreakLines(std::string_view text, int max_width, const TextWidth& width);

} // namespace platform::plainbox
