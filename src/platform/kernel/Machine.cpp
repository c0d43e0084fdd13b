/*
 * Chooses the machine's root folder on the host, creates its standard folders, and names the
 * well-known places in it. MachineRoot does the choosing and the set-up, and the public functions
 * after it call it first, so the folders have been prepared before a path is returned.
 * MachineUserName supplies the user's folder both for the host tree and for the Windows paths,
 * which keeps the two in step.
 */
#include <platform/machine.h>

#include "Machine.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace detail {

bool MakeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& part : folder) {
        // For /a/b this tries "/", "/a" and "/a/b" in turn. EEXIST is also reported for a plain
        // file, so the stat at the end decides whether a folder is really there.
        partial /= part;
        if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string MachineUserName()
{
    std::string name;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        name = entry->pw_name;
    else if (const char* user = std::getenv("USER"))
        name = user;
    std::string clean;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        // Works byte by byte: "jo smith" becomes "jo_smith", and a two-byte UTF-8 letter becomes
        // two underscores.
        clean += ok ? c : '_';
    }
    // "." and ".." pass the character filter, but as path components they would mean the users
    // folder itself or its parent.
    if (clean.empty() || clean == "." || clean == "..")
        clean = "user";
    return clean;
}

} // namespace detail

namespace {

const char* kUsersFolder = "Documents and Settings";

std::filesystem::path DefaultRoot()
{
    // Only an absolute XDG_DATA_HOME counts; otherwise the home folder decides.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "lumo-machine";
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env)
        home = env;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    else
        home = "/";
    return home / ".local" / "share" / "lumo-machine";
}

// The standard folders of drive C: below the root, created on first use.
void SetUpMachine(const std::filesystem::path& root)
{
    const auto c = root / "c";
    const auto user = c / kUsersFolder / detail::MachineUserName();
    for (const auto& folder : {c / "Windows" / "System32", c / "Program Files", user / "Desktop",
                               user / "Start Menu" / "Programs"})
        detail::MakeFolders(folder);
}

} // namespace

std::filesystem::path MachineRoot()
{
    static std::mutex guard;
    static std::set<std::string> prepared;
    static std::string last_setting;
    static std::filesystem::path last_root;

    const char* setting = std::getenv("LUMO_MACHINE_ROOT");
    std::string key = setting && *setting ? setting : "";
    std::lock_guard lock(guard);
    // The cached root holds as long as LUMO_MACHINE_ROOT keeps its value; a changed value is
    // picked up by the next call.
    if (!last_root.empty() && key == last_setting)
        return last_root;
    std::filesystem::path root = key.empty() ? DefaultRoot() : std::filesystem::path(key);
    std::error_code ec;
    root = std::filesystem::absolute(root, ec).lexically_normal();
    // A trailing slash leaves an empty file name: "/srv/m/" is cut to "/srv/m", while "/" stays.
    if (root.has_filename() == false && root != root.root_path())
        root = root.parent_path();
    detail::MakeFolders(root);
    // canonical() needs an existing path, so the folder is made first. Resolving links gives two
    // spellings of one root a single entry in prepared.
    if (auto canonical = std::filesystem::canonical(root, ec); !ec)
        root = canonical;
    if (prepared.insert(root.string()).second)
        SetUpMachine(root);
    last_setting = key;
    last_root = root;
    return root;
}

std::filesystem::path SystemDriveFolder()
{
    return MachineRoot() / "c";
}

std::string DefaultDesktopFolder()
{
    MachineRoot();
    return std::string("C:\\") + kUsersFolder + "\\" + detail::MachineUserName() + "\\Desktop";
}

std::string DefaultProgramsFolder()
{
    MachineRoot();
    return std::string("C:\\") + kUsersFolder + "\\" + detail::MachineUserName() + "\\Start Menu\\Programs";
}

} // namespace platform
