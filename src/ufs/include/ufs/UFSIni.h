// UFSIni: typed, throwing access to an INI store whose main file is read and
// written through the file layer, so that it may be stored in one of the
// coded file variants ("UFS B1", "UFS B2").
//
// Reads by group select the group "/" + group and leave the store there, so
// that later key-only reads use the same group. A missing key throws when
// bThrow is set; every failure is raised as an Exception of kind INTERNAL
// and re-raised by the operation as kind EXTERNAL with the operation's text.
// Nothing read is expanded in any way.
#pragma once

#include <ufs/FileConfig.h>

#include <string>
#include <vector>

class UFSIni : public FileConfig {
public:
    UFSIni();
    // Writes the main file back after a change, in the store's file variant.
    ~UFSIni() override;

    // Create, Open and Load throw on every failure; the store is then
    // unchanged. A file made by Create has the variant set before it; after
    // Open the variant is the one found in the file.
    bool Create(const char* path);
    virtual bool Open(const char* path);
    void Load(const char* path);

    bool ReadString(const char* group, const char* key, std::string& value, bool bThrow);
    bool ReadString(const char* key, std::string& value, bool bThrow);
    // Integers read like atoi: leading blanks, a sign, digits up to the first
    // other character; no digits give 0.
    bool ReadInt(const char* group, const char* key, int& number, bool bThrow);
    bool ReadInt(const char* key, int& number, bool bThrow);
    // A refused write (a name that begins with '!') throws with bThrow.
    bool WriteString(const char* key, const char* value, bool bThrow);
    bool WriteInt(const char* key, int number, bool bThrow);

    // Splits the value into its value list and appends the pieces to list
    // (which is not emptied first): at double quotes when the value has any,
    // else at commas, else at blanks; pieces trimmed, empty ones dropped.
    // True when a piece was appended; a value without pieces is false and
    // never throws.
    bool ReadStrings(const char* group, const char* key, std::vector<std::string>& list, bool bThrow);
    bool ReadStrings(const char* key, std::vector<std::string>& list, bool bThrow);

    // Store mode writes the value, read mode reads it; both throw when they
    // fail (a missing key included).
    void TransferString(const char* key, std::string& value);
    void TransferInt(const char* key, int& number);

    void SetStoreMode(bool store_mode) { store_mode_ = store_mode; }

    // The file layer's variant of the main file: 0 "UFS N1", 1 "UFS B1",
    // 2 "UFS B2". Set it before Create.
    void SetFileVariant(unsigned int variant) { variant_ = variant; }
    unsigned int GetFileVariant() const { return variant_; }

protected:
    std::unique_ptr<FileConfigTextFile> CreateTextFile() override;
    std::unique_ptr<FileConfigTempFile> CreateTempFile() override;
    void OnFileOpened(FileConfigTextFile& file) override;

private:
    unsigned int variant_ = 0;
    bool store_mode_ = false;
};
