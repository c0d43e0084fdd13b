// mkpackage: builds a self-extracting package from a starter executable, a
// setup folder and a product folder.
//
//   mkpackage --starter FILE --setup DIR --product DIR --output FILE
//
// The output is a copy of the starter followed by the setup archive, the
// product archive (both ZIP archives whose offsets count from their own first
// byte) and the 16-byte trailer. It is written to a temporary file beside the
// output and renamed at the end, so a failure never leaves a partial package.
// A program of the package that needs a shared library which the user's
// machine does not have and the package does not carry is warned about.
// What pkginfo would reject is refused: a starter that is no executable or
// already carries a package, a setup folder without setup.exe and setup.ini,
// and, checked on the written file before it is renamed, whatever else would
// keep the package from installing. The setup archive ends with
// package_digest.ini, the SHA-256 digests of the product archive and of the
// setup archive's other entries.
#include "PackageVerify.h"

#include <cli/Cli.h>

#include <it/ITEndBlock.h>
#include <it/ITEntryRules.h>
#include <it/ITPackageDigest.h>
#include <portability/PackageCheck.h>

#include <minizip/zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Entry names longer than this cannot be read back by the extractor, whose
// path buffer holds 260 characters with the terminator.
constexpr size_t kMaxEntryName = 259;

using pkg::Failure;

// A ZIP archive written into memory through minizip's file functions.
class MemoryZip {
public:
    // Sets up callbacks that treat data_ as the file and pos_ as its read and write position. The
    // open callback returns the opaque pointer, which is this object, as a non-null stream handle,
    // and the other callbacks find their state through the same pointer.
    MemoryZip()
    {
        funcs_.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
        funcs_.zread_file = [](voidpf opaque, voidpf, void* buf, uLong size) -> uLong {
            auto* self = static_cast<MemoryZip*>(opaque);
            // A seek may have left pos_ beyond the data, where the plain subtraction would wrap
            // round to a huge count.
            size_t avail = self->pos_ < self->data_.size() ? self->data_.size() - self->pos_ : 0;
            size_t n = std::min<size_t>(avail, size);
            std::memcpy(buf, self->data_.data() + self->pos_, n);
            self->pos_ += n;
            return uLong(n);
        };
        funcs_.zwrite_file = [](voidpf opaque, voidpf, const void* buf, uLong size) -> uLong {
            auto* self = static_cast<MemoryZip*>(opaque);
            // Writes at pos_ rather than appending, because minizip seeks back to fill in an
            // entry's header once its CRC and sizes are known. With 100 bytes stored, 4 bytes at
            // position 14 overwrite in place, while 4 bytes at position 98 grow the vector to 102.
            if (self->pos_ + size > self->data_.size())
                self->data_.resize(self->pos_ + size);
            std::memcpy(self->data_.data() + self->pos_, buf, size);
            self->pos_ += size;
            return size;
        };
        funcs_.ztell64_file = [](voidpf opaque, voidpf) -> ZPOS64_T {
            return static_cast<MemoryZip*>(opaque)->pos_;
        };
        funcs_.zseek64_file = [](voidpf opaque, voidpf, ZPOS64_T offset, int origin) -> long {
            auto* self = static_cast<MemoryZip*>(opaque);
            // Any origin other than current or end counts from the first byte. The result is not
            // checked against the data size; a later write past the end makes resize fill the gap
            // with zeros.
            ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? self->pos_
                            : origin == ZLIB_FILEFUNC_SEEK_END ? self->data_.size()
                                                               : 0;
            self->pos_ = size_t(base + offset);
            return 0;
        };
        funcs_.zclose_file = [](voidpf, voidpf) -> int { return 0; };
        funcs_.zerror_file = [](voidpf, voidpf) -> int { return 0; };
        funcs_.opaque = this;
        // The name is only a label, as the open callback ignores it.
        zip_ = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &funcs_);
        if (!zip_)
            throw Failure("cannot start a ZIP archive");
    }

    // Closes the archive when an exception skipped Finish. zipClose still writes through the
    // callbacks, which works here because data_ and pos_ are destroyed only after this body.
    ~MemoryZip()
    {
        if (zip_)
            zipClose(zip_, nullptr);
    }

    // The callbacks hold the address of this object, so a copy would go on writing into the
    // original.
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    // Stores an entry without data, using method 0 and level 0. The caller supplies the trailing
    // slash that marks the name as a folder.
    void AddFolder(const std::string& name, const fs::path& source)
    {
        zip_fileinfo info = InfoFor(source, true);
        if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK ||
            zipCloseFileInZip(zip_) != ZIP_OK)
            throw Failure("cannot add folder entry " + name);
    }

    void AddFile(const std::string& name, const fs::path& source, const std::vector<char>& bytes)
    {
        if (bytes.size() > 0xFFFFFFFFu)
            throw Failure("file too large for the package: " + source.string());
        zip_fileinfo info = InfoFor(source, false);
        if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip_, bytes.data(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip_) != ZIP_OK)
            throw Failure("cannot add entry " + name);
    }

    // Finishes the archive and hands over its bytes.
    std::vector<unsigned char> Finish()
    {
        // zipClose writes the central directory into data_, so the bytes are complete only after
        // it. The handle is cleared before the result is checked, so that the destructor does not
        // close it a second time when this throws. The object cannot take more entries afterwards.
        int rc = zipClose(zip_, nullptr);
        zip_ = nullptr;
        if (rc != ZIP_OK)
            throw Failure("cannot finish a ZIP archive");
        return std::move(data_);
    }

private:
    static zip_fileinfo InfoFor(const fs::path& source, bool folder)
    {
        zip_fileinfo info{};
        struct stat st {};
        std::time_t when = 315532800; // 1980-01-01, the earliest DOS date
        // If stat fails or the file is older, the 1980 value stays, since a ZIP date field cannot
        // hold an earlier year.
        if (::stat(source.c_str(), &st) == 0 && st.st_mtime > when)
            when = st.st_mtime;
        std::tm tm{};
        // DOS timestamps carry no time zone and by convention hold local time.
        localtime_r(&when, &tm);
        info.tmz_date.tm_sec = uInt(tm.tm_sec);
        info.tmz_date.tm_min = uInt(tm.tm_min);
        info.tmz_date.tm_hour = uInt(tm.tm_hour);
        info.tmz_date.tm_mday = uInt(tm.tm_mday);
        // minizip expects the month counted from zero, as struct tm has it, but the year is passed
        // in full: a tm_year of 100 becomes 2000.
        info.tmz_date.tm_mon = uInt(tm.tm_mon);
        info.tmz_date.tm_year = uInt(tm.tm_year + 1900);
        // MS-DOS directory bit for folder entries, Unix mode in the high half.
        info.external_fa = folder ? (0x10u | (040755u << 16)) : (0100644u << 16);
        return info;
    }

    zlib_filefunc64_def funcs_{};
    zipFile zip_ = nullptr;
    std::vector<unsigned char> data_;
    // Shared by the read, write, tell and seek callbacks; it may lie beyond the end of data_.
    size_t pos_ = 0;
};

std::vector<char> ReadFile(const fs::path& source)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw Failure("cannot read " + source.string() + ": " + std::strerror(errno));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Failure("cannot read " + source.string());
    return bytes;
}

// What an archive is made of: its ZIP writer, and the check of what its
// programs need, which sees every file.
struct ArchiveOut {
    MemoryZip& zip;
    portability::PackageCheck& check;
    const char* archive;
    // Every entry's content by stored name, for the setup files' digest.
    std::map<std::string, std::vector<char>>* contents = nullptr;
};

// Adds the contents of folder below prefix, sorted by name, each folder entry
// before the entries inside it.
void AddTree(ArchiveOut& out, const fs::path& folder, const std::string& prefix)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec)
        throw Failure("cannot list " + folder.string() + ": " + ec.message());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        std::string name = prefix + entry.path().filename().string();
        if (entry.is_directory()) {
            if (name.size() + 1 > kMaxEntryName)
                throw Failure("entry name too long: " + name + "/");
            out.zip.AddFolder(name + "/", entry.path());
            if (out.contents)
                (*out.contents)[name + "/"];
            AddTree(out, entry.path(), name + "/");
        } else if (entry.is_regular_file()) {
            if (name.size() > kMaxEntryName)
                throw Failure("entry name too long: " + name);
            std::vector<char> bytes = ReadFile(entry.path());
            out.check.Add(out.archive, name, std::string_view(bytes.data(), bytes.size()));
            out.zip.AddFile(name, entry.path(), bytes);
            if (out.contents)
                (*out.contents)[name] = std::move(bytes);
        } else {
            throw Failure("not a regular file or folder: " + entry.path().string());
        }
    }
}

// The starter runs setup.exe from the setup archive's folder, and the setup
// program reads setup.ini beside it.
void CheckSetupFolder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_empty(folder, ec))
        throw Failure("the setup folder " + folder.string() + " is empty; it needs setup.exe and setup.ini");
    for (const char* needed : {"setup.exe", "setup.ini"}) {
        bool found = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            found = found || (it->is_regular_file() && it::SameFileKey(it->path().filename().string()) ==
                                                           it::SameFileKey(needed));
        if (!found)
            throw Failure("the setup folder " + folder.string() + " has no " + needed);
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it::SameFileKey(it->path().filename().string()) == it::SameFileKey(kITDigestFileName))
            throw Failure("the setup folder " + folder.string() + " holds " + kITDigestFileName +
                          ", which mkpackage writes itself");
}

void RequireFolder(const fs::path& folder, const char* what)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Failure(std::string(what) + " folder not found: " + folder.string());
}

std::vector<unsigned char> Finished(MemoryZip& zip, const char* what)
{
    auto bytes = zip.Finish();
    if (bytes.size() > 0xFFFFFFFFu)
        throw Failure(std::string(what) + " archive larger than 4 GiB");
    return bytes;
}

std::vector<unsigned char> BuildArchive(const fs::path& folder, const char* what, portability::PackageCheck& check)
{
    RequireFolder(folder, what);
    MemoryZip zip;
    ArchiveOut out{zip, check, what};
    AddTree(out, folder, "");
    return Finished(zip, what);
}

// The digest file of a package: the product archive's bytes and the setup
// archive's entries in ascending byte order of their names.
std::string DigestFile(const std::vector<unsigned char>& product_zip,
                       const std::map<std::string, std::vector<char>>& setup_contents)
{
    ITPackageDigest digest;
    ITSha256 product;
    product.Update(std::as_bytes(std::span(product_zip.data(), product_zip.size())));
    digest.product_archive = product.FinishHex();
    ITSetupFilesDigest setup;
    for (const auto& [name, content] : setup_contents) {
        setup.BeginEntry(name, content.size());
        setup.AddContent(std::as_bytes(std::span(content.data(), content.size())));
    }
    std::optional<std::string> setup_hex = setup.FinishHex();
    if (!setup_hex)
        throw Failure("cannot digest the setup archive's files");
    digest.setup_files = *setup_hex;
    return digest.Format();
}

std::vector<unsigned char> ReadWhole(const fs::path& path, const char* what)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so the file type is checked as
    // well.
    if (!in || !fs::is_regular_file(path, ec))
        throw Failure(std::string("cannot read ") + what + " " + path.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Failure(std::string("cannot read ") + what + " " + path.string());
    return bytes;
}

// A file made beside the output and removed again unless Commit renamed it
// over the output.
class TempOutput {
public:
    // The temporary file sits in the output's own folder, so the final rename stays within one
    // file system and can replace the output in one step. If mkstemp fails, the constructor
    // throws, the destructor does not run and there is nothing to remove.
    explicit TempOutput(const fs::path& output) : output_(output)
    {
        // A bare file name has an empty parent path, which stands for the current folder.
        fs::path dir = output.parent_path().empty() ? fs::path(".") : output.parent_path();
        std::string pattern = (dir / ("." + output.filename().string() + ".XXXXXX")).string();
        // mkstemp replaces the X characters inside the buffer, so "out/pkg" might become
        // "out/.pkg.a1B2c3". The path is therefore copied to path_ only after the call.
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0)
            throw Failure("cannot create a file beside " + output.string() + ": " + std::strerror(errno));
        path_ = pattern;
    }

    ~TempOutput()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(path_.c_str());
    }

    TempOutput(const TempOutput&) = delete;
    TempOutput& operator=(const TempOutput&) = delete;

    void Write(const unsigned char* data, size_t size)
    {
        // write may accept fewer bytes than asked, so the loop advances by what was taken and
        // tries the rest. An interrupted call is repeated, and a size of zero writes nothing.
        while (size > 0) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw Failure("cannot write " + output_.string() + ": " + std::strerror(errno));
            data += n;
            size -= size_t(n);
        }
    }

    const std::string& Path() const { return path_; }

    void Commit()
    {
        // mkstemp creates the file readable and writable by its owner alone, hence the mode
        // change. Both calls need the open descriptor, and fsync comes before the rename so that
        // the output name is not given to data that has yet to reach the disk.
        if (::fchmod(fd_, 0755) != 0 || ::fsync(fd_) != 0)
            throw Failure("cannot finish " + output_.string() + ": " + std::strerror(errno));
        int rc = ::close(fd_);
        // Cleared even when close failed, so that the destructor does not close the same number
        // again.
        fd_ = -1;
        if (rc != 0)
            throw Failure("cannot finish " + output_.string() + ": " + std::strerror(errno));
        if (::rename(path_.c_str(), output_.c_str()) != 0)
            throw Failure("cannot write " + output_.string() + ": " + std::strerror(errno));
        // Set only after the rename succeeded; with a failure in an earlier step the destructor
        // still deletes the temporary file.
        committed_ = true;
    }

private:
    fs::path output_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

const char kUsage[] =
    "usage: mkpackage --starter FILE --setup DIR --product DIR --output FILE\n"
    "\n"
    "Appends a setup archive (the contents of the setup folder) and a product\n"
    "archive (the contents of the product folder) with the package trailer to a\n"
    "copy of the starter executable. Subfolders become folder entries such as\n"
    "\"data/\" followed by the entries inside them; the setup archive ends with\n"
    "package_digest.ini, the SHA-256 digests of the product archive and of the\n"
    "setup archive's other entries. The output is made executable\n"
    "and is only written when everything succeeded.\n"
    "\n"
    "Refuses (no output, exit code 1) a starter that is not an executable or\n"
    "already carries a package, an empty setup folder or one without setup.exe\n"
    "and setup.ini, and a package that pkginfo would reject: what it wrote is\n"
    "checked before it becomes the output.\n"
    "\n"
    "Warns (on standard error, the package is still made) about every shared\n"
    "library that a program of the package needs, that the user's machine\n"
    "(Debian 12 minbase with libx11-6 and libxext6) does not have and that the\n"
    "package does not carry where the program's $ORIGIN run path leads.\n"
    "\n"
    "The package it makes installs with its window when started plainly, and\n"
    "without any window or box when started with these switches:\n"
    "  /S or --silent   an unattended installation\n"
    "  /DESKTOP=0|1     without or with the desktop icon (default 1)\n"
    "  /D=PATH          the installation folder, one named after the product\n"
    "It exits 0 when it installed; 10-19 when the package itself failed (10 base\n"
    "library, 11 unreadable, 12 no package, 13 truncated or padded, 14 no room\n"
    "for temporary files, 15 no temporary folder, 16 setup files damaged, 17 or\n"
    "18 setup program not started, 19 setup program did not end); 20-39 as the\n"
    "setup program ended (20 start-up failed, 21 already running, 22 package\n"
    "corrupted, 23 installation folder not writable, 24 system folder not\n"
    "writable, 25 not enough space, 26 product name refused, 27 extraction\n"
    "failed, 28 uninstall entry failed, 29 shortcut failed, 30 folder refused,\n"
    "31 an interrupted installation could not be undone).\n";

int Run(int argc, char** argv)
{
    const cli::Tool tool("mkpackage", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv, {"--starter", "--setup", "--product", "--output"}))
        return *done;
    fs::path starter, setup, product, output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        fs::path* target = arg == "--starter"   ? &starter
                           : arg == "--setup"   ? &setup
                           : arg == "--product" ? &product
                           : arg == "--output"  ? &output
                                                : nullptr;
        if (!target)
            return arg.starts_with("-") ? tool.UnknownOption(arg) : tool.Usage("unknown argument " + arg);
        if (i + 1 >= argc)
            return tool.Usage(arg + " needs a value");
        *target = argv[++i];
    }
    if (starter.empty() || setup.empty() || product.empty() || output.empty())
        return tool.Usage("--starter, --setup, --product and --output are all required");
    std::optional<int> unfit = tool.NeedFile(starter.string());
    for (const fs::path* folder : {&setup, &product})
        if (!unfit)
            unfit = tool.NeedFolder(folder->string());
    if (!unfit)
        unfit = tool.NeedOutputFile(output.string());
    if (unfit)
        return *unfit;

    std::vector<unsigned char> image = ReadWhole(starter, "starter");
    if (const char* problem = pkg::StarterImageProblem(
            std::string_view(reinterpret_cast<const char*>(image.data()), image.size())))
        throw Failure("the starter " + starter.string() + " " + problem);
    portability::PackageCheck check;
    check.Add("", "starter", std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    // The setup archive's files, then the product archive, then the digest
    // file of both as the setup archive's last entry.
    RequireFolder(setup, "setup");
    CheckSetupFolder(setup);
    MemoryZip setup_writer;
    std::map<std::string, std::vector<char>> setup_contents;
    ArchiveOut setup_out{setup_writer, check, "setup", &setup_contents};
    AddTree(setup_out, setup, "");
    std::vector<unsigned char> product_zip = BuildArchive(product, "product", check);
    const std::string digest_file = DigestFile(product_zip, setup_contents);
    setup_writer.AddFile(kITDigestFileName, setup, std::vector<char>(digest_file.begin(), digest_file.end()));
    std::vector<unsigned char> setup_zip = Finished(setup_writer, "setup");
    if (image.size() > 0xFFFFFFFFu || image.size() + setup_zip.size() > 0xFFFFFFFFu)
        throw Failure("package larger than the trailer can describe");

    ITEndBlock block = ITEndBlock::Describe(DWORD(image.size()), DWORD(setup_zip.size()), DWORD(product_zip.size()));
    BYTE trailer[ITEndBlock::kSize];
    block.Encode(trailer);

    TempOutput out(output);
    out.Write(image.data(), image.size());
    out.Write(setup_zip.data(), setup_zip.size());
    out.Write(product_zip.data(), product_zip.size());
    out.Write(trailer, sizeof trailer);
    // What was written is checked as pkginfo checks it before it becomes the
    // output.
    try {
        pkg::Listener quiet;
        pkg::VerifyPackage(out.Path(), quiet);
    } catch (const Failure& failure) {
        throw Failure(std::string("the package would not install: ") + failure.what());
    }
    out.Commit();
    // The package is made either way: the vendor decides whether the user's
    // machine may lack what these name.
    for (const std::string& problem : check.Problems())
        std::cerr << "mkpackage: warning: " << problem << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Catching here also ensures that the stack is unwound, so TempOutput's destructor removes an
    // unfinished file.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "mkpackage: " << e.what() << "\n";
        return 1;
    }
}
