/*
 * Places a window inside an area and paints its active face over its client rectangle.
 * ReadPositionKeys picks one of two modes from the template: edges, or a position with size and
 * alignment. Both modes keep their numbers in the same four fields, so the mode must be settled
 * before CalcRect reads them. CalcRect then turns them into m_rect each time the layout runs.
 */
#include <lumo_mfc/CLumoStaticWnd.h>

#include <lumo_mfc/CLumoIni.h>

#include <cstring>
#include <initializer_list>
#include <utility>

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
    // wnd_top decides for edge mode even if wnd_pos is there too; with neither key, the flag set
    // earlier, as by a constructor, decides.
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
        // -1 is the far edge, so a template without the other three keys fills the area below
        // wnd_top.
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
    // x and y take the fields of the right and bottom edges here; the alignment codes go into the
    // left and top ones.
    m_nRightOrX = pos.x;
    m_nBottomOrY = pos.y;
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    // The words are found as substrings, with case, in the order listed;
    // a missing key or no known word keeps the default (left, top).
    auto align = [&](const char* key, std::initializer_list<std::pair<const char*, int>> words, int& field) {
        field = words.begin()->second;
        CString value;
        if (!pIni->ReadString(name, key, value, FALSE))
            return;
        for (const auto& [word, code] : words)
            if (std::strstr(value, word)) {
                field = code;
                return;
            }
    };
    align("wnd_align", {{"left", LUMO_ALIGN_LEFT}, {"right", LUMO_ALIGN_RIGHT}, {"center", LUMO_ALIGN_CENTER}},
          m_nLeftOrHAlign);
    align("wnd_valign", {{"top", LUMO_ALIGN_TOP}, {"bottom", LUMO_ALIGN_BOTTOM}, {"mid", LUMO_ALIGN_MID}},
          m_nTopOrVAlign);
    return TRUE;
}

namespace {

// One axis of position mode: offset and size within [lo, hi) of the area,
// from the near edge, from the far edge, or centred. A centred window as
// large as its area or larger starts at the frame's edge (0), and its
// offset counts on both edges.
void PlaceAxis(bool far, bool centred, int offset, int size, LONG lo, LONG hi, LONG& from, LONG& to)
{
    if (far) {
        // In an area from 0 to 300, offset 10 and size 50 give 240 to 290.
        to = hi - offset;
        from = to - size;
    } else if (centred) {
        from = size < hi - lo ? lo + (hi - lo - size) / 2 + offset : 0;
        to = from + offset + size;
    } else {
        from = lo + offset;
        to = from + size;
    }
}

} // namespace

BOOL CLumoStaticWnd::CalcRect(const RECT& area)
{
    // With this flag m_rect stays as it is; Reposition skips the call as well.
    if (m_dwFlags & LUMO_WF_ROWPLACED)
        return TRUE;
    // Zero and up count from the near edge, negatives back from the far one: in an area from 0 to
    // 300, 20 gives 20, -1 gives 300 and -11 gives 290.
    auto edge = [](int v, LONG near_edge, LONG far_edge) { return v >= 0 ? near_edge + v : far_edge + v + 1; };
    if (IsEdgeMode()) {
        m_rect.left = edge(m_nLeftOrHAlign, area.left, area.right);
        m_rect.right = edge(m_nRightOrX, area.left, area.right);
        m_rect.top = edge(m_nTopOrVAlign, area.top, area.bottom);
        m_rect.bottom = edge(m_nBottomOrY, area.top, area.bottom);
        return TRUE;
    }
    PlaceAxis(m_nLeftOrHAlign == LUMO_ALIGN_RIGHT, m_nLeftOrHAlign == LUMO_ALIGN_CENTER, m_nRightOrX, m_nWidth,
              area.left, area.right, m_rect.left, m_rect.right);
    PlaceAxis(m_nTopOrVAlign == LUMO_ALIGN_BOTTOM, m_nTopOrVAlign == LUMO_ALIGN_MID, m_nBottomOrY, m_nHeight, area.top,
              area.bottom, m_rect.top, m_rect.bottom);
    return TRUE;
}

void CLumoStaticWnd::PaintStatic(CDC* pDC)
{
    CLumoFace* face = GetActiveFace();
    if (!face)
        return;
    RECT client{};
    GetClientRect(&client);
    // The target keeps its own origin and only takes on the client's size.
    face->rcTarget.right = face->rcTarget.left + (client.right - client.left);
    face->rcTarget.bottom = face->rcTarget.top + (client.bottom - client.top);
    DrawFace(pDC, face, GetFaceBitmap());
}

void CLumoStaticWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintStatic(&dc);
}
