/*
 * Adds the program's own reactions to the messages of child windows and drives an animation from
 * one timer. The base class handles each message first, then the sender's ident picks the
 * reaction. The creation notice of an animated window starts the timer, and each tick advances the
 * step that both the progress bar and the drawing follow. When neither window is found any more,
 * the tick stops the timer and clears its flag, so that a later creation can start it again.
 */
#include "GalleryFrame.h"

#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoPopupMenuWnd.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CLumoSliderWnd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr double kPi = 3.14159265358979323846;

} // namespace

GalleryFrame::GalleryFrame() : m_rows('#')
{
    m_rows.Load("These rows#come from a data source#that the program#set on the list.#Click one,#or use the keys.");
}

bool GalleryFrame::Animated() { return FindByIdent(kDrawing) || FindByIdent(kProgress); }

BOOL GalleryFrame::DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset)
{
    // Passes FALSE in place of bReset so that m_nLastIdent can still be read below; the reset the
    // caller asked for is done at the end.
    const BOOL result = CLumoFrameWnd::DispatchChildMessage(code, pSender, a, b, c, FALSE);
    const int ident = m_nLastIdent;
    if (code == WM_LBUTTONUP && ident == kClose) {
        // Posted, not sent, so the window closes only after this dispatch has returned.
        PostMessage(WM_CLOSE);
    } else if (code == WM_LBUTTONUP && ident == kMenuButton) {
        // The menu is the second group of its holder's second config.
        if (CLumoWnd* holder = FindByIdent(kMenuHolder))
            holder->SetActiveGroupConfig(GetIni(), 1, TRUE);
    } else if (code == WM_LBUTTONUP && ident == kMenu) {
        auto* menu = dynamic_cast<CLumoPopupMenuWnd*>(pSender);
        // A sender that is no popup menu gives -1, which the range check turns away before the
        // index is cast to size_t.
        const int item = menu ? menu->GetCurrent() : -1;
        if (item >= 0 && item < static_cast<int>(menu->m_items.size())) {
            std::printf("chosen: %s\n", static_cast<const char*>(menu->m_items[static_cast<size_t>(item)]));
            // Flushed so that a program reading the output through a pipe sees the choice at once.
            std::fflush(stdout);
        }
    } else if (code == LUMO_NC_CREATED && ident == kProgramList) {
        if (auto* list = dynamic_cast<CLumoListBoxWnd*>(pSender))
            list->m_pData = &m_rows;
    } else if (code == LUMO_NC_CREATED && (ident == kDrawing || ident == kProgress) && !m_bTimer) {
        // The flag keeps the second animated window from setting the timer again; if SetTimer
        // fails it stays false and the next creation tries anew.
        m_bTimer = SetTimer(kAnimationTimer, kFrameTime, nullptr) != 0;
    }
    if (bReset)
        m_nLastIdent = -1;
    return result;
}

void GalleryFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAnimationTimer) {
        CLumoFrameWnd::OnTimer(nIDEvent);
        return;
    }
    if (!Animated()) {
        KillTimer(kAnimationTimer);
        m_bTimer = false;
        return;
    }
    ++m_nStep;
    if (auto* progress = dynamic_cast<CLumoSliderWnd*>(FindByIdent(kProgress)); progress && progress->m_hWnd) {
        // Fills up in four seconds, then starts again.
        progress->m_nTotal = 100;
        // Runs from 0 to 99: step 250 shows 50.
        progress->m_nVisible = m_nStep % 100;
        progress->m_nPosition = 0;
        progress->Invalidate(FALSE);
    }
    DrawStep(m_nStep);
}

void GalleryFrame::DrawStep(int step)
{
    CLumoWnd* view = FindByIdent(kDrawing);
    if (!view || !view->m_hWnd)
        return;
    RECT area{};
    view->GetClientRect(&area);
    const int width = area.right, height = area.bottom;
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen and copied in one piece.
    CClientDC screen(view);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, width, height);
    // The bitmap selected before is kept because picture is destroyed before dc, and GDI does not
    // delete a bitmap that is still selected.
    CBitmap* old = dc.SelectObject(&picture);
    dc.FillSolidRect(0, 0, width, height, RGB(31, 36, 51));
    // Three waves of dots that run to the left, each in its own colour and
    // speed.
    const COLORREF colours[3] = {RGB(240, 112, 79), RGB(35, 168, 155), RGB(232, 178, 52)};
    for (int wave = 0; wave < 3; ++wave) {
        const double speed = 0.08 + 0.03 * wave;
        // The waves swing by 0.28, 0.22 and 0.16 of the height: at 200 pixels the first one
        // reaches 56 above and below the middle.
        const double amplitude = height * (0.28 - 0.06 * wave);
        for (int x = 0; x < width; x += 6) {
            // A growing step gives the same phase at a smaller x, hence the run to the left: the
            // first wave moves 0.08 * 28 = 2.24 pixels a step.
            const double phase = x / (28.0 + 10 * wave) + step * speed + wave * kPi / 3;
            const int y = static_cast<int>(height / 2 + amplitude * std::sin(phase));
            // Dots are 3 to 7 pixels wide, as the cosine goes from -1 to 1.
            const int size = 3 + static_cast<int>(2 * (1 + std::cos(phase)));
            dc.FillSolidRect(x, y - size / 2, size, size, colours[wave]);
        }
    }
    // The caption in the skin's first font.
    CFont* font = CLumoSkinResources::Get().Font(0);
    // Without a skin font the caption uses the font the DC already has, and there is nothing to
    // put back.
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(154, 163, 189));
    char caption[48];
    std::snprintf(caption, sizeof caption, "picture %d", step);
    dc.TextOut(8, 6, CString(caption));
    if (oldFont)
        dc.SelectObject(oldFont);
    // The copy must come before the old bitmap is selected again, while dc still holds the
    // picture.
    screen.BitBlt(0, 0, width, height, &dc, 0, 0, SRCCOPY);
    dc.SelectObject(old);
}
