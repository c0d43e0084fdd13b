// The shipped skin's fonts on a machine without fonts of its own, as the
// user's machine is: this process runs with FONTCONFIG_FILE naming a file
// that does not exist (see engine.cmake), so only the font files that the
// skin registers can be found.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CPicture.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int CALLBACK NoteWeight(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM weights)
{
    reinterpret_cast<std::vector<LONG>*>(weights)->push_back(lf->lfWeight);
    return 1;
}

// The weights of the installed styles of a face.
std::vector<LONG> InstalledWeights(const char* face)
{
    LOGFONT query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(query.lfFaceName, LF_FACESIZE, "%s", face);
    std::vector<LONG> weights;
    EnumFontFamiliesEx(nullptr, &query, NoteWeight, reinterpret_cast<LPARAM>(&weights), 0);
    return weights;
}

TEST(SkinFontsWithoutConfig, TheRegularAndTheBoldFileOfOneFaceAreBothRegistered)
{
    const char* config = std::getenv("FONTCONFIG_FILE");
    ASSERT_TRUE(config && !std::filesystem::exists(config)) << "the test runs without a fontconfig configuration";
    ASSERT_TRUE(InstalledWeights("DejaVu Sans").empty()) << "the machine already has the face";

    lumo::test::ResetEngine();
    lumo::test::SkinFolder folder("fonts");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    CPicture face;
    ASSERT_TRUE(face.Load(folder.Path("face.bmp").c_str()));
    CPicture::SetDefault(&face);
    CLumoIni ini;
    ini.Load(folder.Path("face.ini").c_str());
    ASSERT_TRUE(LoadSkinResources(&ini));

    // Its fonts: regular 8, bold 8, bold 10, regular 7 points, all "DejaVu
    // Sans"; each file is added once, when its style is first missing.
    CLumoSkinResources& res = CLumoSkinResources::Get();
    ASSERT_EQ(res.fonts.size(), 4u);
    EXPECT_EQ(res.addedFontFiles,
              (std::vector<std::string>{folder.Path("DejaVuSans.ttf"), folder.Path("DejaVuSans-Bold.ttf")}));
    EXPECT_EQ(InstalledWeights("DejaVu Sans"), (std::vector<LONG>{FW_NORMAL, FW_BOLD}));
    for (const auto& font : res.fonts)
        EXPECT_STREQ(font.logFont.lfFaceName, "DejaVu Sans");
    lumo::test::ResetEngine();
}

} // namespace
