/*
 * Runs the top-level window of a skin: it loads the template store, bitmap and child tree, lays
 * out the rows, creates the real windows and then handles moving, sizing, keys, focus and closing.
 * m_rect is the rectangle that the layout works on; the real windows follow it through
 * MoveWindows. Open frames stand in one shared list whose first entry is the main frame, and the
 * drag state is shared as well. Child events come in through ReportChildEvent, which marks the
 * sender's ident for the time of the dispatch.
 */
#include <lumo_mfc/CLumoFrameWnd.h>

#include <lumo_mfc/CLumoCtlColors.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoRowWnd.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <lumo_mfc/CLumoWndTabstops.h>
#include <lumo_mfc/CPicture.h>

#include <base/Exception.h>
#include <platform/saturating.h>
#include <win/crt.h>
#include <win/files.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CLumoFrameWnd, CLumoWnd)

using platform::ClampToInt;

namespace {

constexpr CLumoKey kRect{.name = "wnd_rect", .kind = LumoKeyKind::Rect, .need = LumoKeyNeed::Required,
                         .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kRect};

// The border width of the sizing zones.
constexpr int kBorder = 8;
// The line width of the rubber band.
constexpr int kBand = 3;

// The registered frames in order of creation. The pointers are not owned, so a frame must take
// itself out through Unregister before it goes.
std::vector<CLumoFrameWnd*> g_frames;

// The engine's drag state, shared by all frames (one drag at a time).
bool g_bMouseTracking = false;
// Frame rectangle and cursor position in screen coordinates as the drag began. Each move is
// measured from them and not from the previous move, so dropped or clamped moves leave no error
// behind.
RECT g_rcDragStart{};
POINT g_ptDragStart{};
// True while OnDragMove runs. Moving the window or the cursor there can cause a further mouse
// move, which is then dropped.
bool g_bInMouseMove = false;
POINT g_ptLast{};

// Clears the flag on each way out of OnDragMove, which returns from several places.
struct Guard {
    Guard() { g_bInMouseMove = true; }
    ~Guard() { g_bInMouseMove = false; }
};

// Combines the areas of the created physical windows below wnd, popups excepted, into the region.
// The walk also goes below a child that is skipped itself, since a child without a real window may
// hold real ones.
void AddRealWindows(CLumoWnd* wnd, HRGN area)
{
    for (CLumoWnd* child : wnd->m_childs) {
        if ((child->m_dwFlags & LUMO_WF_PHYSICAL) && child->m_hWnd && !(child->m_dwFlags & LUMO_WF_POPUP)) {
            const RECT& r = child->m_rect;
            HRGN part = ::CreateRectRgn(0, 0, 0, 0);
            // A window region is relative to its window and must be shifted by the child's corner;
            // m_rect needs no shift. A child without a readable region counts with its full
            // rectangle.
            if (!child->m_bRegion || ::GetWindowRgn(child->m_hWnd, part) == ERROR) {
                ::SetRectRgn(part, r.left, r.top, r.right, r.bottom);
            } else {
                ::OffsetRgn(part, r.left, r.top);
            }
            ::CombineRgn(area, area, part, RGN_XOR);
            ::DeleteObject(part);
        }
        AddRealWindows(child, area);
    }
}

// A frame is a top-level window: its first title is its caption.
constexpr CLumoItemUse kUses[] = {
    {.key = "wnd_title", .items = "titles", .count = 1, .first = "the caption", .example = "wnd_title=Aurora Setup,"},
};

} // namespace

const CLumoKeyTable CLumoFrameWnd::kTemplateKeys{&CLumoWnd::kTemplateKeys, kKeys, kUses};

// Null for a null window, and also when the window's m_pFrame is no CLumoFrameWnd.
CLumoFrameWnd* CLumoFrameWnd::Of(const CLumoWnd* pWnd)
{
    return pWnd ? dynamic_cast<CLumoFrameWnd*>(pWnd->m_pFrame) : nullptr;
}

CLumoFrameWnd::CLumoFrameWnd()
{
    m_dwFlags = (m_dwFlags & ~LUMO_WF_OWNED) | LUMO_WF_OWNCREATE | LUMO_WF_PHYSICAL;
    // Set here because the type table has no make function for frames, so CLumoWndTypes::Make
    // never stamps one.
    m_nType = LUMO_FRAME;
}

CLumoFrameWnd::~CLumoFrameWnd()
{
    CloseTabMarker();
    Unregister();
    // The children go before the face bitmap they draw from.
    m_childs.Clear();
    if (m_hWnd)
        DestroyWindow();
}

void CLumoFrameWnd::CloseTabMarker()
{
    // Moved out first, so that m_pTabMarker is already null while GiveFocusBack runs. The focus
    // change can come back into this frame, and a nested call then finds nothing to close.
    std::unique_ptr<CLumoTabstopWnd> marker = std::move(m_pTabMarker);
    if (marker)
        marker->GiveFocusBack();
}

// Harmless for a frame that is not in the list. Removing the first frame makes the next one the
// main frame.
void CLumoFrameWnd::Unregister()
{
    g_frames.erase(std::remove(g_frames.begin(), g_frames.end(), this), g_frames.end());
}

bool CLumoFrameWnd::IsMouseTracking() { return g_bMouseTracking; }

void CLumoFrameWnd::SetMouseTracking(bool bTracking) { g_bMouseTracking = bTracking; }

POINT CLumoFrameWnd::GetLastPoint() { return g_ptLast; }

void CLumoFrameWnd::SetLastPoint(POINT point) { g_ptLast = point; }

CLumoFrameWnd* CLumoFrameWnd::GetMainFrame() { return g_frames.empty() ? nullptr : g_frames.front(); }

const std::vector<CLumoFrameWnd*>& CLumoFrameWnd::GetFrames() { return g_frames; }

// Builds the frame in a fixed order: bitmap and resources before the template tree, the layout
// before the real windows. A failing step returns FALSE and undoes nothing; what was built stays
// until the frame is destroyed.
BOOL CLumoFrameWnd::LoadSkin(const char* name)
{
    try {
        // 1. The template store and its (unused) variables companion.
        const std::string iniPath = CLumoPaths::DataFile((std::string(name) + ".ini").c_str());
        const std::string varsPath = CLumoPaths::VariablesFile((std::string(name) + "_vars.ini").c_str());
        m_ini.Load(iniPath.c_str());
        if (::GetFileAttributes(varsPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            // Creates an empty variables file when there is none, so that the Load below finds
            // one.
            const int fd = _open(varsPath.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
            if (fd < 0)
                return FALSE;
            _close(fd);
        }
        m_varsIni.Load(varsPath.c_str());
    } catch (const Exception&) {
        return FALSE;
    }

    // 2. The face bitmap.
    CString face;
    if (!m_ini.ReadString("FACE_BITMAP", "face01", face, FALSE))
        return FALSE;
    if (std::strcmp(face, "default") == 0) {
        // The main frame's bitmap; without a main frame there is none to
        // share and the load fails.
        CLumoFrameWnd* main = GetMainFrame();
        if (!main || !main->m_pFaceBitmap)
            return FALSE;
        // Shared ownership: the bitmap lives on while either frame still holds it.
        m_pFaceBitmap = main->m_pFaceBitmap;
    } else {
        auto picture = std::make_shared<CPicture>();
        const std::string path = CLumoPaths::DataFile(face);
        if (!picture->Load(path.c_str())) {
            // The log says why: a bitmap of a kind the engine does not read
            // names its problem (an Exception writes its report line as it
            // is made).
            const std::string problem =
                picture->Problem().empty() ? "it is missing or not a BMP file" : picture->Problem();
            Exception(EK_EXTERNAL,
                      ReportText("face01 of FACE_BITMAP: %s cannot be loaded: %s", path.c_str(), problem.c_str())
                          .c_str(),
                      __FILE__, __LINE__);
            return FALSE;
        }
        m_pFaceBitmap = std::move(picture);
    }
    // The first bitmap loaded becomes the default picture; later frames leave it in place.
    if (!CPicture::GetDefault())
        CPicture::SetDefault(m_pFaceBitmap.get());

    // 3. The skin resources, read by the first frame only.
    if (!GetMainFrame() && !LoadSkinResources(&m_ini))
        return FALSE;

    // 4. The template tree.
    try {
        // A bad template can show itself as a FALSE result or as an exception; the caller of
        // LoadSkin gets FALSE for both.
        if (!CreateFromTemplate(&m_ini, "FRAME_WND"))
            return FALSE;
    } catch (const Exception&) {
        return FALSE;
    }
    // 5.-7. Position, fit and layout.
    CenterIn(::GetDesktopWindow());
    PrePhysicalCreate();
    LayoutRows();
    // 8.-10. The real windows.
    if (!CreatePhysicalWindow(this, m_rect, FALSE, nullptr, 0, 0))
        return FALSE;
    // From here on GetMainFrame returns the first frame, also while the child windows are being
    // created.
    g_frames.push_back(this);
    if (!CreateWindows(this))
        return FALSE;
    m_nShowState = LUMO_SS_NORMAL;
    return TRUE;
}

BOOL CLumoFrameWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    RECT rect{};
    if (!CLumoTemplate(pIni, name).Rect(kRect, rect))
        return FALSE;
    // The key limits the single coordinates, not their distance: a left side at
    // -kLumoMaxCoordinate and a right side at kLumoMaxCoordinate would make a frame twice as wide
    // as allowed. A negative width or height is refused as well.
    if (rect.right - rect.left < 0 || rect.right - rect.left > kLumoMaxCoordinate || rect.bottom - rect.top < 0 ||
        rect.bottom - rect.top > kLumoMaxCoordinate)
        LUMO_THROW(EK_EXTERNAL, ReportText("wnd_rect of WND template %s is not a frame of 0 to %d pixels a side\n",
                                           name, kLumoMaxCoordinate)
                                    .c_str());
    m_rect = rect;
    return TRUE;
}

void CLumoFrameWnd::PrePhysicalCreate()
{
    // The normal rectangle is taken once, before the real window exists;
    // the later call from CreatePhysicalWindow leaves it alone.
    if (m_hWnd || m_nShowState != LUMO_SS_NONE || m_rcNormal.right != m_rcNormal.left)
        return;
    m_rcNormal = m_rect;
    // The template size is the first minimum size; LayoutRows then adjusts the minimum height to
    // the rows.
    m_nMinWidth = m_rect.right - m_rect.left;
    m_nMinHeight = m_rect.bottom - m_rect.top;
    RECT work{};
    if (!GetWorkArea(work))
        return;
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    // A frame wider than the work area, or at least as high, keeps its template rectangle.
    // Otherwise it is centred in height: 600 pixels in a work area of 1000 give a top of 200 and a
    // bottom of 800.
    if (work.right - work.left < width || work.bottom - work.top <= height)
        return;
    m_rcNormal.top = ((work.bottom - work.top) - height) / 2;
    m_rcNormal.bottom = m_rcNormal.top + height;
    m_rect = m_rcNormal;
}

// Gives the desktop without the taskbar. On a desktop of 1920 by 1080 with a bar at
// 0,1040,1920,1080 the result is 0,0,1920,1040. Without a taskbar, or when nothing would be left,
// it is the whole desktop; false means that even this is empty.
BOOL CLumoFrameWnd::GetWorkArea(RECT& out)
{
    RECT desktop{};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    out = desktop;
    if (HWND tray = ::FindWindow("Shell_TrayWnd", nullptr)) {
        RECT bar{};
        ::GetWindowRect(tray, &bar);
        RECT rest{};
        if (::SubtractRect(&rest, &desktop, &bar))
            out = rest;
    }
    return out.right > out.left && out.bottom > out.top;
}

// Frame bands: the rows are stacked from the top in template order, every
// other child is laid out over the whole frame. The rows that are not
// stretchable keep their heights; the stretchable ones share the rest, at
// least the sum of their minimum heights. With several stretchable rows
// each gets a part in proportion to its minimum height (equal parts when
// all minimums are 0) and the last one the remainder, so the rows always
// fill the frame exactly.
BOOL CLumoFrameWnd::LayoutRows()
{
    const int W = m_rect.right - m_rect.left;
    const int H = m_rect.bottom - m_rect.top;
    int fixed = 0, minStretch = 0, stretchable = 0;
    for (CLumoWnd* child : m_childs) {
        // Both tests are needed: the cast gives access to the row's fields, and the code leaves
        // out derived classes that are registered as another type.
        auto* row = dynamic_cast<CLumoRowWnd*>(child);
        if (!row || row->m_nType != LUMO_ROW)
            continue;
        if (row->m_bStretchable) {
            minStretch += std::max(0, row->m_nMinStretchHeight);
            ++stretchable;
        } else {
            fixed += row->m_nRowHeight;
        }
    }
    int stretch = 0, total = fixed;
    if (stretchable > 0) {
        // With H 400, fixed rows of 100 and minimums of 50 and 100, the stretch is 300: the first
        // row gets 300 * 50 / 150 = 100 and the last one the remaining 200. With H 200 the
        // minimums win, the stretch is 150 and the frame grows to 250.
        stretch = std::max(H - fixed, minStretch);
        m_dwFlags |= LUMO_WF_VRESIZABLE;
        m_nMinHeight = fixed + minStretch;
        total = fixed + stretch;
    } else {
        m_dwFlags &= ~LUMO_WF_VRESIZABLE;
        // Without a stretchable row the total is the sum of the fixed rows, whatever H was, so the
        // minimum height must not lie above that sum.
        m_nMinHeight = std::min(m_nMinHeight, fixed);
    }
    m_dwFlags |= LUMO_WF_HRESIZABLE;
    // The frame takes the height of its rows here, so m_rect can differ after the call from what
    // the caller set.
    m_rect.bottom = ClampToInt(int64_t{m_rect.top} + total);

    int given = 0, seen = 0, y = 0;
    for (CLumoWnd* child : m_childs) {
        auto* row = dynamic_cast<CLumoRowWnd*>(child);
        if (row && row->m_nType == LUMO_ROW) {
            if (row->m_bStretchable) {
                ++seen;
                int part;
                if (seen == stretchable)
                    part = stretch - given;
                else if (minStretch > 0)
                    part = static_cast<int>(static_cast<long long>(stretch) * std::max(0, row->m_nMinStretchHeight) /
                                            minStretch);
                else
                    part = stretch / stretchable;
                given += part;
                row->m_nRowHeight = part;
            }
            // The rectangle reaches down to the frame's bottom and not to the row's; the row's own
            // height is in m_nRowHeight, which is therefore set before the call.
            row->Reposition(RECT{0, y, W, total});
            y += row->m_nRowHeight;
        } else {
            child->Reposition(RECT{0, 0, W, total});
        }
    }
    return TRUE;
}

// An ident of -1 means that no event is being handled, and the call does nothing. A derived class
// that still needs the ident afterwards passes FALSE for bReset and puts -1 back itself.
BOOL CLumoFrameWnd::DispatchChildMessage(UINT code, CLumoWnd*, int a, int, int c, BOOL bReset)
{
    if (m_nLastIdent == -1)
        return TRUE;
    if (code == WM_KEYDOWN) {
        if (a == VK_TAB)
            TabStep(TRUE);
        OnKey(static_cast<UINT>(a), static_cast<UINT>(c));
    } else if (code == WM_KEYUP && a == VK_TAB) {
        TabStep(FALSE);
    }
    if (bReset)
        m_nLastIdent = -1;
    return TRUE;
}

BOOL CLumoFrameWnd::ReportChildEvent(int ident, UINT code, CLumoWnd* pSender, int a, int b, int c)
{
    // Must come before the dispatch, which ignores events while the ident is -1.
    m_nLastIdent = ident;
    return DispatchChildMessage(code, pSender, a, b, c, TRUE);
}

void CLumoFrameWnd::OnKey(UINT key, UINT)
{
    try {
        if (key == VK_F8)
            SetShowState(LUMO_SS_MINIMIZED);
        else if (key == VK_F9)
            SetShowState(LUMO_SS_TOGGLE_MAX);
        else if (key == VK_F10)
            // Posted: the key arrives through the handler of one of the
            // frame's windows, and closing destroys the whole tree.
            PostMessage(WM_CLOSE);
    }
    LUMO_CATCH_RAISE("KyFrameWnd::OnKey( %d ) failed", static_cast<int>(key))
}

// Expects the new rectangle in m_rect: the rows are laid out in it first, then the real windows
// are moved to the result and repainted.
void CLumoFrameWnd::Relayout()
{
    LayoutRows();
    MoveWindows();
    Invalidate(TRUE);
}

void CLumoFrameWnd::SetShowState(int nCommand)
{
    switch (nCommand) {
    case LUMO_SS_NORMAL:
        m_rect = m_rcNormal;
        Relayout();
        m_nShowState = LUMO_SS_NORMAL;
        break;
    case LUMO_SS_MINIMIZED: {
        // The display may minimise the window later (OnSize follows it) or
        // not at all; the state says minimised only while the window is.
        const bool fromMax = m_nShowState == LUMO_SS_MAXIMIZED;
        // OnSize may run inside this call and change the state, so whether the frame was maximised
        // is read before it.
        ShowWindow(SW_SHOWMINIMIZED);
        if (IsIconic())
            m_nShowState = fromMax ? LUMO_SS_MINIMIZED_MAX : LUMO_SS_MINIMIZED;
        break;
    }
    case LUMO_SS_MAXIMIZED:
        Maximize();
        break;
    case LUMO_SS_TOGGLE_MAX:
        // Switches between normal and maximised only; in any other state the command does nothing.
        if (m_nShowState == LUMO_SS_NORMAL)
            SetShowState(LUMO_SS_MAXIMIZED);
        else if (m_nShowState == LUMO_SS_MAXIMIZED)
            SetShowState(LUMO_SS_NORMAL);
        break;
    default:
        break;
    }
}

// Maximises by layout, filling the work area (or the desktop when there is none) without a
// ShowWindow call. m_rcNormal stays as it is, so that LUMO_SS_NORMAL can go back to it. A frame
// that already has the target rectangle is not laid out again.
void CLumoFrameWnd::Maximize()
{
    m_nShowState = LUMO_SS_MAXIMIZED;
    RECT target{};
    if (!GetWorkArea(target))
        ::GetWindowRect(::GetDesktopWindow(), &target);
    if (!::EqualRect(&target, &m_rect)) {
        m_rect = target;
        Relayout();
    }
}

// Pressing TAB moves the focus to the next stop and shows a marker there; releasing it only
// removes the marker. An earlier marker is closed first, so that the focus it gives back is the
// one the search starts from.
void CLumoFrameWnd::TabStep(BOOL bPressed)
{
    CloseTabMarker();
    if (!bPressed)
        return;
    CLumoWndTabstops tabstops;
    tabstops.Init(this);
    CLumoWnd* next = tabstops.Next(CWnd::GetFocus());
    if (!next)
        return;
    // A stop without a real window cannot take the focus, so the focus is cleared instead.
    if (next->m_hWnd)
        next->SetFocus();
    else
        ::SetFocus(nullptr);
    // The marker's template comes from the main frame's store, so one TAB_WND serves the other
    // frames too.
    CLumoFrameWnd* main = GetMainFrame() ? GetMainFrame() : this;
    std::unique_ptr<CLumoWnd> built = CreateCoreFromTemplate(&main->m_ini, "TAB_WND");
    // A TAB_WND of another type cannot serve as the marker.
    auto* marker = dynamic_cast<CLumoTabstopWnd*>(built.get());
    if (!marker)
        return;
    // Released only after the cast has succeeded; until then built owns the window and deletes one
    // of the wrong type. From here m_pTabMarker owns it.
    built.release();
    m_pTabMarker.reset(marker);
    marker->Pop(this);
    // Pop can lead back into this frame and close the marker, so the pointer is compared before
    // the object is touched. A marker left without a focus window is removed at once.
    if (m_pTabMarker.get() == marker && !marker->m_pFocusWnd)
        CloseTabMarker();
}

// Zones: 0 inside, 1 right, 2 left, 3 top, 4 bottom, 5 top left, 6 top right, 7 bottom left, 8
// bottom right. Corners are tested first because a corner point also lies on two sides. In a frame
// of 400 by 300 the point 396,295 lies beyond 392 and 292 and gives 8. OnDragMove relies on
// corners being 5 and above.
int CLumoFrameWnd::ZoneOf(CPoint point) const
{
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    const bool left = point.x < kBorder, right = point.x > width - kBorder;
    const bool top = point.y < kBorder, bottom = point.y > height - kBorder;
    if (top && left)
        return 5;
    if (top && right)
        return 6;
    if (bottom && left)
        return 7;
    if (bottom && right)
        return 8;
    if (right)
        return 1;
    if (left)
        return 2;
    if (top)
        return 3;
    if (bottom)
        return 4;
    return 0;
}

void CLumoFrameWnd::SetZoneCursor(int zone)
{
    LPCSTR id = IDC_ARROW;
    switch (zone) {
    case 1:
    case 2:
        id = IDC_SIZEWE;
        break;
    case 3:
    case 4:
        id = IDC_SIZENS;
        break;
    case 5:
    case 8:
        id = IDC_SIZENWSE;
        break;
    case 6:
    case 7:
        id = IDC_SIZENESW;
        break;
    default:
        break;
    }
    ::SetCursor(::LoadCursor(nullptr, id));
}

// Inverts the screen pixels under the band, so drawing the same rectangle a second time restores
// them and the calls must pair up. The side strips leave out the corners, which would otherwise be
// inverted twice and stay without a band.
void CLumoFrameWnd::DrawRubberBand(const RECT& r)
{
    CWindowDC dc(nullptr);
    const int w = r.right - r.left, h = r.bottom - r.top;
    dc.PatBlt(r.left, r.top, w, kBand, DSTINVERT);
    dc.PatBlt(r.left, r.bottom - kBand, w, kBand, DSTINVERT);
    dc.PatBlt(r.left, r.top + kBand, kBand, h - 2 * kBand, DSTINVERT);
    dc.PatBlt(r.right - kBand, r.top + kBand, kBand, h - 2 * kBand, DSTINVERT);
}

void CLumoFrameWnd::OnDragStart(CPoint point)
{
    m_nDragZone = ZoneOf(point);
    g_bMouseTracking = true;
    // The start values are taken only when the capture is new; a press while the frame already
    // holds it keeps the earlier ones.
    if (::GetCapture() != m_hWnd) {
        SetCapture();
        GetWindowRect(&g_rcDragStart);
        ::GetCursorPos(&g_ptDragStart);
        // Zone 0 moves the window itself during the drag and needs no band.
        if (m_nDragZone != 0)
            DrawRubberBand(g_rcDragStart);
    }
    SetZoneCursor(m_nDragZone);
}

// Without a drag only the cursor shape changes. In zone 0 the real window moves along at once; in
// the sizing zones only m_rect, the layout and the band change, and OnDragEnd moves the real
// windows.
void CLumoFrameWnd::OnDragMove(CPoint point)
{
    if (g_bInMouseMove)
        return;
    Guard guard;
    if (!g_bMouseTracking) {
        SetZoneCursor(ZoneOf(point));
        return;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The cursor may be anywhere in the int range: the steps are taken in
    // 64 bits, and a moved frame stops at the end of the range with its size.
    const int64_t dx = int64_t{cursor.x} - g_ptDragStart.x;
    const int64_t dy = int64_t{cursor.y} - g_ptDragStart.y;
    if (m_nDragZone == 0) {
        auto shift = [](LONG& lo, LONG& hi, int64_t by) {
            const int64_t extent = int64_t{hi} - lo;
            // The upper limit leaves room for the extent, so that hi stays in range too: a frame
            // 100 wide stops with lo at INT_MAX - 100.
            lo = static_cast<LONG>(std::clamp<int64_t>(lo + by, INT_MIN, INT_MAX - extent));
            hi = static_cast<LONG>(lo + extent);
        };
        RECT moved = g_rcDragStart;
        shift(moved.left, moved.right, dx);
        shift(moved.top, moved.bottom, dy);
        m_rect = moved;
        MoveWindow(&moved, TRUE);
        return;
    }
    const int z = m_nDragZone;
    const bool moveRight = z == 1 || z == 6 || z == 8;
    const bool moveLeft = z == 2 || z == 5 || z == 7;
    const bool moveTop = z == 3 || z == 5 || z == 6;
    const bool moveBottom = z == 4 || z == 7 || z == 8;
    const bool horizontal = (m_dwFlags & LUMO_WF_HRESIZABLE) != 0;
    const bool vertical = (m_dwFlags & LUMO_WF_VRESIZABLE) != 0;
    RECT sized = g_rcDragStart;
    auto step = [](LONG& side, int64_t by) { side = ClampToInt(side + by); };
    if (horizontal && moveRight)
        step(sized.right, dx);
    if (horizontal && moveLeft)
        step(sized.left, dx);
    if (vertical && moveTop)
        step(sized.top, dy);
    if (vertical && moveBottom)
        step(sized.bottom, dy);
    // A side held at the minimum takes the cursor back with it: to where
    // the cursor grabbed that side when the drag began. One axis at a time:
    // lo/hi are the sized sides, startLo/startHi the sides as the drag began.
    // The frame grows to at most kLumoMaxCoordinate a side, as a template
    // may make it.
    auto holdMinimum = [](LONG& lo, LONG& hi, LONG startLo, LONG startHi, int minimum, bool movingLo, LONG grab,
                          LONG& cursorBack) {
        const int64_t extent = int64_t{hi} - lo;
        if (extent > kLumoMaxCoordinate) {
            if (movingLo)
                lo = hi - kLumoMaxCoordinate;
            else
                hi = lo + kLumoMaxCoordinate;
        }
        // The extent is still the one from before the cut above, so a frame just cut to the
        // maximum does not count as too small.
        if (extent >= minimum)
            return false;
        if (movingLo) {
            // With the right side at 500, a minimum of 300 and the left side dragged from 100 to
            // 250, lo goes back to 200. A cursor that grabbed at 103 is put at 103 + (200 - 100) =
            // 203.
            lo = hi - minimum;
            cursorBack = ClampToInt(grab + (int64_t{lo} - startLo));
        } else {
            hi = ClampToInt(int64_t{lo} + minimum);
            cursorBack = ClampToInt(grab + (int64_t{hi} - startHi));
        }
        return true;
    };
    POINT back = cursor;
    const bool clampedX = holdMinimum(sized.left, sized.right, g_rcDragStart.left, g_rcDragStart.right, m_nMinWidth,
                                      moveLeft, g_ptDragStart.x, back.x);
    const bool clampedY = holdMinimum(sized.top, sized.bottom, g_rcDragStart.top, g_rcDragStart.bottom, m_nMinHeight,
                                      moveTop, g_ptDragStart.y, back.y);
    if (clampedX || clampedY)
        ::SetCursorPos(back.x, back.y);
    // A corner held on both axes with m_rect already at the minimum size changes nothing, so the
    // band is not drawn again.
    const bool corner = z >= 5;
    if (corner && clampedX && clampedY && m_rect.right - m_rect.left == m_nMinWidth &&
        m_rect.bottom - m_rect.top == m_nMinHeight)
        return;
    // The first call erases the band at the old rectangle, the second draws the new one. m_rect
    // must therefore be the rectangle last drawn, and is replaced only afterwards.
    DrawRubberBand(m_rect);
    DrawRubberBand(sized);
    m_rect = sized;
    LayoutRows();
}

void CLumoFrameWnd::OnDragEnd(CPoint)
{
    // Comes before the capture is released, because the capture shows that the drag still belongs
    // to this frame. Drawing the band once more erases it before the windows move.
    if (g_bMouseTracking && m_nDragZone != 0 && ::GetCapture() == m_hWnd) {
        DrawRubberBand(m_rect);
        MoveWindows();
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    g_bMouseTracking = false;
}

// ---------------------------------------------------------------------------
// Message handling.

void CLumoFrameWnd::OnPaint()
{
    // Made before the early return, since it validates the window; without it WM_PAINT would keep
    // coming for a frame that has nothing to paint.
    CPaintDC dc(this);
    CLumoFace* face = GetActiveFace();
    if (!face || !m_pFaceBitmap)
        return;
    // The background is one plain colour: the top left pixel of the active face in the bitmap.
    const COLORREF color = m_pFaceBitmap->GetPixelColor(face->rcSource.left, face->rcSource.top);
    RECT client{};
    GetClientRect(&client);
    // Only the background that no real window covers is painted.
    HRGN area = ::CreateRectRgnIndirect(&client);
    AddRealWindows(this, area);
    CBrush brush(color);
    ::FillRgn(dc.GetSafeHdc(), area, brush);
    ::DeleteObject(area);
}

// Nothing is erased, because OnPaint fills the uncovered background itself.
BOOL CLumoFrameWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CLumoFrameWnd::OnLButtonDown(UINT, CPoint point) { OnDragStart(point); }

void CLumoFrameWnd::OnMouseMove(UINT, CPoint point) { OnDragMove(point); }

void CLumoFrameWnd::OnLButtonUp(UINT, CPoint point) { OnDragEnd(point); }

void CLumoFrameWnd::OnLButtonDblClk(UINT, CPoint) { SetShowState(LUMO_SS_TOGGLE_MAX); }

void CLumoFrameWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    // The key is handled once: through the dispatch when the frame reports
    // it, directly while another dispatch is running.
    if (m_nLastIdent == -1) {
        NotifyFrame(WM_KEYDOWN, static_cast<int>(nChar), static_cast<int>(nRepCnt), static_cast<int>(nFlags));
    } else {
        if (nChar == VK_TAB)
            TabStep(TRUE);
        OnKey(nChar, nFlags);
    }
}

void CLumoFrameWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    if (m_nLastIdent == -1)
        NotifyFrame(WM_KEYUP, static_cast<int>(nChar), static_cast<int>(nRepCnt), static_cast<int>(nFlags));
    else if (nChar == VK_TAB)
        TabStep(FALSE);
}

// Keeps the state in step with size changes that do not come from SetShowState.
// LUMO_SS_MINIMIZED_MAX remembers that the frame was maximised, so that restoring it leads back to
// that state and not to normal.
void CLumoFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED) {
        if (m_nShowState == LUMO_SS_NORMAL)
            m_nShowState = LUMO_SS_MINIMIZED;
        else if (m_nShowState == LUMO_SS_MAXIMIZED)
            m_nShowState = LUMO_SS_MINIMIZED_MAX;
        return;
    }
    if (m_nShowState == LUMO_SS_MINIMIZED)
        m_nShowState = LUMO_SS_NORMAL;
    else if (m_nShowState == LUMO_SS_MINIMIZED_MAX)
        m_nShowState = LUMO_SS_MAXIMIZED;
}

void CLumoFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    Maximize();
    CWnd::OnGetMinMaxInfo(lpMMI);
}

void CLumoFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE) {
        // Taking the capture and giving it up at once takes it from any window of the thread that
        // still holds it, and an unfinished drag is dropped.
        SetCapture();
        ::ReleaseCapture();
        g_bMouseTracking = false;
        // The tab marker takes and gives back the focus while TAB walks the
        // stops; that must not send the focus back to the first stop.
        const bool fromMarker = m_pTabMarker || (pWndOther && pWndOther->IsKindOf(RUNTIME_CLASS(CLumoTabstopWnd)));
        if (!fromMarker)
            FocusFirstTabstop();
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

HBRUSH CLumoFrameWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    CLumoCtlColors* colors = nullptr;
    // Climbs from the control to the nearest CLumoCtlColors window below this frame, so that a
    // control nested in another window gets that window's colours too. A negative index leaves the
    // value alone.
    for (HWND h = pWnd ? pWnd->m_hWnd : nullptr; h && h != m_hWnd && !colors; h = ::GetParent(h))
        colors = dynamic_cast<CLumoCtlColors*>(CWnd::FromHandlePermanent(h));
    if (colors) {
        const CLumoSkinResources& res = CLumoSkinResources::Get();
        if (colors->m_nCtlTextColor >= 0)
            pDC->SetTextColor(res.Color(colors->m_nCtlTextColor));
        if (colors->m_nCtlBackColor >= 0)
            pDC->SetBkColor(res.Color(colors->m_nCtlBackColor));
        if (colors->m_nCtlBackBrush >= 0)
            if (CBrush* brush = res.Brush(colors->m_nCtlBackBrush))
                return static_cast<HBRUSH>(*brush);
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CLumoFrameWnd::PostClose()
{
    // Later calls do nothing, so WM_CLOSE is posted from here once at most. The frame leaves the
    // list at once and not when the message arrives.
    if (m_bClosing)
        return;
    m_bClosing = true;
    Unregister();
    if (m_hWnd)
        PostMessage(WM_CLOSE);
}

void CLumoFrameWnd::OnClose()
{
    m_bClosing = true;
    DestroyWindows();
    CWnd::OnClose();
}

void CLumoFrameWnd::OnDestroy()
{
    if (GetMainFrame() == this) {
        // Destroying the main frame takes the other frames with it. The loop runs over a copy
        // because Unregister changes g_frames.
        const std::vector<CLumoFrameWnd*> others(g_frames.begin() + 1, g_frames.end());
        for (CLumoFrameWnd* other : others) {
            other->Unregister();
            // Ends the loop that a modal box runs in, as its window is about to go and the DoModal
            // call must return.
            if (other->m_nFlags & WF_MODALLOOP)
                other->EndModalLoop(0);
            other->DestroyWindows();
            // This frame is still first in the list here, so the other one's OnDestroy does not
            // take itself for the main frame.
            if (other->m_hWnd)
                ::DestroyWindow(other->m_hWnd);
        }
    }
    Unregister();
    if (m_nFlags & WF_MODALLOOP)
        EndModalLoop(0);
    CWnd::OnDestroy();
}
