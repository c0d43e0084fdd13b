// The html window on the headless display: its face shows until the
// browser reports the page loaded, then the page, with the browser's edge
// out of sight (also after the tree moves); without html_default it shows
// "start.htm" of the data folder; a missing page gives the browser's error
// page and a line in the log; and a small page looks as its reference.
#include "EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoHtmlWnd.h>
#include <platform/paths.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace headless = platform::headless;

namespace {

// HTML (ident 50) fills the frame but 10 pixels on each side; its face is
// the mini bitmap's pixel (5, 5), stretched.
const std::string kHtml = "[HTML]\nwnd_type=html\nwnd_ident=50\nwnd_top=10\nwnd_left=10\nwnd_right=-11\n"
                          "wnd_bottom=-11\nface01_size=1 1\nface01_pos=5 5\n";

class HtmlFrame : public CLumoFrameWnd {
public:
    std::vector<UINT> codes;
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        if (m_nLastIdent == 50)
            codes.push_back(code);
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
};

class HtmlTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"html"};
    std::unique_ptr<HtmlFrame> frame = std::make_unique<HtmlFrame>();

    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
        AfxEnableControlContainer();
    }
    void TearDown() override
    {
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
    }
    // Loads the skin and shows it; the page has not loaded yet. A taller
    // frame has a row of `rows` pixels above the mini skin's band.
    CLumoHtmlWnd* Show(const std::string& keys = "", int rows = 0)
    {
        const std::string space = "[SPACE]\nwnd_type=row\nwnd_stretchable=0\nwnd_mini_height=" + std::to_string(rows) +
                                  "\nwnd_normal_height=" + std::to_string(rows) + "\nwnd_minimized=0\n";
        lumo::test::WriteMiniSkin(folder, rows ? "SPACE HTML" : "HTML", kHtml + keys + (rows ? space : ""));
        EXPECT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        auto* html = dynamic_cast<CLumoHtmlWnd*>(frame->FindByIdent(50));
        EXPECT_TRUE(html);
        return html;
    }
    // The pixel at a client point of the html window, on the screen.
    static DWORD Pixel(CLumoHtmlWnd* html, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(html->m_hWnd, &p);
        return headless::ScreenPixel(p.x, p.y);
    }
    static DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }
};

TEST_F(HtmlTest, FaceShowsUntilThePageHasLoadedThenThePage)
{
    folder.Put("start.htm", "<body style=\"background: #00ff00\"></body>");
    CLumoHtmlWnd* html = Show();
    ASSERT_TRUE(html && html->m_hWnd);
    EXPECT_EQ(html->m_strDefault, "start.htm");
    EXPECT_EQ(::GetWindowLongPtr(html->m_hWnd, GWLP_ID), static_cast<LONG_PTR>(CLumoHtmlWnd::kControlId));
    html->UpdateWindow();
    EXPECT_EQ(html->m_nLoading, 1);
    EXPECT_EQ(Pixel(html, 40, 40), Rgb(lumo::test::MiniPixel(5, 5))) << "the face shows while the page loads";
    EXPECT_EQ(frame->codes, std::vector<UINT>{LUMO_NC_CREATED});

    headless::RunPending();
    EXPECT_EQ(html->m_nLoading, 0);
    EXPECT_EQ(Pixel(html, 40, 40), 0x00FF00u);
    // The browser's view lies 2 pixels beyond the window on every side.
    HWND view = ::GetWindow(html->m_hWnd, GW_CHILD);
    ASSERT_TRUE(view);
    auto fitted = [&] {
        RECT r{}, window{};
        ::GetWindowRect(view, &r);
        ::GetWindowRect(html->m_hWnd, &window);
        return r.left == window.left - 2 && r.top == window.top - 2 && r.right == window.right + 2 &&
               r.bottom == window.bottom + 2;
    };
    EXPECT_TRUE(fitted());
    // Moving the tree sizes the view to the window (the control's own
    // sizing), then the command 1008 fits it again.
    frame->SetShowState(LUMO_SS_MAXIMIZED);
    headless::RunPending();
    EXPECT_TRUE(fitted());
    EXPECT_EQ(Pixel(html, 300, 300), 0x00FF00u);
}

TEST_F(HtmlTest, AMissingPageShowsTheErrorPageAndALogLine)
{
    lumo::test::ScopedCurrentLog log;
    CLumoHtmlWnd* html = Show("html_default=missing.htm\n");
    ASSERT_TRUE(html && html->m_hWnd);
    headless::RunPending();
    EXPECT_EQ(html->m_nLoading, 0);
    const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
    EXPECT_NE(all.find("<WARNING> CLumoHtmlWnd: the page " + folder.Path("missing.htm") +
                       " of WND template HTML does not exist"),
              std::string::npos)
        << all;
    EXPECT_EQ(Pixel(html, 5, 5), 0xFFFFFFu) << "the error page, not the face";
}

// A small page with headings, text in two fonts and colours, a bordered
// box with a picture, a list and a link, drawn as its reference (within the
// tolerance that font rasterisers of other versions need).
TEST_F(HtmlTest, ASmallPageLooksAsItsReference)
{
    folder.Put("picture.bmp", lumo::test::MakeBmp(24, 12, 24, [](int x, int y) {
                   return static_cast<DWORD>(x < 12 ? RGB(220, 60, 40) : RGB(40, 90, 220)) + (y % 4 == 0 ? 0x101010 : 0);
               }));
    folder.Put("start.htm",
               "<html><head><style>"
               "body { margin: 4px; font-family: 'DejaVu Sans'; font-size: 11px; color: #202840; }"
               "h1 { font-size: 15px; color: #3a42aa; margin: 0 0 4px 0; border-bottom: 2px solid #5461de; }"
               ".box { border: 1px solid #8890c0; background: #eef0ff; padding: 3px; margin: 4px 0; }"
               "</style></head><body><h1>Gallery</h1>"
               "<p>Text in <b>bold</b>, <i>italic</i> and <span style=\"color: #b02020\">red</span>.</p>"
               "<div class=\"box\"><img src=\"picture.bmp\"> A picture in a box.</div>"
               "<ul><li>One</li><li>Two</li></ul><a href=\"https://example.org/\">A link</a></body></html>");
    CLumoHtmlWnd* html = Show("", 100);
    ASSERT_TRUE(html && html->m_hWnd);
    headless::RunPending();
    RECT r{};
    ::GetWindowRect(html->m_hWnd, &r);
    const platform::Image screen = headless::ScreenImage();
    platform::Image shot;
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            shot.pixels.push_back(screen.At(x, y));
    EXPECT_TRUE(lumo::test::MatchesReference("html-page", shot, lumo::test::ImageTolerance{8, 0.01, {}}));
}

} // namespace
