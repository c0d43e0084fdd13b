// FileConfig: the INI store. It loads one INI file (the main file) with the
// files it includes into a tree of groups and entries, answers lookups by
// group path and key, accepts new and changed entries and writes the main
// file back after a change. docs/ini-dialect.md describes the dialect.
//
// The store never throws: problems in the INI text are diagnostics on the
// base library's log ("Warning: ..." / "Error: ..." on standard error) and
// the store goes on. Names of groups and entries compare without regard to
// case; values compare exactly. Text is bytes of the system code page.
//
// The bytes of the main file come from a line reader and write-back goes
// through a temp writer; both come from overridable factories so that a
// derived store can read and write the file layer's coded variants.
// Included files are always read as plain files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads a file as a list of lines and creates files: the source of the main
// file's bytes.
class FileConfigTextFile {
public:
    virtual ~FileConfigTextFile() = default;

    // The path given to the last Create or ReadLines.
    const std::string& GetPath() const { return path_; }

    // Creates the file, truncating it when it exists.
    bool Create(const std::string& path);

    // Opens the file and splits all its bytes into lines. A line ends at
    // LF, CR LF or a lone CR; the line ends are not kept.
    bool ReadLines(const std::string& path, std::vector<std::string>& lines);

protected:
    virtual bool CreateNew(const std::string& path) = 0;
    virtual bool OpenRead(const std::string& path) = 0;
    // Returns the number of bytes read, or -1 on an error.
    virtual long ReadChunk(char* buffer, long count) = 0;
    virtual void CloseFile() = 0;

private:
    std::string path_;
};

// Writes a new version of a file: a temporary file beside the target that
// replaces the target in one step when it is committed, so that a crash
// leaves either the old or the new file.
class FileConfigTempFile {
public:
    virtual ~FileConfigTempFile() = default;

    // Creates a fresh temporary file in the folder of target.
    virtual bool Open(const std::string& target) = 0;
    // Writes all of text; false when not every byte was taken.
    virtual bool Write(std::string_view text) = 0;
    // Flushes the temporary file to disk, closes it and renames it over
    // the target.
    virtual bool Commit() = 0;
    // Removes the temporary file.
    virtual bool Discard() = 0;
};

class FileConfig {
public:
    FileConfig();
    FileConfig(const FileConfig&) = delete;
    FileConfig& operator=(const FileConfig&) = delete;
    virtual ~FileConfig();

    // Loads the existing file path (false when it cannot be opened; the
    // store is then unchanged).
    bool Open(const std::string& path);
    // Creates path (truncating it) and loads it (false when it cannot be
    // created; the store is then unchanged).
    bool Create(const std::string& path);

    // Selects the current group: "" is the root, "/A/B" an absolute path,
    // anything else is relative to the current group. Missing groups are
    // created (they reach the file only when an entry is written to them).
    void SetPath(std::string_view path);
    // "" for the root, else "/" followed by the names joined by "/".
    const std::string& GetPath() const;

    // A key may carry a path ("GROUP/key", "/GROUP/key"); the current group
    // is restored afterwards. Read leaves value untouched when the entry is
    // missing.
    bool Read(std::string_view key, std::string& value);
    bool Write(std::string_view key, std::string_view value);

    // Writes the main file back when anything was modified.
    bool Flush();

    const std::string& GetFilePath() const;

protected:
    // Writes back and then forgets the main file, so that the base
    // destructor writes nothing more. A derived class that overrides the
    // file seam calls this from its destructor: by the time the base
    // destructor runs, the overrides can no longer be reached.
    void FlushAtDestruction();

    virtual std::unique_ptr<FileConfigTextFile> CreateTextFile();
    virtual std::unique_ptr<FileConfigTempFile> CreateTempFile();
    // Called when the main file has been read, before its lines are parsed.
    virtual void OnFileOpened(FileConfigTextFile& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
