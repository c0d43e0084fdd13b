// The drawing surface of the skin art: an RGB canvas with the few shapes the
// skins' pictures are made of (signed-distance shapes, sampled 4 x 4 per
// pixel for soft edges), written as a Windows bitmap file the skin engine
// reads (24 bits per pixel, uncompressed, bottom-up rows, a 40-byte info
// header).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skinart {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Set(int x, int y, Rgb c);
    Rgb Get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Blend(int x, int y, Rgb c, double alpha);
    void Fill(int x, int y, int w, int h, Rgb c);
    // Paints a shape given by its signed distance (pixels, negative inside)
    // with one pixel of antialiasing, sampled 4 x 4 per pixel.
    void Shape(int x, int y, int w, int h, Rgb c, double alpha, const std::function<double(double, double)>& sdf);

    std::vector<uint8_t> Bmp() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Signed distances.
double RoundRect(double px, double py, double x, double y, double w, double h, double r);
double Segment(double px, double py, double ax, double ay, double bx, double by, double half);
double Circle(double px, double py, double cx, double cy, double r);

// Writes the bytes beside the path and renames them over it, so that a
// failed run leaves the old file; false (with a message) on failure.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace skinart
