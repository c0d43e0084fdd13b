#include <lumo_mfc/CLumoSliderWnd.h>

#include <lumo_mfc/CLumoCursors.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoScrollState.h>

#include <algorithm>
#include <climits>
#include <cstdint>

IMPLEMENT_DYNAMIC(CLumoSliderWnd, CLumoStretchWnd)

namespace {

constexpr CLumoKey kDistance{.name = "slider_distance", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                             .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr CLumoKey kCanGrow{.name = "slider_cangrow", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr CLumoKey kVertical{.name = "slider_vertical", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
// -1 keeps the thumb face's own length; a shorter value has no meaning.
constexpr CLumoKey kMinSize{.name = "slider_min_size", .kind = LumoKeyKind::Int, .def = -1, .min = -1,
                            .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kDistance, &kCanGrow, &kVertical, &kMinSize};

// Truncation towards zero of a pixel value, saturated at the int range so
// that a position or total far outside the track still draws (off the
// window) instead of overflowing.
int Truncate(double value) { return static_cast<int>(std::clamp(value, double{INT_MIN}, double{INT_MAX})); }

} // namespace

const CLumoKeyTable CLumoSliderWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoSliderWnd::CLumoSliderWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

// A slider deleted in the middle of a drag leaves the shared flag clear.
CLumoSliderWnd::~CLumoSliderWnd()
{
    if (m_bDragging)
        CLumoFrameWnd::SetMouseTracking(false);
}

BOOL CLumoSliderWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    t.Int(kDistance, m_nDistance);
    t.Flag(kCanGrow, m_bCanGrow);
    t.Flag(kVertical, m_bVertical);
    t.Int(kMinSize, m_nMinSize);
    return t.Complete();
}

void CLumoSliderWnd::OnLinkedChange(CLumoScrollState* pState)
{
    const int kind = m_bVertical ? LUMO_SCROLL_VERTICAL : LUMO_SCROLL_HORIZONTAL;
    if (!pState || pState->nKind != kind)
        return;
    m_nTotal = pState->nTotal;
    m_nVisible = pState->nVisible;
    m_nPosition = pState->nPosition;
    m_nLineStep = pState->nLineStep;
    m_nPageStep = pState->nPageStep;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CLumoSliderWnd::ReportPosition()
{
    CLumoScrollState state;
    state.nKind = m_bVertical ? LUMO_SCROLL_VERTICAL : LUMO_SCROLL_HORIZONTAL;
    state.nPosition = m_nPosition;
    for (INT_PTR i = 0; i < m_linked.GetSize(); ++i)
        static_cast<CLumoWnd*>(m_linked[i])->OnLinkedChange(&state);
    NotifyFrame(LUMO_NC_SLIDER, 0, 0, 0);
}

int CLumoSliderWnd::Clamped(int64_t position) const
{
    return static_cast<int>(std::clamp<int64_t>(position, 0, std::max(0, GetRange())));
}

RECT CLumoSliderWnd::ThumbRect(SIZE window, SIZE face) const
{
    const int range = GetRange();
    double fraction = 0.0;
    double ratio = 1.0;
    if (range > 0) {
        fraction = static_cast<double>(m_nPosition) / range;
        ratio = static_cast<double>(m_nVisible) / m_nTotal;
    }
    const int length = m_bVertical ? window.cy : window.cx;
    int thumb = m_bVertical ? face.cy : face.cx;
    if (m_nMinSize != -1)
        thumb = m_nMinSize;
    if (m_bCanGrow) {
        // Rounded by adding 0.6 before truncating, as the skins are drawn for.
        const int grown = Truncate(length * ratio + 0.6);
        if (grown > thumb)
            thumb = grown;
    }
    thumb = std::min(thumb, length);
    const int offset = Truncate((length - thumb) * fraction + 0.6);
    // The thumb ends at the face's own width (height) across the track,
    // whatever the distance.
    if (m_bVertical)
        return {m_nDistance, offset, face.cx, offset + thumb};
    return {offset, m_nDistance, offset + thumb, face.cy};
}

void CLumoSliderWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_nPosition < 0)
        m_nPosition = 0;
    if (!m_faces.empty())
        PaintStretched(&dc, m_faces[0].get());
    if (m_faces.size() < 2) {
        // Without a thumb face there is nothing to drag.
        m_rcThumb = {};
        return;
    }
    CLumoFace* thumb = m_faces[1].get();
    RECT client{};
    GetClientRect(&client);
    const SIZE window{client.right - client.left, client.bottom - client.top};
    const SIZE face{thumb->rcSource.right - thumb->rcSource.left, thumb->rcSource.bottom - thumb->rcSource.top};
    m_rcThumb = ThumbRect(window, face);
    thumb->rcTarget = m_rcThumb;
    DrawFace(&dc, thumb, GetFaceBitmap());
}

void CLumoSliderWnd::Repaint()
{
    Invalidate(FALSE);
    UpdateWindow();
}

void CLumoSliderWnd::EndDrag()
{
    m_bDragging = false;
    CLumoFrameWnd::SetMouseTracking(false);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// The slider handles its mouse moves itself: they never reach the frame's
// moving and sizing, which shares the mouse-tracking flag with the drag.
void CLumoSliderWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        if (::PtInRect(&m_rcThumb, point)) {
            if (::GetCapture() != m_hWnd)
                SetCapture();
            ::SetCursor(LoadLumoCursor(LUMO_IDC_HOVER));
        } else {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
    } else if (!(nFlags & MK_LBUTTON)) {
        EndDrag();
    } else if (m_nVisible < m_nTotal) {
        POINT screen = point;
        ClientToScreen(&screen);
        const int d = static_cast<int>(Along(screen) - Along(m_ptDragStart));
        RECT client{};
        GetClientRect(&client);
        const int length = m_bVertical ? client.bottom - client.top : client.right - client.left;
        const int thumb = m_bVertical ? m_rcThumb.bottom - m_rcThumb.top : m_rcThumb.right - m_rcThumb.left;
        // A thumb as long as the track has nowhere to go.
        if (d != 0 && length > thumb) {
            const int64_t moved = static_cast<int64_t>(d) * GetRange() / (length - thumb);
            m_nPosition = Clamped(m_nDragStartPos + moved);
            Repaint();
            ReportPosition();
        }
    }
    Default();
}

void CLumoSliderWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::PtInRect(&m_rcThumb, point)) {
        CLumoFrameWnd::SetMouseTracking(true);
        m_bDragging = true;
        m_nDragStartPos = m_nPosition;
        m_ptDragStart = point;
        ClientToScreen(&m_ptDragStart);
        if (::GetCapture() != m_hWnd)
            SetCapture();
        ::SetCursor(LoadLumoCursor(LUMO_IDC_HOVER));
    } else if (GetRange() != 0) {
        // Paging: the partners learn the new position at button up.
        const bool before = Along(point) <= (m_bVertical ? m_rcThumb.top : m_rcThumb.left);
        const int64_t step = before ? -int64_t{m_nPageStep} : int64_t{m_nPageStep};
        m_nPosition = Clamped(m_nPosition + step);
        Repaint();
    }
    CLumoStretchWnd::OnLButtonDown(nFlags, point);
}

void CLumoSliderWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging)
        EndDrag();
    ReportPosition();
    CLumoStretchWnd::OnLButtonUp(nFlags, point);
}

// Losing the capture in the middle of a drag (to another window, or with the
// window going away) ends the drag, so that the shared flag does not make
// the next mouse move over the frame move it.
void CLumoSliderWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bDragging) {
        m_bDragging = false;
        CLumoFrameWnd::SetMouseTracking(false);
    }
    CLumoStretchWnd::OnCaptureChanged(pWnd);
}
