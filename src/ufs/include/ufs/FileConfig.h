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

#include <ufs/FileConfigTempFile.h>
#include <ufs/FileConfigTextFile.h>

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
