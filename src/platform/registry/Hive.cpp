/*
 * Keeps a registry hive as a tree of keys and converts it to and from a line-based text. Serialize
 * writes the root's values and then the keys depth first, each as a header line followed by its
 * value lines; Parse reads the lines back, remembering the key that the last header named. Lookups
 * go through FoldName: the folded name is the map key, while the entry itself keeps its spelling.
 * The writing and reading helpers mirror each other, so a change to the text form has to be made
 * on both sides.
 */
#include "Hive.h"

#include <win/registry.h>

#include <charconv>
#include <cstdio>

namespace platform::registry {
namespace {

constexpr std::string_view kMagic = "LUMO-REGISTRY 1";

struct TypeName {
    DWORD type;
    std::string_view name;
};
// Read in both directions, by TypeToken for writing and by ParseType for reading; a type without
// an entry here is written as a decimal number.
constexpr TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},         {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},       {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},         {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ || type == REG_LINK;
}

std::string TypeToken(DWORD type)
{
    for (const auto& t : kTypeNames)
        if (t.type == type)
            return std::string(t.name);
    return std::to_string(type);
}

std::optional<DWORD> ParseType(std::string_view token)
{
    for (const auto& t : kTypeNames)
        if (t.name == token)
            return t.type;
    DWORD number = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
    // The whole token has to be one number: "12x" stops early and a number beyond 32 bits reports
    // an error, and both are refused.
    if (ec != std::errc() || end != token.data() + token.size() || token.empty())
        return std::nullopt;
    return number;
}

const char kHex[] = "0123456789abcdef";

// Quotes bytes so that any byte string survives a line-based text file:
// the quote, the backslash and control bytes are escaped; bytes 0x80 and
// above are kept as they are (UTF-8 text stays readable).
void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    // Unsigned, because with a signed char the bytes from 0x80 up would be negative and be escaped
    // as control bytes.
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        // Quoted takes exactly one character after this backslash, so a digit that follows stays
        // separate: a zero byte and then '1' is written as \01 and reads back as the same two
        // bytes.
        case '\0': out += "\\0"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A cursor over one line of the text form.
class LineReader {
public:
    // Keeps only a view, so the text of the line must outlive the reader.
    explicit LineReader(std::string_view line) : line_(line) {}

    void SkipBlanks()
    {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return pos_ >= line_.size();
    }
    bool Expect(char c)
    {
        SkipBlanks();
        if (pos_ < line_.size() && line_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Reads what AppendQuoted writes. Gives nothing when the opening or closing quote is missing,
    // an escape is unknown or \x lacks its two hex digits; blanks inside the quotes are kept.
    std::optional<std::string> Quoted()
    {
        if (!Expect('"'))
            return std::nullopt;
        std::string out;
        while (pos_ < line_.size()) {
            char c = line_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= line_.size())
                return std::nullopt;
            char e = line_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '0': out += '\0'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                if (pos_ + 2 > line_.size())
                    return std::nullopt;
                int hi = HexDigit(line_[pos_]), lo = HexDigit(line_[pos_ + 1]);
                if (hi < 0 || lo < 0)
                    return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                pos_ += 2;
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }
    std::string_view Word()
    {
        SkipBlanks();
        size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t')
            ++pos_;
        return line_.substr(start, pos_ - start);
    }
    bool PeekIs(char c)
    {
        SkipBlanks();
        return pos_ < line_.size() && line_[pos_] == c;
    }

private:
    std::string_view line_;
    size_t pos_ = 0;
};

// Reads pairs of hex digits separated by commas: "01,ff" gives two bytes. An empty word gives an
// empty string, which is how a value without data comes back from "hex:".
std::optional<std::string> ParseHexBytes(std::string_view word)
{
    std::string out;
    size_t i = 0;
    while (i < word.size()) {
        if (i + 2 > word.size())
            return std::nullopt;
        int hi = HexDigit(word[i]), lo = HexDigit(word[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        if (i < word.size()) {
            if (word[i] != ',')
                return std::nullopt;
            ++i;
        }
    }
    return out;
}

// A value line, or nothing with *why set when it is not one.
std::optional<Value> ParseValueLine(std::string_view line, const char** why)
{
    *why = "bad value line";
    LineReader reader(line);
    Value value;
    auto name = reader.Quoted();
    if (!name || !reader.Expect('='))
        return std::nullopt;
    value.name = *name;
    auto type = ParseType(reader.Word());
    if (!type)
        return std::nullopt;
    value.type = *type;
    std::string_view size_word = reader.Word();
    DWORD size = 0;
    auto [end, ec] = std::from_chars(size_word.data(), size_word.data() + size_word.size(), size);
    if (size_word.empty() || ec != std::errc() || end != size_word.data() + size_word.size())
        return std::nullopt;
    // Checked before the size is used, so that a large number in the text cannot make the resize
    // below allocate gigabytes.
    if (size > kMaxValueBytes) {
        *why = "value larger than 1 MiB";
        return std::nullopt;
    }

    if (reader.PeekIs('"')) {
        // Text with its trailing zero bytes implied by the size.
        auto text = reader.Quoted();
        // Text longer than the stated size is an error; shorter text is filled up with zero bytes,
        // so REG_SZ 4 "abc" becomes abc and one zero byte.
        if (!text || text->size() > size)
            return std::nullopt;
        value.data = *text;
        value.data.resize(size, '\0');
    } else {
        std::string_view word = reader.Word();
        if (word.starts_with("0x")) {
            DWORD number = 0;
            auto [e, err] = std::from_chars(word.data() + 2, word.data() + word.size(), number, 16);
            if (word.size() == 2 || err != std::errc() || e != word.data() + word.size() || size != 4)
                return std::nullopt;
            // Stores the lowest byte first whatever the host's byte order: 0x00000102 becomes 02
            // 01 00 00.
            for (int i = 0; i < 4; ++i)
                value.data += static_cast<char>((number >> (8 * i)) & 0xff);
        } else if (word.starts_with("hex:")) {
            auto bytes = ParseHexBytes(word.substr(4));
            if (!bytes || bytes->size() != size)
                return std::nullopt;
            value.data = *bytes;
        } else {
            return std::nullopt;
        }
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return value;
}

// Writes one line in the form ParseValueLine reads, such as "Name" = REG_SZ 4 "abc". The size
// counts all stored bytes, which is what lets the trailing zero bytes be left out of the text.
void AppendValue(std::string& out, const Value& value)
{
    AppendQuoted(out, value.name);
    out += " = ";
    out += TypeToken(value.type);
    out += ' ';
    out += std::to_string(value.data.size());
    out += ' ';
    if (IsStringType(value.type)) {
        std::string_view text = value.data;
        // Zero bytes are dropped at the end only. The REG_MULTI_SZ bytes a, 0, b, 0, 0 are written
        // with size 5 and the text "a\0b", so the inner separator survives.
        while (!text.empty() && text.back() == '\0')
            text.remove_suffix(1);
        AppendQuoted(out, text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        // A REG_DWORD of another length goes to the hex form below, which keeps its exact bytes.
        DWORD number = 0;
        for (int i = 0; i < 4; ++i)
            number |= DWORD(static_cast<unsigned char>(value.data[i])) << (8 * i);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(number));
        out += buffer;
    } else {
        out += "hex:";
        for (size_t i = 0; i < value.data.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(value.data[i]);
            if (i)
                out += ',';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '\n';
}

// Writes the key and then its subtree, each header with the full path from the root. The values
// must come before the subkeys, because Parse assigns a value line to the last header above it. A
// key without values still gets its header and so survives.
void AppendKey(std::string& out, const Key& key, const std::string& path)
{
    out += "\n[";
    out += path;
    out += "]\n";
    for (const auto& [folded, value] : key.values)
        AppendValue(out, value);
    for (const auto& [folded, sub] : key.subkeys)
        AppendKey(out, *sub, path + "\\" + sub->name);
}

} // namespace

// Works on single bytes and without the locale, so letters outside ASCII, UTF-8 sequences
// included, stay as they are and still differ by case.
std::string FoldName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

Key* Key::FindSubkey(std::string_view name) const
{
    auto it = subkeys.find(FoldName(name));
    return it == subkeys.end() ? nullptr : it->second.get();
}

const Value* Key::FindValue(std::string_view name) const
{
    auto it = values.find(FoldName(name));
    return it == values.end() ? nullptr : &it->second;
}

Key* Hive::Find(const std::vector<std::string>& path)
{
    Key* key = &root_;
    for (const auto& component : path) {
        key = key->FindSubkey(component);
        if (!key)
            return nullptr;
    }
    return key;
}

Key& Hive::Create(const std::vector<std::string>& path, bool* created)
{
    Key* key = &root_;
    bool made = false;
    for (const auto& component : path) {
        // A missing name gets a null pointer from operator[], and that null marks the key as new.
        // An existing key keeps its spelling: with Soft present, creating SOFT\App finds Soft and
        // adds App to it.
        auto& slot = key->subkeys[FoldName(component)];
        // Overwritten for each component, so at the end it speaks of the last one alone; an empty
        // path gives the root and reports false.
        made = !slot;
        if (made) {
            slot = std::make_unique<Key>();
            slot->name = component;
        }
        key = slot.get();
    }
    if (created)
        *created = made;
    return *key;
}

std::string Hive::Serialize() const
{
    std::string out(kMagic);
    out += '\n';
    // The root has no header line here, so its values must come before the first key, where Parse
    // still has the root as its current key.
    for (const auto& [folded, value] : root_.values)
        AppendValue(out, value);
    for (const auto& [folded, sub] : root_.subkeys)
        AppendKey(out, *sub, sub->name);
    return out;
}

std::optional<Hive> Hive::Parse(std::string_view text, std::string* error)
{
    Hive hive;
    Key* current = &hive.root_;
    bool seen_magic = false;
    int line_number = 0;
    auto fail = [&](const char* what) -> std::optional<Hive> {
        if (error)
            *error = "line " + std::to_string(line_number) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines and comments may stand even ahead of the magic line. Comments are not
        // stored, so they are gone once the hive is serialized again.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == ';')
            continue;
        line.remove_prefix(first);
        if (!seen_magic) {
            if (line != kMagic)
                return fail("not a registry hive");
            seen_magic = true;
            continue;
        }
        if (line.front() == '[') {
            // Searches from the end because a key name may itself contain ']': the line [a]b]
            // names the key a]b.
            size_t close = line.rfind(']');
            if (close == 0 || close == std::string_view::npos ||
                line.find_first_not_of(" \t", close + 1) != std::string_view::npos)
                return fail("bad key line");
            auto path = SplitKeyPath(line.substr(1, close - 1));
            if (!path)
                return fail("bad key path");
            // Checked before Create builds the keys, as AppendKey and the destruction of the tree
            // recurse once per level.
            if (path->size() > kMaxKeyDepth)
                return fail("key nested deeper than 512 levels");
            current = &hive.Create(*path, nullptr);
            continue;
        }
        const char* why = nullptr;
        auto value = ParseValueLine(line, &why);
        if (!value)
            return fail(why);
        // Folded before the move below takes the name away. When a name occurs twice in one key,
        // the later line replaces the earlier value.
        std::string folded = FoldName(value->name);
        current->values[folded] = std::move(*value);
    }
    // A file without any line (emptied by hand) is an empty hive.
    return hive;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> out;
    // Removed before the test for an empty path, so a lone backslash also gives no components.
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return out;
    while (true) {
        size_t sep = path.find('\\');
        std::string_view component = path.substr(0, sep);
        if (component.empty())
            return std::nullopt;
        // AppendKey writes paths without escapes, so a line break in a name would split the header
        // line; control bytes are refused here.
        for (unsigned char c : component)
            if (c < 0x20 || c == 0x7f)
                return std::nullopt;
        out.emplace_back(component);
        // Must leave before the step below, where npos + 1 would wrap to 0, remove nothing and
        // keep the loop running forever.
        if (sep == std::string_view::npos)
            break;
        path.remove_prefix(sep + 1);
    }
    return out;
}

} // namespace platform::registry
