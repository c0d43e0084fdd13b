// A ZIP archive that lies inside a larger file (a package appended to the
// starter executable), opened in place by telling the reader where the
// archive ends, and extracted entry by entry into a folder.
#pragma once

#include <win/types.h>

#include <memory>
#include <string>

// Called before each entry with the entry's index (from 0) and the value
// given to ExtractAll.
typedef void (*ITProgressCallback)(int index, void* value);

class ITArchive {
public:
    ITArchive();
    ~ITArchive();

    ITArchive(const ITArchive&) = delete;
    ITArchive& operator=(const ITArchive&) = delete;

    // Opens the archive that ends at byte end_position of the file (0 means
    // the end of the file). Returns true when an archive was found there.
    // An archive already open is closed first.
    bool Open(LPCTSTR path, ULONGLONG end_position);

    // Extracts every entry into folder, which must end with a path
    // separator; the callback, when given, is called before each entry.
    // Stops at the first entry that fails and returns false; entries
    // extracted before it stay in place. An entry whose name would put it
    // outside the folder, or whose data does not match its declared size and
    // CRC, fails before anything of it is written.
    bool ExtractAll(LPCTSTR folder, ITProgressCallback callback = nullptr, void* value = nullptr);
    // Why the last ExtractAll stopped: the entry and the reason; empty after
    // an extraction of every entry.
    const std::string& LastFailure() const { return failure_; }
    // The uncompressed size of all entries together; the reader goes back to
    // the first entry. 0 when no archive is open.
    ULONGLONG TotalBytes();
    // The uncompressed bytes the running (or last) ExtractAll has written.
    ULONGLONG BytesDone() const { return bytes_done_; }

    void Close();

    // The file the reader works on, as ITArchive.cpp defines it.
    struct File;

private:
    void* zip_ = nullptr;        // the open ZIP reader, null when closed
    std::unique_ptr<File> file_; // the reader's view of the archive's file
    std::string failure_;
    ULONGLONG bytes_done_ = 0;
};
