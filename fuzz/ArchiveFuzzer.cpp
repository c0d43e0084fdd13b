// The package trailer and the archive reader: the input is a starter file
// with its package. The trailer is read as the starter reads it; each
// archive it locates (or the whole file) is opened and extracted into a
// scratch folder.
#include "FuzzSupport.h"

#include <base/Exception.h>
#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <ufs/UFSFileB.h>

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path scratch = lumo::fuzz::FreshScratch();
    lumo::fuzz::WriteFiles(scratch, {{"starter.exe", std::string(lumo::fuzz::Bytes(data, size))}});
    std::filesystem::create_directory(scratch / "out");
    const std::string file = lumo::fuzz::Windows(scratch / "starter.exe");
    const std::string out = lumo::fuzz::Windows(scratch / "out") + "\\";

    ITEndBlock block;
    try {
        UFSFileB starter;
        starter.Open(file.c_str(), UFS_READ, 0);
        block.Read(starter);
    } catch (const Exception&) {
        return 0;
    }
    std::vector<ULONGLONG> ends{0};
    if (block.IsValid() && block.PackageLength() == size)
        ends = {block.SetupEnd(), block.ProductEnd()};
    for (ULONGLONG end : ends) {
        ITArchive archive;
        if (!archive.Open(file.c_str(), end))
            continue;
        archive.TotalBytes();
        archive.ExtractAll(out.c_str());
        archive.LastFailure();
    }
    return 0;
}
