// The program's plain-text log: one line per Write, flushed at once, so a
// crash loses nothing already written.
#pragma once

#include <cstdio>
#include <string>

class LogFile {
public:
    // The longest text of one Write, its terminator included. Longer texts
    // are cut, never in the middle of a UTF-8 sequence.
    static constexpr std::size_t kLineCapacity = 8192;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Closes the file if one is open, keeps a copy of the path and opens the
    // file (a Windows path) for writing: appending, or created or truncated.
    // Returns whether a file is now open.
    bool Open(const char* path, bool append);
    // False when no file is open; otherwise closes it and forgets the path.
    bool Close();

    // Formats one line (the caller never ends it with a newline) and writes
    // it with "\n" to the file, or to standard output while no file is open.
    // Does nothing while the log is disabled. Write errors are ignored.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // With echo on, every line written to the file is also written to
    // standard output (an unattended run shows its log as it goes).
    void SetEcho(bool echo) { echo_ = echo; }
    // The path given to the last Open ("" after Close).
    const std::string& GetPath() const { return path_; }

private:
    bool enabled_ = true;
    bool echo_ = false;
    std::FILE* stream_ = nullptr;
    std::string path_;
};

// The current log: the program's LogFile, set once during start-up and never
// freed. Exception writes its reports here; while it is null they are lost.
extern LogFile* g_pCurrentLog;
