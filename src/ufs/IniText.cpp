#include "IniText.h"

#include <cstring>

namespace ufs::ini {
namespace {

// Folds ASCII letters only, whatever the locale; names that differ in the case of other letters
// stay distinct.
char FoldChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string FoldName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

// Returns the position of the first match at or after from, or npos. A start beyond the end finds
// nothing.
size_t FindNoCase(std::string_view text, std::string_view word, size_t from)
{
    if (word.size() > text.size())
        return std::string_view::npos;
    for (size_t i = from; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && FoldChar(text[i + k]) == FoldChar(word[k]))
            ++k;
        if (k == word.size())
            return i;
    }
    return std::string_view::npos;
}

std::string UnescapeName(std::string_view raw)
{
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && ++i == raw.size())
            break;
        name += raw[i];
    }
    return name;
}

std::string UnescapeValue(std::string_view raw)
{
    std::string value;
    if (raw.empty())
        return value;
    bool quoted = raw[0] == '"';
    size_t begin = quoted ? 1 : 0;
    // The last character is taken as the closing quote without being checked. For a value of a
    // single quote the range is empty, and so is the result.
    size_t end = quoted ? raw.size() - 1 : raw.size();
    value.reserve(raw.size());
    for (size_t i = begin; i < end; ++i) {
        if (raw[i] != '\\') {
            value += raw[i];
            continue;
        }
        // The escaped byte comes from the raw value even when it is the
        // closing quote that is otherwise dropped.
        if (++i == raw.size())
            break;
        switch (raw[i]) {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        // An unknown escape loses both characters: "a\xb" is read as "ab".
        default: break;
        }
    }
    return value;
}

std::string EscapeName(std::string_view name)
{
    std::string escaped;
    escaped.reserve(name.size());
    for (char c : name) {
        bool plain = static_cast<unsigned char>(c) >= 0x80 || IsAsciiAlnum(c) || std::strchr("@_/-!.*%", c);
        // strchr also matches the terminating zero of its list, so a zero byte would pass as plain
        // without the second test.
        if (!plain || c == '\0')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string EscapeValue(std::string_view value)
{
    std::string escaped;
    if (value.empty())
        return escaped;
    // A leading space would be skipped on reading and a leading quote taken as an opening one, so
    // these values are quoted: "a" with its quotes is written as "\"a\"". A quote further inside
    // an unquoted value needs no escape.
    bool quoted = IsIniSpace(value[0]) || value[0] == '"';
    escaped.reserve(value.size() + 2);
    if (quoted)
        escaped += '"';
    for (char c : value) {
        switch (c) {
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        case '\\': escaped += "\\\\"; break;
        case '"':
            escaped += quoted ? "\\\"" : "\"";
            break;
        default: escaped += c; break;
        }
    }
    if (quoted)
        escaped += '"';
    return escaped;
}

// Appends to lines without clearing it. "\r\n", "\n" and "\r" each end one line, so "a\r\nb\n"
// gives "a" and "b"; a final break adds no empty line.
void SplitLines(std::string_view bytes, std::vector<std::string>& lines)
{
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
}

std::string IncludeFolder(std::string_view main_path)
{
    size_t cut = main_path.find_last_of("/\\]");
    if (cut != std::string_view::npos)
        return std::string(main_path.substr(0, cut));
    bool letter = main_path.size() >= 2 && ((main_path[0] >= 'a' && main_path[0] <= 'z') ||
                                           (main_path[0] >= 'A' && main_path[0] <= 'Z'));
    if (letter && main_path[1] == ':')
        return std::string(main_path.substr(0, 2)) + ".";
    return {};
}

std::string TempFolder(std::string_view main_path)
{
    size_t cut = main_path.find_last_of("/\\");
    return cut == std::string_view::npos ? std::string(".") : std::string(main_path.substr(0, cut));
}

// Picks one separator for the whole value: a quote if there is one, else a comma, else a space.
// Pieces are trimmed and empty ones dropped, so "a, b c" gives "a" and "b c".
void SplitValueList(std::string_view value, std::vector<std::string>& pieces)
{
    char separator = value.find('"') != std::string_view::npos   ? '"'
                     : value.find(',') != std::string_view::npos ? ','
                                                                 : ' ';
    size_t start = 0;
    // start may equal the size, which handles an empty last piece; the step past the end then
    // stops the loop.
    while (start <= value.size()) {
        size_t end = value.find(separator, start);
        if (end == std::string_view::npos)
            end = value.size();
        size_t first = start, last = end;
        while (first < last && IsIniSpace(value[first]))
            ++first;
        while (last > first && IsIniSpace(value[last - 1]))
            --last;
        if (last > first)
            pieces.emplace_back(value.substr(first, last - first));
        start = end + 1;
    }
}

} // namespace ufs::ini
