// Text rules of the INI dialect: white space, name comparison, escapes for
// reading and writing, line splitting and the folders that includes and
// write-back use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ufs::ini {

// Space, TAB, LF, VT, FF and CR; bytes 0x80 and above never are.
inline bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The key under which a name is found: ASCII letters folded to lower case,
// every other byte (multibyte sequences included) unchanged.
std::string FoldName(std::string_view name);

// The position of word in text at or after from, letters matched without
// regard to case; npos when absent.
size_t FindNoCase(std::string_view text, std::string_view word, size_t from);

// Each backslash is removed and the byte after it taken literally.
std::string UnescapeName(std::string_view raw);
// Drops the outer quotes of a quoted value and resolves \" \\ \n \r \t;
// any other escaped byte is dropped with its backslash.
std::string UnescapeValue(std::string_view raw);
std::string EscapeName(std::string_view name);
std::string EscapeValue(std::string_view value);

// Splits bytes at LF, CR LF and lone CR; a last line without a line end
// counts.
void SplitLines(std::string_view bytes, std::vector<std::string>& lines);

// The folder include names are resolved against: the main path before its
// last '/', '\' or ']'; "X:." for a bare "X:name"; else "".
std::string IncludeFolder(std::string_view main_path);
// The folder write-back makes its temporary file in: the path before its
// last '/' or '\', or ".".
std::string TempFolder(std::string_view main_path);
// Splits a value into its pieces: at double quotes when it has any, else at
// commas when it has any, else at blanks; each piece trimmed of white space
// and empty pieces dropped.
void SplitValueList(std::string_view value, std::vector<std::string>& pieces);

} // namespace ufs::ini
