#include <ufs/UFSIni.h>

#include "IniPlainFiles.h"
#include "IniText.h"

#include <base/Exception.h>
#include <ufs/UFSFile.h>

#include <cstdlib>

namespace {

constexpr int kPermission = 0666;

// The main file's bytes through the file layer: a new file gets the store's
// variant, an existing one is read in the variant its header names.
class UFSTextFile : public FileConfigTextFile {
public:
    explicit UFSTextFile(unsigned int variant) : variant_(variant) {}

    unsigned int DetectedVariant() { return static_cast<unsigned int>(file_.GetVariant()); }

protected:
    // The file layer raises its failures; the store's seam reports them as
    // false (the report lines are in the log already).
    bool CreateNew(const std::string& path) override
    {
        try {
            file_.SetVariant(static_cast<int>(variant_));
            return file_.Create(path.c_str(), true, kPermission);
        } catch (...) {
            return false;
        }
    }
    bool OpenRead(const std::string& path) override
    {
        try {
            return file_.Open(path.c_str(), UFS_READ, kPermission);
        } catch (...) {
            return false;
        }
    }
    long ReadChunk(char* buffer, long count) override
    {
        try {
            return static_cast<long>(file_.Read(buffer, static_cast<int>(count), false));
        } catch (...) {
            return -1;
        }
    }
    void CloseFile() override
    {
        try {
            file_.Close();
        } catch (...) {
        }
    }

private:
    unsigned int variant_;
    UFSFile file_;
};

// Write-back through the file layer in the store's variant, header included.
class UFSTempFile : public ufs::ini::TempFileBase {
public:
    explicit UFSTempFile(unsigned int variant) : variant_(variant) {}
    ~UFSTempFile() override { CloseTemp(); }

    bool Write(std::string_view text) override
    {
        try {
            file_.Write(text.data(), static_cast<int>(text.size()));
            return true;
        } catch (...) {
            return false;
        }
    }

protected:
    bool CreateTemp(const std::string& path) override
    {
        try {
            open_ = file_.CreateVariant(static_cast<int>(variant_), path.c_str(), true, kPermission);
            return open_;
        } catch (...) {
            return false;
        }
    }
    bool FlushAndClose() override
    {
        try {
            bool flushed = file_.Flush();
            open_ = false;
            return file_.Close() && flushed;
        } catch (...) {
            return false;
        }
    }
    void CloseTemp() override
    {
        try {
            if (open_)
                file_.Close();
            open_ = false;
        } catch (...) {
        }
    }

private:
    unsigned int variant_;
    UFSFile file_;
    bool open_ = false;
};

} // namespace

UFSIni::UFSIni() = default;

UFSIni::~UFSIni()
{
    FlushAtDestruction();
}

// Returns true or raises, as a false from the store becomes an exception. A null path is passed on
// as an empty one.
bool UFSIni::Create(const char* path)
{
    try {
        if (!FileConfig::Create(path ? path : ""))
            LUMO_THROW(EK_INTERNAL, nullptr);
        return true;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::Create failed")
}

bool UFSIni::Open(const char* path)
{
    try {
        if (!FileConfig::Open(path ? path : ""))
            LUMO_THROW(EK_INTERNAL, nullptr);
        return true;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::Open failed")
}

void UFSIni::Load(const char* path)
{
    try {
        // The result needs no check because Open raises on failure.
        Open(path);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::Load [%s] failed", path ? path : "")
}

bool UFSIni::ReadString(const char* group, const char* key, std::string& value, bool bThrow)
{
    try {
        // The leading '/' makes the group absolute: "NET" selects /NET whatever group was current.
        // The selection outlasts the call, so later reads by key alone use it.
        SetPath(std::string("/") + group);
        return ReadString(key, value, bThrow);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::ReadString [ %s / %s ] failed", group, key)
}

// A missing entry gives false, or an exception with bThrow, and leaves value untouched, so a
// caller can preset a default.
bool UFSIni::ReadString(const char* key, std::string& value, bool bThrow)
{
    try {
        if (Read(key, value))
            return true;
        if (bThrow)
            LUMO_THROW(EK_INTERNAL, nullptr);
        return false;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::ReadString [ %s ] failed", key)
}

bool UFSIni::ReadInt(const char* group, const char* key, int& number, bool bThrow)
{
    std::string text;
    if (!ReadString(group, key, text, bThrow))
        return false;
    // atoi takes the leading digits: "12abc" gives 12 and "abc" gives 0, both with a result of
    // true. number keeps its old value only when the entry is missing.
    number = std::atoi(text.c_str());
    return true;
}

bool UFSIni::ReadInt(const char* key, int& number, bool bThrow)
{
    std::string text;
    if (!ReadString(key, text, bThrow))
        return false;
    number = std::atoi(text.c_str());
    return true;
}

bool UFSIni::WriteString(const char* key, const char* value, bool bThrow)
{
    try {
        // A null value is stored as an empty string.
        if (Write(key, value ? value : ""))
            return true;
        if (bThrow)
            LUMO_THROW(EK_INTERNAL, nullptr);
        return false;
    }
    // The group is the current one, shown without its leading '/'.
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::WriteString [ %s / %s ] failed",
                         GetPath().empty() ? "" : GetPath().c_str() + 1, key)
}

bool UFSIni::WriteInt(const char* key, int number, bool bThrow)
{
    return WriteString(key, std::to_string(number).c_str(), bThrow);
}

bool UFSIni::ReadStrings(const char* group, const char* key, std::vector<std::string>& list, bool bThrow)
{
    try {
        SetPath(std::string("/") + group);
        return ReadStrings(key, list, bThrow);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::ReadStrings [ %s / %s ] failed", group, key)
}

bool UFSIni::ReadStrings(const char* key, std::vector<std::string>& list, bool bThrow)
{
    try {
        std::string value;
        if (!Read(key, value)) {
            if (bThrow)
                LUMO_THROW(EK_INTERNAL, nullptr);
            return false;
        }
        // Pieces are appended to what list already holds, so success is judged by growth. A value
        // "a, b" adds two pieces and gives true; a value "," adds none and gives false, without
        // raising even with bThrow, because the entry exists.
        size_t before = list.size();
        ufs::ini::SplitValueList(value, list);
        return list.size() > before;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSIni::ReadStrings [ %s ] failed", key)
}

void UFSIni::TransferString(const char* key, std::string& value)
{
    if (store_mode_)
        WriteString(key, value.c_str(), true);
    else
        ReadString(key, value, true);
}

void UFSIni::TransferInt(const char* key, int& number)
{
    if (store_mode_) {
        WriteInt(key, number, true);
    } else {
        int read = number;
        ReadInt(key, read, true);
        number = read;
    }
}

std::unique_ptr<FileConfigTextFile> UFSIni::CreateTextFile()
{
    return std::make_unique<UFSTextFile>(variant_);
}

std::unique_ptr<FileConfigTempFile> UFSIni::CreateTempFile()
{
    return std::make_unique<UFSTempFile>(variant_);
}

void UFSIni::OnFileOpened(FileConfigTextFile& file)
{
    if (auto* ufs_file = dynamic_cast<UFSTextFile*>(&file))
        variant_ = ufs_file->DetectedVariant();
}
