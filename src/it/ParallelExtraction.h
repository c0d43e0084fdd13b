// The file entries of a large archive inflated and written on several
// threads, while the extraction itself still takes the entries one by one
// in the order of the central directory: it checks each name, makes each
// folder, and clears each file entry for writing once its data has been
// checked, so a damaged entry stops the extraction with nothing after it
// written, as on one thread. It calls the progress callback of an entry
// once every entry before it is written, as one thread would.
//
// Files are written as soon as they are cleared, several at once: each new
// file is created exclusively, so that a file written ahead of an entry
// whose write then fails can be removed again, leaving what one thread
// would have left. A file that exists already, or whose name an earlier
// entry also writes, is written only after every entry before it.
//
// Each thread holds one entry at a time, until its file is written, so
// memory stays within about twice the largest entry per thread.
#pragma once

#include "ArchiveEntries.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace it {

class ParallelExtraction {
public:
    // Starts threads over the entries of folder that need their data, each
    // reading the archive's file at path (a full path) through a descriptor
    // of its own. None start when path is not a full path or a descriptor
    // cannot be opened, fewer when the system refuses more threads;
    // Started() tells.
    ParallelExtraction(const std::string& path, const std::vector<EntryPlan>& entries, const std::string& folder,
                       int threads);
    // Ends the threads as Finish does.
    ~ParallelExtraction();
    ParallelExtraction(const ParallelExtraction&) = delete;
    ParallelExtraction& operator=(const ParallelExtraction&) = delete;

    int Started() const { return int(threads_.size()); }

    // Entries before committed are written (or need no file).
    size_t Committed();
    // Waits until the data of entry index (one that needs it) is inflated
    // and checked, or until more entries than seen are committed (SIZE_MAX:
    // only for the data). The extraction asks only when everything else of
    // the entry is in place (its name checked, its folders made): sound
    // data then clears it at once.
    struct Progress {
        bool checked = false;
        const char* why = nullptr; // null when the data is sound
        size_t committed = 0;
    };
    Progress Wait(size_t index, size_t seen);
    // The extraction is past entry index, which is sound: its file may be
    // written.
    void Clear(size_t index);
    // Whether a file before entry index could not be written.
    bool WriteFailedBefore(size_t index);

    // Lets the files of the entries before end be written and waits for
    // them; nothing at or after end is written. Returns the first entry
    // whose file could not be written (SIZE_MAX for none) after removing the
    // files that entries after it created.
    size_t Finish(size_t end);

    // How many threads an extraction of these entries uses: none when the
    // archive is too small for them to pay or the process may use only one
    // processor, else up to two per processor it may use (a thread that
    // waits to write its file holds no processor), at most
    // kMaxThreads, at most one per entry that needs data, and no more than
    // the memory budget allows at twice the largest entry each.
    static int ThreadsFor(const std::vector<EntryPlan>& entries, const std::string& folder);

private:
    enum class Written { Not, Created, Replaced, Failed };
    struct Slot {
        bool checked = false;
        const char* why = nullptr;
        Written written = Written::Not;
        bool in_order = false; // its name is an earlier entry's too
        size_t thread = 0;
    };

    // A descriptor of the archive's file for one thread.
    class EntryFile {
    public:
        explicit EntryFile(const std::string& path) : path_(path) {}
        ~EntryFile();
        EntryFile(const EntryFile&) = delete;
        EntryFile& operator=(const EntryFile&) = delete;
        bool Open();
        bool ReadAt(ULONGLONG pos, char* out, ULONGLONG size);

    private:
        std::string path_;
        int fd_ = -1;
    };

    void Run(size_t thread);
    bool Cancelled(size_t index) const { return index >= end_; }
    bool NeedsData(size_t index) const { return needs_data_[index]; }
    void Advance();

    const std::vector<EntryPlan>& entries_;
    const std::string& folder_;
    std::vector<bool> needs_data_; // EntryPlan::NeedsData of each entry
    ULONGLONG largest_packed_ = 0;   // what the threads' buffers must hold
    ULONGLONG largest_unpacked_ = 0;
    // Each thread waits on its own condition and the extraction on another,
    // so that a change wakes only the one it concerns; the rare threads that
    // wait for the files before theirs share one.
    std::mutex guard_;
    std::vector<std::condition_variable> thread_wake_;
    std::condition_variable main_wake_;
    std::condition_variable in_order_;
    std::vector<Slot> slots_;
    size_t next_ = 0;               // the next entry a thread may take
    size_t cleared_ = 0;            // the entries before it are cleared
    size_t committed_ = 0;          // the entries before it are written, or need no file
    size_t first_failed_ = SIZE_MAX;
    size_t end_ = SIZE_MAX;         // entries from here on are not written
    size_t waiting_for_ = SIZE_MAX; // the entry the extraction waits for
    size_t waiting_past_ = SIZE_MAX; // and the committed count it has seen
    std::vector<std::unique_ptr<EntryFile>> files_; // one per thread
    std::vector<std::thread> threads_;
};

} // namespace it
