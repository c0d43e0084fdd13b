// The check of a package file that pkginfo prints and mkpackage runs on what
// it wrote: the trailer against the file, each archive where the trailer
// puts it, and every entry as the starter and the setup program will take
// it (a starter program, a safe name, a supported declaration, a place the extraction can make,
// no name twice, data that inflates to its size and CRC), and the setup
// archive's own files, and the digests of package_digest.ini when the
// package carries one. A package that passes installs.
#pragma once

#include <it/ITEndBlock.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pkg {

// Why a package fails the check: one line, naming the entry when there is one.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EntryInfo {
    std::string name; // as stored, control bytes shown as \xNN
    uint64_t packed = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
    bool folder = false;
};

// What the check reports as it goes, for a listing.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void Trailer(const ITEndBlock&) {}
    virtual void Archive(const char* /*what*/, uint64_t /*offset*/, uint64_t /*size*/, uint64_t /*entries*/) {}
    // A checked entry; elf holds the content of an ELF file, else nothing.
    virtual void Entry(const char* /*what*/, const EntryInfo&, std::string_view /*elf*/) {}
    // The package's digests, both found to match; called without digests
    // (empty texts) for a package that carries none.
    virtual void Digests(const std::string& /*product_archive*/, const std::string& /*setup_files*/) {}
};

// Why a starter program image cannot carry a package: it is no program the
// user's machine starts (an ELF executable with a program interpreter, or a
// fixed-address one), or it ends with a package trailer already; null when
// it can.
const char* StarterImageProblem(std::string_view image);

// Checks the package file at the host path; raises Failure at the first
// problem.
void VerifyPackage(const std::string& path, Listener& listener);

} // namespace pkg
