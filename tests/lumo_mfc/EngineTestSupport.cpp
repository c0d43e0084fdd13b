#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CPicture.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace lumo::test {

SkinFolder::SkinFolder(const char* hint) : m_host(MakeScratchFolder(hint))
{
    m_windows = platform::WindowsPathOf(m_host);
    if (m_windows.empty() || m_windows.back() != '\\')
        m_windows += '\\';
    CLumoPaths::SetDataFolder(m_windows.c_str());
}

void SkinFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(m_host / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void SkinFolder::CopyFrom(const std::filesystem::path& folder) const
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), m_host / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

namespace {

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
    const int row = (width * bits + 31) / 32 * 4;
    const unsigned entries = bits <= 8 ? static_cast<unsigned>(palette.size()) : 0;
    std::string pixels(static_cast<size_t>(row) * height, '\0');
    for (int y = 0; y < height; ++y) {
        char* line = &pixels[static_cast<size_t>(height - 1 - y) * row];
        for (int x = 0; x < width; ++x) {
            const DWORD v = pixel(x, y);
            switch (bits) {
            case 1:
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

COLORREF MiniPixel(int x, int y)
{
    if (x == 0 && y == 0)
        return RGB(10, 20, 30);
    return RGB((x * 4) & 0xFF, (y * 8) & 0xFF, 128);
}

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
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, fill);
}

Canvas::~Canvas() { dc.SelectObject(old); }

namespace {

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
}

namespace {

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

} // namespace

::testing::AssertionResult MatchesReference(const std::string& name, const platform::Image& actual,
                                            const ImageTolerance& tolerance)
{
    const auto reference = std::filesystem::path(LUMO_SOURCE_DIR) / "tests" / "lumo_mfc" / "reference" / (name + ".png");
    const char* update = std::getenv("LUMO_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!platform::WritePng(reference.string(), actual))
            return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess();
    }
    platform::Image expected;
    const bool have = platform::ReadPng(reference.string(), expected);
    const bool sameSize = have && expected.width == actual.width && expected.height == actual.height;
    size_t compared = 0, differing = 0;
    platform::Image diff = actual;
    if (sameSize) {
        for (size_t i = 0; i < actual.pixels.size(); ++i) {
            if (i < tolerance.mask.size() && !tolerance.mask[i]) {
                diff.pixels[i] = 0;
                continue;
            }
            ++compared;
            const bool within = ChannelDistance(expected.pixels[i], actual.pixels[i]) <= tolerance.steps;
            differing += within ? 0 : 1;
            diff.pixels[i] = within ? (actual.pixels[i] >> 2) & 0x3F3F3F : 0xFF0000;
        }
        if (static_cast<double>(differing) <= tolerance.share * static_cast<double>(compared))
            return ::testing::AssertionSuccess();
    }
    const auto out = std::filesystem::path(LUMO_TEST_OUTPUT_DIR) / "reference-failures";
    std::filesystem::create_directories(out);
    const auto base = (out / name).string();
    platform::WritePng(base + ".actual.png", actual);
    if (sameSize)
        platform::WritePng(base + ".diff.png", diff);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (!have)
        failure << "no reference image " << reference;
    else if (!sameSize)
        failure << "size " << actual.width << "x" << actual.height << " against the reference's " << expected.width
                << "x" << expected.height;
    else
        failure << differing << " of " << compared << " pixels differ by more than " << tolerance.steps << " steps";
    return failure << "; actual image in " << base << ".actual.png";
}

std::filesystem::path DefaultSkinFolder() { return LUMO_SKIN_DEFAULT_DIR; }

} // namespace lumo::test
