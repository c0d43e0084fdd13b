#include "HtmlPictures.h"

#include <platform/paths.h>

#include <fstream>
#include <new>

namespace platform::controls {

const platform::Image* HtmlPictures::Get(const std::string& path)
{
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        platform::Image picture;
        if (auto host = platform::HostPathOf(path)) {
            char magic[4] = {};
            std::ifstream(*host, std::ios::binary).read(magic, sizeof magic);
            const std::string file = host->string();
            try {
                if (magic[0] == '\x89' && magic[1] == 'P' && magic[2] == 'N' && magic[3] == 'G')
                    platform::ReadPng(file, picture);
                else if (magic[0] == 'B' && magic[1] == 'M')
                    platform::ReadBmp(file, picture);
            } catch (const std::bad_alloc&) {
                picture = platform::Image();
            }
        }
        it = pictures_.emplace(path, std::move(picture)).first;
    }
    return it->second.width > 0 && it->second.height > 0 ? &it->second : nullptr;
}

void HtmlPictures::Draw(HDC hdc, const platform::Image& picture, const RECT& dest)
{
    // The pixels as a top-down 32-bit DIB: 0x00RRGGBB is B, G, R, X in memory.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(hdc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, picture.width,
                  picture.height, picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace platform::controls
