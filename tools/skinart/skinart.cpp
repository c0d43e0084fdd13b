// skinart: paints the skins' pictures from code and writes them as Windows
// bitmap files (24 bits per pixel, uncompressed, bottom-up rows, a 40-byte
// info header). The committed skins/default/face.bmp and the pictures of
// skins/gallery are its output, so every picture of the skins can be rebuilt
// and reviewed. The map of each bitmap (where every picture lies) is at the
// top of its painter: DefaultFace.cpp for skins/default/face.bmp,
// GalleryFace.cpp for the gallery skin.
//
// Usage: skinart OUTPUT.bmp            the default skin's face bitmap
//        skinart --gallery SKIN_DIR    the gallery skin's face.bmp and the
//                                      picture of its web page, picture.bmp
#include "DefaultFace.h"
#include "GalleryFace.h"

#include <cli/Cli.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char kUsage[] = "usage: skinart OUTPUT.bmp\n"
                      "       skinart --gallery SKIN_DIR\n"
                      "\n"
                      "Paints the default skin's face bitmap (512 x 128, 24 bits) and writes it, or\n"
                      "the gallery skin's face bitmap and web page picture into the skin folder.\n";

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("skinart", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv, {"--gallery"}))
        return *done;
    if (argc >= 2 && std::strcmp(argv[1], "--gallery") == 0) {
        if (argc != 3)
            return tool.Usage("--gallery needs one skin folder");
        const std::string dir = argv[2];
        if (std::optional<int> unfit = tool.NeedFolder(dir))
            return *unfit;
        return skinart::WriteFileWhole(dir + "/face.bmp", skinart::PaintGalleryFace().Bmp()) &&
                       skinart::WriteFileWhole(dir + "/picture.bmp", skinart::PaintGalleryPicture().Bmp())
                   ? 0
                   : 1;
    }
    if (argc != 2)
        return tool.Usage(argc == 1 ? "expected an output file" : "expected one output file");
    if (std::optional<int> unfit = tool.NeedOutputFile(argv[1]))
        return *unfit;
    return skinart::WriteFileWhole(argv[1], skinart::PaintDefaultFace().Bmp()) ? 0 : 1;
}
