// xshot: saves the whole screen of the X display ($DISPLAY) as a PNG file.
// Used for the documentation's X11 screenshots of skinview show (see
// doc-images.sh); the skin tools themselves never talk to X.
//
// Usage: xshot OUT.png
#include <cli/Cli.h>
#include <platform/gdi_image.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <optional>

// Settles the arguments before it opens the display, then copies the root window into an XImage,
// repacks that pixel by pixel as RGB and writes the PNG after the X connection is closed. From the
// opening of the display on, a failure prints one line to stderr and returns 1.
int main(int argc, char** argv)
{
    const cli::Tool tool("xshot", "usage: xshot OUT.png\n\nSaves the screen of $DISPLAY as PNG.\n");
    if (std::optional<int> done = tool.Start(argc, argv))
        return *done;
    if (argc != 2)
        return tool.Usage("expected one output file");
    if (std::optional<int> unfit = tool.NeedOutputFile(argv[1]))
        return *unfit;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xshot: cannot open the display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xshot: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    platform::Image out;
    out.width = attributes.width;
    out.height = attributes.height;
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Scales one colour to 0..255 whatever its width in the visual: the loop drops the
            // mask's low zero bits, which leaves the colour's largest value. With mask 0xF800 the
            // shift is 11 and the mask 31, so a field of 16 gives 16 * 255 / 31 = 131. A zero mask
            // gives 0, without a division by zero.
            auto channel = [&](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint32_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
            };
            out.pixels.push_back(channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                                 channel(image->blue_mask));
        }
    // The loop above reads pixels and masks from the image, so it is freed only here; out keeps
    // its own copy.
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!platform::WritePng(argv[1], out)) {
        std::fprintf(stderr, "xshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
