#include <lumo_mfc/CLumoStaticWnd.h>

#include <lumo_mfc/CLumoIni.h>

IMPLEMENT_DYNAMIC(CLumoStaticWnd, CLumoWnd)

namespace {

// Edge mode: wnd_top selects it; the other edges default to the left and
// the far edges. Position mode: wnd_pos and wnd_size, aligned by words.
constexpr CLumoKey kTop{.name = "wnd_top", .kind = LumoKeyKind::Int, .min = -kLumoMaxCoordinate,
                        .max = kLumoMaxCoordinate};
constexpr CLumoKey kLeft{.name = "wnd_left", .kind = LumoKeyKind::Int, .def = 0, .min = -kLumoMaxCoordinate,
                         .max = kLumoMaxCoordinate};
constexpr CLumoKey kRight{.name = "wnd_right", .kind = LumoKeyKind::Int, .def = -1, .min = -kLumoMaxCoordinate,
                          .max = kLumoMaxCoordinate};
constexpr CLumoKey kBottom{.name = "wnd_bottom", .kind = LumoKeyKind::Int, .def = -1, .min = -kLumoMaxCoordinate,
                           .max = kLumoMaxCoordinate};
constexpr CLumoKey kPos{.name = "wnd_pos", .kind = LumoKeyKind::Point, .min = -kLumoMaxCoordinate,
                        .max = kLumoMaxCoordinate};
constexpr CLumoKey kSize{.name = "wnd_size", .kind = LumoKeyKind::Size, .min = -kLumoMaxCoordinate,
                         .max = kLumoMaxCoordinate};
// The words are found as substrings, with case, in the order listed; a
// missing key or no known word keeps the first (left, top).
constexpr CLumoKey kAlign{.name = "wnd_align", .kind = LumoKeyKind::Word, .words = "left|right|center"};
constexpr CLumoKey kVAlign{.name = "wnd_valign", .kind = LumoKeyKind::Word, .words = "top|bottom|mid"};
constexpr int kAlignCodes[] = {LUMO_ALIGN_LEFT, LUMO_ALIGN_RIGHT, LUMO_ALIGN_CENTER};
constexpr int kVAlignCodes[] = {LUMO_ALIGN_TOP, LUMO_ALIGN_BOTTOM, LUMO_ALIGN_MID};

constexpr const CLumoKey* kKeys[] = {&kTop, &kLeft, &kRight, &kBottom, &kPos, &kSize, &kAlign, &kVAlign};

} // namespace

const CLumoKeyTable CLumoStaticWnd::kTemplateKeys{&CLumoWnd::kTemplateKeys, kKeys};

CLumoStaticWnd::CLumoStaticWnd() { m_dwFlags |= LUMO_WF_DRAGTHROUGH | LUMO_WF_PHYSICAL; }

BOOL CLumoStaticWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    return ReadPositionKeys(pIni, name);
}

BOOL CLumoStaticWnd::ReadPositionKeys(CLumoIni* pIni, const char* name)
{
    const CLumoTemplate t(pIni, name);
    int top = 0;
    POINT pos{};
    bool edges;
    if (t.Int(kTop, top)) {
        edges = true;
    } else if (t.Point(kPos, pos)) {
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
        t.Int(kLeft, m_nLeftOrHAlign);
        t.Int(kRight, m_nRightOrX);
        t.Int(kBottom, m_nBottomOrY);
        return TRUE;
    }
    SIZE size{};
    if (!t.Size(kSize, size))
        return FALSE;
    m_nRightOrX = pos.x;
    m_nBottomOrY = pos.y;
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    const int align = t.Word(kAlign);
    const int valign = t.Word(kVAlign);
    m_nLeftOrHAlign = kAlignCodes[align < 0 ? 0 : align];
    m_nTopOrVAlign = kVAlignCodes[valign < 0 ? 0 : valign];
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
    PlaceAxis(m_nLeftOrHAlign == LUMO_ALIGN_RIGHT, m_nLeftOrHAlign == LUMO_ALIGN_CENTER, m_nRightOrX, m_nWidth,
              area.left, area.right, m_rect.left, m_rect.right);
    PlaceAxis(m_nTopOrVAlign == LUMO_ALIGN_BOTTOM, m_nTopOrVAlign == LUMO_ALIGN_MID, m_nBottomOrY, m_nHeight, area.top,
              area.bottom, m_rect.top, m_rect.bottom);
    return TRUE;
}

void CLumoStaticWnd::PaintStatic(CDC* pDC) { PaintStretched(pDC, GetActiveFace()); }

void CLumoStaticWnd::PaintStretched(CDC* pDC, CLumoFace* pFace)
{
    if (!pFace)
        return;
    RECT client{};
    GetClientRect(&client);
    pFace->rcTarget.right = pFace->rcTarget.left + (client.right - client.left);
    pFace->rcTarget.bottom = pFace->rcTarget.top + (client.bottom - client.top);
    DrawFace(pDC, pFace, GetFaceBitmap());
}

void CLumoStaticWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintStatic(&dc);
}
