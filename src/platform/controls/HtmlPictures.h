// The pictures of a web page: PNG and BMP files of the machine, read once
// per page and drawn through the device context, scaled and tiled as the
// page's backgrounds and images ask.
#pragma once

#include <platform/gdi_image.h>
#include <win/gdi.h>

#include <map>
#include <string>

namespace platform::controls {

class HtmlPictures {
public:
    // The picture of a Windows path, read on first use; null when the file
    // is missing or is neither a PNG nor a BMP file (remembered as such).
    const platform::Image* Get(const std::string& path);
    // Draws the picture into dest, scaled to its size.
    static void Draw(HDC hdc, const platform::Image& picture, const RECT& dest);
    void Clear() { pictures_.clear(); }

private:
    std::map<std::string, platform::Image> pictures_;
};

} // namespace platform::controls
