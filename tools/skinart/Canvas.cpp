#include "Canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace skinart {

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::Set(int x, int y, Rgb c)
{
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgb c, double alpha)
{
    if (x >= 0 && x < width_ && y >= 0 && y < height_ && alpha > 0)
        Set(x, y, Mix(Get(x, y), c, std::min(alpha, 1.0)));
}

void Canvas::Fill(int x, int y, int w, int h, Rgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

void Canvas::Shape(int x, int y, int w, int h, Rgb c, double alpha, const std::function<double(double, double)>& sdf)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            double cover = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double d = sdf(i + (sx + 0.5) / 4.0, j + (sy + 0.5) / 4.0);
                    cover += d <= 0 ? 1 : 0;
                }
            Blend(i, j, c, alpha * cover / 16.0);
        }
}

namespace {

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

} // namespace

std::vector<uint8_t> Canvas::Bmp() const
{
    const int row_bytes = (width_ * 24 + 31) / 32 * 4;
    const uint32_t image = row_bytes * height_;
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(14 + 40 + image);
    u32(0);
    u32(14 + 40);
    u32(40);
    u32(width_);
    u32(height_); // positive: bottom-up
    u16(1);
    u16(24);
    u32(0); // BI_RGB
    u32(image);
    u32(2835); // 72 dpi
    u32(2835);
    u32(0);
    u32(0);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            Rgb c = Get(x, y);
            out.push_back(Byte(c.b));
            out.push_back(Byte(c.g));
            out.push_back(Byte(c.r));
        }
        for (int pad = width_ * 3; pad < row_bytes; ++pad)
            out.push_back(0);
    }
    return out;
}

double RoundRect(double px, double py, double x, double y, double w, double h, double r)
{
    double cx = x + w / 2, cy = y + h / 2;
    double qx = std::fabs(px - cx) - (w / 2 - r);
    double qy = std::fabs(py - cy) - (h / 2 - r);
    double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - r;
}

double Segment(double px, double py, double ax, double ay, double bx, double by, double half)
{
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - half;
}

double Circle(double px, double py, double cx, double cy, double r) { return std::hypot(px - cx, py - cy) - r; }

bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Written beside the file and renamed over it, so that a failure leaves
    // the earlier file; a failure names the file asked for.
    const std::string temp = path + ".tmp";
    auto fail = [&](int error) {
        std::fprintf(stderr, "skinart: %s: %s\n", path.c_str(), std::strerror(error));
        std::remove(temp.c_str());
        return false;
    };
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            return fail(errno ? errno : EIO);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    return true;
}

} // namespace skinart
