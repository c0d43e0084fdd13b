// The list box's cost per step on the headless display: a listbox_static
// of file rows (1,000 and 100,000 of them) scrolled from the top to the
// bottom by Page Down, and Home and End jumps, each against the floor of
// one full repaint of the list's window. A repaint costs more where the
// rows are longer than the list is wide (their text is shortened), so the
// floor is the mean of full repaints at ten places from the top to the
// bottom, and for Home and End the mean at the top and at the bottom.
//
// Page Down moves the current row eight times, and each move that leaves
// the window scrolls by one row: one pixel at a time up to 100 pixels, in
// one jump beyond. A linked window counts the scroll positions the list
// passes through, which are the repaints the scrolling prescribes; the
// target for a step is at most 1.5 x that many full repaints, and for Home
// and End at most 1.5 x one. Neither may grow with the row count.
#include "BenchRoot.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoScrollState.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <mfc/afxwin.h>
#include <platform/user_headless.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFloorRepaints = 100;
constexpr int kFloorPlaces = 10;
constexpr int kJumps = 300;
constexpr int kListIdent = 20;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A 340 x 181 frame whose list (300 x 160, rows of 16 pixels) shows the
// lines of rows.txt, drawn with the default skin's face bitmap and font.
const char* const kSkin =
    "[FACE_BITMAP]\nface01=face.bmp\n"
    "[COLORS]\nc01=0 0 0\nc02=255 255 255\nc03=200 200 220\n"
    "[FONTS]\nfont01_name=DejaVu Sans\nfont01_filename=DejaVuSans.ttf\nfont01_size=8\nfont01_bold=0\n"
    "font01_italic=0\nfont01_swiss=1\n"
    "[TEXT_ALIGNS]\nta01_halign=left\nta01_valign=mid\n"
    "[RECT_STYLES]\nrect01_inherit=0\nrect01_penT=0\nrect01_penL=0\nrect01_penR=0\nrect01_penB=0\n"
    "rect01_thickT=0\nrect01_thickL=0\nrect01_thickR=0\nrect01_thickB=0\nrect01_fillcolor=2\n"
    "rect02_inherit=1\nrect02_fillcolor=3\n"
    "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=1\ncs01_align=1\n"
    "cs01_hborder=4\ncs01_vborder=0\ncs01_minsize=10 16\ncs01_icon=0\ncs01_rect_style=1\n"
    "cs02_inherit=1\ncs02_rect_style=2\n"
    "[FRAME_WND]\nwnd_type=frame\nwnd_ident=0\nwnd_rect=0 0 340 181\nface01_size=1 1\nface01_pos=50 0\n"
    "wnd_childs=LIST BAND\n"
    "[BAND]\nwnd_type=row\nwnd_stretchable=1\nwnd_mini_height=181\nwnd_normal_height=181\nwnd_minimized=0\n"
    "wnd_min_stretch_height=181\n"
    "[LIST]\nwnd_type=listbox_static\nwnd_ident=20\nwnd_top=10\nwnd_left=20\nwnd_right=320\nwnd_bottom=170\n"
    "lb_coll_normal=1\nlb_coll_focused=1\nlb_coll_active=1\nlb_coll_selected=2\nlb_rect_focused=1\n"
    "lb_rect_fillempty=2\nlistbox_data_type=file\nlistbox_data_source=rows.txt\n";

// Linked to the list: counts the vertical scroll positions it passes.
class PositionCounter : public CLumoWnd {
public:
    long long changes = 0;
    int last = 0;
    void OnLinkedChange(CLumoScrollState* pState) override
    {
        if (pState->nKind != LUMO_SCROLL_VERTICAL || pState->nPosition == last)
            return;
        ++changes;
        last = pState->nPosition;
    }
};

void Key(UINT vk)
{
    platform::headless::Key(vk);
    platform::headless::RunPending();
}

struct Result {
    double load = 0;        // ms, once
    double floor = 0;       // ms per full repaint, over the whole list
    double floorEnds = 0;   // the same at the top and at the bottom
    double pageDown = 0;    // ms per Page Down
    double repaints = 0;    // prescribed repaints per Page Down
    double jump = 0;        // ms per Home or End
    bool ok = false;
};

Result Measure(const std::filesystem::path& skin, int rows)
{
    Result result;
    {
        std::ofstream out(skin / "rows.txt", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < rows; ++i)
            out << "Row " << i << ": installed file C:\\Program Files\\Aurora\\data\\part" << i % 97 << ".bin\r\n";
    }
    CLumoSkinResources::Get().Clear();
    CLumoFrameWnd frame;
    const auto loadStart = Clock::now();
    if (!frame.LoadSkin("bench"))
        return result;
    frame.ShowWindows(SW_SHOW);
    ::SetActiveWindow(frame.m_hWnd);
    platform::headless::RunPending();
    result.load = Ms(Clock::now() - loadStart);
    auto* list = dynamic_cast<CLumoListBoxWnd*>(frame.FindByIdent(kListIdent));
    if (!list || list->GetRowCount() != rows)
        return result;
    list->SetFocus();
    platform::headless::RunPending();

    // The floor: full repaints of the list's window at places from the top
    // to the bottom.
    RECT client{};
    list->GetClientRect(&client);
    const int bottom = list->RowTop(rows) - static_cast<int>(client.bottom);
    double all = 0, ends = 0;
    for (int place = 0; place < kFloorPlaces; ++place) {
        CLumoScrollState at{LUMO_SCROLL_VERTICAL, 0, 0, static_cast<int>(1LL * bottom * place / (kFloorPlaces - 1)),
                            0, 0};
        list->OnLinkedChange(&at);
        platform::headless::RunPending();
        const auto start = Clock::now();
        for (int i = 0; i < kFloorRepaints; ++i) {
            list->Invalidate(FALSE);
            platform::headless::RunPending();
        }
        const double repaint = Ms(Clock::now() - start) / kFloorRepaints;
        all += repaint;
        if (place == 0 || place == kFloorPlaces - 1)
            ends += repaint;
    }
    result.floor = all / kFloorPlaces;
    result.floorEnds = ends / 2;
    CLumoScrollState top{LUMO_SCROLL_VERTICAL, 0, 0, 0, 0, 0};
    list->OnLinkedChange(&top);
    platform::headless::RunPending();

    // Page Down from the top until the last row is current.
    PositionCounter counter;
    list->m_linked.Add(&counter);
    long long steps = 0;
    const auto pageStart = Clock::now();
    while (list->GetCurrent() < rows - 1) {
        Key(VK_NEXT);
        ++steps;
    }
    result.pageDown = Ms(Clock::now() - pageStart) / static_cast<double>(steps);
    result.repaints = static_cast<double>(counter.changes) / static_cast<double>(steps);

    // Home and End, one after the other: each a jump.
    const auto jumpStart = Clock::now();
    for (int i = 0; i < kJumps; ++i)
        Key(i % 2 == 0 ? VK_HOME : VK_END);
    result.jump = Ms(Clock::now() - jumpStart) / kJumps;
    list->m_linked.RemoveAll();
    result.ok = true;
    return result;
}

} // namespace

int main()
{
    ::setenv("LUMO_BACKEND", "headless", 1);
    const BenchRoot root("bench_list");
    if (!root.Ok())
        return 1;
    {
        std::ofstream out(root.Skin() / "bench.ini", std::ios::binary | std::ios::trunc);
        out << kSkin;
    }
    CLumoPaths::SetDataFolder(DataFolder(root.Skin().c_str()).c_str());
    for (int rows : {1000, 100000}) {
        const Result r = Measure(root.Skin(), rows);
        if (!r.ok) {
            std::fprintf(stderr, "bench_list: the list of %d rows does not load\n", rows);
            return 1;
        }
        std::printf("%6d rows: load %.1f ms; full repaint %.3f ms (%.3f ms at the ends)\n", rows, r.load, r.floor,
                    r.floorEnds);
        std::printf("%6d rows: page down %.3f ms for %.1f prescribed repaints, ratio %.2f (target <= 1.5)\n", rows,
                    r.pageDown, r.repaints, r.pageDown / (r.repaints * r.floor));
        std::printf("%6d rows: home/end %.3f ms, ratio %.2f (target <= 1.5)\n", rows, r.jump, r.jump / r.floorEnds);
    }
    return 0;
}
