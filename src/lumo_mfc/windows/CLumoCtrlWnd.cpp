/*
 * Places a control that paints itself and handles its own mouse input, such as an edit, among the
 * skin's windows. CreateFromTemplate stores table indexes and scroll bar flags, and
 * CreatePhysicalWindow applies the font and scroll bars from them, so the template has to be read
 * first. The paint, erase and mouse handlers call CWnd directly and so step over those of
 * CLumoStaticWnd.
 */
#include <lumo_mfc/CLumoCtrlWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>

#include <win/scrollbar.h>

IMPLEMENT_DYNAMIC(CLumoCtrlWnd, CLumoStaticWnd)

namespace {

// Numbers of the skin's tables, 1-based; absent or 0: not set.
constexpr CLumoKey kForeColor{.name = "ctrl_fore_color", .kind = LumoKeyKind::Int, .ref = LumoKeyRef::Color};
constexpr CLumoKey kBackColor{.name = "ctrl_back_color", .kind = LumoKeyKind::Int, .ref = LumoKeyRef::Color};
constexpr CLumoKey kBackBrush{.name = "ctrl_back_brush", .kind = LumoKeyKind::Int, .ref = LumoKeyRef::Brush};
constexpr CLumoKey kFont{.name = "ctrl_font", .kind = LumoKeyKind::Int, .ref = LumoKeyRef::Font};
constexpr CLumoKey kScrollbarV{.name = "ctrl_scrollbar_v", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kScrollbarH{.name = "ctrl_scrollbar_h", .kind = LumoKeyKind::Flag};
constexpr const CLumoKey* kKeys[] = {&kForeColor, &kBackColor, &kBackBrush, &kFont, &kScrollbarV, &kScrollbarH};

} // namespace

const CLumoKeyTable CLumoCtrlWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoCtrlWnd::CLumoCtrlWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoCtrlWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    // Turns a 1-based table number into a 0-based index. The number starts at 0, so an unset key
    // ends as -1, while a font number of 2 is stored as 1.
    auto index = [&t](const CLumoKey& key, int& field) {
        int number = 0;
        t.Int(key, number);
        field = number - 1;
    };
    index(kForeColor, m_nCtlTextColor);
    index(kBackColor, m_nCtlBackColor);
    index(kBackBrush, m_nCtlBackBrush);
    index(kFont, m_nCtlFont);
    // These keys only add flags: one that is switched off leaves m_dwFlags as it was.
    BOOL on = FALSE;
    if (t.Flag(kScrollbarV, on) && on)
        m_dwFlags |= LUMO_WF_VSCROLL;
    if (t.Flag(kScrollbarH, on) && on)
        m_dwFlags |= LUMO_WF_HSCROLL;
    return t.Complete();
}

BOOL CLumoCtrlWnd::CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass,
                                        DWORD dwStyle, DWORD dwExStyle)
{
    if (!CLumoStaticWnd::CreatePhysicalWindow(pParent, rect, bChild, windowClass, dwStyle, dwExStyle))
        return FALSE;
    // The font can be set only now, because SetFont sends a message to the window and needs its
    // handle. When the lookup yields no font, the control keeps the one it has.
    if (CFont* font = CLumoSkinResources::Get().Font(m_nCtlFont))
        SetFont(font, TRUE);
    if (m_dwFlags & LUMO_WF_VSCROLL)
        EnableScrollBarCtrl(SB_VERT, TRUE);
    if (m_dwFlags & LUMO_WF_HSCROLL)
        EnableScrollBarCtrl(SB_HORZ, TRUE);
    return TRUE;
}

// The window's own class paints it: the edit control itself, or the
// engine's class background for a plain control window.
void CLumoCtrlWnd::OnPaint() { CWnd::OnPaint(); }

// The class background is wanted here, since OnPaint draws no skin face that would cover the
// window.
BOOL CLumoCtrlWnd::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

// The mouse belongs to the control (a click places an edit's caret): it is
// neither reported nor handed to the frame's moving and sizing.
void CLumoCtrlWnd::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }

void CLumoCtrlWnd::OnMouseMove(UINT nFlags, CPoint point) { CWnd::OnMouseMove(nFlags, point); }

void CLumoCtrlWnd::OnLButtonUp(UINT nFlags, CPoint point) { CWnd::OnLButtonUp(nFlags, point); }

void CLumoCtrlWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { CWnd::OnLButtonDblClk(nFlags, point); }

void CLumoCtrlWnd::OnRButtonDown(UINT nFlags, CPoint point) { CWnd::OnRButtonDown(nFlags, point); }
