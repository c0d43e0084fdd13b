#include <lumo_mfc/CLumoStaticWnd.h>

#include <lumo_mfc/CLumoIni.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CLumoStaticWnd, CLumoWnd)

CLumoStaticWnd::CLumoStaticWnd() { m_dwFlags |= LUMO_WF_DRAGTHROUGH | LUMO_WF_PHYSICAL; }

BOOL CLumoStaticWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    return ReadPositionKeys(pIni, name);
}

BOOL CLumoStaticWnd::ReadPositionKeys(CLumoIni* pIni, const char* name)
{
    int top = 0;
    POINT pos{};
    bool edges;
    if (pIni->ReadInt(name, "wnd_top", top, false)) {
        edges = true;
    } else if (pIni->ReadPoint(name, "wnd_pos", pos, FALSE)) {
        m_dwFlags &= ~LUMO_WF_EDGES;
        edges = false;
    } else {
        edges = (m_dwFlags & LUMO_WF_EDGES) != 0;
        top = 0;
        if (!edges)
            return FALSE; // position mode without wnd_pos
    }
    if (edges) {
        m_dwFlags |= LUMO_WF_EDGES;
        m_nTopOrVAlign = top;
        m_nLeftOrHAlign = 0;
        m_nRightOrX = -1;
        m_nBottomOrY = -1;
        pIni->ReadInt(name, "wnd_left", m_nLeftOrHAlign, false);
        pIni->ReadInt(name, "wnd_right", m_nRightOrX, false);
        pIni->ReadInt(name, "wnd_bottom", m_nBottomOrY, false);
        return TRUE;
    }
    SIZE size{};
    if (!pIni->ReadSize(name, "wnd_size", size, FALSE))
        return FALSE;
    m_nRightOrX = pos.x;
    m_nBottomOrY = pos.y;
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    // The words are found as substrings, with case.
    CString align, valign;
    m_nLeftOrHAlign = LUMO_ALIGN_LEFT;
    if (pIni->ReadString(name, "wnd_align", align, FALSE)) {
        if (std::strstr(align, "left"))
            m_nLeftOrHAlign = LUMO_ALIGN_LEFT;
        else if (std::strstr(align, "right"))
            m_nLeftOrHAlign = LUMO_ALIGN_RIGHT;
        else if (std::strstr(align, "center"))
            m_nLeftOrHAlign = LUMO_ALIGN_CENTER;
    }
    m_nTopOrVAlign = LUMO_ALIGN_TOP;
    if (pIni->ReadString(name, "wnd_valign", valign, FALSE)) {
        if (std::strstr(valign, "top"))
            m_nTopOrVAlign = LUMO_ALIGN_TOP;
        else if (std::strstr(valign, "bottom"))
            m_nTopOrVAlign = LUMO_ALIGN_BOTTOM;
        else if (std::strstr(valign, "mid"))
            m_nTopOrVAlign = LUMO_ALIGN_MID;
    }
    return TRUE;
}

BOOL CLumoStaticWnd::CalcRect(const RECT& area)
{
    if (m_dwFlags & LUMO_WF_ROWPLACED)
        return TRUE;
    auto edge = [](int v, LONG near_edge, LONG far_edge) { return v >= 0 ? near_edge + v : far_edge + v + 1; };
    if (IsEdgeMode()) {
        m_rect.left = edge(m_nLeftOrHAlign, area.left, area.right);
        m_rect.right = edge(m_nRightOrX, area.left, area.right);
        m_rect.top = edge(m_nTopOrVAlign, area.top, area.bottom);
        m_rect.bottom = edge(m_nBottomOrY, area.top, area.bottom);
        return TRUE;
    }
    const int X = m_nRightOrX, CX = m_nWidth, AW = area.right - area.left;
    switch (m_nLeftOrHAlign) {
    case LUMO_ALIGN_RIGHT:
        m_rect.right = area.right - X;
        m_rect.left = m_rect.right - CX;
        break;
    case LUMO_ALIGN_CENTER:
        // A centred window as wide as its area or wider starts at the
        // frame's left edge; the offset counts on both edges.
        m_rect.left = CX < AW ? area.left + (AW - CX) / 2 + X : 0;
        m_rect.right = m_rect.left + X + CX;
        break;
    default:
        m_rect.left = area.left + X;
        m_rect.right = m_rect.left + CX;
        break;
    }
    const int Y = m_nBottomOrY, CY = m_nHeight, AH = area.bottom - area.top;
    switch (m_nTopOrVAlign) {
    case LUMO_ALIGN_BOTTOM:
        m_rect.bottom = area.bottom - Y;
        m_rect.top = m_rect.bottom - CY;
        break;
    case LUMO_ALIGN_MID:
        m_rect.top = CY < AH ? area.top + (AH - CY) / 2 + Y : 0;
        m_rect.bottom = m_rect.top + Y + CY;
        break;
    default:
        m_rect.top = area.top + Y;
        m_rect.bottom = m_rect.top + CY;
        break;
    }
    return TRUE;
}

void CLumoStaticWnd::PaintStatic(CDC* pDC)
{
    CLumoFace* face = GetActiveFace();
    if (!face)
        return;
    RECT client{};
    GetClientRect(&client);
    face->rcTarget.right = face->rcTarget.left + (client.right - client.left);
    face->rcTarget.bottom = face->rcTarget.top + (client.bottom - client.top);
    DrawFace(pDC, face, GetFaceBitmap());
}

void CLumoStaticWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintStatic(&dc);
}
