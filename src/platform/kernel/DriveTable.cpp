#include <platform/drives.h>
#include <platform/machine.h>

#include "HostFile.h"

#include <platform/host_files.h>
#include <platform/report.h>

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The drive table is the text file "drives" in the machine root, one drive a
// line: "<letter>: <kind> <host folder>", kind being fixed, removable or
// cdrom; the host folder is the rest of the line. "#" starts a comment line.
// Readers reload it whenever it changes on disk; writers replace it
// atomically under a lock, so concurrent processes lose no mapping.

namespace platform {
namespace {

const char* kTableName = "drives";
const char* kTableHeader =
    "# Drive table of this machine: one drive a line, \"<letter>: <kind> <host folder>\".\n"
    "# <kind> is fixed, removable or cdrom (read-only). Without a line of their own,\n"
    "# C: is the folder \"c\" of the machine root and Z: is the host's \"/\".\n";

const char* KindName(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Fixed: return "fixed";
    case DriveKind::Removable: return "removable";
    case DriveKind::CdRom: return "cdrom";
    }
    return "fixed";
}

std::optional<DriveKind> KindOf(std::string_view name)
{
    if (name == "fixed")
        return DriveKind::Fixed;
    if (name == "removable")
        return DriveKind::Removable;
    if (name == "cdrom")
        return DriveKind::CdRom;
    return std::nullopt;
}

char UpperLetter(char letter)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper >= 'A' && upper <= 'Z' ? upper : 0;
}

using Table = std::map<char, Drive>;

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Takes the next field off the front of a line: blanks are skipped, then
// everything up to the next blank is the field.
std::string_view NextField(std::string_view& rest)
{
    std::size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start]))
        ++start;
    std::size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    std::string_view field = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return field;
}

// The table's text is split by hand rather than with string streams, which
// would bring the whole locale machinery into every program.
Table ParseTable(std::string_view text, const std::filesystem::path& file)
{
    Table table;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == '#')
            continue;
        std::string_view rest = line.substr(start);
        std::string_view letter_field = NextField(rest);
        std::string_view kind_field = NextField(rest);
        while (!rest.empty() && IsBlank(rest.front()))
            rest.remove_prefix(1);
        std::string folder(rest);
        char letter = letter_field.size() == 2 && letter_field[1] == ':' ? UpperLetter(letter_field[0]) : 0;
        auto kind = KindOf(kind_field);
        if (!letter || !kind || folder.empty() || folder[0] != '/') {
            platform::Report("kernel", "%s:%d: drive line not understood (skipped)", file.c_str(), number);
            continue;
        }
        table[letter] = Drive{letter, std::filesystem::path(folder).lexically_normal(), *kind};
    }
    return table;
}

struct TableCache {
    std::mutex guard;
    std::filesystem::path file;
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;
    bool present = false;
    Table table;
};

TableCache& Cache()
{
    static TableCache cache;
    return cache;
}

void AddDefaults(Table& table)
{
    if (!table.count('C'))
        table['C'] = Drive{'C', SystemDriveFolder(), DriveKind::Fixed};
    if (!table.count('Z'))
        table['Z'] = Drive{'Z', "/", DriveKind::Fixed};
}

// Runs use() on the table as written on disk, with the defaults for C: and
// Z:, under the cache's lock. The table is read again when the file
// changed; otherwise every path translation costs one stat here.
template <typename Use>
auto WithCurrentTable(Use use)
{
    auto file = MachineRoot() / kTableName;
    auto& cache = Cache();
    std::lock_guard lock(cache.guard);
    struct stat st {};
    bool present = ::stat(file.c_str(), &st) == 0;
    bool same = cache.file == file && cache.present == present &&
                (!present || (cache.size == st.st_size && cache.inode == st.st_ino &&
                              cache.mtime.tv_sec == st.st_mtim.tv_sec && cache.mtime.tv_nsec == st.st_mtim.tv_nsec));
    if (!same) {
        cache.file = file;
        cache.present = present;
        cache.table.clear();
        if (present) {
            cache.size = st.st_size;
            cache.inode = st.st_ino;
            cache.mtime = st.st_mtim;
            cache.table = ParseTable(detail::ReadHostFile(file).value_or(""), file);
        }
        AddDefaults(cache.table);
    }
    return use(static_cast<const Table&>(cache.table));
}

// Runs a change of the table under an exclusive lock and writes the result
// to a temporary file that then replaces the table.
template <typename Change>
bool ChangeTable(Change change)
{
    auto root = MachineRoot();
    auto file = root / kTableName;
    int lock_fd = ::open((root / "drives.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd < 0)
        return false;
    ::flock(lock_fd, LOCK_EX);
    Table table = ParseTable(detail::ReadHostFile(file).value_or(""), file);
    change(table);
    std::string out = kTableHeader;
    for (const auto& [letter, drive] : table)
        out += std::string(1, letter) + ": " + KindName(drive.kind) + ' ' + drive.host_folder.string() + '\n';
    bool ok = ReplaceHostFile(file, out, root / ("drives.tmp-" + std::to_string(::getpid()))) == 0;
    ::flock(lock_fd, LOCK_UN);
    ::close(lock_fd);
    return ok;
}

} // namespace

std::optional<Drive> FindDrive(char letter)
{
    char upper = UpperLetter(letter);
    if (!upper)
        return std::nullopt;
    return WithCurrentTable([upper](const Table& table) -> std::optional<Drive> {
        auto found = table.find(upper);
        if (found == table.end())
            return std::nullopt;
        return found->second;
    });
}

std::vector<Drive> Drives()
{
    return WithCurrentTable([](const Table& table) {
        std::vector<Drive> drives;
        for (const auto& entry : table)
            drives.push_back(entry.second);
        return drives;
    });
}

bool MapDrive(char letter, const std::filesystem::path& host_folder, DriveKind kind)
{
    char upper = UpperLetter(letter);
    auto folder = host_folder.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!upper || !host_folder.is_absolute() || folder.find('\n') != std::string::npos)
        return false;
    return ChangeTable([&](Table& table) { table[upper] = Drive{upper, folder, kind}; });
}

bool UnmapDrive(char letter)
{
    char upper = UpperLetter(letter);
    if (!upper)
        return false;
    return ChangeTable([&](Table& table) { table.erase(upper); });
}

} // namespace platform
