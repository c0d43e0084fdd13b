#include <ufs/FileConfig.h>

#include "DiagnosticLog.h"
#include "IniPlainFiles.h"
#include "IniText.h"

#include <list>
#include <unordered_map>

using namespace ufs::ini;
using ufs::LogError;
using ufs::LogSysError;
using ufs::LogWarning;

namespace {

// One line of the loaded text. Lines of included files are kept so that
// the line list mirrors what was parsed, but write-back never copies them
// into the main file.
struct Line {
    std::string text;
    bool included;
};
using LineList = std::list<Line>;
using LineRef = LineList::iterator;

struct Entry {
    std::string name;
    std::string value;
    int first_line = 0;
    bool has_line = false;
    LineRef line;
    // Once set, it stays set until the store is reset; later definitions and later writes are then
    // ignored.
    bool immutable = false;
};

// Owned items found by their name without regard to case.
template <class Item>
struct NamedItems {
    // Owns the items through pointers, so the raw pointers held elsewhere stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Item>> items;
    std::unordered_map<std::string, Item*> index;

    Item* Find(std::string_view wanted) const
    {
        auto it = index.find(FoldName(wanted));
        return it == index.end() ? nullptr : it->second;
    }
    // Call this only after Find returned null for the name: emplace keeps an existing index entry,
    // so a second item of the same name would be owned but could not be found. The item keeps the
    // spelling given here, while the index key is folded.
    Item* Add(std::string_view wanted)
    {
        auto item = std::make_unique<Item>();
        item->name = wanted;
        Item* raw = item.get();
        index.emplace(FoldName(wanted), raw);
        items.push_back(std::move(item));
        return raw;
    }
};

struct Group {
    std::string name;
    Group* parent = nullptr;
    NamedItems<Group> subgroups;
    NamedItems<Entry> entries;
    bool has_header = false;
    LineRef header;
    Entry* last_entry = nullptr;
    Group* last_subgroup = nullptr;
    bool modified = false;

    // "/A/B" from the names as they were first spelled; "" for the root.
    std::string FullPath() const
    {
        if (!parent)
            return {};
        return parent->FullPath() + "/" + name;
    }
};

// Includes nested deeper than this are refused even when their names
// differ, so that no spelling of a cycle can recurse without end.
constexpr int kMaxIncludeDepth = 64;

// Groups nested deeper than this are refused: no INI file needs more, and
// the group tree is walked recursively.
constexpr size_t kMaxGroupDepth = 64;

// What one load reads through includes in all: a file included again and
// again (not nested, so no cycle) would otherwise multiply at every level.
constexpr int kMaxIncludedFiles = 1024;
constexpr std::uintmax_t kMaxIncludedBytes = kMaxIncludeBytes;

} // namespace

struct FileConfig::Impl {
    explicit Impl(FileConfig& owner) : owner(owner) { Reset(); }

    FileConfig& owner;
    std::string main_path;
    std::string current_path;
    std::unique_ptr<Group> root;
    Group* current = nullptr;
    // The group selected by a path nested too deeply: detached from the
    // tree, so that nothing can be read from it and nothing written to it.
    std::unique_ptr<Group> refused;
    LineList lines;
    // Set when the text held an include directive: new group headers then
    // never go to the top of the file, where they would change the group in
    // which an included file starts.
    bool has_includes = false;
    // Set when the main file exists but could not be read: writing the
    // store back would replace the file's unread content with the few
    // entries written since.
    bool unread = false;
    // The files and bytes read through includes since the load began.
    int included_files = 0;
    std::uintmax_t included_bytes = 0;

    // The file being parsed and the files being read around it, innermost
    // last, by a spelling that ignores case and separators.
    struct Source {
        std::string path;
        std::string identity;
        bool included;
    };
    // Filled only while Load is parsing. ParseLine and its helpers read the last element, so they
    // must not run when this is empty.
    std::vector<Source> sources;

    void Reset()
    {
        root = std::make_unique<Group>();
        current = root.get();
        refused.reset();
        current_path.clear();
        lines.clear();
        has_includes = false;
        unread = false;
        included_files = 0;
        included_bytes = 0;
    }

    // Replaces the whole store with the content of mainPath; values not flushed before are
    // dropped. A main file that does not exist gives an empty store that may still be written,
    // unlike one that exists but fails to read.
    void Load();
    void ParseLines(std::vector<std::string>& text);
    void ParseLine(std::string&& text, int number);
    void ParseHeader(const std::string& text, size_t start, int number, LineRef line);
    void ParseDirective(const std::string& text, int number);
    void ParseEntry(const std::string& text, size_t start, int number, LineRef line);

    // Makes a group current, creating the groups on the way. An empty path means the root, and a
    // path without a leading '/' starts at the current group: from "/A/B", "../C" becomes
    // "/A/B/../C" and selects "/A/C".
    void SelectPath(std::string_view path);
    template <class Action>
    auto WithKey(std::string_view key, Action action);
    bool WriteEntry(std::string_view name, std::string_view value);

    void EnsureHeader(Group& group);
    LineRef InsertAfter(bool at_top, LineRef anchor, std::string text);
    LineRef AppendMainLine(std::string text);
    static std::string HeaderLine(const Group& group);
    static void MarkModified(Group* group);
};

// --- Loading ----------------------------------------------------------------

void FileConfig::Impl::Load()
{
    Reset();
    if (!PlainFileExists(main_path))
        return;
    // No INI file needs more; a larger one is not read into memory, and not
    // written over either.
    if (PlainFileTooLarge(main_path)) {
        LogWarning("can't open user configuration file '%s': it is larger than 16 MiB.", main_path.c_str());
        unread = true;
        return;
    }
    std::unique_ptr<FileConfigTextFile> reader = owner.CreateTextFile();
    std::vector<std::string> text;
    if (!reader || !reader->ReadLines(main_path, text)) {
        LogWarning("can't open user configuration file '%s'.", main_path.c_str());
        unread = true;
        return;
    }
    owner.OnFileOpened(*reader);
    sources.assign(1, Source{main_path, FileIdentity(main_path), false});
    ParseLines(text);
    sources.clear();
    SelectPath("");
}

// Counts from 1 for each file, so a message about an included file gives that file's own line
// number. The strings are moved out of the vector.
void FileConfig::Impl::ParseLines(std::vector<std::string>& text)
{
    int number = 0;
    for (std::string& line : text)
        ParseLine(std::move(line), ++number);
}

// Stores the line before looking at it, so that blank lines, comments and lines that fail to parse
// are still written back.
void FileConfig::Impl::ParseLine(std::string&& text, int number)
{
    lines.push_back(Line{std::move(text), sources.back().included});
    LineRef line = std::prev(lines.end());
    // Refers to the stored text, since the parameter has been moved from. The list keeps it in
    // place even while an include appends further lines.
    const std::string& s = line->text;

    size_t i = 0;
    while (i < s.size() && IsIniSpace(s[i]))
        ++i;
    if (i == s.size() || s[i] == ';' || s[i] == '#')
        return;
    if (s[i] == '[')
        ParseHeader(s, i, number, line);
    else if (s[i] == '!')
        ParseDirective(s, number);
    else
        ParseEntry(s, i, number, line);
}

void FileConfig::Impl::ParseHeader(const std::string& s, size_t start, int number, LineRef line)
{
    const char* file = sources.back().path.c_str();
    size_t end = start + 1;
    while (end < s.size() && s[end] != ']') {
        if (s[end] == '\\')
            ++end;
        if (end < s.size())
            ++end;
    }
    if (end >= s.size()) {
        // The scan always stops at the end of the line here; its character
        // is the terminating zero, which the message leaves out.
        LogError("file '%s': unexpected character %s at line %d.", file, "", number);
        return;
    }
    SelectPath("/" + UnescapeName(std::string_view(s).substr(start + 1, end - start - 1)));
    current->has_header = true;
    current->header = line;

    size_t rest = end + 1;
    while (rest < s.size() && (s[rest] == ' ' || s[rest] == '\t'))
        ++rest;
    if (rest < s.size() && s[rest] != ';' && s[rest] != '#')
        LogWarning("file '%s', line %d: '%s' ignored after group header.", file, number, s.c_str() + rest);
}

void FileConfig::Impl::ParseDirective(const std::string& s, int number)
{
    size_t p = FindNoCase(s, "include", 1);
    if (p == std::string::npos)
        return;
    has_includes = true;
    std::string name = p + 8 <= s.size() ? s.substr(p + 8) : std::string();
    std::string dir = IncludeFolder(main_path);
    std::string path = dir.empty() ? name : dir + "/" + name;

    const std::string& including = sources.back().path;
    std::string identity = FileIdentity(path);
    for (const Source& source : sources) {
        if (source.identity == identity) {
            LogError("file '%s', line %d: include of '%s' ignored: the file is already being read.",
                     including.c_str(), number, name.c_str());
            return;
        }
    }
    if (static_cast<int>(sources.size()) > kMaxIncludeDepth) {
        LogError("file '%s', line %d: include of '%s' ignored: includes nested too deeply.",
                 including.c_str(), number, name.c_str());
        return;
    }

    std::string refusal = IncludeRefusal(dir, name);
    if (refusal.empty() && included_files >= kMaxIncludedFiles)
        refusal = "more than " + std::to_string(kMaxIncludedFiles) + " files are included";
    if (!refusal.empty()) {
        LogError("file '%s', line %d: include of '%s' ignored: %s.", including.c_str(), number, name.c_str(),
                 refusal.c_str());
        return;
    }

    std::vector<std::string> text;
    PlainTextFile reader;
    if (!reader.ReadLines(path, text)) {
        LogError("Open of '%s' file failed", name.c_str());
        return;
    }
    ++included_files;
    for (const std::string& line : text)
        included_bytes += line.size() + 1;
    if (included_bytes > kMaxIncludedBytes) {
        LogError("file '%s', line %d: include of '%s' ignored: %s.", including.c_str(), number, name.c_str(),
                 "the included files are larger than 16 MiB together");
        return;
    }
    sources.push_back(Source{path, std::move(identity), true});
    ParseLines(text);
    sources.pop_back();
}

void FileConfig::Impl::ParseEntry(const std::string& s, size_t start, int number, LineRef line)
{
    const char* file = sources.back().path.c_str();
    size_t end = start;
    while (end < s.size() && s[end] != '=' && !IsIniSpace(s[end])) {
        if (s[end] == '\\')
            ++end;
        if (end < s.size())
            ++end;
    }
    std::string name = UnescapeName(std::string_view(s).substr(start, end - start));

    size_t i = end;
    while (i < s.size() && IsIniSpace(s[i]))
        ++i;
    if (i >= s.size() || s[i] != '=') {
        LogError("file '%s', line %d: '=' expected.", file, number);
        return;
    }
    ++i;
    while (i < s.size() && IsIniSpace(s[i]))
        ++i;
    std::string_view raw = std::string_view(s).substr(i);

    bool immutable = !name.empty() && name[0] == '!';
    if (immutable)
        name.erase(0, 1);

    Entry* entry = current->entries.Find(name);
    if (!entry) {
        entry = current->entries.Add(name);
        entry->first_line = number;
    } else if (entry->immutable) {
        LogWarning("file '%s', line %d: value for immutable key '%s' ignored.", file, number, name.c_str());
        return;
    } else {
        LogWarning("file '%s', line %d: key '%s' was first found at line %d.", file, number, name.c_str(),
                   entry->first_line);
        LogWarning("entry '%s' appears more than once in group '%s'", name.c_str(),
                   current->FullPath().c_str());
    }
    entry->immutable = entry->immutable || immutable;
    entry->has_line = true;
    entry->line = line;
    entry->value = UnescapeValue(raw);
    current->last_entry = entry;
}

// --- Paths and keys ---------------------------------------------------------

void FileConfig::Impl::SelectPath(std::string_view path)
{
    if (path.empty()) {
        current = root.get();
        current_path.clear();
        return;
    }
    std::string full;
    if (path[0] != '/') {
        full = current_path;
        full += '/';
    }
    full += path;

    std::vector<std::string_view> names;
    std::string_view rest(full);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (names.empty())
                LogWarning("'%s' has extra '..', ignored.", full.c_str());
            else
                names.pop_back();
            continue;
        }
        names.push_back(component);
    }
    if (names.size() > kMaxGroupDepth) {
        LogError("group '%s' ignored: groups nest at most %d deep.", full.c_str(), static_cast<int>(kMaxGroupDepth));
        refused = std::make_unique<Group>();
        current = refused.get();
        current_path = full;
        return;
    }

    Group* group = root.get();
    std::string selected;
    for (std::string_view name : names) {
        Group* next = group->subgroups.Find(name);
        if (!next) {
            next = group->subgroups.Add(name);
            next->parent = group;
        }
        group = next;
        selected += '/';
        selected += name;
    }
    current = group;
    current_path = std::move(selected);
}

template <class Action>
auto FileConfig::Impl::WithKey(std::string_view key, Action action)
{
    size_t slash = key.rfind('/');
    if (slash == std::string_view::npos)
        return action(key);
    std::string saved = current_path;
    SelectPath(slash == 0 ? std::string_view("/") : key.substr(0, slash));
    auto result = action(key.substr(slash + 1));
    SelectPath(saved);
    return result;
}

// --- Writing ----------------------------------------------------------------

void FileConfig::Impl::MarkModified(Group* group)
{
    for (; group; group = group->parent)
        group->modified = true;
}

LineRef FileConfig::Impl::InsertAfter(bool at_top, LineRef anchor, std::string text)
{
    LineRef where = at_top ? lines.begin() : std::next(anchor);
    return lines.insert(where, Line{std::move(text), false});
}

LineRef FileConfig::Impl::AppendMainLine(std::string text)
{
    lines.push_back(Line{std::move(text), false});
    return std::prev(lines.end());
}

// "[A/B]" for the group /A/B, "[]" for the root.
std::string FileConfig::Impl::HeaderLine(const Group& group)
{
    std::string path = group.FullPath();
    // Drops the leading '/'. EscapeName leaves the other slashes bare, so they still divide the
    // path when the header is read.
    return "[" + EscapeName(std::string_view(path).substr(path.empty() ? 0 : 1)) + "]";
}

void FileConfig::Impl::EnsureHeader(Group& group)
{
    if (group.has_header || !group.parent)
        return;
    Group& parent = *group.parent;

    bool at_top = false;
    LineRef anchor;
    if (parent.last_subgroup) {
        Group* deepest = parent.last_subgroup;
        while (deepest->last_subgroup)
            deepest = deepest->last_subgroup;
        anchor = deepest->last_entry ? deepest->last_entry->line : deepest->header;
    } else if (parent.last_entry) {
        anchor = parent.last_entry->line;
    } else if (parent.parent) {
        EnsureHeader(parent);
        anchor = parent.header;
    } else {
        at_top = true;
    }

    std::string text = HeaderLine(group);
    // A place inside an included file, or the top of a file with include
    // directives, would put the header where write-back drops it or where
    // it changes how the includes read; the header goes to the end instead.
    if ((at_top && has_includes) || (!at_top && anchor->included))
        group.header = AppendMainLine(std::move(text));
    else
        group.header = InsertAfter(at_top, anchor, std::move(text));
    group.has_header = true;
    parent.last_subgroup = &group;
}

bool FileConfig::Impl::WriteEntry(std::string_view name, std::string_view value)
{
    if (current == refused.get())
        return false;
    Group& group = *current;
    if (name.empty()) {
        MarkModified(&group);
        EnsureHeader(group);
        return true;
    }
    if (name[0] == '!') {
        LogError("Config entry name cannot start with '%c'.", '!');
        return false;
    }
    Entry* entry = group.entries.Find(name);
    if (!entry)
        entry = group.entries.Add(name);
    if (entry->immutable) {
        LogWarning("attempt to change immutable key '%s' ignored.", entry->name.c_str());
        return true;
    }
    if (entry->has_line && entry->value == value)
        return true;

    entry->value = value;
    std::string text = EscapeName(name) + "=" + EscapeValue(value);
    if (entry->has_line && !entry->line->included) {
        entry->line->text = std::move(text);
    } else {
        // An entry defined in an included file keeps that definition; the
        // main file gets a new one, which wins when the file is read again.
        bool at_top = false;
        LineRef anchor;
        if (group.last_entry && group.last_entry->has_line) {
            anchor = group.last_entry->line;
        } else if (group.parent) {
            EnsureHeader(group);
            anchor = group.header;
        } else {
            at_top = true;
        }
        // After a line of an included file, the new line goes to the end of
        // the main file under a fresh header of its group ("[]" selects the
        // root), which also puts it after every definition it overrides.
        if (!at_top && anchor->included) {
            group.header = AppendMainLine(HeaderLine(group));
            anchor = group.header;
        }
        entry->line = InsertAfter(at_top, anchor, std::move(text));
        entry->has_line = true;
    }
    group.last_entry = entry;
    MarkModified(&group);
    return true;
}

// --- FileConfig -------------------------------------------------------------

FileConfig::FileConfig() : impl_(std::make_unique<Impl>(*this)) {}

// Virtual calls made here no longer reach a derived class. One that supplies its own temporary
// file has to call FlushAtDestruction from its own destructor.
FileConfig::~FileConfig()
{
    FlushAtDestruction();
}

void FileConfig::FlushAtDestruction()
{
    Flush();
    impl_->main_path.clear();
}

bool FileConfig::Open(const std::string& path)
{
    if (!PlainFileCanBeRead(path)) {
        LogSysError("can't open file '%s'", path.c_str());
        return false;
    }
    impl_->main_path = path;
    impl_->Load();
    return true;
}

bool FileConfig::Create(const std::string& path)
{
    std::unique_ptr<FileConfigTextFile> file = CreateTextFile();
    if (!file || !file->Create(path))
        return false;
    impl_->main_path = path;
    impl_->Load();
    return true;
}

void FileConfig::SetPath(std::string_view path)
{
    impl_->SelectPath(path);
}

const std::string& FileConfig::GetPath() const
{
    return impl_->current_path;
}

const std::string& FileConfig::GetFilePath() const
{
    return impl_->main_path;
}

// Leaves value untouched when the key is not found. A key with a path creates the groups on its
// way in memory, but adds no lines and marks nothing as modified.
bool FileConfig::Read(std::string_view key, std::string& value)
{
    return impl_->WithKey(key, [&](std::string_view name) {
        Entry* entry = impl_->current->entries.Find(name);
        if (!entry)
            return false;
        value = entry->value;
        return true;
    });
}

bool FileConfig::Write(std::string_view key, std::string_view value)
{
    return impl_->WithKey(key, [&](std::string_view name) { return impl_->WriteEntry(name, value); });
}

bool FileConfig::Flush()
{
    Impl& impl = *impl_;
    if (impl.lines.empty() || !impl.root->modified || impl.main_path.empty())
        return true;
    if (impl.unread) {
        LogError("file '%s' was not read, so it is not written back.", impl.main_path.c_str());
        return false;
    }

    std::unique_ptr<FileConfigTempFile> temp = CreateTempFile();
    if (!temp || !temp->Open(impl.main_path)) {
        LogError("can't create a temporary file to write '%s'.", impl.main_path.c_str());
        return false;
    }
    std::string text;
    for (const Line& line : impl.lines) {
        if (line.included)
            continue;
        text += line.text;
        text += "\r\n";
    }
    if (!temp->Write(text)) {
        LogError("can't write the new contents of '%s'.", impl.main_path.c_str());
        temp->Discard();
        return false;
    }
    if (!temp->Commit()) {
        LogSysError("can't commit changes to file '%s'", impl.main_path.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<FileConfigTextFile> FileConfig::CreateTextFile()
{
    return std::make_unique<PlainTextFile>();
}

std::unique_ptr<FileConfigTempFile> FileConfig::CreateTempFile()
{
    return std::make_unique<PlainTempFile>();
}

void FileConfig::OnFileOpened(FileConfigTextFile&) {}
