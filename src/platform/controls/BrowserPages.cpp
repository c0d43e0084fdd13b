#include "BrowserPages.h"

#include <cctype>

namespace platform::controls {

// The look of the elements before a page styles them: blocks and their
// margins, headings, lists, tables, links, and the elements not shown.
const char* const kMasterStyleSheet = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, main, aside, figure,
figcaption { display: block; }
head, style, script, title, meta, link, base, template, noscript { display: none; }
body { margin: 8px; color: black; background-color: white; font-size: 16px; line-height: normal; }
p, blockquote, ul, ol, dl, fieldset, form, figure, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
center { text-align: center; }
hr { border-top: 1px solid #a0a0a0; margin: 0.5em 0; height: 0; }
ul, ol, dir, menu { padding-left: 40px; }
dd { margin-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
ol ol, ul ol { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
img { display: inline-block; }
a:link { color: #0000ee; text-decoration: underline; cursor: pointer; }
br { display: block; }
)css";

namespace {

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::string ErrorPage(const std::string& address, const std::string& reason)
{
    return "<html><head><style>body { font-family: sans-serif; margin: 16px; color: #202020; }"
           " h1 { font-size: 18px; color: #a02020; } p { font-size: 13px; }</style></head>"
           "<body><h1>This page cannot be shown</h1><p>" +
           Escaped(reason) + "</p><p>" + Escaped(address) + "</p></body></html>";
}

namespace {

bool InList(const std::string& name, const char* const* list)
{
    for (; *list; ++list)
        if (name == *list)
            return true;
    return false;
}

// Elements without content, and those whose end tag HTML implies.
const char* const kUncounted[] = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                  "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th",
                                  "option", "optgroup", "tbody", "thead", "tfoot", "colgroup", "html", "head",
                                  "body", nullptr};
// Elements whose content is text up to their end tag.
const char* const kRawText[] = {"script", "style", "textarea", "title", "xmp", nullptr};

} // namespace

int NestingDepth(const std::string& page, int limit)
{
    std::string html = page;
    for (char& c : html)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int depth = 0, deepest = 0;
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos && deepest <= limit) {
        if (html.compare(i, 4, "<!--") == 0) {
            const size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        size_t at = i + (closing ? 2 : 1);
        std::string name;
        while (at < html.size() && std::isalnum(static_cast<unsigned char>(html[at])))
            name += html[at++];
        const size_t end = html.find('>', at);
        if (name.empty() || end == std::string::npos) {
            i = at;
            continue;
        }
        const bool empty = html[end - 1] == '/';
        i = end + 1;
        if (!closing && InList(name, kRawText)) {
            const size_t close = html.find("</" + name, i);
            i = close == std::string::npos ? html.size() : close;
            continue;
        }
        if (InList(name, kUncounted) || empty)
            continue;
        if (closing) {
            depth = depth > 0 ? depth - 1 : 0;
        } else {
            ++depth;
            deepest = depth > deepest ? depth : deepest;
        }
    }
    return deepest;
}

} // namespace platform::controls
