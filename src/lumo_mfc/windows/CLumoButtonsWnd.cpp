/*
 * Shows a row of equally spaced buttons inside one window and works out by arithmetic which of
 * them the mouse is on. The template gives the count, spacing and caption styles; Step turns the
 * spacing and the first face's width into the pitch that ButtonAt divides by. The mouse handlers
 * store the last point and the active face and invalidate the window, and OnPaint derives the look
 * of every button from those two values. With own messages on, a press or release goes to the
 * frame under the window's ident plus the button's index; otherwise the base class handles it.
 */
#include <lumo_mfc/CLumoButtonsWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>

#include <base/Exception.h>

IMPLEMENT_DYNAMIC(CLumoButtonsWnd, CLumoStaticWnd)

namespace {

constexpr CLumoKey kCount{.name = "buttons_count", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required, .def = -1,
                          .min = 0, .max = kLumoMaxCount};
constexpr CLumoKey kDistance{.name = "buttons_distance", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                             .def = -1, .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr CLumoKey kFaceDistance{.name = "buttons_face_distance", .kind = LumoKeyKind::Size,
                                 .need = LumoKeyNeed::Required, .min = -kLumoMaxCoordinate,
                                 .max = kLumoMaxCoordinate};
constexpr CLumoKey kOwnMessages{.name = "buttons_own_messages", .kind = LumoKeyKind::Flag, .def = 1};
constexpr CLumoKey kOneFace{.name = "buttons_one_face", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kTextOnly{.name = "text_only", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kStyleActive{.name = "text_coll_style_active", .kind = LumoKeyKind::Int,
                                .ref = LumoKeyRef::ColumnStyle};
// The off and over styles are required once the active style is present, and ReadButtonKeys reads
// them only in that case.
constexpr CLumoKey kStyleOff{.name = "text_coll_style_off", .kind = LumoKeyKind::Int,
                             .need = LumoKeyNeed::RequiredIfPresent, .condition = "text_coll_style_active",
                             .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kStyleOver{.name = "text_coll_style_over", .kind = LumoKeyKind::Int,
                              .need = LumoKeyNeed::RequiredIfPresent, .condition = "text_coll_style_active",
                              .ref = LumoKeyRef::ColumnStyle};

constexpr const CLumoKey* kRowKeys[] = {&kCount,   &kDistance,    &kFaceDistance, &kOwnMessages,
                                        &kOneFace, &kStyleActive, &kStyleOff,     &kStyleOver};
constexpr const CLumoKey* kKeys[] = {&kTextOnly};

// One caption per button.
constexpr CLumoItemUse kRowUses[] = {
    {.key = "wnd_title", .items = "titles", .count_key = "buttons_count", .example = "wnd_title=Aurora Setup,"},
};

} // namespace

// The row keys form a table of their own, without text_only, which matches ReadButtonKeys called
// with bTextOnly false.
const CLumoKeyTable CLumoButtonsWnd::kButtonRowKeys{&CLumoStaticWnd::kTemplateKeys, kRowKeys, kRowUses};
const CLumoKeyTable CLumoButtonsWnd::kTemplateKeys{&kButtonRowKeys, kKeys};

CLumoButtonsWnd::CLumoButtonsWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoButtonsWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    ReadButtonKeys(t, true);
    return t.Complete();
}

void CLumoButtonsWnd::ReadButtonKeys(const CLumoTemplate& t, bool bTextOnly)
{
    t.Int(kCount, m_nCount);
    // The result is kept because the zero-width check at the end applies only when a distance was
    // read.
    const BOOL distance = t.Int(kDistance, m_nDistance);
    t.Size(kFaceDistance, m_faceDistance);
    // Starts as TRUE, in line with the key's default of 1, so a template without the key gets one
    // ident per button.
    BOOL own = TRUE;
    t.Flag(kOwnMessages, own);
    if (own)
        m_dwFlags |= LUMO_WF_OWNMESSAGES;
    else
        m_dwFlags &= ~LUMO_WF_OWNMESSAGES;
    t.Flag(kOneFace, m_bOneFace);
    if (bTextOnly)
        t.Flag(kTextOnly, m_bTextOnly);
    // Template style numbers count from 1 and the fields from 0: style 3 is stored as 2. An active
    // style of 0 becomes -1, which OnPaint takes as no captions.
    int style = 0;
    if (t.Int(kStyleActive, style)) {
        m_nCollStyleActive = style - 1;
        t.Int(kStyleOff, style);
        m_nCollStyleOff = style - 1;
        t.Int(kStyleOver, style);
        m_nCollStyleOver = style - 1;
    }
    // The button under a point is found by dividing by this width.
    if (distance && Step() == 0)
        LUMO_THROW(EK_EXTERNAL, ReportText("Buttons of WND template %s have no width: buttons_distance plus the "
                                           "width of the first face is 0\n",
                                           t.Name())
                                    .c_str());
}

// The pitch from one button's left edge to the next: a first face 40 wide with a distance of 5
// gives 45. The distance may be negative, so buttons can overlap, and without faces the pitch is
// the distance alone.
int CLumoButtonsWnd::Step() const
{
    const int width = m_faces.empty() ? 0 : m_faces.front()->rcSource.right - m_faces.front()->rcSource.left;
    return m_nDistance + width;
}

// Returns the index of the button at the point, or -1. With a step of 45 and 3 buttons, x = 100
// gives 2 and x = 135 gives 3, which is past the end and so -1. Only x counts; y is not looked at.
int CLumoButtonsWnd::ButtonAt(CPoint point) const
{
    const int step = Step();
    // A negative x has to be turned away before the division, which truncates toward zero: -10 /
    // 45 would be 0, the first button.
    if (step == 0 || point.x < 0)
        return -1;
    const int index = point.x / step;
    return index >= 0 && index < m_nCount ? index : -1;
}

// The row says how many picture rows below the off picture the button's face lies: 0 off, 1
// pressed, 2 over. A hot index of -1 matches no button, so the whole row is then drawn off.
CLumoButtonsWnd::Look CLumoButtonsWnd::LookOf(int i, int hot) const
{
    if (i == hot && m_nActiveFace == LUMO_BTN_OVER)
        return {2, m_nCollStyleOver};
    if (i == hot && m_nActiveFace == LUMO_BTN_PRESSED)
        return {1, m_nCollStyleActive};
    return {0, m_nCollStyleOff};
}

// The buttons are drawn side by side from a working copy of the first
// face; with exactly two faces the second one fills the gap after each
// button.
void CLumoButtonsWnd::OnPaint()
{
    // Constructed before the early return, because it is what validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_faces.empty())
        return;
    CPicture* bitmap = GetFaceBitmap();
    // A copy, since the loop moves both rectangles and the face in m_faces must keep its place for
    // the next paint.
    CLumoFace face = *m_faces.front();
    const int w = face.rcSource.right - face.rcSource.left;
    const int h = face.rcSource.bottom - face.rcSource.top;
    // The target takes the size of the source, so the buttons are drawn unscaled whatever target
    // size the face has.
    face.rcTarget.right = face.rcTarget.left + w;
    face.rcTarget.bottom = face.rcTarget.top + h;
    const bool gap = m_faces.size() == 2;
    CLumoFace separator;
    if (gap) {
        separator = *m_faces[1];
        separator.rcTarget = {face.rcTarget.right, face.rcTarget.top, face.rcTarget.right + m_nDistance,
                              face.rcTarget.top + h};
    }
    // Distance between two picture rows in the bitmap: with a height of 20 and a cy of 2, the
    // pressed row is 22 pixels down and the over row 44.
    const int dy = m_faceDistance.cy + h;
    const int hot = ButtonAt(m_ptMouse);
    const bool captions = m_nCollStyleActive >= 0 && m_pTitles;
    const CLumoSkinResources& resources = CLumoSkinResources::Get();
    for (int i = 0; i < m_nCount; ++i) {
        // The source moves down to the row of this look and back up after drawing; without the way
        // back the shifts would add up from button to button.
        const Look look = LookOf(i, hot);
        ::OffsetRect(&face.rcSource, 0, look.row * dy);
        if (!m_bTextOnly)
            DrawFace(&dc, &face, bitmap);
        // There may be fewer titles than buttons; the buttons left over get no caption.
        if (captions && i < m_pTitles->GetSize())
            DrawColumnStyle(resources.ColumnStyle(look.style), &dc, face.rcTarget, (*m_pTitles)[i]);
        ::OffsetRect(&face.rcSource, 0, -look.row * dy);
        if (gap)
            DrawFace(&dc, &separator, bitmap);
        ::OffsetRect(&face.rcTarget, m_nDistance + w, 0);
        // With one face all buttons share the same picture column; otherwise each button takes the
        // next column, one width plus cx to the right.
        if (!m_bOneFace)
            ::OffsetRect(&face.rcSource, m_faceDistance.cx + w, 0);
        ::OffsetRect(&separator.rcTarget, m_nDistance + w, 0);
    }
}

// Mouse moves are not reported: they choose the hot button and its face,
// drawn at the next paint.
void CLumoButtonsWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    m_nActiveFace = (nFlags & MK_LBUTTON) ? LUMO_BTN_PRESSED : LUMO_BTN_OVER;
    m_ptMouse = point;
    if (!m_hover.Track(this, point))
        m_nActiveFace = LUMO_BTN_OFF;
    Invalidate(FALSE);
}

void CLumoButtonsWnd::OnLButtonDown(UINT nFlags, CPoint point) { PressButtonAt(nFlags, point); }

void CLumoButtonsWnd::OnLButtonUp(UINT nFlags, CPoint point) { ReleaseButton(nFlags, point); }

// A press between the buttons or past the last one is no button's press:
// nothing is reported for it.
void CLumoButtonsWnd::PressButtonAt(UINT nFlags, CPoint point)
{
    // Remembered for ReleaseButton too, which looks the button up at the stored point.
    m_ptMouse = point;
    m_nActiveFace = LUMO_BTN_PRESSED;
    Invalidate(FALSE);
    if (!(m_dwFlags & LUMO_WF_OWNMESSAGES)) {
        CLumoStaticWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const int button = ButtonAt(point);
    // With an ident of 100 the third button reports 102, so the row uses the idents from m_nIdent
    // to m_nIdent + m_nCount - 1.
    if (button >= 0)
        NotifyFrameAs(m_nIdent + button, WM_LBUTTONDOWN, static_cast<int>(nFlags), point.x, point.y);
}

// The capture stays: it ends when the mouse leaves the window.
void CLumoButtonsWnd::ReleaseButton(UINT nFlags, CPoint point)
{
    m_nActiveFace = LUMO_BTN_OFF;
    Invalidate(FALSE);
    if (!(m_dwFlags & LUMO_WF_OWNMESSAGES)) {
        CLumoStaticWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Uses the point stored by the last move or press, not the one passed in, and reports zero for
    // the flags and coordinates.
    const int button = ButtonAt(m_ptMouse);
    if (button >= 0)
        NotifyFrameAs(m_nIdent + button, WM_LBUTTONUP, 0, 0, 0);
}

void CLumoButtonsWnd::OnCaptureChanged(CWnd* pWnd)
{
    CLumoStaticWnd::OnCaptureChanged(pWnd);
    // The stored mouse point may stay as it is: with the face off, LookOf gives the off look even
    // to the button under it.
    m_nActiveFace = LUMO_BTN_OFF;
    Invalidate(FALSE);
}
