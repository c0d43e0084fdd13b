/*
 * Sets up what a skin test needs before the engine reads anything: a scratch folder registered as
 * the engine's data folder, BMP and ini files written into it, and a clean engine state. A test
 * makes its SkinFolder first, fills it through Put, CopyFrom or WriteMiniSkin, and only then loads
 * from it. The data folder and the resource tables belong to the process, not to a SkinFolder, so
 * the folder made last is the one in force. The remaining helpers look at results: a canvas to
 * draw on, a search through the window tree and a comparison with reference images.
 */
#include "EngineTestSupport.h"

#include <platform/controls.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CPicture.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>

#include <fstream>
#include <vector>

namespace lumo::test {

SkinFolder::SkinFolder(const char* hint) : m_host(MakeScratchFolder(hint))
{
    m_windows = platform::WindowsPathOf(m_host);
    // Path() joins folder and name without a separator, so the backslash must be there. The empty
    // test comes first because back() on an empty string is undefined.
    if (m_windows.empty() || m_windows.back() != '\\')
        m_windows += '\\';
    CLumoPaths::SetDataFolder(m_windows.c_str());
}

// Binary mode keeps line ends and bitmap bytes exactly as given, and truncation lets a test
// replace a file it wrote earlier under the same name.
void SkinFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(m_host / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Takes the top level only: subfolders are skipped, and a file of the same name already in this
// folder is overwritten.
void SkinFolder::CopyFrom(const std::filesystem::path& folder) const
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), m_host / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

namespace {

// Low byte first, the byte order of BMP headers; Put32 builds on it by writing the low half first.
void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::string MakeBmp(int width, int height, int bits, const std::function<DWORD(int x, int y)>& pixel,
                    const std::vector<COLORREF>& palette)
{
    // Rows are padded to whole 4-byte units. Five pixels of 24 bits are 120 bits: (120 + 31) / 32
    // * 4 = 16 bytes, of which 15 carry colour.
    const int row = (width * bits + 31) / 32 * 4;
    const unsigned entries = bits <= 8 ? static_cast<unsigned>(palette.size()) : 0;
    std::string pixels(static_cast<size_t>(row) * height, '\0');
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so y = 0 lands in the last row of the buffer.
        char* line = &pixels[static_cast<size_t>(height - 1 - y) * row];
        for (int x = 0; x < width; ++x) {
            const DWORD v = pixel(x, y);
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 sets 0x80, x = 7 sets 0x01. Here
                // and for 4 bits the value is merged by OR, which relies on the buffer starting as
                // zeros.
                if (v & 1)
                    line[x / 8] = static_cast<char>(line[x / 8] | (0x80 >> (x % 8)));
                break;
            case 4:
                line[x / 2] = static_cast<char>(line[x / 2] | ((x % 2 == 0) ? (v & 0xF) << 4 : (v & 0xF)));
                break;
            case 8:
                line[x] = static_cast<char>(v);
                break;
            default: {
                // A COLORREF keeps red in its low byte while the file wants blue first. At 32 bits
                // the fourth byte stays 0.
                char* p = line + x * (bits / 8);
                p[0] = static_cast<char>((v >> 16) & 0xFF); // blue
                p[1] = static_cast<char>((v >> 8) & 0xFF);  // green
                p[2] = static_cast<char>(v & 0xFF);         // red
                break;
            }
            }
        }
    }
    std::string out = "BM";
    // File header, info header and palette come before the pixels: two palette entries give 14 +
    // 40 + 8 = 62.
    const unsigned offset = 14 + 40 + 4 * entries;
    Put32(out, offset + static_cast<unsigned>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(width));
    Put32(out, static_cast<unsigned>(height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0); // BI_RGB
    Put32(out, static_cast<unsigned>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, entries);
    Put32(out, 0);
    for (COLORREF c : palette) {
        out += static_cast<char>(GetBValue(c));
        out += static_cast<char>(GetGValue(c));
        out += static_cast<char>(GetRValue(c));
        out += '\0';
    }
    return out + pixels;
}

// Within the 64 x 32 face bitmap no two pixels share a colour, since 63 * 4 = 252 and 31 * 8 = 248
// do not wrap. A colour read back therefore tells which source pixel was drawn.
COLORREF MiniPixel(int x, int y)
{
    if (x == 0 && y == 0)
        return RGB(10, 20, 30);
    return RGB((x * 4) & 0xFF, (y * 8) & 0xFF, 128);
}

// frameKeys land inside the FRAME_WND section. templates follow the last key of BAND, so they have
// to open with a section header of their own or their keys would join BAND.
void WriteMiniSkin(const SkinFolder& folder, const std::string& frameChilds, const std::string& templates,
                   const std::string& frameKeys)
{
    folder.Put("face.bmp", MakeBmp(64, 32, 24, [](int x, int y) { return MiniPixel(x, y); }));
    folder.Put("face.ini", "[FACE_BITMAP]\nface01=face.bmp\n"
                           "[COLORS]\nc01=0 0\nc02=255 255 255\n"
                           "[FRAME_WND]\nwnd_type=frame\nwnd_ident=0\nwnd_rect=0 0 200 100\n"
                           "face01_size=1 1\nface01_pos=0 0\nwnd_childs=" +
                               frameChilds + " BAND\n" + frameKeys +
                               "\n[TAB_WND]\nwnd_type=tabstop\nwnd_pos=0 0\nwnd_size=14 14\n"
                               "face01_size=14 14\nface01_pos=40 0\nface01_transparent=0 0\n"
                               "[BAND]\nwnd_type=row\nwnd_stretchable=1\nwnd_mini_height=100\n"
                               "wnd_normal_height=100\nwnd_minimized=0\nwnd_min_stretch_height=100\n" +
                               templates);
}

Canvas::Canvas(int width, int height, COLORREF fill)
{
    CClientDC screen(nullptr);
    dc.CreateCompatibleDC(&screen);
    // Made compatible with the screen, not with dc: a new memory context holds a monochrome
    // bitmap, and a bitmap compatible with that would lose the colours.
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, fill);
}

// The members are destroyed after this body, bitmap before dc, and GDI does not delete a bitmap
// that is still selected.
Canvas::~Canvas() { dc.SelectObject(old); }

namespace {

// left is shared by the whole recursion and drops only on a name match, because && skips the
// decrement otherwise. With left = 1 the first match lowers it to 0 and the second is returned.
CLumoWnd* FindFrom(CLumoWnd* wnd, const char* name, int& left)
{
    if (wnd->GetTemplateName() == name && left-- == 0)
        return wnd;
    for (CLumoWnd* child : wnd->m_childs)
        if (CLumoWnd* found = FindFrom(child, name, left))
            return found;
    return nullptr;
}

} // namespace

CLumoWnd* FindWnd(CLumoWnd* root, const char* name, int occurrence)
{
    return FindFrom(root, name, occurrence);
}

void ResetEngine()
{
    CLumoSkinResources::Get().Clear();
    CPicture::SetDefault(nullptr);
    // The standard control classes (the edit fields of skins), as the
    // programs' framework registers them at start.
    platform::InitControls();
}

::testing::AssertionResult MatchesReference(const std::string& name, const platform::Image& actual,
                                            const ImageTolerance& tolerance)
{
    // Built on the first call and kept for the rest of the run.
    static const ReferenceImages references(std::filesystem::path(LUMO_SOURCE_DIR) / "tests" / "lumo_mfc" / "reference",
                                            std::filesystem::path(LUMO_TEST_OUTPUT_DIR) / "reference-failures");
    return references.Matches(name, actual, tolerance);
}

std::filesystem::path DefaultSkinFolder() { return LUMO_SKIN_DEFAULT_DIR; }

} // namespace lumo::test
