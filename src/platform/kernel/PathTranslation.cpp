#include "PathTranslation.h"

#include "FolderNames.h"

#include <platform/paths.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <win/error.h>

namespace platform {
namespace detail {
namespace {

char AsciiLower(char c)
{
    // Changes ASCII letters only, so the bytes of UTF-8 characters compare exactly and the locale
    // plays no part.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::mutex current_guard;
// Empty means not yet determined; CurrentFolder fills it on first use.
std::string current_folder;

std::string InitialFolder()
{
    std::error_code ec;
    auto host = std::filesystem::current_path(ec);
    return ec ? std::string("C:\\") : WindowsPathOf(host);
}

bool Exists(const std::filesystem::path& host)
{
    // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0;
}

// Looks up one component in an existing host folder: the exact name first,
// else the name found without regard to case.
std::optional<std::string> MatchComponent(const std::filesystem::path& folder, const std::string& name)
{
    if (Exists(folder / name))
        return name;
    return FindNameIgnoringCase(folder, name);
}

} // namespace

bool IsInvalidNameChar(char c)
{
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // rejected as control characters.
    return static_cast<unsigned char>(c) < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' ||
           c == '?' || c == '*';
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string CurrentFolder()
{
    std::lock_guard lock(current_guard);
    // InitialFolder runs with the lock held, so nothing it calls may ask for the current folder:
    // the mutex is not recursive.
    if (current_folder.empty())
        current_folder = InitialFolder();
    return current_folder;
}

// Pass a full path with an upper-case drive letter, such as "C:\Work". It is stored unchecked, and
// FullWindowsPath takes its first character as the drive and the text after the colon as the
// folder.
void SetCurrentFolder(std::string windows_path)
{
    std::lock_guard lock(current_guard);
    current_folder = std::move(windows_path);
}

std::optional<TranslatedPath> Translate(std::string_view windows_path, std::size_t max_length)
{
    auto full = FullWindowsPath(windows_path);
    if (!full)
        return std::nullopt;
    if (full->size() > max_length) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    auto drive = FindDrive((*full)[0]);
    if (!drive) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    TranslatedPath result{*full, drive->host_folder, *drive, std::nullopt};
    std::string spelled = full->substr(3);
    if (spelled.empty())
        return result;
    std::replace(spelled.begin(), spelled.end(), '\\', '/');

    // Most paths exist as spelled, or all but their last component does (a
    // file about to be created): one lstat each settles those, and only a
    // new last component needs a listing of its folder.
    auto exact = result.host / spelled;
    struct stat st {};
    if (::lstat(exact.c_str(), &st) == 0) {
        result.host = std::move(exact);
        result.existing = st;
        return result;
    }
    std::size_t cut = spelled.rfind('/');
    std::string parent = cut == std::string::npos ? std::string() : spelled.substr(0, cut);
    if (parent.empty() || Exists(result.host / parent)) {
        std::string name = spelled.substr(cut + 1);
        if (!parent.empty())
            result.host /= parent;
        result.host /= FindNameIgnoringCase(result.host, name).value_or(name);
        return result;
    }

    // Otherwise each component is matched in turn; once one does not exist,
    // the rest keep their spelling.
    bool matching = true;
    std::string_view rest = spelled;
    while (!rest.empty()) {
        std::size_t end = rest.find('/');
        std::string name(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (matching) {
            auto match = MatchComponent(result.host, name);
            if (match)
                name = *match;
            else
                matching = false;
        }
        result.host /= name;
    }
    return result;
}

std::optional<TranslatedPath> TranslateForWrite(std::string_view windows_path, std::size_t max_length)
{
    auto result = Translate(windows_path, max_length);
    if (result && result->drive.ReadOnly()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    return result;
}

} // namespace detail

std::optional<std::string> FullWindowsPath(std::string_view windows_path)
{
    std::string path(windows_path);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    // This prefix also begins with two backslashes, so it must go before the test for network
    // paths.
    if (path.rfind("\\\\?\\", 0) == 0)
        path.erase(0, 4);
    if (path.rfind("\\\\", 0) == 0) {
        SetLastError(ERROR_BAD_NETPATH);
        return std::nullopt;
    }

    char drive = 0;
    std::string rest;
    auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && path[1] == ':' && is_letter(path[0])) {
        // Clearing this bit turns an ASCII letter into upper case ('c' 0x63 becomes 'C' 0x43);
        // is_letter has already ruled out other characters.
        drive = static_cast<char>(path[0] & ~0x20);
        std::string tail = path.substr(2);
        if (!tail.empty() && tail[0] == '\\') {
            rest = tail;
        } else {
            // "X:name" is relative to the current folder when that lies on X:.
            std::string current = detail::CurrentFolder();
            // With the current folder "C:\Work", "c:a.txt" gives "\Work\a.txt", but "D:a.txt"
            // gives "\a.txt", because a single current folder is kept rather than one per drive.
            rest = (current[0] == drive ? current.substr(2) : std::string()) + "\\" + tail;
        }
    } else {
        std::string current = detail::CurrentFolder();
        drive = current[0];
        rest = path[0] == '\\' ? path : current.substr(2) + "\\" + path;
    }

    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= rest.size()) {
        std::size_t end = rest.find('\\', pos);
        if (end == std::string::npos)
            end = rest.size();
        std::string part = rest.substr(pos, end - pos);
        pos = end + 1;
        // Doubled and trailing backslashes give empty parts, for example when the current folder
        // is a drive's root.
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // ".." at the root stays there: "C:\..\a" becomes "C:\a".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        if (std::any_of(part.begin(), part.end(), detail::IsInvalidNameChar)) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        parts.push_back(std::move(part));
    }
    // The backslash after the colon is always present, even with no parts, and Translate relies on
    // that when it skips three characters.
    std::string full{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            full += '\\';
        full += parts[i];
    }
    return full;
}

std::optional<std::filesystem::path> HostPathOf(std::string_view windows_path)
{
    auto translated = detail::Translate(windows_path);
    if (!translated)
        return std::nullopt;
    return translated->host;
}

std::string WindowsPathOf(const std::filesystem::path& host_path)
{
    std::error_code ec;
    auto absolute = std::filesystem::absolute(host_path, ec).lexically_normal();
    // If no drive folder encloses the path, the result is the path from the host's root on Z:, so
    // /srv/a becomes "Z:\srv\a".
    auto best_letter = 'Z';
    std::filesystem::path best_rest = absolute.relative_path();
    std::size_t best_length = 0;
    auto try_path = [&](const std::filesystem::path& candidate) {
        for (const auto& drive : Drives()) {
            // A Z: that maps "/" would match every path. Skipping it keeps best_length at 0, which
            // lets the second attempt below run.
            if (drive.letter == 'Z' && drive.host_folder == "/")
                continue;
            auto rel = candidate.lexically_relative(drive.host_folder);
            std::size_t length = drive.host_folder.native().size();
            // A leading ".." means the path lies outside the drive's folder. Among enclosing
            // drives the longest folder wins: with drives at /m/c and /m/c/sub, /m/c/sub/x belongs
            // to the second.
            if (rel.empty() || *rel.begin() == ".." || length <= best_length)
                continue;
            best_letter = drive.letter;
            best_rest = rel == "." ? std::filesystem::path() : rel;
            best_length = length;
        }
    };
    try_path(absolute);
    // Links are resolved only when the path as spelled lies on no drive, so a path that already
    // matches keeps its spelling.
    if (best_length == 0) {
        auto canonical = std::filesystem::weakly_canonical(absolute, ec);
        if (!ec && canonical != absolute)
            try_path(canonical);
    }
    std::string result{best_letter, ':', '\\'};
    bool first = true;
    for (const auto& part : best_rest) {
        // A trailing slash on the host path leaves an empty last component, which must not add a
        // backslash.
        if (part.empty())
            continue;
        if (!first)
            result += '\\';
        result += part.string();
        first = false;
    }
    return result;
}

} // namespace platform
