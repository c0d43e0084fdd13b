// The render command; needs the skin engine.
#include <cstdio>
#include <string>

int RenderSkin(const std::string& dir, const std::string& out_dir)
{
    std::fprintf(stderr, "skinview: render is not available: the skin engine is not built yet\n");
    return 1;
}
