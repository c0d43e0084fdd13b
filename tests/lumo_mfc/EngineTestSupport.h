// Helpers of the skin engine tests: a skin folder in a scratch folder that
// the engine reads its files from, small BMP files built in memory, and a
// reset of the engine's process-wide tables between tests.
#pragma once

#include <lumo_mfc/CLumoWnd.h>
#include <mfc/afxwin.h>
#include <platform/gdi_image.h>
#include <test_support/ReferenceImages.h>
#include <win/types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumo::test {

class SkinFolder {
public:
    // Makes the folder and makes it the engine's data folder.
    explicit SkinFolder(const char* hint = "skin");

    // Windows path of the folder (with a trailing backslash) and of a file.
    const std::string& Dir() const { return m_windows; }
    std::string Path(const std::string& name) const { return m_windows + name; }
    std::filesystem::path Host(const std::string& name) const { return m_host / name; }
    void Put(const std::string& name, const std::string& bytes) const;
    // Copies every file of a host folder (the shipped skin) into this one.
    void CopyFrom(const std::filesystem::path& folder) const;

private:
    std::filesystem::path m_host;
    std::string m_windows;
};

// A bottom-up BMP file. For 1, 4 and 8 bits, `pixel` gives the palette
// index of each pixel and `palette` the entries (as COLORREF); for 24 and
// 32 bits it gives the COLORREF.
std::string MakeBmp(int width, int height, int bits, const std::function<DWORD(int x, int y)>& pixel,
                    const std::vector<COLORREF>& palette = {});

// Writes a small skin "face" into the folder: face.bmp (64 x 32, 24 bits,
// pixel (x, y) = MiniPixel(x, y)), and face.ini with a 200 x 100 frame whose
// background face is pixel (0, 0), the given frame children followed by
// BAND (an empty stretchable row of at least 100 pixels), a 14 x 14 tab
// marker (TAB_WND, face at 40 0 with key 0 0) and the extra templates.
void WriteMiniSkin(const SkinFolder& folder, const std::string& frameChilds, const std::string& templates,
                   const std::string& frameKeys = "");
COLORREF MiniPixel(int x, int y);

// A memory device context with a bitmap of the screen's format, filled
// with one colour.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};

// The occurrence-th window (0-based, in tree order: a window before its
// children) built from the template name, or null.
CLumoWnd* FindWnd(CLumoWnd* root, const char* name, int occurrence = 0);

// Empties the skin resource tables and forgets the default face bitmap;
// registers the standard control classes.
void ResetEngine();

// Compares with tests/lumo_mfc/reference/<name>.png within the tolerance
// (see test_support/ReferenceImages.h); a failed comparison writes its
// images into the build folder's tests/lumo_mfc/reference-failures.
::testing::AssertionResult MatchesReference(const std::string& name, const platform::Image& actual,
                                            const ImageTolerance& tolerance = {});

// The default skin as it ships: the built folder, font files included.
std::filesystem::path DefaultSkinFolder();

} // namespace lumo::test
