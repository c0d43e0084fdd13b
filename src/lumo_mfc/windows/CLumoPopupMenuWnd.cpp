#include <lumo_mfc/CLumoPopupMenuWnd.h>

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoSkinResources.h>

#include <base/Exception.h>

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CLumoPopupMenuWnd, CLumoListWnd)

namespace {

constexpr CLumoKey kCollNormal{.name = "menu_coll_normal", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollFocused{.name = "menu_coll_focused", .kind = LumoKeyKind::Int,
                                .need = LumoKeyNeed::Required, .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kItem{.name = "menu_item%02d", .kind = LumoKeyKind::String};
constexpr const CLumoKey* kKeys[] = {&kCollNormal, &kCollFocused, &kItem};

CLumoPopupMenuWnd* g_pCurrentPopup = nullptr;

// The end of a closing, run from the message loop: no popup is freed in
// one of its own handlers, and the activation a closing by deactivation is
// part of has finished before the frame comes forward and the focus moves.
struct ClosedPopups {
    std::vector<std::unique_ptr<CLumoWnd>> popups;
    HWND frame = nullptr;
    HWND owner = nullptr;
    UINT_PTR timer = 0;
};
ClosedPopups g_closed;

void CALLBACK FinishClosing(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_closed.timer = 0;
    std::vector<std::unique_ptr<CLumoWnd>> popups = std::move(g_closed.popups);
    g_closed.popups.clear();
    popups.clear();
    // A popup opened meanwhile keeps the activation and the focus.
    if (g_pCurrentPopup)
        return;
    if (g_closed.frame && ::IsWindow(g_closed.frame))
        ::SetForegroundWindow(g_closed.frame);
    if (g_closed.owner && ::IsWindow(g_closed.owner))
        ::SetFocus(g_closed.owner);
    g_closed.frame = g_closed.owner = nullptr;
}

const CLumoColumnStyle* Style(int index) { return CLumoSkinResources::Get().ColumnStyle(index); }

} // namespace

const CLumoKeyTable CLumoPopupMenuWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

// A real window placed by edges (the list base's), as a pop-up tool window.
CLumoPopupMenuWnd::CLumoPopupMenuWnd() { m_dwFlags |= LUMO_WF_POPUP; }

CLumoPopupMenuWnd::~CLumoPopupMenuWnd()
{
    if (g_pCurrentPopup == this)
        g_pCurrentPopup = nullptr;
}

CLumoPopupMenuWnd* CLumoPopupMenuWnd::GetCurrentPopup() { return g_pCurrentPopup; }

BOOL CLumoPopupMenuWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (g_pCurrentPopup && g_pCurrentPopup != this)
        g_pCurrentPopup->Close();
    if (!CLumoListWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int normal = 0, focused = 0;
    t.Int(kCollNormal, normal);
    t.Int(kCollFocused, focused);
    // Items from 01 up to the first number that is missing.
    for (int n = 1;; ++n) {
        CString item;
        if (!t.String(kItem, item, n))
            break;
        m_items.push_back(item);
    }
    if (!t.Complete())
        return FALSE;
    m_nCollNormal = normal - 1;
    m_nCollFocused = focused - 1;
    for (const auto& [key, number] : {std::pair{kCollNormal.name, normal}, std::pair{kCollFocused.name, focused}})
        if (!Style(number - 1))
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("WND template %s: %s names column style %d, which does not exist\n", name, key,
                                  number)
                           .c_str());
    // The row height divides the rows' positions and the row count.
    if (Style(m_nCollNormal)->minsize.cy <= 0)
        LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s: the items have no height: column style %d of "
                                           "menu_coll_normal has a minsize height of %d\n",
                                           name, normal, static_cast<int>(Style(m_nCollNormal)->minsize.cy))
                                    .c_str());
    g_pCurrentPopup = this;
    return TRUE;
}

RECT CLumoPopupMenuWnd::OnScreen(const RECT& rect) const
{
    RECT r = rect;
    if (m_pFrame && m_pFrame->m_hWnd) {
        POINT origin{0, 0};
        ::ClientToScreen(m_pFrame->m_hWnd, &origin);
        ::OffsetRect(&r, origin.x, origin.y);
    }
    RECT work{};
    if (!CLumoFrameWnd::GetWorkArea(work))
        return r;
    // No larger than the work area; shifted in at the far edges first, so
    // that the near edges win when it is as large as the work area.
    const LONG width = std::min(r.right - r.left, work.right - work.left);
    const LONG height = std::min(r.bottom - r.top, work.bottom - work.top);
    r.left = std::max(std::min(r.left, work.right - width), work.left);
    r.top = std::max(std::min(r.top, work.bottom - height), work.top);
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

BOOL CLumoPopupMenuWnd::CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass,
                                             DWORD dwStyle, DWORD dwExStyle)
{
    // The frame is the owner: it decides where on the screen the popup goes.
    m_pFrame = pParent;
    return CLumoListWnd::CreatePhysicalWindow(pParent, OnScreen(rect), bChild, windowClass, dwStyle, dwExStyle);
}

void CLumoPopupMenuWnd::MoveWindows()
{
    if (m_hWnd) {
        const RECT r = OnScreen(m_rect);
        ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (!m_regionRects.empty())
        ApplyRegion();
    OnCommand(1008, 0);
}

int CLumoPopupMenuWnd::GetRowCount() { return static_cast<int>(m_items.size()); }

void CLumoPopupMenuWnd::GetMetrics(CDC* pDC, int& nWidth, int& nRowHeight)
{
    const CLumoColumnStyle* style = Style(m_nCollNormal);
    nWidth = style ? static_cast<int>(style->minsize.cx) : 0;
    nRowHeight = style ? static_cast<int>(style->minsize.cy) : 0;
    for (const CString& item : m_items)
        nWidth = std::max(nWidth, static_cast<int>(MeasureColumnText(style, pDC, item).cx));
}

void CLumoPopupMenuWnd::DrawRow(CDC* pDC, int nRow, int y, BOOL bFocused)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return;
    RECT client{};
    GetClientRect(&client);
    // As wide as the client area, or as the widest item when that is wider
    // (panned by the horizontal scroll).
    const int width = std::max(static_cast<int>(client.right), m_nContentWidth);
    const RECT cell{-m_nScrollX, y - m_nScrollY, width - m_nScrollX, y - m_nScrollY + m_nRowHeight};
    DrawColumnStyle(Style(bFocused ? m_nCollFocused : m_nCollNormal), pDC, cell, m_items[static_cast<size_t>(nRow)]);
}

void CLumoPopupMenuWnd::Close()
{
    if (g_pCurrentPopup != this)
        return;
    // Cleared first: the closing's own deactivation finds nothing to close.
    g_pCurrentPopup = nullptr;
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CLumoWnd* owner = m_pOwner;
    g_closed.frame = m_pFrame ? m_pFrame->m_hWnd : nullptr;
    g_closed.owner = owner ? owner->m_hWnd : nullptr;
    DestroyWindows();
    // A popup its owner does not hold belongs to whoever holds it: its
    // windows go, the object stays theirs.
    if (std::unique_ptr<CLumoWnd> self = owner ? owner->m_childs.Remove(this) : nullptr)
        g_closed.popups.push_back(std::move(self));
    if (m_hWnd)
        DestroyWindow();
    if (!g_closed.timer)
        g_closed.timer = ::SetTimer(nullptr, 0, 0, &FinishClosing);
}

void CLumoPopupMenuWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CLumoListWnd::OnMouseMove(nFlags, point);
    if (!m_hWnd || g_pCurrentPopup != this)
        return;
    if (::GetCapture() == m_hWnd) {
        if (!PtInClient(point)) {
            Close();
            return;
        }
    } else {
        SetCapture();
        SetFocus();
    }
    if (const int row = RowAt(point); row >= 0)
        SetCurrent(row, FALSE);
}

void CLumoPopupMenuWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CLumoWnd::OnLButtonUp(nFlags, point);
    Close();
}

void CLumoPopupMenuWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CLumoListWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        Close();
}
