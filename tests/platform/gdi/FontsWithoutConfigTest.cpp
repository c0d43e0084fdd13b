// Fonts on a machine without any fontconfig configuration and without fonts
// of its own, as the user's machine may be: this process runs with
// FONTCONFIG_FILE naming a file that does not exist (see CMakeLists.txt). A
// font file the program registers itself is still found and draws, and
// fontconfig says nothing on standard error.
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";

// Standard error of this process goes to a file while it lives.
class CapturedStderr {
public:
    CapturedStderr() : path_(std::filesystem::temp_directory_path() / "fonts-without-config-stderr.txt")
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~CapturedStderr() { Restore(); }
    std::string Text()
    {
        Restore();
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path path_;
    int saved_ = -1;
};

int CALLBACK NoteFound(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FamilyInstalled(const char* family)
{
    LOGFONT query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(query.lfFaceName, LF_FACESIZE, "%s", family);
    bool found = false;
    EnumFontFamiliesEx(nullptr, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

TEST(FontsWithoutConfig, ARegisteredFontFileIsFoundAndDrawsQuietly)
{
    const char* config = std::getenv("FONTCONFIG_FILE");
    ASSERT_TRUE(config && !std::filesystem::exists(config)) << "the test runs without a fontconfig configuration";
    if (!std::filesystem::exists(std::string(kFontFolder) + "/DejaVuSans.ttf"))
        GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";

    CapturedStderr captured;
    // The machine's fonts are out of sight without its configuration.
    EXPECT_FALSE(FamilyInstalled("DejaVu Sans"));
    // Joined with "\", as the programs join a data folder and a file name.
    const std::string file = std::string(kFontFolder) + "\\DejaVuSans.ttf";
    EXPECT_EQ(AddFontResource(file.c_str()), 1);
    EXPECT_TRUE(FamilyInstalled("DejaVu Sans"));

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(60, 30, 1, 32, nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, 60, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 2, 2, "Hg", 2);
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            inked += GetPixel(dc, x, y) != RGB(255, 255, 255);
    SelectObject(dc, old_font);
    DeleteObject(font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);

    EXPECT_GT(inked, 20) << "the text was drawn";
    EXPECT_EQ(captured.Text(), "");
}

} // namespace
