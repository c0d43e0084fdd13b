// The INI reader with its includes: the input is the files of a scratch
// folder (main.ini first, "#file NAME" lines start the others). The store
// is read, changed and written back.
#include "FuzzSupport.h"

#include <ufs/FileConfig.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path scratch = lumo::fuzz::FreshScratch();
    lumo::fuzz::WriteFiles(scratch, lumo::fuzz::SplitFiles(lumo::fuzz::Bytes(data, size), "main.ini"));
    FileConfig config;
    if (!config.Open(lumo::fuzz::Windows(scratch / "main.ini")))
        return 0;
    std::string value;
    for (const char* key : {"/k", "/G/k", "/A/B/k", "/FRAME_WND/wnd_type", "../k"})
        config.Read(key, value);
    config.Write("/G/k", "written");
    config.Write("/New/k", value);
    config.Flush();
    return 0;
}
