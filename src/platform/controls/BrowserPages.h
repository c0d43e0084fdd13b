// The texts the browser control brings along: the default style of every
// HTML element (the master style sheet, under the page's own styles) and
// the page shown when a page cannot be.
#pragma once

#include <string>

namespace platform::controls {

extern const char* const kMasterStyleSheet;

// A page saying that the page at address cannot be shown, and why.
std::string ErrorPage(const std::string& address, const std::string& reason);

// How deeply the elements of a page nest, counted from its tags (the
// elements whose end tags HTML lets out, and the empty ones, not counted);
// the count stops once it passes limit.
int NestingDepth(const std::string& html, int limit);

} // namespace platform::controls
