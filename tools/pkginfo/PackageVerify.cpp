/*
 * Checks a package file from its end forwards: the trailer in the last bytes gives the lengths
 * that cut the file into the starter program, the setup archive and the product archive, which are
 * then checked in that order. VerifyPackage owns the one descriptor, and the helpers read through
 * it with pread, so none depends on a file position left by another. Both archives go through
 * CheckArchive, where minizip sees a window of the file. The setup pass also fills a SetupFiles,
 * which the digest check needs and which must therefore come last. The first problem leaves as a
 * Failure exception, after the listener has been told of what was read before it.
 */
#include "PackageVerify.h"

#include <it/ITEntryRules.h>
#include <it/ITPackageDigest.h>
#include <portability/ElfDynamic.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pkg {
namespace {

// A byte range [start, end) of an open file, presented to minizip as a whole
// file of its own: offsets count from start and the file ends at end.
struct FileWindow {
    int fd = -1;
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t pos = 0; // relative to start
    // Set when pread reports an error; running into the end of the file early leaves it false and
    // shows only as a short read.
    bool error = false;
};

// minizip gets the window as its opaque pointer and as its stream, so the window must outlive the
// unzFile opened with these functions. The lambdas capture nothing, which lets them convert to the
// plain function pointers of the struct.
zlib_filefunc64_def WindowFunctions(FileWindow& window)
{
    zlib_filefunc64_def funcs{};
    // No file is opened and the name is ignored, so the "package" that CheckArchive passes has no
    // effect.
    funcs.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
    funcs.zread_file = [](voidpf, voidpf stream, void* buf, uLong size) -> uLong {
        auto* w = static_cast<FileWindow*>(stream);
        uint64_t length = w->end - w->start;
        // Reads stop at the window's end though the file goes on behind it: with a length of 500
        // and pos at 490, a request for 64 bytes gets 10.
        uint64_t avail = w->pos < length ? length - w->pos : 0;
        size_t want = size_t(std::min<uint64_t>(avail, size));
        size_t done = 0;
        while (done < want) {
            // pread takes an absolute position: start 1000, pos 20 and 5 bytes already done read
            // on at 1025.
            ssize_t n = ::pread(w->fd, static_cast<char*>(buf) + done, want - done, off_t(w->start + w->pos + done));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means that the file ends before the window does. The caller then gets fewer
            // bytes than it asked for.
            if (n <= 0) {
                w->error = n < 0;
                break;
            }
            done += size_t(n);
        }
        w->pos += done;
        return uLong(done);
    };
    funcs.zwrite_file = [](voidpf, voidpf, const void*, uLong) -> uLong { return 0; };
    funcs.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return static_cast<FileWindow*>(stream)->pos; };
    funcs.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
        auto* w = static_cast<FileWindow*>(stream);
        uint64_t length = w->end - w->start;
        // Any origin other than CUR and END counts from the window's start.
        uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? w->pos : origin == ZLIB_FILEFUNC_SEEK_END ? length : 0;
        // Standing exactly at the end is allowed, as minizip seeks there to learn the length. A
        // refused seek leaves pos where it was.
        if (base + offset > length)
            return -1;
        w->pos = base + offset;
        return 0;
    };
    // Nothing is closed here, because VerifyPackage owns the descriptor and goes on reading from
    // it.
    funcs.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    funcs.zerror_file = [](voidpf, voidpf stream) -> int { return static_cast<FileWindow*>(stream)->error ? 1 : 0; };
    funcs.opaque = &window;
    return funcs;
}

// Finds the end-of-central-directory record nearest to the end of the window
// and checks that the archive it describes starts exactly at the window's
// start, which is where the trailer says the archive lies.
void CheckArchiveBounds(const FileWindow& window, const char* what)
{
    uint64_t length = window.end - window.start;
    // The record has 22 fixed bytes and may be followed by a comment of up to 65535, so it cannot
    // begin further from the end than this.
    uint64_t span = std::min<uint64_t>(length, 22 + 65535);
    std::vector<unsigned char> tail(span);
    if (span && ::pread(window.fd, tail.data(), span, off_t(window.end - span)) != ssize_t(span))
        throw Failure(std::string("cannot read the ") + what + " archive");
    // Goes backwards from the last place where a whole record fits: a span of 100 starts at i =
    // 78. A span below 22 gives no round at all and ends in the failure below.
    for (size_t i = span >= 22 ? span - 22 + 1 : 0; i-- > 0;) {
        const unsigned char* p = tail.data() + i;
        if (p[0] != 'P' || p[1] != 'K' || p[2] != 5 || p[3] != 6)
            continue;
        auto le32 = [](const unsigned char* q) {
            return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24;
        };
        // The record's position counted from the window's start, to compare with the archive's own
        // offsets.
        uint64_t record = length - span + i;
        uint64_t cd_size = le32(p + 12), cd_offset = le32(p + 16);
        // The directory lies directly before the record. A directory of 78 bytes at offset 900
        // puts the record at 978; with 10 stray bytes in front of the archive it is found at 988
        // and the sum no longer fits. Both numbers are widened to 64 bits, so the sum cannot wrap.
        if (cd_size + cd_offset != record)
            throw Failure(std::string("the ") + what + " archive does not start where the trailer says");
        return;
    }
    throw Failure(std::string("no ") + what + " archive found where the trailer says");
}

// The stored name for messages: bytes below 0x20 (a zero byte among them)
// as \xNN.
std::string Shown(std::string_view name)
{
    std::string shown;
    // The byte must be unsigned: as a signed char, bytes from 0x80 up, such as those of UTF-8
    // names, would be negative and be escaped too. A name of "a" and a line feed becomes a\x0A.
    for (unsigned char c : name) {
        if (c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else {
            shown += char(c);
        }
    }
    return shown;
}

// The folders and files the extraction will have made, entry by entry: it
// makes a folder entry's folder one level deep (its parent must be there and
// it must not be), writes a file into a folder that is there, and stops at
// an entry that cannot be made. A name that an earlier entry took is
// refused, whatever the extraction would do with it.
class ExtractionWalk {
public:
    // Why the extraction would stop at the entry, or null.
    const char* Add(std::string_view name, bool folder)
    {
        // Names are compared by this key, not by their spelling, so two names with one key count
        // as the same file.
        const std::string key = it::SameFileKey(name);
        if (key.empty())
            return "its name names the target folder itself";
        const std::string parent = key.substr(0, key.rfind('/'));
        // Looking up with [] adds a missing parent as Kind::None, which is why Holds has to test
        // the kind and not just the presence of a key.
        if (!parent.empty() && made_[parent] != Kind::Folder)
            return made_[parent] == Kind::File ? "its folder is a file of an earlier entry"
                                               : "no entry before it makes its folder";
        // A folder entry that repeats an earlier folder is refused as well.
        const Kind earlier = made_[key];
        if (earlier != Kind::None)
            return earlier == Kind::Folder ? "an earlier entry makes a folder of the same name"
                                           : "an earlier entry has the same name";
        // Recorded only after all tests, so a refused entry does not count as made.
        made_[key] = folder ? Kind::Folder : Kind::File;
        return nullptr;
    }
    bool Holds(const char* name) const
    {
        auto found = made_.find(it::SameFileKey(name));
        return found != made_.end() && found->second == Kind::File;
    }

private:
    // None must stay first: a new map element is value-initialised to zero, and Add reads that as
    // "not made yet".
    enum class Kind { None, Folder, File };
    std::map<std::string, Kind> made_;
};

// The setup archive's entries as its digest covers them (every entry but
// the digest file, by stored name, each with its content) and the digest
// file's text when there is one.
struct SetupFiles {
    // The map's order is that of the names, so the digest does not depend on the order of entries
    // in the archive.
    std::map<std::string, std::string> contents;
    // Optional, so that an empty digest file, which still goes to the parser, differs from none at
    // all.
    std::optional<std::string> digest_file;
};

// Takes the entries in directory order and tests each one's name, place, declaration and data
// before it is reported. Without setup_files the contents are not collected for a digest, as for
// the product archive.
void CheckArchive(int fd, uint64_t start, uint64_t end, const char* what, Listener& listener,
                  SetupFiles* setup_files = nullptr)
{
    FileWindow window;
    window.fd = fd;
    window.start = start;
    window.end = end;
    // Needed because minizip itself accepts an archive with other bytes in front of it and shifts
    // the offsets silently.
    CheckArchiveBounds(window, what);
    zlib_filefunc64_def funcs = WindowFunctions(window);
    unzFile zip = unzOpen2_64("package", &funcs);
    if (!zip)
        throw Failure(std::string("the ") + what + " archive cannot be opened");
    // Declared after window and funcs, so it is destroyed before them: unzClose still calls into
    // the window. It also runs when a check below throws.
    struct Closer {
        unzFile zip;
        ~Closer() { unzClose(zip); }
    } closer{zip};

    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        throw Failure(std::string("the ") + what + " archive cannot be read");
    listener.Archive(what, start, end - start, uint64_t(global.number_entry));

    const bool setup = std::strcmp(what, "setup") == 0;
    ExtractionWalk walk;
    std::vector<char> buffer(64 * 1024);
    uint64_t index = 0;
    // The loop ends alike at the end of the directory and at an entry that cannot be reached; the
    // count after it tells the two apart.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip), ++index) {
        char raw_name[it::kMaxEntryName + 2] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, raw_name, sizeof raw_name, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw Failure(std::string("entry ") + std::to_string(index) + " of the " + what + " archive is unreadable");
        // The length comes from the header, not from a terminator, so a zero byte inside a name
        // stays part of it and reaches the name check. The minimum keeps the view within the
        // buffer when minizip has cut a long name.
        const std::string_view stored(raw_name, std::min<size_t>(info.size_filename, sizeof raw_name));
        EntryInfo entry;
        entry.name = Shown(stored);
        entry.packed = info.compressed_size;
        entry.size = info.uncompressed_size;
        entry.crc = uint32_t(info.crc);
        entry.folder = !stored.empty() && stored.back() == '/';
        const std::string where = "entry \"" + entry.name + "\" of the " + what + " archive";
        // The declared length is tested first, since stored holds just the beginning of a name
        // that is too long.
        const it::NameFault fault =
            info.size_filename > it::kMaxEntryName ? it::NameFault::TooLong : it::EntryNameFault(stored);
        if (fault != it::NameFault::None)
            throw Failure(where + ": " + it::Describe(fault));
        if (setup && it::SameFileKey(stored) == it::SameFileKey(it::kStarterMarkerName))
            throw Failure(where + ": its name is that of the starter's marker file in its temporary folder");
        if (const char* why = walk.Add(stored, entry.folder))
            throw Failure(where + ": " + why);
        if (entry.folder) {
            // Indexing alone adds the folder with empty content, so folders count in the digest
            // too.
            if (setup_files)
                setup_files->contents[std::string(stored)];
            listener.Entry(what, entry, {});
            continue;
        }
        if (const char* why = it::DeclarationFailure(uint16_t(info.flag), uint16_t(info.compression_method),
                                                     info.compressed_size, info.uncompressed_size))
            throw Failure(where + ": " + why);
        // Inflated in pieces, so a damaged declared size costs no memory.
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            throw Failure(where + " cannot be opened");
        uint64_t total = 0;
        int got = 0;
        // ELF files are kept whole for the check of what they need, and the
        // setup archive's files for their digest.
        std::string elf;
        std::string* content = nullptr;
        // The pointer stays good while the entry is read, as map elements do not move. walk has
        // refused repeated names by now, so content starts out empty.
        if (setup_files)
            content = stored == kITDigestFileName ? &setup_files->digest_file.emplace()
                                                  : &setup_files->contents[std::string(stored)];
        while ((got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
            if (total == 0 && got >= 4 && std::memcmp(buffer.data(), "\x7f" "ELF", 4) == 0)
                elf.reserve(size_t(std::min<uint64_t>(info.uncompressed_size, 1u << 30)));
            if (elf.capacity() > 0)
                elf.append(buffer.data(), size_t(got));
            if (content)
                content->append(buffer.data(), size_t(got));
            total += uint64_t(got);
        }
        // minizip compares the CRC when the entry is closed, and only if all of its data was read.
        // The result is therefore kept and judged after the inflate and size checks, which name
        // the earlier cause.
        int closed = unzCloseCurrentFile(zip);
        if (got < 0)
            throw Failure(where + " is damaged (inflate failed)");
        if (total != info.uncompressed_size)
            throw Failure(where + " is damaged (size does not match)");
        if (closed == UNZ_CRCERROR)
            throw Failure(where + " is damaged (CRC mismatch)");
        if (closed != UNZ_OK)
            throw Failure(where + " is damaged");
        // Reported only now, so a listener does not see a file entry whose data failed.
        listener.Entry(what, entry, elf);
    }
    // With 12 entries announced and the eighth out of reach, index stops at 7 and the archive is
    // refused.
    if (index != global.number_entry)
        throw Failure(std::string("the ") + what + " archive's directory is damaged");
    // The starter runs setup.exe from its folder, which reads setup.ini there.
    if (setup)
        for (const char* needed : {"setup.exe", "setup.ini"})
            if (!walk.Holds(needed))
                throw Failure(std::string("the setup archive has no ") + needed);
}

// The digest of a byte range of the file.
std::string RangeDigest(int fd, uint64_t start, uint64_t end)
{
    ITSha256 sha;
    std::vector<char> buffer(1 << 20);
    // A short read just advances by what came, and an empty range gives the digest of no data.
    for (uint64_t at = start; at < end;) {
        const ssize_t got = ::pread(fd, buffer.data(), size_t(std::min<uint64_t>(buffer.size(), end - at)), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero before the end means the file has become shorter; failing here avoids a digest over
        // only part of the range.
        if (got <= 0)
            throw Failure("cannot read the product archive");
        sha.Update(std::string_view(buffer.data(), size_t(got)));
        at += uint64_t(got);
    }
    return sha.FinishHex();
}

// Feeds each name with its size before its content, in the map's order; a folder goes in with size
// 0.
std::string SetupFilesDigest(const SetupFiles& files)
{
    ITSetupFilesDigest digest;
    for (const auto& [name, content] : files.contents) {
        digest.BeginEntry(name, content.size());
        digest.AddContent(std::as_bytes(std::span(content.data(), content.size())));
    }
    std::optional<std::string> hex = digest.FinishHex();
    if (!hex)
        throw Failure("the setup archive's files cannot be digested");
    return *hex;
}

// Checks the digests of package_digest.ini against the archives.
void CheckDigests(int fd, const ITEndBlock& block, const SetupFiles& files, Listener& listener)
{
    // A package without the digest file passes, and the empty texts tell the listener so.
    if (!files.digest_file) {
        listener.Digests("", "");
        return;
    }
    std::string reason;
    const std::optional<ITPackageDigest> digest = ITPackageDigest::Parse(*files.digest_file, &reason);
    if (!digest)
        throw Failure(std::string("entry \"") + kITDigestFileName + "\" of the setup archive cannot be read: " + reason);
    // The product archive is digested as raw bytes. The setup archive cannot be, because the
    // digest file lies inside it and would have to cover itself; its other entries are digested by
    // name and content instead.
    if (RangeDigest(fd, block.SetupEnd(), block.ProductEnd()) != digest->product_archive)
        throw Failure("the product archive does not match its digest " + digest->product_archive);
    if (SetupFilesDigest(files) != digest->setup_files)
        throw Failure("the setup archive's files do not match their digest " + digest->setup_files);
    listener.Digests(digest->product_archive, digest->setup_files);
}

} // namespace

// The returned text is the rest of a sentence to which the caller adds the subject, as in "the
// starter is not an executable program".
const char* StarterImageProblem(std::string_view image)
{
    const portability::ElfDynamic elf = portability::ReadElfDynamic(image);
    // ELFDATA2LSB and ET_EXEC: a fixed-address program, which needs no
    // program interpreter when it is linked statically.
    const bool fixed_image = elf.elf && image.size() >= 18 && image[5] == 1 && image[16] == 2 && image[17] == 0;
    if (!elf.elf || !elf.error.empty() || !(elf.executable || fixed_image))
        return "is not an executable program";
    // The size test comes first, or the pointer to the last bytes would lie before the image.
    if (image.size() >= size_t(ITEndBlock::kSize) &&
        ITEndBlock::Decode(reinterpret_cast<const BYTE*>(image.data() + image.size() - ITEndBlock::kSize)).IsValid())
        return "already carries a package (it ends with a package trailer)";
    return nullptr;
}

void VerifyPackage(const std::string& path, Listener& listener)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(std::string("cannot open: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The length from fstat, on which all later offsets rest, is the content's length only for a
    // regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw Failure("not a regular file");
    uint64_t length = uint64_t(st.st_size);
    // Keeps length - sizeof raw below from wrapping around.
    if (length < uint64_t(ITEndBlock::kSize))
        throw Failure("shorter than the 16-byte trailer");
    BYTE raw[ITEndBlock::kSize];
    if (::pread(fd, raw, sizeof raw, off_t(length - sizeof raw)) != ssize_t(sizeof raw))
        throw Failure("cannot read the trailer");
    ITEndBlock block = ITEndBlock::Decode(raw);
    if (!block.IsValid())
        throw Failure("no package: wrong trailer magic");
    // Reported before the length is compared, so a listing shows the trailer's numbers even when
    // they do not fit the file.
    listener.Trailer(block);
    // Must come before the trailer's numbers are used for the buffer and the windows below.
    if (block.PackageLength() != length)
        throw Failure("the trailer does not match the file length " + std::to_string(length));
    // The starter is everything before the setup archive. With an offset of 0 nothing is read, and
    // the empty image goes to the same check.
    std::string image(block.setup_offset, '\0');
    if (!image.empty() && ::pread(fd, image.data(), image.size(), 0) != ssize_t(image.size()))
        throw Failure("cannot read the starter program");
    if (const char* problem = StarterImageProblem(image))
        throw Failure(std::string("the starter ") + problem);
    // Holds the contents of all the setup archive's files in memory until the digests are
    // compared.
    SetupFiles setup_files;
    CheckArchive(fd, block.setup_offset, block.SetupEnd(), "setup", listener, &setup_files);
    CheckArchive(fd, block.SetupEnd(), block.ProductEnd(), "product", listener);
    CheckDigests(fd, block, setup_files, listener);
}

} // namespace pkg
