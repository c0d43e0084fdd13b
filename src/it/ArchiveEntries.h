// The entries of an archive as the extraction takes them: what the walk
// through the central directory finds for each, and the inflation of one
// entry's stored bytes, checked against its declared size and CRC.
#pragma once

#include <win/types.h>

#include <it/ITEntryRules.h>

#include <libdeflate.h>
#include <minizip/unzip.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace it {

// The path buffer of the extraction holds 260 characters with its
// terminator.
constexpr size_t kPathBuffer = MAX_PATH;

// One entry of the central directory.
struct EntryPlan {
    std::string name;          // as stored, up to a zero byte, cut to the path buffer
    unz_file_info64 info{};
    ZPOS64_T data_pos = 0;     // file position of its stored bytes
    const char* why = nullptr; // why its data cannot be had, found before reading it
    bool IsFolder() const { return !name.empty() && name.back() == '/'; }
    // A file entry whose name is sound and whose data can be read.
    bool NeedsData(const std::string& folder) const;
};

// Why folder + the entry's name is not a file of the extraction: a name
// that does not fit, holds a zero byte or would put it outside the folder,
// a path that is too long; null when it is sound.
const char* NameFailure(const EntryPlan& entry, const std::string& folder);

// What the walk through the central directory finds for the entry the
// reader stands on: its name and information, and for a file entry where
// its stored bytes begin (minizip checks the local header against the
// directory) or why they cannot be had. file_end is where the archive's
// file ends. False when the entry's information cannot be read.
bool PlanEntry(unzFile zip, ULONGLONG file_end, EntryPlan& entry);

// Reads size bytes at a file position into out; false when fewer arrive.
using ReadAt = std::function<bool(ULONGLONG pos, char* out, ULONGLONG size)>;

// A buffer reused by every entry an inflater takes: it grows to the
// largest entry and is never shrunk, so later entries reuse pages already
// mapped.
class ReusedBuffer {
public:
    char* Reserve(ULONGLONG size);

private:
    std::unique_ptr<char[]> data_;
    ULONGLONG capacity_ = 0;
};

// What one inflating thread keeps across its entries: about twice the
// largest entry it has taken (once for stored entries).
class EntryInflater {
public:
    EntryInflater();
    // Grows the buffers at once to what the largest entries it will take
    // need, so that they are not given back and taken again on the way.
    void Reserve(ULONGLONG packed, ULONGLONG unpacked);
    // The entry's data: its stored bytes read and inflated in one call,
    // checked against the declared size and CRC. Null, with the reason in
    // why, when they cannot be read or allocated or do not match. The data
    // stays valid until the next call.
    const char* Inflate(const EntryPlan& entry, const ReadAt& read, const char*& why);

private:
    struct Deleter {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    ReusedBuffer packed_;   // an entry's stored bytes
    ReusedBuffer unpacked_; // the same entry inflated
    std::unique_ptr<libdeflate_decompressor, Deleter> inflater_;
};

// Writes data to a new or truncated file. A file that cannot be written
// completely is removed again, so no truncated entry is left behind.
bool WriteWholeFile(const std::string& path, const char* data, ULONGLONG size);

// As WriteWholeFile for a file that must not exist yet: Exists, and nothing
// written, when it does.
enum class NewFile { Written, Exists, Failed };
NewFile WriteNewFile(const std::string& path, const char* data, ULONGLONG size);

} // namespace it
