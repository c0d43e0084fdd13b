#include <it/ITArchive.h>

#include "ArchiveEntries.h"
#include "ParallelExtraction.h"

#include <win/crt.h>
#include <win/files.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// The archive's file as minizip sees it: the file opened through the
// runtime's descriptor I/O (so Windows paths work), cut off at the end
// position so that the reader's search for the end of the central directory
// starts there. ITArchive keeps it so that entry data can be read straight
// from the file.
struct ITArchive::File {
    std::string path;           // as given to Open
    ULONGLONG end_position = 0; // as given to Open; 0 means the end of the file
    int fd = -1;
    ULONGLONG end = 0;    // presented file length
    ULONGLONG pos = 0;    // position the reader asked for
    ULONGLONG fd_pos = 0; // where the descriptor actually is
    bool error = false;

    // Reads up to size bytes at the current position, never beyond the end.
    // The reader fetches headers a byte at a time, so small reads are served
    // from read-ahead blocks. There are two: one follows the walk through the
    // central directory at the archive's end, the other the local header of
    // the entry being opened, so that neither throws the other away. Entry
    // data goes straight to the caller, after whatever of it the local
    // header's block already holds.
    ULONGLONG ReadSome(void* buf, ULONGLONG size)
    {
        if (fd < 0 || pos >= end)
            return 0;
        const ULONGLONG want = std::min(size, end - pos);
        auto* out = static_cast<char*>(buf);
        if (want >= kAheadSize / 4) {
            ULONGLONG done = 0;
            for (Block& block : blocks_)
                if (block.Holds(pos)) {
                    done = std::min(want, block.start + block.length - pos);
                    std::memcpy(out, block.data.get() + (pos - block.start), size_t(done));
                    pos += done;
                    break;
                }
            return done + (done < want ? ReadDirect(out + done, want - done) : 0);
        }
        Block* block = nullptr;
        for (Block& b : blocks_)
            if (b.Holds(pos) && pos + want <= b.start + b.length)
                block = &b;
        if (!block) {
            block = &blocks_[blocks_[0].last_use <= blocks_[1].last_use ? 0 : 1];
            if (!block->data)
                block->data.reset(new (std::nothrow) char[kAheadSize]);
            if (!block->data)
                return ReadDirect(out, want);
            const ULONGLONG start = pos;
            block->length = 0;
            block->length = ReadDirect(block->data.get(), std::min<ULONGLONG>(kAheadSize, end - start));
            block->start = start;
            pos = start;
        }
        block->last_use = ++uses_;
        const ULONGLONG got = std::min(want, block->start + block->length - pos);
        std::memcpy(out, block->data.get() + (pos - block->start), size_t(got));
        pos += got;
        return got;
    }

private:
    static constexpr ULONGLONG kAheadSize = 8 * 1024;

    struct Block {
        std::unique_ptr<char[]> data;
        ULONGLONG start = 0;
        ULONGLONG length = 0;
        unsigned long long last_use = 0;
        bool Holds(ULONGLONG at) const { return at >= start && at < start + length; }
    };

    ULONGLONG ReadDirect(void* buf, ULONGLONG want)
    {
        if (fd_pos != pos) {
            if (_lseeki64(fd, __int64(pos), SEEK_SET) < 0) {
                error = true;
                return 0;
            }
            fd_pos = pos;
        }
        ULONGLONG done = 0;
        while (done < want) {
            unsigned part = unsigned(std::min<ULONGLONG>(want - done, 1u << 30));
            int n = _read(fd, static_cast<char*>(buf) + done, part);
            if (n <= 0) {
                error = n < 0;
                break;
            }
            done += ULONGLONG(n);
        }
        pos += done;
        fd_pos = pos;
        return done;
    }

    Block blocks_[2];
    unsigned long long uses_ = 0;
};

namespace {

using File = ITArchive::File;

voidpf ZCALLBACK FileOpen(voidpf opaque, const void* filename, int mode)
{
    auto* file = static_cast<File*>(opaque);
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename || file->fd >= 0)
        return nullptr;
    int fd = _open(static_cast<const char*>(filename), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return nullptr;
    __int64 length = _filelengthi64(fd);
    if (length < 0) {
        _close(fd);
        return nullptr;
    }
    file->fd = fd;
    file->pos = file->fd_pos = 0;
    file->error = false;
    // An end position beyond the file cannot hold an archive's last byte,
    // so the file's own end is used then.
    file->end = file->end_position == 0 ? ULONGLONG(length)
                                        : std::min<ULONGLONG>(file->end_position, ULONGLONG(length));
    return file;
}

uLong ZCALLBACK FileRead(voidpf, voidpf stream, void* buf, uLong size)
{
    return uLong(static_cast<File*>(stream)->ReadSome(buf, size));
}

uLong ZCALLBACK FileWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK FileTell(voidpf, voidpf stream)
{
    return static_cast<File*>(stream)->pos;
}

long ZCALLBACK FileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<File*>(stream);
    ULONGLONG base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->pos
                     : origin == ZLIB_FILEFUNC_SEEK_END ? file->end
                                                        : 0;
    if (offset > file->end || base > file->end - offset)
        return -1;
    file->pos = base + offset;
    return 0;
}

int ZCALLBACK FileClose(voidpf, voidpf stream)
{
    auto* file = static_cast<File*>(stream);
    int rc = file->fd >= 0 ? _close(file->fd) : 0;
    file->fd = -1;
    return rc;
}

int ZCALLBACK FileError(voidpf, voidpf stream)
{
    return static_cast<File*>(stream)->error ? 1 : 0;
}

// Where an extraction leaves its result: why it stopped, and the bytes of
// the files written.
struct Outcome {
    std::string& failure;
    ULONGLONG& bytes_done;
    bool Fail(std::string_view entry, const char* why)
    {
        failure = "entry [" + std::string(entry) + "]: " + why;
        return false;
    }
};

// What an entry needs before its data: a sound name, its folder made for a
// folder entry, data that can be had for a file entry. Null when it is
// ready, else why not.
const char* Prepare(const it::EntryPlan& entry, const std::string& base)
{
    if (const char* why = it::NameFailure(entry, base))
        return why;
    if (entry.IsFolder()) {
        // A folder entry: one level, which must not exist yet.
        const std::string path = base + entry.name.substr(0, entry.name.size() - 1);
        return CreateDirectory(path.c_str(), nullptr) ? nullptr : "its folder cannot be created";
    }
    return entry.why;
}

// The same walk with the files inflated and written by the threads. This
// thread checks each entry and makes its folders ahead of the writing, and
// clears each file for writing once its data is checked; it calls an
// entry's callback once every entry before it is written, with the bytes
// done so far, as one thread would. What was made ahead of the first entry
// that fails goes again.
bool ExtractOnThreads(const std::vector<it::EntryPlan>& entries, const std::string& base, bool broken,
                      it::ParallelExtraction& ahead, ITProgressCallback callback, void* value, Outcome& out)
{
    const size_t count = entries.size();
    std::vector<ULONGLONG> bytes_before(count + 1, 0);
    for (size_t i = 0; i < count; ++i)
        bytes_before[i + 1] = bytes_before[i] + (entries[i].IsFolder() ? 0 : entries[i].info.uncompressed_size);
    size_t called = 0;
    // The callbacks of the entries up to limit (not past it) whose earlier
    // entries are all written.
    auto call_back = [&](size_t committed, size_t limit) {
        for (; callback && called < limit && called <= committed; ++called) {
            out.bytes_done = bytes_before[called];
            callback(int(called), value);
        }
    };

    size_t stop = count;
    const char* why = nullptr;
    std::vector<size_t> folders_made; // their entries, in order
    for (size_t index = 0; index < count; ++index) {
        const it::EntryPlan& entry = entries[index];
        if (ahead.WriteFailedBefore(index) || (why = Prepare(entry, base)) != nullptr) {
            stop = index;
            break;
        }
        if (entry.IsFolder()) {
            folders_made.push_back(index);
        } else {
            size_t seen = ahead.Committed();
            call_back(seen, index + 1);
            for (;;) {
                const it::ParallelExtraction::Progress progress = ahead.Wait(index, callback ? seen : SIZE_MAX);
                seen = progress.committed;
                call_back(seen, index + 1);
                if (progress.checked) {
                    why = progress.why;
                    break;
                }
            }
            if (why) {
                stop = index;
                break;
            }
        }
        ahead.Clear(index);
    }
    const size_t failed_write = ahead.Finish(stop);
    const size_t first = std::min(stop, failed_write);
    // Folders made ahead of an entry whose file could not be written are
    // empty again and were all new (a folder entry must make its folder).
    for (auto made = folders_made.rbegin(); made != folders_made.rend() && *made > first; ++made)
        RemoveDirectory((base + entries[*made].name).c_str());
    call_back(ahead.Committed(), first == count ? count : first + 1);
    out.bytes_done = bytes_before[std::min(first, count)];
    if (failed_write < stop)
        return out.Fail(entries[failed_write].name, "its file cannot be written");
    if (stop < count)
        return out.Fail(entries[stop].name, why);
    if (broken)
        return out.Fail(entries.back().name, "the next entry cannot be read");
    return true;
}

} // namespace

ITArchive::ITArchive() = default;

ITArchive::~ITArchive()
{
    Close();
}

bool ITArchive::Open(LPCTSTR path, ULONGLONG end_position)
{
    Close();
    if (!path)
        return false;
    file_ = std::make_unique<File>();
    file_->path = path;
    file_->end_position = end_position;
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = FileOpen;
    funcs.zread_file = FileRead;
    funcs.zwrite_file = FileWrite;
    funcs.ztell64_file = FileTell;
    funcs.zseek64_file = FileSeek;
    funcs.zclose_file = FileClose;
    funcs.zerror_file = FileError;
    funcs.opaque = file_.get();
    // unzOpen2_64 searches the end of the central directory backwards from
    // the end of the presented file (at most 65535 bytes, in blocks of 1024
    // with 4 bytes of overlap), reads it, takes the archive's start as the
    // record's position minus the directory's offset and size, and goes to
    // the first entry.
    zip_ = unzOpen2_64(path, &funcs);
    if (!zip_) {
        file_.reset();
        return false;
    }
    return true;
}

bool ITArchive::ExtractAll(LPCTSTR folder, ITProgressCallback callback, void* value)
{
    failure_.clear();
    bytes_done_ = 0;
    Outcome out{failure_, bytes_done_};
    if (!zip_ || !folder)
        return out.Fail("", "no archive is open");
    unzFile zip = static_cast<unzFile>(zip_);
    const std::string base(folder);
    if (base.size() >= it::kPathBuffer)
        return out.Fail("", "the target folder's path is too long");

    // The central directory first, in its order, up to an entry whose
    // information cannot be read. A directory that ends before the number
    // of entries its end record declares is broken too, not complete.
    std::vector<it::EntryPlan> entries;
    bool broken = false;
    for (int rc = UNZ_OK; rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        it::EntryPlan entry;
        if (rc != UNZ_OK || !it::PlanEntry(zip, file_->end, entry)) {
            broken = !entries.empty();
            break;
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        unz_global_info64 info{};
        if (unzGetGlobalInfo64(zip, &info) != UNZ_OK || info.number_entry != 0)
            return out.Fail("", "the first entry cannot be read");
        return true; // an archive without entries
    }

    if (const int threads = it::ParallelExtraction::ThreadsFor(entries, base)) {
        it::ParallelExtraction ahead(file_->path, entries, base, threads);
        if (ahead.Started() > 0)
            return ExtractOnThreads(entries, base, broken, ahead, callback, value, out);
    }

    it::EntryInflater inflater;
    File& file = *file_;
    const it::ReadAt read = [&file](ULONGLONG pos, char* out, ULONGLONG size) {
        file.pos = pos;
        return file.ReadSome(out, size) == size;
    };
    for (size_t index = 0; index < entries.size(); ++index) {
        const it::EntryPlan& entry = entries[index];
        if (callback)
            callback(int(index), value);
        if (const char* why = Prepare(entry, base))
            return out.Fail(entry.name, why);
        if (entry.IsFolder())
            continue;
        // Inflated and verified first, then written: a damaged entry leaves
        // no file.
        const char* why = nullptr;
        const char* data = inflater.Inflate(entry, read, why);
        if (!data)
            return out.Fail(entry.name, why);
        if (!it::WriteWholeFile(base + entry.name, data, entry.info.uncompressed_size))
            return out.Fail(entry.name, "its file cannot be written");
        bytes_done_ += entry.info.uncompressed_size;
    }
    if (broken)
        return out.Fail(entries.back().name, "the next entry cannot be read");
    return true;
}

ULONGLONG ITArchive::TotalBytes()
{
    if (!zip_)
        return 0;
    unzFile zip = static_cast<unzFile>(zip_);
    ULONGLONG total = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        total += info.uncompressed_size;
    }
    unzGoToFirstFile(zip);
    return total;
}

void ITArchive::Close()
{
    if (zip_) {
        unzClose(static_cast<unzFile>(zip_));
        zip_ = nullptr;
    }
    file_.reset();
}
