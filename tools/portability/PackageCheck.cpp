#include <portability/PackageCheck.h>

#include <portability/UserMachine.h>

#include <algorithm>

namespace portability {
namespace {

std::string FolderOf(const std::string& name)
{
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Joins a folder of the archive with a relative path and resolves "." and
// ".."; false when the path leaves the archive.
bool Join(const std::string& folder, const std::string& relative, std::string& joined)
{
    std::vector<std::string> parts;
    auto add = [&](const std::string& path) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            std::string part = path.substr(start, end - start);
            if (part == "..") {
                if (parts.empty())
                    return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        return true;
    };
    if (!add(folder) || !add(relative))
        return false;
    joined.clear();
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : "/") + part;
    return true;
}

std::string Describe(const std::string& archive, const std::string& name)
{
    return archive.empty() ? "the starter" : archive + " archive: " + name;
}

} // namespace

void PackageCheck::Add(const std::string& archive, const std::string& name, std::string_view content)
{
    files_[archive].push_back(name);
    ElfDynamic dynamic = ReadElfDynamic(content);
    if (dynamic.elf)
        programs_.push_back(Program{archive, name, std::move(dynamic)});
}

bool PackageCheck::Carries(const std::string& archive, const std::string& folder, const std::string& library) const
{
    auto found = files_.find(archive);
    if (found == files_.end())
        return false;
    const std::string wanted = folder.empty() ? library : folder + "/" + library;
    return std::find(found->second.begin(), found->second.end(), wanted) != found->second.end();
}

std::vector<std::string> PackageCheck::SearchFolders(const Program& program) const
{
    // Only run paths relative to the program's own folder can lead into the
    // package; any other folder is the user's system.
    std::vector<std::string> folders;
    const std::string own = FolderOf(program.name);
    std::vector<std::string> paths = program.dynamic.rpath;
    paths.insert(paths.end(), program.dynamic.runpath.begin(), program.dynamic.runpath.end());
    for (const std::string& path : paths) {
        for (const char* origin : {"$ORIGIN", "${ORIGIN}"}) {
            const std::string prefix = origin;
            if (path.compare(0, prefix.size(), prefix) != 0 ||
                (path.size() > prefix.size() && path[prefix.size()] != '/'))
                continue;
            std::string folder;
            if (Join(own, path.substr(prefix.size()), folder))
                folders.push_back(folder);
        }
    }
    if (!program.dynamic.executable && !program.dynamic.soname.empty())
        folders.push_back(own);
    return folders;
}

std::vector<std::string> PackageCheck::Problems() const
{
    std::vector<std::string> problems;
    for (const Program& program : programs_) {
        const std::string what = Describe(program.archive, program.name);
        if (!program.dynamic.error.empty()) {
            problems.push_back(what + " is an ELF file that cannot be read (" + program.dynamic.error + ")");
            continue;
        }
        if (!program.dynamic.x86_64) {
            problems.push_back(what + " is built for another processor than the user's machine (x86-64)");
            continue;
        }
        const std::vector<std::string> folders = SearchFolders(program);
        for (const std::string& library : program.dynamic.needed) {
            if (UserMachineHas(library))
                continue;
            bool carried = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
                return Carries(program.archive, folder, library);
            });
            if (!carried)
                problems.push_back(what + " needs " + library +
                                   ", which the user's machine does not have and the package does not carry");
        }
    }
    return problems;
}

} // namespace portability
