/*
 * Picks a file's coding from its header and forwards the file operations to an inner object that
 * applies it. Create writes the header through a plain file and ends in Open; Open reads the
 * header back and sets inner_, which the other methods use. Before the first successful Open,
 * reads, writes and seeks fall through to the plain base class.
 */
#include <ufs/UFSFile.h>

#include <base/Exception.h>
#include <ufs/UFSFileB1.h>
#include <ufs/UFSFileB2.h>

namespace {

std::unique_ptr<UFSFileB> MakeVariantFile(int index)
{
    switch (index) {
    case 1:
        return std::make_unique<UFSFileB1>();
    case 2:
        return std::make_unique<UFSFileB2>();
    default:
        return std::make_unique<UFSFileB>();
    }
}

} // namespace

UFSFile::~UFSFile()
{
    if (inner_)
        inner_->Close();
}

bool UFSFile::Create(const char* path, bool overwrite, int permission)
{
    return CreateVariant(id_.GetIndex(), path, overwrite, permission);
}

bool UFSFile::CreateVariant(int index, const char* path, bool overwrite, int permission)
{
    try {
        {
            UFSFileB created;
            created.Create(path, overwrite, permission);
            // Serialize writes the header of the index held in id_, so the index must be set
            // first.
            id_.SetIndex(index);
            id_.Serialize(true, created);
            created.Close();
        }
        return Open(path, UFS_READWRITE, permission);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSFile::CreateVariant( %s ) failed", path != nullptr ? path : "")
}

bool UFSFile::Open(const char* path, int mode, int permission)
{
    {
        // UFS_WRITE already truncates the file here, so the length is 0, the index becomes 0 and
        // the plain variant is chosen.
        UFSFileB probe;
        probe.Open(path, mode, permission);
        if (mode == UFS_APPEND) {
            // An append descriptor cannot read the header; the file exists
            // now, so it is read through a second, read-only one. Without
            // this an existing coded file would get plain bytes appended.
            probe.Close();
            probe.Open(path, UFS_READ, permission);
        }
        id_.Serialize(false, probe);
        probe.Close();
    }
    auto inner = MakeVariantFile(id_.GetIndex());
    inner->Open(path, mode, permission);
    // Replaced only once the new object has opened, so an exception above leaves the previous
    // inner file in place.
    inner_ = std::move(inner);
    return true;
}

bool UFSFile::Close()
{
    // False when nothing was ever opened. inner_ is kept after closing, so later calls still reach
    // the closed inner file.
    return inner_ ? inner_->Close() : false;
}

int UFSFile::Read(void* buffer, int count, bool required)
{
    return inner_ ? inner_->Read(buffer, count, required) : UFSFileB::Read(buffer, count, required);
}

int UFSFile::Write(const void* buffer, int count)
{
    return inner_ ? inner_->Write(buffer, count) : UFSFileB::Write(buffer, count);
}

bool UFSFile::Flush()
{
    return inner_ ? inner_->Flush() : UFSFileB::Flush();
}

__int64 UFSFile::Seek(__int64 offset, int origin)
{
    return inner_ ? inner_->Seek(offset, origin) : UFSFileB::Seek(offset, origin);
}

__int64 UFSFile::Tell()
{
    return inner_ ? inner_->Tell() : UFSFileB::Tell();
}

__int64 UFSFile::Length()
{
    return inner_ ? inner_->Length() : UFSFileB::Length();
}

bool UFSFile::IsOpened()
{
    return inner_ ? inner_->IsOpened() : UFSFileB::IsOpened();
}

bool UFSFile::Eof()
{
    return inner_ ? inner_->Eof() : UFSFileB::Eof();
}

void UFSFile::Code(bool encode, void* buffer, int count, __int64 position)
{
    if (inner_)
        inner_->Code(encode, buffer, count, position);
}
