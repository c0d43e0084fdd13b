#include "AuroraRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Where the scene lies, as shares of the height: the mountains' mean ridge
// and the lake's shore.
constexpr double kRidge = 0.72;
constexpr double kShore = 0.76;

// The light of a curtain fades upwards over a few of its heights and below
// its lower edge within a few pixels; the table covers that range.
constexpr int kProfileSteps = 64;       // table entries per curtain height
constexpr float kProfileHeights = 4.0f; // heights above the edge in the table
constexpr float kEdgeSoftness = 4.0f;   // pixels of the soft lower edge
constexpr int kBelowEdge = 14;          // rows below the edge the band reaches
constexpr float kBelowHeights = 0.8f;   // heights below the edge of faint glow

// Light values are turned to 8-bit levels through a table.
constexpr int kToneSteps = 2048;
constexpr float kToneRange = 4.0f;

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

template <typename Number>
Number SmoothStep(Number edge0, Number edge1, Number x)
{
    Number t = std::clamp((x - edge0) / (edge1 - edge0), Number(0), Number(1));
    return t * t * (3 - 2 * t);
}

// The colours of a scheme: the bright band along the lower edge and the
// high, thin top of the curtains.
struct Scheme {
    Rgb band, top;
};

Scheme SchemeOf(AuroraColours colours)
{
    switch (colours) {
    case AuroraColours::Emerald: return {{0.15f, 0.95f, 0.45f}, {0.05f, 0.55f, 0.85f}};
    case AuroraColours::Crimson: return {{0.95f, 0.2f, 0.35f}, {0.5f, 0.15f, 0.85f}};
    case AuroraColours::Polar: break;
    }
    return {{0.2f, 1.0f, 0.5f}, {0.55f, 0.25f, 0.95f}};
}

// A curtain's fixed character: where it hangs, how it waves, how fast.
struct Curtain {
    float base;       // share of the height of its mean lower edge
    float height;     // share of the height of its light
    float wave;       // share of the height its edge waves by
    float frequency;  // waves across the screen
    float drift;      // waves per second
    float rays;       // rays across the screen
    float strength;
    float phase;
    float from, to; // share of the width it covers
};

constexpr Curtain kCurtains[] = {
    {0.44f, 0.22f, 0.045f, 0.85f, 0.011f, 31.0f, 1.15f, 0.0f, -0.05f, 0.85f},
    {0.32f, 0.24f, 0.040f, 1.30f, -0.008f, 23.0f, 0.80f, 1.7f, 0.25f, 1.15f},
    {0.55f, 0.16f, 0.035f, 0.65f, 0.015f, 43.0f, 0.95f, 3.9f, -0.15f, 0.55f},
};
constexpr int kCurtainCount = static_cast<int>(std::size(kCurtains));

// A repeatable sequence of numbers in [0, 1) for the stars.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    float Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

} // namespace

AuroraRenderer::AuroraRenderer(int width, int height, AuroraColours colours)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      shore_(static_cast<int>(height_ * kShore)), pixels_(static_cast<size_t>(width_) * height_)
{
    // The mountains: peaks of folded sines (sharp tops, wide valleys) over
    // a gentle swell.
    ridge_.resize(width_);
    auto peaks = [](double u, double frequency, double phase) {
        return 1.0 - std::abs(std::sin(kTwoPi * 0.5 * (frequency * u + phase)));
    };
    for (int x = 0; x < width_; ++x) {
        double u = static_cast<double>(x) / width_;
        double ridge = kRidge + 0.03 * std::sin(kTwoPi * (0.8 * u + 0.3)) -
                       0.09 * std::pow(peaks(u, 2.3, 0.35), 2) - 0.03 * peaks(u, 5.1, 0.1) -
                       0.006 * peaks(u, 13.0, 0.6);
        ridge_[x] = std::min(shore_, static_cast<int>(height_ * ridge));
    }

    // The night sky: deep blue at the top, lighter towards the mountains.
    sky_.resize(static_cast<size_t>(height_) * 3);
    for (int y = 0; y < height_; ++y) {
        float t = std::clamp(static_cast<float>(y) / static_cast<float>(height_ * kRidge), 0.0f, 1.0f);
        Rgb c = Mix({0.005f, 0.007f, 0.026f}, {0.014f, 0.030f, 0.060f}, t * t);
        sky_[y * 3] = c.r;
        sky_[y * 3 + 1] = c.g;
        sky_[y * 3 + 2] = c.b;
    }

    // Stars over the sky, about one per 2,400 pixels, a few of them large.
    stars_.resize(height_);
    Sequence random(0x5eed1234u);
    int count = std::max(8, width_ * shore_ / 2400);
    for (int i = 0; i < count; ++i) {
        Star star;
        star.x = static_cast<int>(random.Next() * width_);
        star.y = static_cast<int>(random.Next() * random.Next() * shore_);
        float level = random.Next();
        star.brightness = 0.15f + 0.85f * level * level * level;
        star.twinkle_rate = 0.5f + 2.5f * random.Next();
        star.phase = static_cast<float>(kTwoPi) * random.Next();
        star.large = level > 0.93f && width_ >= 400;
        if (star.y < ridge_[star.x])
            stars_[star.y].push_back(star);
    }

    curtains_.assign(kCurtainCount, std::vector<Column>(width_));
    curtain_top_.resize(kCurtainCount);
    curtain_bottom_.resize(kCurtainCount);

    // Light to 8-bit levels: a soft saturation, so bright overlaps turn
    // white gently instead of clipping.
    tone_.resize(kToneSteps);
    for (int i = 0; i < kToneSteps; ++i) {
        float light = kToneRange * static_cast<float>(i) / (kToneSteps - 1);
        float level = 1.0f - std::exp(-1.6f * light);
        tone_[i] = static_cast<std::uint8_t>(std::lround(255.0f * std::pow(level, 1.0f / 1.4f)));
    }
    SetColours(colours);
}

void AuroraRenderer::SetColours(AuroraColours colours)
{
    // The light of a curtain over the distance from its lower edge, in
    // curtain heights: above the edge a bright core and a long fade, its
    // colour turning from the band's to the top's, over a violet haze;
    // below the edge a faint glow of the band's colour. (The band's own
    // soft edge below is computed per pixel, in pixels.)
    Scheme scheme = SchemeOf(colours);
    int steps = static_cast<int>(kProfileHeights * kProfileSteps) + 1;
    glow_.assign(static_cast<size_t>(steps) * 3, 0.0f);
    for (int i = 0; i < steps; ++i) {
        float d = static_cast<float>(i) / kProfileSteps;
        // A bright core just above the edge, then the long fade.
        float light = std::exp(-2.2f * d) * (1.0f + 0.6f * std::exp(-18.0f * d));
        float haze = 0.05f * std::exp(-0.8f * d);
        Rgb c = Mix(scheme.band, scheme.top, SmoothStep(0.2f, 1.4f, d));
        glow_[i * 3] = c.r * light + scheme.top.r * haze;
        glow_[i * 3 + 1] = c.g * light + scheme.top.g * haze;
        glow_[i * 3 + 2] = c.b * light + scheme.top.b * haze;
    }
    int below_steps = static_cast<int>(kBelowHeights * kProfileSteps) + 1;
    below_.assign(static_cast<size_t>(below_steps) * 3, 0.0f);
    for (int i = 0; i < below_steps; ++i) {
        float d = static_cast<float>(i) / kProfileSteps;
        float light = 0.12f * std::exp(-4.5f * d);
        below_[i * 3] = scheme.band.r * light;
        below_[i * 3 + 1] = scheme.band.g * light;
        below_[i * 3 + 2] = scheme.band.b * light;
    }
}

void AuroraRenderer::ShapeCurtains(double seconds)
{
    // A small picture (a preview) has fewer, wider rays, so that they do not
    // dissolve into stripes of single pixels.
    const double ray_scale = std::clamp(width_ / 800.0, 0.35, 1.0);
    for (int k = 0; k < kCurtainCount; ++k) {
        const Curtain& c = kCurtains[k];
        const double ray_count = c.rays * ray_scale;
        double breathe = 0.8 + 0.2 * std::sin(kTwoPi * 0.045 * seconds + c.phase);
        // The curtain covers part of the sky; its ends wander slowly.
        double start = c.from + 0.12 * std::sin(kTwoPi * 0.013 * seconds + c.phase);
        double end = c.to + 0.12 * std::sin(kTwoPi * 0.017 * seconds + 2 * c.phase);
        int top = height_, bottom = 0;
        for (int x = 0; x < width_; ++x) {
            double u = static_cast<double>(x) / width_;
            double edge = c.base + c.wave * std::sin(kTwoPi * (c.frequency * u + c.drift * seconds) + c.phase) +
                          0.5 * c.wave * std::sin(kTwoPi * (2.3 * c.frequency * u - 1.7 * c.drift * seconds)) +
                          0.35 * c.wave * std::sin(kTwoPi * (4.7 * u + 0.04 * seconds + 2 * c.phase)) +
                          0.12 * c.wave * std::sin(kTwoPi * (11.0 * u + 0.09 * seconds + c.phase));
            // Rays: folds of the curtain that slide along it, bent by a slow
            // wave, with a fine striation over them. Bright rays reach
            // higher; the band along the edge varies less.
            double bend = 1.4 * std::sin(kTwoPi * (1.3 * u + 0.021 * seconds));
            double fold = std::sin(kTwoPi * (ray_count * u + bend + 0.07 * seconds));
            double sway = 0.6 * std::sin(kTwoPi * (0.7 * u - 0.017 * seconds));
            double tall = std::sin(kTwoPi * (0.37 * ray_count * u - sway + 0.03 * seconds + c.phase));
            double striation = 0.88 + 0.12 * std::sin(kTwoPi * (3.1 * ray_count * u - 0.19 * seconds));
            double rays = (0.7 + 0.3 * fold * fold) * striation;
            // Bright stretches and dim ones along the curtain, drifting.
            double patch = 0.5 + 0.25 * std::sin(kTwoPi * (1.9 * u + 0.023 * seconds) + 3 * c.phase) +
                           0.25 * std::sin(kTwoPi * (3.3 * u - 0.031 * seconds) + c.phase);
            double height = c.height * (0.35 + 0.9 * tall * tall + 0.3 * fold * fold) *
                            (1.0 + 0.25 * std::sin(kTwoPi * (1.7 * u + 0.02 * seconds) + c.phase));
            double ends = SmoothStep(start, start + 0.2, u) * (1.0 - SmoothStep(end - 0.2, end, u));
            Column& column = curtains_[k][x];
            column.edge = static_cast<float>(edge * height_);
            float pixels_high = std::max(2.0f, static_cast<float>(height * height_));
            column.inverse_height = 1.0f / pixels_high;
            column.brightness = static_cast<float>(c.strength * breathe * rays * (0.1 + 0.9 * patch * patch) * ends);
            top = std::min(top, static_cast<int>(column.edge - kProfileHeights * pixels_high));
            float below = std::max<float>(kBelowEdge, kBelowHeights * pixels_high);
            bottom = std::max(bottom, static_cast<int>(column.edge + below));
        }
        curtain_top_[k] = std::max(0, top);
        curtain_bottom_[k] = std::min(height_ - 1, bottom);
    }
}

void AuroraRenderer::PaintSkyRow(int y, float* row, double seconds) const
{
    const float* sky = &sky_[static_cast<size_t>(y) * 3];
    for (int x = 0; x < width_; ++x) {
        row[x * 3] = sky[0];
        row[x * 3 + 1] = sky[1];
        row[x * 3 + 2] = sky[2];
    }
    for (const Star& star : stars_[y]) {
        float twinkle = 0.75f + 0.25f * std::sin(star.twinkle_rate * static_cast<float>(seconds) + star.phase);
        float light = star.brightness * twinkle;
        float* p = &row[star.x * 3];
        p[0] += 0.9f * light;
        p[1] += 0.92f * light;
        p[2] += light;
        if (star.large) {
            // A bright star has a soft halo to its left and right.
            for (int dx : {-1, 1}) {
                int x = star.x + dx;
                if (x < 0 || x >= width_)
                    continue;
                row[x * 3] += 0.3f * light;
                row[x * 3 + 1] += 0.3f * light;
                row[x * 3 + 2] += 0.35f * light;
            }
        }
    }
}

void AuroraRenderer::AddCurtainsToRow(int y, float* row) const
{
    const float fy = static_cast<float>(y);
    const int last_step = static_cast<int>(kProfileHeights * kProfileSteps);
    const int last_below = static_cast<int>(kBelowHeights * kProfileSteps);
    float mixed[3];
    for (int k = 0; k < kCurtainCount; ++k) {
        if (y < curtain_top_[k] || y > curtain_bottom_[k])
            continue;
        const Column* columns = curtains_[k].data();
        for (int x = 0; x < width_; ++x) {
            if (y >= ridge_[x])
                continue;
            const Column& column = columns[x];
            float above = column.edge - fy; // pixels above the lower edge
            const float* colour;
            float light = column.brightness;
            if (above >= 0) {
                int step = static_cast<int>(above * column.inverse_height * kProfileSteps);
                if (step > last_step)
                    continue;
                colour = &glow_[static_cast<size_t>(step) * 3];
            } else {
                // Below the edge: the band's light fading within a few pixels,
                // over a faint glow that reaches further down.
                int step = static_cast<int>(-above * column.inverse_height * kProfileSteps);
                if (step > last_below)
                    continue;
                const float* faint = &below_[static_cast<size_t>(step) * 3];
                float band = 0.0f;
                if (above > -kBelowEdge)
                    band = std::exp(-(above * above) / (2 * kEdgeSoftness * kEdgeSoftness));
                mixed[0] = band * glow_[0] + faint[0];
                mixed[1] = band * glow_[1] + faint[1];
                mixed[2] = band * glow_[2] + faint[2];
                colour = mixed;
            }
            row[x * 3] += light * colour[0];
            row[x * 3 + 1] += light * colour[1];
            row[x * 3 + 2] += light * colour[2];
        }
    }
}

void AuroraRenderer::StoreRow(int y, const float* row)
{
    std::uint32_t* out = &pixels_[static_cast<size_t>(y) * width_];
    const float scale = (kToneSteps - 1) / kToneRange;
    auto level = [&](float light) -> std::uint32_t {
        int i = static_cast<int>(light * scale);
        return tone_[std::clamp(i, 0, kToneSteps - 1)];
    };
    for (int x = 0; x < width_; ++x) {
        if (y >= ridge_[x]) {
            // The mountains: nearly black, a little lighter near the ridge,
            // where the aurora lights their snow.
            float lit = std::max(0.0f, 1.0f - static_cast<float>(y - ridge_[x]) / 5.0f);
            out[x] = (level(0.008f + 0.02f * lit) << 16) | (level(0.011f + 0.03f * lit) << 8) |
                     level(0.02f + 0.03f * lit);
            continue;
        }
        out[x] = (level(row[x * 3]) << 16) | (level(row[x * 3 + 1]) << 8) | level(row[x * 3 + 2]);
    }
}

void AuroraRenderer::PaintLakeRow(int y, double seconds)
{
    // The lake mirrors what lies above the shore, darker and bluer, blurred
    // along the row by ripples that grow towards the viewer.
    int depth = y - shore_;
    int source_y = std::max(0, shore_ - 1 - depth);
    float distance = static_cast<float>(depth) / std::max(1, height_ - shore_);
    int radius = 1 + static_cast<int>(6.0f * distance);
    int shift = static_cast<int>(std::lround((0.5 + 2.0 * distance) * std::sin(0.09 * depth + 0.9 * seconds)));
    const std::uint32_t* source = &pixels_[static_cast<size_t>(source_y) * width_];
    std::uint32_t* out = &pixels_[static_cast<size_t>(y) * width_];
    float dim = (0.55f - 0.2f * distance) / static_cast<float>(2 * radius + 1);
    auto at = [&](int x) { return source[std::clamp(x + shift, 0, width_ - 1)]; };
    // A running sum of the 2 * radius + 1 pixels around each one.
    int sum[3] = {0, 0, 0};
    auto add = [&](std::uint32_t p, int sign) {
        sum[0] += sign * static_cast<int>((p >> 16) & 0xFF);
        sum[1] += sign * static_cast<int>((p >> 8) & 0xFF);
        sum[2] += sign * static_cast<int>(p & 0xFF);
    };
    for (int x = -radius; x <= radius; ++x)
        add(at(x), 1);
    for (int x = 0; x < width_; ++x) {
        auto channel = [&](int i, float tint) {
            return static_cast<std::uint32_t>(std::min(255.0f, static_cast<float>(sum[i]) * dim * tint + 3.0f));
        };
        out[x] = (channel(0, 0.85f) << 16) | (channel(1, 0.95f) << 8) | channel(2, 1.1f);
        add(at(x + radius + 1), 1);
        add(at(x - radius), -1);
    }
}

void AuroraRenderer::Render(double seconds)
{
    ShapeCurtains(seconds);
    std::vector<float> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < shore_; ++y) {
        PaintSkyRow(y, row.data(), seconds);
        AddCurtainsToRow(y, row.data());
        StoreRow(y, row.data());
    }
    for (int y = shore_; y < height_; ++y)
        PaintLakeRow(y, seconds);
}
