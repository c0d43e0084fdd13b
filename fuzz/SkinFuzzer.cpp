// The skin loader: the input is a skin folder (face.ini first, "#file NAME"
// lines start the others). A small face bitmap is there unless the input
// brings its own. The skin is loaded into a frame on the headless display
// as the setup program loads it, and the frame is destroyed again.
#include "FuzzSupport.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CPicture.h>
#include <platform/controls.h>

namespace {

// A 24-bit bottom-up BMP of 64 by 32 pixels in a few colours.
std::string SmallFace()
{
    constexpr int kWidth = 64, kHeight = 32, kRow = kWidth * 3;
    std::string out = "BM";
    auto put = [&](unsigned v, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out += char((v >> (8 * b)) & 0xFF);
    };
    put(54 + kRow * kHeight, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(kWidth, 4);
    put(kHeight, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(kRow * kHeight, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            put(((x / 8) * 0x203040u + (y / 8) * 0x401010u) & 0xFFFFFF, 3);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    lumo::fuzz::SetUpProcess();
    platform::InitControls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path scratch = lumo::fuzz::FreshScratch();
    std::filesystem::create_directory(scratch / "vars");
    auto files = lumo::fuzz::SplitFiles(lumo::fuzz::Bytes(data, size), "face.ini");
    files.insert(files.begin(), {"face.bmp", SmallFace()});
    lumo::fuzz::WriteFiles(scratch, files);
    CLumoPaths::SetDataFolder((lumo::fuzz::Windows(scratch) + "\\").c_str());
    CLumoPaths::SetVariablesFolder((lumo::fuzz::Windows(scratch / "vars") + "\\").c_str());
    {
        CLumoFrameWnd frame;
        frame.LoadSkin("face");
    }
    CLumoSkinResources::Get().Clear();
    CPicture::SetDefault(nullptr);
    return 0;
}
