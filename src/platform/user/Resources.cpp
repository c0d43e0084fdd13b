// The cursors and icons of the window system: the standard cursors and the
// programs' own resources (cursor 200, a pointing hand; cursor 202, an open
// hand; icon 100), drawn here as small images.
#include "Core.h"

#include <cstring>
#include <map>

namespace platform::user {

namespace {

// '#' black, '.' white, anything else transparent.
CursorImage FromArt(int id, int hot_x, int hot_y, std::initializer_list<const char*> rows)
{
    // Turns rows of text into pixels, one character each. The image is as wide as the longest row,
    // and the rest of a shorter row stays transparent.
    CursorImage img;
    img.standard_id = id;
    img.hot_x = hot_x;
    img.hot_y = hot_y;
    img.height = static_cast<int>(rows.size());
    for (const char* r : rows)
        img.width = std::max(img.width, static_cast<int>(std::strlen(r)));
    // Zero is fully transparent, so only '#' and '.' need to be written below.
    img.argb.assign(static_cast<size_t>(img.width * img.height), 0);
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; r[x]; ++x) {
            std::uint32_t& p = img.argb[static_cast<size_t>(y * img.width + x)];
            if (r[x] == '#')
                p = 0xFF000000u;
            else if (r[x] == '.')
                p = 0xFFFFFFFFu;
        }
        ++y;
    }
    return img;
}

// A double-headed arrow along a direction: dx, dy in {-1, 0, 1}.
CursorImage SizingArrow(int id, int dx, int dy)
{
    // Draws on a 21 by 21 grid around the centre 10,10, which is also the hot spot. Both halves
    // come from the same direction with opposite signs, so the arrow is symmetric.
    CursorImage img;
    img.standard_id = id;
    img.width = img.height = 21;
    img.hot_x = img.hot_y = 10;
    img.argb.assign(21 * 21, 0);
    // Points outside the grid are dropped, so the loops need no bounds checks of their own.
    auto put = [&](int x, int y, std::uint32_t c) {
        if (x >= 0 && x < 21 && y >= 0 && y < 21)
            img.argb[static_cast<size_t>(y * 21 + x)] = c;
    };
    // The shaft with a white outline, then the two heads.
    int px = -dy, py = dx;  // perpendicular
    // Draws a white band three pixels wide. For dx = 1, dy = 0 the perpendicular is 0,1, which
    // fills x from 1 to 19 on rows 9 to 11.
    for (int t = -9; t <= 9; ++t)
        for (int s = -1; s <= 1; ++s)
            put(10 + t * dx + s * px, 10 + t * dy + s * py, 0xFFFFFFFFu);
    // The black line has to come after the white band, as it runs through the band's middle and
    // would be covered otherwise.
    for (int t = -9; t <= 9; ++t)
        put(10 + t * dx, 10 + t * dy, 0xFF000000u);
    for (int end : {-1, 1})
        for (int k = 1; k <= 4; ++k)
            for (int s : {-1, 1}) {
                // Each head widens as it moves back from the tip. For dx = 1, dy = 0 and end = 1,
                // k = 1 gives x = 18 with y = 9 and 11, and k = 4 gives x = 15 with y = 6 and 14.
                int bx = 10 + end * (9 - k) * dx + s * k * px;
                int by = 10 + end * (9 - k) * dy + s * k * py;
                put(bx, by, 0xFF000000u);
            }
    return img;
}

// Owns every image, and the addresses of its entries serve as the cursor and icon handles. Entries
// of a std::map do not move when others are added, so a handle stays valid as long as its entry is
// not erased or the map replaced.
struct Catalogue {
    std::map<int, CursorImage> standard;  // by IDC_* number
    std::map<int, CursorImage> resources; // by resource id
    CursorImage icon;
    Catalogue()
    {
        const std::initializer_list<const char*> arrow = {
            "#",           "##",          "#.#",         "#..#",        "#...#",       "#....#",
            "#.....#",     "#......#",    "#.......#",   "#........#",  "#.....#####", "#..#..#",
            "#.# #..#",    "##  #..#",    "#    #..#",   "     #..#",   "      ##",
        };
        standard[32512] = FromArt(32512, 0, 0, arrow);
        standard[32513] = FromArt(32513, 3, 8,
                                  {"###.###", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ",
                                   "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ",
                                   "   #   ", "###.###"});
        standard[32514] = FromArt(32514, 7, 10,
                                  {"###############", "#.............#", " #...........# ", "  #.........#  ",
                                   "   #.......#   ", "    #.....#    ", "     #...#     ", "      #.#      ",
                                   "      #.#      ", "     #...#     ", "    #.....#    ", "   #.......#   ",
                                   "  #.........#  ", " #...........# ", "#.............#", "###############"});
        standard[32515] = FromArt(32515, 7, 7,
                                  {"       #       ", "       #       ", "       #       ", "       #       ",
                                   "       #       ", "       #       ", "       #       ", "###############",
                                   "       #       ", "       #       ", "       #       ", "       #       ",
                                   "       #       ", "       #       ", "       #       "});
        standard[32644] = SizingArrow(32644, 1, 0);
        standard[32645] = SizingArrow(32645, 0, 1);
        // Rows count downwards, so 1,1 runs from the upper left to the lower right and 1,-1 from
        // the lower left to the upper right.
        standard[32642] = SizingArrow(32642, 1, 1);
        standard[32643] = SizingArrow(32643, 1, -1);
        // The four-way arrow is the horizontal one with every non-transparent pixel of the
        // vertical one laid over it. Both have the same size, so one index serves for both.
        CursorImage all = SizingArrow(32646, 1, 0);
        CursorImage vertical = SizingArrow(32646, 0, 1);
        for (size_t i = 0; i < all.argb.size(); ++i)
            if (vertical.argb[i])
                all.argb[i] = vertical.argb[i];
        standard[32646] = all;
        standard[32648] = FromArt(32648, 7, 7,
                                  {"    #####    ", "  ##.....##  ", " #..#####..# ", " #.#     ##.#",
                                   "#.#     #.#.#", "#.#    #.# #.#", "#.#   #.#  #.#", "#.#  #.#   #.#",
                                   "#.# #.#    #.#", " #.##      #.#", " #..#####..# ", "  ##.....##  ",
                                   "    #####    "});
        const std::initializer_list<const char*> hand = {
            "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ",
            "    #..###      ", "    #..#..###   ", "    #..#..#..## ", " ## #..#..#..#.#",
            "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
            "  #...........# ", "   #..........# ", "    #........#  ", "    ##########  ",
        };
        standard[32649] = FromArt(32649, 5, 0, hand);
        // The same drawing as the standard hand, but stored as a separate entry, so the two
        // cursors have different handles.
        resources[200] = FromArt(200, 5, 0, hand);
        resources[202] = FromArt(202, 8, 8,
                                 {"       ##       ", "   ## #..###    ", "  #..##..#..#   ",
                                  "  #..##..#..# # ", "   #..#..#..##.#", "   #..#..#..#..#",
                                  " ## #.......#..#", "#..##..........#", "#...#.........# ",
                                  " #............# ", "  #...........# ", "  #..........#  ",
                                  "   #.........#  ", "    #.......#   ", "     #......#   ",
                                  "     ########   "});
        // Icon 100: a small monitor with a night sky on its screen.
        icon.standard_id = 100;
        // The icon is painted in layers on a transparent 32 by 32 grid, and later loops overwrite
        // earlier ones.
        icon.width = icon.height = 32;
        icon.argb.assign(32 * 32, 0);
        for (int y = 2; y < 24; ++y)
            for (int x = 1; x < 31; ++x) {
                // The frame is two pixels thick on each side: rows 2, 3, 22 and 23, and columns 1,
                // 2, 29 and 30.
                bool frame = y < 4 || y >= 22 || x < 3 || x >= 29;
                icon.argb[static_cast<size_t>(y * 32 + x)] = frame ? 0xFF505050u : 0xFF102060u;
            }
        // Single bright pixels; all five points lie inside the frame, on the dark screen.
        for (auto [sx, sy] : {std::pair{8, 8}, {20, 6}, {14, 14}, {24, 16}, {6, 18}})
            icon.argb[static_cast<size_t>(sy * 32 + sx)] = 0xFFFFFFA0u;
        // The stand is 8 pixels wide, from x = 12 to 19, directly below the monitor.
        for (int y = 24; y < 30; ++y)
            for (int x = 12; x < 20; ++x)
                icon.argb[static_cast<size_t>(y * 32 + x)] = 0xFF505050u;
        // The foot covers x = 8 to 23 on row 29 and replaces the last row of the stand.
        for (int x = 8; x < 24; ++x)
            icon.argb[static_cast<size_t>(29 * 32 + x)] = 0xFF303030u;
    }
};

// The catalogue is built on the first call and then kept for the rest of the program, so the
// handles taken from it stay usable. C++ makes sure that this first construction happens only
// once.
Catalogue& Images()
{
    static Catalogue catalogue;
    return catalogue;
}

// Resource names may be small integers cast to a pointer. A real string gives -1, which is in
// neither table, so loading by text name fails as not found.
int IdOf(LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return -1;
    return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
}

} // namespace

// Compares the handle with the addresses of the known images and never reads through it before a
// match. A null handle or one from elsewhere therefore gives a null pointer instead of a bad read.
const CursorImage* CursorImageOf(HCURSOR cursor)
{
    auto* img = reinterpret_cast<const CursorImage*>(cursor);
    Catalogue& c = Images();
    for (auto& [id, i] : c.standard)
        if (&i == img)
            return img;
    for (auto& [id, i] : c.resources)
        if (&i == img)
            return img;
    return nullptr;
}

// The same address check as for cursors, against the one icon there is.
const CursorImage* IconImageOf(HICON icon)
{
    return reinterpret_cast<const CursorImage*>(icon) == &Images().icon ? &Images().icon : nullptr;
}

} // namespace platform::user

using platform::user::CursorImage;

// Any non-null instance selects the programs' own cursors, and null selects the standard ones. The
// handle points into the catalogue, so repeated loads of one id give the same handle and the
// caller has nothing to free.
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name)
{
    auto& c = platform::user::Images();
    int id = platform::user::IdOf(name);
    auto& table = instance ? c.resources : c.standard;
    auto it = table.find(id);
    if (it == table.end()) {
        // The last error is set only on failure; a successful load leaves it as it was.
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(const_cast<CursorImage*>(&it->second));
}

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    int id = platform::user::IdOf(name);
    // Icon 100 of a program and the standard icon 32512 share one image, so both give the same
    // handle. Any other combination fails, such as id 100 without an instance.
    if ((instance && id == 100) || (!instance && id == 32512))
        return reinterpret_cast<HICON>(&platform::user::Images().icon);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

