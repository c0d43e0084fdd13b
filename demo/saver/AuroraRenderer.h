// The screen saver's picture: curtains of aurora light waving slowly over a
// starry sky, behind a line of mountains that stand in a still lake. The
// renderer paints one frame at a time into a 32-bit top-down pixel buffer
// (0x00RRGGBB, the layout of a 32-bit DIB), from nothing but the size, the
// time and the colour scheme, so that every frame can be reproduced.
#pragma once

#include "AuroraSettings.h"

#include <cstdint>
#include <vector>

class AuroraRenderer {
public:
    AuroraRenderer(int width, int height, AuroraColours colours);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetColours(AuroraColours colours);

    // Paints the frame at `seconds` of animation time into Pixels().
    void Render(double seconds);
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

private:
    struct Star {
        int x;
        int y;
        float brightness;
        float twinkle_rate;
        float phase;
        bool large;
    };
    // One curtain's shape in one column: the row of its lower edge, the
    // inverse of its height, and its brightness there.
    struct Column {
        float edge;
        float inverse_height;
        float brightness;
    };

    void ShapeCurtains(double seconds);
    void PaintSkyRow(int y, float* row, double seconds) const;
    void AddCurtainsToRow(int y, float* row) const;
    void StoreRow(int y, const float* row);
    void PaintLakeRow(int y, double seconds);

    int width_;
    int height_;
    int shore_;                  // first row of the lake
    std::vector<int> ridge_;     // per column, first row of the mountains
    std::vector<float> sky_;     // per row, the sky's colour (RGB)
    std::vector<std::vector<Star>> stars_; // per row
    std::vector<std::vector<Column>> curtains_; // per curtain, per column
    std::vector<int> curtain_top_, curtain_bottom_; // rows each curtain may reach
    std::vector<float> glow_;    // light above the edge, RGB per step
    std::vector<float> below_;   // faint light below the edge, RGB per step
    std::vector<std::uint8_t> tone_; // light (fixed point) to 0..255
    std::vector<std::uint32_t> pixels_;
};
