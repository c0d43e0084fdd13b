// The face bitmap loader, and the BMP and PNG readers of the web browser
// control's pictures: the input is one file.
#include "FuzzSupport.h"

#include <lumo_mfc/CPicture.h>
#include <platform/gdi_image.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path scratch = lumo::fuzz::FreshScratch();
    lumo::fuzz::WriteFiles(scratch, {{"face.bmp", std::string(lumo::fuzz::Bytes(data, size))}});
    CPicture picture;
    if (picture.Load(lumo::fuzz::Windows(scratch / "face.bmp").c_str())) {
        const int w = picture.GetWidth(), h = picture.GetHeight();
        for (int y : {0, h / 2, h - 1})
            for (int x : {0, w / 2, w - 1})
                picture.GetPixelColor(x, y);
    }
    platform::Image image;
    platform::ReadBmp((scratch / "face.bmp").string(), image);
    platform::ReadPng((scratch / "face.bmp").string(), image);
    return 0;
}
