// Which shared libraries the programs of a package need that the user's
// machine does not have and the package does not carry.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <portability/ElfDynamic.h>

namespace portability {

class PackageCheck {
public:
    // Notes a file of the package: its archive ("setup", "product", or ""
    // for the starter program itself), its name inside the archive (with
    // "/" between folders) and its content. Files that are not ELF only
    // count as what the archive carries.
    void Add(const std::string& archive, const std::string& name, std::string_view content);

    // One line per problem, in the order the files were added: a library
    // that an ELF file needs, that the user's machine does not have and
    // that does not lie where the file's run path ($ORIGIN, the file's own
    // folder in the archive, and folders below or above it) leads within
    // its archive, or, for a shared library, in its own folder (where a
    // program with an $ORIGIN DT_RPATH also finds it); a file built for
    // another processor; an ELF file that cannot be read.
    std::vector<std::string> Problems() const;

private:
    struct Program {
        std::string archive;
        std::string name;
        ElfDynamic dynamic;
    };
    bool Carries(const std::string& archive, const std::string& folder, const std::string& library) const;
    std::vector<std::string> SearchFolders(const Program& program) const;

    std::vector<Program> programs_;
    std::map<std::string, std::vector<std::string>> files_;  // archive -> names
};

} // namespace portability
