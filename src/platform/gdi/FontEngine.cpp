#include "FontEngine.h"

#include <platform/report.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::gdi {
namespace {

// FreeType's library object for the process; faces are opened from it.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            platform::Report("gdi", "FreeType could not be initialised; text is not drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

FcConfig* Config()
{
    static FcConfig* config = [] {
        // The machine's configuration when it has one. A machine without
        // one has no fonts installed (the user's machine may have none):
        // fontconfig's own start would complain on standard error there and
        // fall back to font folders that do not exist. An empty
        // configuration, quietly, is what the programs need on it: they
        // find the font files they register themselves (AddFontResource),
        // the skin's own.
        FcConfig* own = FcConfigCreate();
        if (own) {
            FcConfigParseAndLoad(own, nullptr, FcFalse);
            FcConfigSetCurrent(own);  // builds the font set, keeps a reference
            FcConfigDestroy(own);
        }
        // Release fontconfig's configuration and caches at exit, so that
        // leak checkers see only what the programs themselves keep.
        std::atexit([] { FcFini(); });
        // No automatic rescans of the font folders: a rescan builds a new
        // configuration without the font files this process registered.
        FcConfigSetRescanInterval(FcConfigGetCurrent(), 0);
        return FcConfigGetCurrent();
    }();
    return config;
}

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Converts from fontconfig's own weight scale to the 100 to 900 scale of lfWeight; FC_WEIGHT_BOLD,
// 200, becomes 700. Resolve makes the opposite conversion for its request.
int FcWeightToWin(int fc_weight)
{
    return static_cast<int>(FcWeightToOpenType(fc_weight));
}

// The embolden and oblique flags ask GetGlyph to imitate a style that the matched file lacks. When
// ok is false there is no file to open, and ForLogFont builds an empty face.
struct Resolved {
    std::string file;
    int index = 0;
    std::string family;
    bool embolden = false;
    bool oblique = false;
    bool ok = false;
};

// The file fontconfig picks for a description, the way Windows maps a face
// name: the named family when it exists, otherwise a default face of the
// requested family kind.
Resolved Resolve(const LOGFONT& lf)
{
    Resolved r;
    FcPattern* pattern = FcPatternCreate();
    // The extra zeroed element ends the string even when the name fills all of lfFaceName.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    if (face[0] != '\0')
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    // The high four bits hold the family and the low two the pitch. The roman test comes first, so
    // FF_ROMAN with FIXED_PITCH gives serif, while FIXED_PITCH with no family gives monospace.
    const int family = lf.lfPitchAndFamily & 0xF0;
    const char* generic = family == FF_ROMAN ? "serif" : (family == FF_MODERN || (lf.lfPitchAndFamily & 3) == FIXED_PITCH) ? "monospace" : "sans-serif";
    // Added after the requested name, so fontconfig prefers the name and turns to the generic
    // family as second choice.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch: the first applies the configured rules
    // and aliases, the second fills in values still unset.
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return r;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    // These defaults stand when the matched pattern lacks the property, so such a font counts as
    // regular and upright.
    int index = 0, got_weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the match pattern and must be copied before FcPatternDestroy
        // below.
        r.file = reinterpret_cast<const char*>(file);
        r.ok = true;
    }
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
        r.family = reinterpret_cast<const char*>(fam);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    r.index = index;
    // Bold is imitated only across the semibold line of 600: a request for 700 matched by a 400
    // file is emboldened, one matched by a 600 file is left alone.
    r.embolden = weight >= FW_SEMIBOLD && FcWeightToWin(got_weight) < FW_SEMIBOLD;
    r.oblique = lf.lfItalic && slant == FC_SLANT_ROMAN;
    FcPatternDestroy(match);
    return r;
}

// Held for the whole of ForLogFont, RegisterFontFile and ListFamilies. It is not recursive, so
// nothing called from them may lock it again; that includes GetGlyph, which ForLogFont calls.
std::mutex g_mutex;

}  // namespace

namespace {

// One open FreeType face per font file and face index, shared by every size
// of it (each FontFace has its own FT_Size), so a font file is opened once.
struct FaceFile {
    FT_Face face = nullptr;
    ~FaceFile()
    {
        if (face)
            FT_Done_Face(face);
    }
};

std::shared_ptr<FaceFile> OpenFaceFile(const std::string& path, int index)
{
    static std::map<std::pair<std::string, int>, std::shared_ptr<FaceFile>> files;
    // A failed open leaves this slot empty, so a later call for the same file tries again. The
    // slot is filled only after the face has opened and proved scalable.
    auto& slot = files[{path, index}];
    if (!slot) {
        auto file = std::make_shared<FaceFile>();
        if (!Library() || FT_New_Face(Library(), path.c_str(), index, &file->face) != 0) {
            file->face = nullptr;
            return nullptr;
        }
        // Sizing and the imitated styles need outlines. Returning here drops the last reference to
        // the FaceFile, whose destructor closes the face.
        if (!FT_IS_SCALABLE(file->face))
            return nullptr;
        slot = file;
    }
    return slot;
}

}  // namespace

struct FontFace::Impl {
    std::shared_ptr<FaceFile> file;
    FT_Size size = nullptr;
    bool embolden = false;
    bool oblique = false;
    FT_Face Face() const { return file ? file->face : nullptr; }
    ~Impl()
    {
        // The destructor body runs before the file member is released. The size must go first,
        // because closing an FT_Face also frees the sizes that belong to it.
        if (size)
            FT_Done_Size(size);
    }
};

// Defined here, where Impl is complete, because unique_ptr must know the type it deletes.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::ForLogFont(const LOGFONT& lf)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Two caches: descriptions to resolved faces (fontconfig matching is slow
    // and fonts are created for every drawing), and faces by file and size.
    using DescKey = std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE>;
    static std::map<DescKey, std::shared_ptr<FontFace>> by_description;
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    const LONG height = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    const BYTE italic = lf.lfItalic ? 1 : 0;
    DescKey desc_key{Lower(name), height, lf.lfWeight, italic, lf.lfPitchAndFamily, lf.lfCharSet};
    if (auto it = by_description.find(desc_key); it != by_description.end())
        return it->second;

    const Resolved resolved = Resolve(lf);
    // The metrics report the requested weight, italic flag and character
    // set, so those are part of the key too.
    using FaceKey = std::tuple<std::string, int, LONG, bool, bool, LONG, BYTE, BYTE, BYTE>;
    static std::map<FaceKey, std::shared_ptr<FontFace>> by_file;
    FaceKey face_key{resolved.file, resolved.index, height, resolved.embolden, resolved.oblique,
                     lf.lfWeight, italic, lf.lfCharSet, static_cast<BYTE>(lf.lfPitchAndFamily & 0xF0)};
    if (auto it = by_file.find(face_key); it != by_file.end()) {
        by_description[desc_key] = it->second;
        return it->second;
    }

    std::shared_ptr<FontFace> font(new FontFace());
    font->impl_ = std::make_unique<Impl>();
    font->family_ = resolved.family;
    TEXTMETRIC& tm = font->metrics_;
    tm.tmWeight = resolved.embolden ? FW_BOLD : (lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight);
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;

    std::shared_ptr<FaceFile> file = resolved.ok ? OpenFaceFile(resolved.file, resolved.index) : nullptr;
    FT_Size size = nullptr;
    if (file && FT_New_Size(file->face, &size) == 0) {
        FT_Face face = file->face;
        font->impl_->file = file;
        font->impl_->size = size;
        FT_Activate_Size(size);
        font->impl_->embolden = resolved.embolden;
        font->impl_->oblique = resolved.oblique;
        const double upem = face->units_per_EM;
        double win_ascent = face->ascender, win_descent = -face->descender;
        double line_gap = face->height - (face->ascender - face->descender);
        double avg_width = 0;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                win_ascent = os2->usWinAscent;
                win_descent = os2->usWinDescent;
            }
            avg_width = os2->xAvgCharWidth;
        }
        // Windows: a positive height is the cell height (ascent + descent), a
        // negative one the character height (the em square).
        const double scale = height > 0 ? height / (win_ascent + win_descent) : -height / upem;
        const double ppem = scale * upem;
        // At 72 dpi a point is a pixel, so this sets the em size in pixels.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);
        tm.tmAscent = static_cast<LONG>(std::lround(win_ascent * scale));
        tm.tmDescent = static_cast<LONG>(std::lround(win_descent * scale));
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(ppem)));
        tm.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(std::lround(
            (face->ascender - face->descender + std::max(0.0, line_gap) - (win_ascent + win_descent)) * scale)));
        const Glyph& x = font->GetGlyph(U'x');
        tm.tmAveCharWidth = avg_width > 0 ? static_cast<LONG>(std::lround(avg_width * scale)) : x.advance;
        tm.tmMaxCharWidth = static_cast<LONG>(std::lround((face->bbox.xMax - face->bbox.xMin) * scale));
        tm.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                                (FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH));
    } else {
        platform::Report("gdi", "no font file found for face \"%s\"; text is not drawn", name);
        tm.tmHeight = std::abs(height);
        tm.tmAscent = tm.tmHeight * 4 / 5;
        tm.tmDescent = tm.tmHeight - tm.tmAscent;
    }
    by_file[face_key] = font;
    by_description[desc_key] = font;
    return font;
}

const Glyph& FontFace::GetGlyph(char32_t ch)
{
    if (auto it = glyphs_.find(ch); it != glyphs_.end())
        return it->second;
    Glyph glyph;
    FT_Face face = impl_ ? impl_->Face() : nullptr;
    // The face file is shared between sizes: make this font's size current.
    if (face && FT_Activate_Size(impl_->size) == 0 && FT_Load_Char(face, ch, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (impl_->oblique)
            FT_GlyphSlot_Oblique(slot);
        if (impl_->embolden)
            FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bm.width);
            glyph.height = static_cast<int>(bm.rows);
            glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y) {
                const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                std::memcpy(glyph.coverage.data() + static_cast<size_t>(y) * glyph.width, row, glyph.width);
            }
        }
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    }
    return glyphs_.emplace(ch, std::move(glyph)).first->second;
}

int FontFace::MeasureWidth(const std::u32string& text)
{
    int width = 0;
    for (char32_t ch : text)
        width += GetGlyph(ch).advance;
    return width;
}

int RegisterFontFile(const std::string& host_path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    int count = 0;
    // The scan below works in the current configuration: make it ours
    // first, or fontconfig would start its own.
    FcConfig* config = Config();
    FcFontSet* set = FcFontSetCreate();
    // Count the faces first: FcConfigAppFontAddFile reports only success.
    if (FcFileScan(set, nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(host_path.c_str()), FcTrue))
        count = set->nfont;
    FcFontSetDestroy(set);
    if (count == 0)
        return 0;
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(host_path.c_str())))
        return 0;
    return count;
}

std::vector<FamilyInfo> ListFamilies(const std::string& family)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<FamilyInfo> out;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(Config(), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return out;
    for (int i = 0; i < set->nfont; ++i) {
        // fontconfig compares names without regard to blanks; Windows names
        // must be equal but for case. A font may carry several names.
        FamilyInfo info;
        FcChar8* fam = nullptr;
        // Asked for "Deja Vu Sans", fontconfig would also list "DejaVu Sans"; the comparison here
        // rejects it. With no family given, the first name is taken.
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &fam) == FcResultMatch; ++k) {
            const std::string name = reinterpret_cast<const char*>(fam);
            if (family.empty() || Lower(name) == Lower(family)) {
                info.family = name;
                break;
            }
        }
        if (info.family.empty())
            continue;
        FcChar8* style = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch)
            info.style = reinterpret_cast<const char*>(style);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
        FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
        info.weight = FcWeightToWin(weight);
        // Oblique faces count as italic too.
        info.italic = slant != FC_SLANT_ROMAN;
        info.fixed_pitch = spacing == FC_MONO;
        out.push_back(std::move(info));
    }
    FcFontSetDestroy(set);
    // Orders by family, then weight, upright before italic, then style name, so the result does
    // not depend on fontconfig's order.
    std::sort(out.begin(), out.end(), [](const FamilyInfo& a, const FamilyInfo& b) {
        return std::tie(a.family, a.weight, a.italic, a.style) < std::tie(b.family, b.weight, b.italic, b.style);
    });
    return out;
}

}  // namespace platform::gdi
