// Fonts: LOGFONT descriptions matched to FreeType faces through fontconfig,
// Windows-style metrics, and a per-face cache of rendered glyphs.
#pragma once

#include <win/gdi_defs.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

// One antialiased glyph: coverage 0..255, rows top-down; left and top place
// the bitmap relative to the pen position on the baseline (top upward).
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face for a font description; shared by every font that resolves to
    // the same file, size and style. Never null: a description no font
    // matches falls back to fontconfig's default sans-serif face, and when
    // not even that opens, to an empty face that draws nothing.
    static std::shared_ptr<FontFace> ForLogFont(const LOGFONT& lf);

    const Glyph& GetGlyph(char32_t ch);
    const TEXTMETRIC& Metrics() const { return metrics_; }
    const std::string& FamilyName() const { return family_; }
    // Width of the text (sum of advances) in pixels.
    int MeasureWidth(const std::u32string& text);

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TEXTMETRIC metrics_{};
    std::string family_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

struct FamilyInfo {
    std::string family;
    std::string style;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixed_pitch = false;
};

// Registers a font file for this process; returns the number of faces added
// (0 when the file is not a font or cannot be read).
int RegisterFontFile(const std::string& host_path);
// Installed and registered families and their styles. With a family name,
// only that family (names compare regardless of case).
std::vector<FamilyInfo> ListFamilies(const std::string& family);

}  // namespace platform::gdi
