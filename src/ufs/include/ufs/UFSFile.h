// The file that callers use: Open finds the file's variant from its header
// and Create writes the header of the chosen variant, so callers read and
// write logical data whatever the stored form. The work is done by an inner
// plain or coded file.
#pragma once

#include <memory>

#include <ufs/UFSFileB.h>
#include <ufs/UFSFileID.h>

class UFSFile : public UFSFileB {
public:
    UFSFile() = default;
    ~UFSFile() override;

    // The variant (UFSFileID index) that Create uses; after Open, the one
    // found. It survives Close.
    void SetVariant(int index) { id_.SetIndex(index); }
    int GetVariant() const { return id_.GetIndex(); }

    // Creates the file in the current variant.
    bool Create(const char* path, bool overwrite, int permission) override;
    // Creates the file in the given variant (header written, then opened for
    // reading and writing). Raises "UFSFile::CreateVariant( path ) failed".
    bool CreateVariant(int index, const char* path, bool overwrite, int permission);
    // Opens the file as its header says; raises what the plain file raises.
    bool Open(const char* path, int mode, int permission) override;

    // False when nothing was ever opened.
    bool Close() override;

    // These go to the inner file; before any Open or Create they act as a
    // closed plain file does (the reads and writes raise, Length gives -1).
    int Read(void* buffer, int count, bool required = true) override;
    int Write(const void* buffer, int count) override;
    bool Flush() override;
    __int64 Seek(__int64 offset, int origin) override;
    __int64 Tell() override;
    __int64 Length() override;
    bool IsOpened() override;
    bool Eof() override;
    void Code(bool encode, void* buffer, int count, __int64 position) override;

private:
    std::unique_ptr<UFSFileB> inner_;
    UFSFileID id_;
};
