// pkginfo: prints and verifies the package appended to a starter executable.
//
//   pkginfo FILE
//
// Prints the trailer and, for the setup archive and the product archive, every
// entry with its sizes and CRC, while it checks the package as the starter and
// the setup program will take it (PackageVerify.h). A package that would not
// install ends with one line on standard error naming the first problem found
// (the entry and the reason), and exit code 1; "package OK" means it installs.
// Last, it says which shared libraries the package's programs need that the
// user's machine does not have and the package does not carry (warnings; the
// package is still sound).
#include "PackageVerify.h"

#include <cli/Cli.h>

#include <portability/PackageCheck.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Prints what the check finds and hands every file to the check of what the
// programs need.
class Printer : public pkg::Listener {
public:
    explicit Printer(const char* path) : path_(path) {}

    void Trailer(const ITEndBlock& block) override
    {
        std::printf("trailer: magic 0x%08X, setup offset %u, setup size %u, product size %u\n", unsigned(block.magic),
                    unsigned(block.setup_offset), unsigned(block.setup_size), unsigned(block.product_size));
        std::ifstream in(path_, std::ios::binary);
        std::string image(block.setup_offset, '\0');
        if (in.read(image.data(), std::streamsize(image.size())))
            check.Add("", "starter", image);
    }

    void Archive(const char* what, uint64_t offset, uint64_t size, uint64_t entries) override
    {
        std::printf("%s archive: offset %" PRIu64 ", size %" PRIu64 ", %" PRIu64 " entries\n", what, offset, size,
                    entries);
        std::printf("  %10s %10s  %-8s  %s\n", "packed", "size", "crc32", "name");
    }

    void Entry(const char* what, const pkg::EntryInfo& entry, std::string_view elf) override
    {
        std::printf("  %10" PRIu64 " %10" PRIu64 "  %08lx  %s\n", entry.packed, entry.size,
                    static_cast<unsigned long>(entry.crc), entry.name.c_str());
        if (!entry.folder)
            check.Add(what, entry.name, elf);
    }

    void Digests(const std::string& product_archive, const std::string& setup_files) override
    {
        if (product_archive.empty()) {
            std::printf("digest: the package carries no digest (no package_digest.ini in the setup archive)\n");
            return;
        }
        std::printf("digest: product archive %s, matches\n", product_archive.c_str());
        std::printf("digest: setup files %s, matches\n", setup_files.c_str());
    }

    portability::PackageCheck check;

private:
    const char* path_;
};

const char kUsage[] =
    "usage: pkginfo FILE\n"
    "\n"
    "Prints the package trailer of a starter executable and every entry of its\n"
    "setup and product archives (compressed size, size, CRC, name), and checks\n"
    "the package as the starter and the setup program will take it: the trailer\n"
    "against the file, every entry's name, declaration and data, the folders the\n"
    "extraction makes, names taken twice, setup.exe and setup.ini in the setup\n"
    "archive, and the SHA-256 digests of package_digest.ini (a package without\n"
    "it is sound too). Exits 0 when the package installs (\"package OK\"), 1 with a\n"
    "one-line reason naming the entry when it would not, 2 on a usage error.\n"
    "Warns about every shared library that a program of the package needs, that\n"
    "the user's machine (Debian 12 minbase with libx11-6 and libxext6) does not\n"
    "have and that the package does not carry.\n";

int Run(const char* path)
{
    Printer printer(path);
    pkg::VerifyPackage(path, printer);
    std::vector<std::string> problems = printer.check.Problems();
    if (problems.empty())
        std::printf("shared libraries: the user's machine has every one the programs need\n");
    for (const std::string& problem : problems)
        std::printf("warning: %s\n", problem.c_str());
    std::printf("package OK\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("pkginfo", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv))
        return *done;
    if (argc != 2)
        return tool.Usage("expected one package file");
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::cerr << "pkginfo: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
