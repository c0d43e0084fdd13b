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

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] = "usage: skinart OUTPUT.bmp\n"
                      "       skinart --gallery SKIN_DIR\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s"
                    "Paints the default skin's face bitmap (512 x 128, 24 bits) and writes it, or\n"
                    "the gallery skin's face bitmap and web page picture into the skin folder.\n",
                    kUsage);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--gallery") == 0) {
        const std::string dir = argv[2];
        return skinart::WriteFileWhole(dir + "/face.bmp", skinart::PaintGalleryFace().Bmp()) &&
                       skinart::WriteFileWhole(dir + "/picture.bmp", skinart::PaintGalleryPicture().Bmp())
                   ? 0
                   : 1;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return skinart::WriteFileWhole(argv[1], skinart::PaintDefaultFace().Bmp()) ? 0 : 1;
}
