#include <lumo_mfc/CLumoWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CPicture.h>

#include <base/Exception.h>
#include <win/module.h>

#include <algorithm>
#include <cstdio>
#include <strings.h>

IMPLEMENT_DYNAMIC(CLumoWnd, CWnd)

namespace {

int g_nAutoIdent = -1;
// The first top-level skin window of the process: the default parent of
// child windows created without one.
CLumoWnd* g_pFirstTopLevel = nullptr;
// The templates whose reads are running, outermost first: a template that
// names itself among its descendants is refused instead of read forever.
std::vector<std::string> g_readStack;

// The windows the outermost running template read has built so far.
int g_nWindowsRead = 0;

struct ReadStackEntry {
    explicit ReadStackEntry(const char* name)
    {
        if (g_readStack.empty())
            g_nWindowsRead = 0;
        // Templates nested this deep are refused before the stack can
        // grow further; a tree this large before any memory is taken for
        // more of it.
        if (static_cast<int>(g_readStack.size()) >= kLumoMaxDepth)
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("WND template %s lies %d templates deep; at most %d are read\n", name,
                                  static_cast<int>(g_readStack.size()) + 1, kLumoMaxDepth)
                           .c_str());
        if (++g_nWindowsRead > kLumoMaxWindows)
            LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s would make the window tree larger than %d windows\n",
                                               name, kLumoMaxWindows)
                                        .c_str());
        g_readStack.emplace_back(name);
    }
    ~ReadStackEntry() { g_readStack.pop_back(); }
};

// The keys every template may have, in the order they are read; the type
// key, which the factory reads, is a member.
constexpr CLumoKey kGroup{.name = "wnd_group%02d", .kind = LumoKeyKind::Strings};
constexpr CLumoKey kGroupConfig{.name = "wnd_group_config%02d", .kind = LumoKeyKind::Ints, .ref = LumoKeyRef::ChildGroup};
constexpr CLumoKey kActiveConfig{.name = "wnd_group_active_config", .kind = LumoKeyKind::Int,
                                 .ref = LumoKeyRef::GroupConfig};
constexpr CLumoKey kChilds{.name = "wnd_childs", .kind = LumoKeyKind::Strings};
constexpr CLumoKey kRegionRects{.name = "wnd_region_rects", .kind = LumoKeyKind::Rects, .min = -kLumoMaxCoordinate,
                                .max = kLumoMaxCoordinate};
constexpr CLumoKey kFaceSize{.name = "face%02d_size", .kind = LumoKeyKind::Size, .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kFacePos{.name = "face%02d_pos", .kind = LumoKeyKind::Point, .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kFaceTarget{.name = "face%02d_target", .kind = LumoKeyKind::Point, .min = -kLumoMaxCoordinate,
                               .max = kLumoMaxCoordinate};
constexpr CLumoKey kFaceTransparent{.name = "face%02d_transparent", .kind = LumoKeyKind::Point, .min = -1,
                                    .max = kLumoMaxCoordinate};
constexpr CLumoKey kFacesCount{.name = "faces_count", .kind = LumoKeyKind::Int, .min = 0, .max = kLumoMaxCount};
constexpr CLumoKey kFacesSize{.name = "faces_size", .kind = LumoKeyKind::Size, .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kFacesStart{.name = "faces_start", .kind = LumoKeyKind::Point, .min = 0,
                               .max = kLumoMaxCoordinate};
constexpr CLumoKey kFacesShift{.name = "faces_shift", .kind = LumoKeyKind::Point, .min = -kLumoMaxCoordinate,
                               .max = kLumoMaxCoordinate};
constexpr CLumoKey kFaceActive{.name = "face_active", .kind = LumoKeyKind::Int, .def = 1, .ref = LumoKeyRef::Face};
constexpr CLumoKey kTitle{.name = "wnd_title", .kind = LumoKeyKind::Strings};
constexpr CLumoKey kReparent{.name = "wnd_reparent", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kTabstop{.name = "wnd_tabstop", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kAutoChildReposition{.name = "wnd_auto_child_reposition", .kind = LumoKeyKind::Flag};

constexpr const CLumoKey* kKeys[] = {
    &CLumoWnd::kTypeKey, &kGroup,      &kGroupConfig, &kActiveConfig, &kChilds,   &kRegionRects,     &CLumoWnd::kIdentKey,
    &kFaceSize,          &kFacePos,    &kFaceTarget,  &kFaceTransparent, &kFacesCount, &kFacesSize, &kFacesStart,
    &kFacesShift,        &kFaceActive, &kTitle,       &kReparent,     &kTabstop,  &kAutoChildReposition,
};

void CALLBACK LumoTimerProc(HWND hWnd, UINT, UINT_PTR, DWORD dwTime)
{
    auto* wnd = reinterpret_cast<CLumoWnd*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
    if (wnd)
        wnd->OnTimerTick(dwTime);
}

} // namespace

CLumoWnd::CLumoWnd() = default;

bool CLumoWnd::IsTemplateBeingRead(const char* name)
{
    return std::any_of(g_readStack.begin(), g_readStack.end(),
                       [&](const std::string& open) { return strcasecmp(open.c_str(), name) == 0; });
}

const CLumoKey CLumoWnd::kTypeKey{.name = "wnd_type", .kind = LumoKeyKind::String, .need = LumoKeyNeed::Required};
const CLumoKey CLumoWnd::kIdentKey{.name = "wnd_ident", .kind = LumoKeyKind::Int, .def = -1};
const CLumoKeyTable CLumoWnd::kTemplateKeys{nullptr, kKeys};
const CLumoFaceKeys CLumoWnd::kFaceKeys{kFaceSize, kFacePos, kFaceTarget, kFaceTransparent};

// Children still held (a tree deleted without DestroyWindows) go with their
// owner, through the child list.
CLumoWnd::~CLumoWnd()
{
    if (g_pFirstTopLevel == this)
        g_pFirstTopLevel = nullptr;
}

int CLumoWnd::NextAutoIdent() { return --g_nAutoIdent; }

const char* CLumoWnd::WindowClassName() { return "LumoSkinWnd"; }

// ---------------------------------------------------------------------------
// Virtual operations.

void CLumoWnd::OnLinkedChange(CLumoScrollState*) {}

BOOL CLumoWnd::Reposition(const RECT& area)
{
    m_dwFlags |= LUMO_WF_REPOSITIONING;
    if (!(m_dwFlags & LUMO_WF_ROWPLACED) && !CalcRect(area))
        return FALSE;
    const RECT childArea = (m_dwFlags & LUMO_WF_REPARENT) ? area : m_rect;
    if (m_dwFlags & LUMO_WF_AUTOCHILDPOS) {
        if (!RepositionChilds(childArea))
            return FALSE;
    } else {
        for (CLumoWnd* child : m_childs)
            if (!child->Reposition(childArea))
                return FALSE;
    }
    NotifyFrame(LUMO_NC_REPOSITIONED, 0, 0, 0);
    m_dwFlags &= ~LUMO_WF_REPOSITIONING;
    return TRUE;
}

BOOL CLumoWnd::CalcRect(const RECT&) { return TRUE; }

BOOL CLumoWnd::RepositionChilds(const RECT& area)
{
    for (CLumoWnd* child : m_childs)
        if (!child->Reposition(area))
            return FALSE;
    return TRUE;
}

void CLumoWnd::PrePhysicalCreate() {}

void CLumoWnd::OnCreated() { NotifyFrame(LUMO_NC_CREATED, 0, 0, 0); }

void CLumoWnd::ApplyRegion()
{
    if (!m_bRegion || !m_hWnd)
        return;
    const int W = m_rect.right - m_rect.left;
    const int H = m_rect.bottom - m_rect.top;
    auto across = [](LONG v, int extent) { return v < 0 ? extent + v + 1 : v; };
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : m_regionRects) {
        HRGN part = ::CreateRectRgn(across(r.left, W), across(r.top, H), across(r.right, W), across(r.bottom, H));
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    // The window owns the region from here on.
    if (!::SetWindowRgn(m_hWnd, region, TRUE))
        ::DeleteObject(region);
}

void CLumoWnd::MoveWindows()
{
    for (CLumoWnd* child : m_childs)
        child->MoveWindows();
    const bool isFrame = (m_dwFlags & LUMO_WF_OWNCREATE) != 0;
    const bool physical = (m_dwFlags & LUMO_WF_PHYSICAL) != 0;
    if ((isFrame || physical) && m_hWnd)
        ::MoveWindow(m_hWnd, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                     isFrame ? TRUE : FALSE);
    if (!m_regionRects.empty())
        ApplyRegion();
    if (physical && m_hWnd)
        SendMessage(WM_SIZE, 0, MAKELPARAM(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top));
    OnCommand(1008, 0);
}

void CLumoWnd::DestroyWindows()
{
    if (!(m_dwFlags & LUMO_WF_OWNCREATE))
        NotifyFrame(LUMO_NC_DESTROY, 0, 0, 0);
    for (CLumoWnd* child : m_childs)
        child->DestroyWindows();
    // The children go with the list that owns them; a window owned by its
    // parent (LUMO_WF_OWNED) is deleted the same way by its own owner.
    m_childs.Clear();
    if ((m_dwFlags & LUMO_WF_TIMER) && m_hWnd) {
        KillTimer(static_cast<UINT_PTR>(m_nIdent));
        m_dwFlags &= ~LUMO_WF_TIMER;
    }
}

void CLumoWnd::ShowWindows(int nCmdShow)
{
    for (CLumoWnd* child : m_childs)
        child->ShowWindows(nCmdShow);
    if ((m_dwFlags & LUMO_WF_PHYSICAL) && m_hWnd)
        ShowWindow(nCmdShow);
}

BOOL CLumoWnd::CreateWindows(CWnd* pFrame)
{
    if (!(m_dwFlags & LUMO_WF_OWNCREATE)) {
        if (!(m_dwFlags & LUMO_WF_PHYSICAL))
            m_pFrame = pFrame;
        else if (!CreatePhysicalWindow(pFrame, m_rect, TRUE, nullptr, 0, 0))
            return FALSE;
    }
    for (CLumoWnd* child : m_childs)
        if (!child->CreateWindows(pFrame))
            return FALSE;
    OnCreated();
    return TRUE;
}

bool CLumoWnd::ReadChildGroup(CLumoIni* pIni, const char* name, int n, CLumoChildGroup& group)
{
    CStringArray names;
    if (!CLumoTemplate(pIni, name).Strings(kGroup, names, n) || names.IsEmpty())
        return false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CLumoTemplate member(pIni, names[i]);
        int ident = -1;
        if (!member.Int(kIdentKey, ident))
            return false;
        if (ident == -1)
            ident = NextAutoIdent();
        group.push_back({ident, names[i]});
    }
    return true;
}

BOOL CLumoWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    try {
        ReadStackEntry reading(name);
        m_strTemplate = name;
        const CLumoTemplate t(pIni, name);
        // 1. Child groups, numbered without gaps.
        for (int n = 1;; ++n) {
            CLumoChildGroup group;
            if (!ReadChildGroup(pIni, name, n, group))
                break;
            m_groups.push_back(std::move(group));
        }
        // 2. Group configs and the names of the children.
        std::vector<CString> childNames;
        if (!m_groups.empty()) {
            for (int n = 1;; ++n) {
                std::vector<int> values;
                if (!t.Ints(kGroupConfig, values, n))
                    break;
                CLumoGroupConfig config;
                for (int value : values) {
                    const int group = value - 1;
                    if (group < 0 || group >= static_cast<int>(m_groups.size()))
                        LUMO_THROW(EK_EXTERNAL,
                                   ReportText("Group config %d of WND template %s names no child group (%d)\n", n,
                                              name, value)
                                       .c_str());
                    config.push_back(group);
                }
                m_groupConfigs.push_back(std::move(config));
            }
            if (m_groupConfigs.empty())
                LUMO_THROW(EK_EXTERNAL, ReportText("Missing child group configs in WND template %s\n", name).c_str());
            int active = 0;
            if (!t.Int(kActiveConfig, active))
                return FALSE;
            if (active < 1 || active > static_cast<int>(m_groupConfigs.size()))
                LUMO_THROW(EK_EXTERNAL,
                           ReportText("Active group config %d of WND template %s does not exist\n", active, name)
                               .c_str());
            m_nActiveConfig = active - 1;
            for (int group : m_groupConfigs[static_cast<size_t>(m_nActiveConfig)])
                for (const CLumoGroupEntry& entry : m_groups[static_cast<size_t>(group)])
                    childNames.push_back(entry.strName);
        } else {
            CStringArray names;
            t.Strings(kChilds, names);
            for (INT_PTR i = 0; i < names.GetSize(); ++i)
                childNames.push_back(names[i]);
        }
        // 3. The children, each occurrence a window of its own.
        if (static_cast<int>(childNames.size()) > kLumoMaxCount)
            LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s names %d children; at most %d are built\n", name,
                                               static_cast<int>(childNames.size()), kLumoMaxCount)
                                        .c_str());
        for (const CString& child : childNames)
            AddChild(CreateCoreFromTemplate(pIni, child));
        // 4. Region.
        if (t.Rects(kRegionRects, m_regionRects))
            m_bRegion = TRUE;
        // 5. Ident, after the children took theirs.
        int ident = -1;
        t.Int(kIdentKey, ident);
        m_nIdent = ident == -1 ? NextAutoIdent() : ident;
        // 6. Faces.
        for (int n = 1;; ++n) {
            auto face = ReadFace(t, kFaceKeys, n);
            if (!face)
                break;
            m_faces.push_back(std::move(face));
        }
        int count = 0;
        SIZE size{};
        POINT start{}, shift{};
        if (t.Int(kFacesCount, count) && count != 0 && t.Size(kFacesSize, size) && t.Point(kFacesStart, start) &&
            t.Point(kFacesShift, shift)) {
            for (int k = 0; k < count; ++k) {
                auto face = std::make_unique<CLumoFace>();
                const LONG x = start.x + k * shift.x;
                const LONG y = start.y + k * shift.y;
                face->rcSource = {x, y, x + size.cx, y + size.cy};
                face->rcTarget = {0, 0, size.cx, size.cy};
                m_faces.push_back(std::move(face));
            }
        }
        // 7. Active face.
        if (!m_faces.empty()) {
            int active = 1;
            t.Int(kFaceActive, active);
            m_nActiveFace = active - 1;
        }
        // 8. Titles.
        CStringArray titles;
        if (t.Strings(kTitle, titles)) {
            m_pTitles = std::make_unique<CStringArray>();
            for (INT_PTR i = 0; i < titles.GetSize(); ++i)
                m_pTitles->Add(titles[i]);
        }
        // 9. Flags.
        BOOL on = FALSE;
        if (t.Flag(kReparent, on) && on)
            m_dwFlags |= LUMO_WF_REPARENT;
        if (t.Flag(kTabstop, on) && on)
            m_dwFlags |= LUMO_WF_TABSTOP;
        if (t.Flag(kAutoChildReposition, on) && on)
            m_dwFlags |= LUMO_WF_AUTOCHILDPOS;
        return TRUE;
    }
    LUMO_CATCH_RAISE("CLumoWnd::CreateFromTemplate")
}

BOOL CLumoWnd::CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass,
                                    DWORD dwStyle, DWORD dwExStyle)
{
    try {
        PrePhysicalCreate();
        HWND hParent = nullptr;
        if (pParent) {
            m_pFrame = pParent;
            hParent = pParent->m_hWnd;
        } else if (bChild && !(m_dwFlags & LUMO_WF_POPUP) && g_pFirstTopLevel) {
            m_pFrame = g_pFirstTopLevel;
            hParent = g_pFirstTopLevel->m_hWnd;
        } else {
            // The desktop window: no frame receives this window's reports.
            m_pFrame = nullptr;
            hParent = nullptr;
        }
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC | CS_SAVEBITS | CS_GLOBALCLASS;
            wc.lpfnWndProc = ::DefWindowProc;
            wc.hInstance = ::GetModuleHandle(nullptr);
            wc.hIcon = ::LoadIcon(wc.hInstance, MAKEINTRESOURCE(100));
            wc.hCursor = nullptr;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
            wc.lpszClassName = WindowClassName();
            if (!::RegisterClass(&wc))
                return FALSE;
            registered = true;
        }
        DWORD exStyle = dwExStyle | WS_EX_CONTROLPARENT;
        DWORD style = dwStyle;
        if (m_dwFlags & LUMO_WF_POPUP) {
            exStyle |= WS_EX_TOOLWINDOW;
            style |= WS_POPUP;
        } else if (bChild) {
            style |= WS_CHILD;
        } else {
            style |= WS_POPUP | WS_SYSMENU;
        }
        style &= ~WS_VISIBLE;
        const char* caption = nullptr;
        if (!bChild && m_pTitles && !m_pTitles->IsEmpty())
            caption = (*m_pTitles)[0];
        if (!CreateEx(exStyle, windowClass ? windowClass : WindowClassName(), caption, style, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, hParent, nullptr, pParent))
            return FALSE;
        ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        if (!bChild && !g_pFirstTopLevel)
            g_pFirstTopLevel = this;
        ApplyRegion();
        m_dwFlags |= LUMO_WF_CREATED;
        return TRUE;
    }
    LUMO_CATCH_RAISE("CLumoWnd::CreatePhysicalWindow")
}

void CLumoWnd::PrepareDC(CDC*, int) {}

void CLumoWnd::OnTimerTick(DWORD) {}

// ---------------------------------------------------------------------------
// Operations.

CLumoFrameLink* CLumoWnd::GetFrameLink() const { return dynamic_cast<CLumoFrameLink*>(m_pFrame); }

CPicture* CLumoWnd::GetFaceBitmap() const
{
    if (CLumoFrameLink* frame = GetFrameLink())
        if (CPicture* bitmap = frame->GetFrameFaceBitmap())
            return bitmap;
    return CPicture::GetDefault();
}

CLumoFace* CLumoWnd::GetActiveFace() const
{
    if (m_nActiveFace < 0 || m_nActiveFace >= static_cast<int>(m_faces.size()))
        return nullptr;
    return m_faces[static_cast<size_t>(m_nActiveFace)].get();
}

BOOL CLumoWnd::NotifyFrame(UINT code, int a, int b, int c) { return NotifyFrameAs(m_nIdent, code, a, b, c); }

BOOL CLumoWnd::NotifyFrameAs(int ident, UINT code, int a, int b, int c)
{
    CLumoFrameLink* frame = GetFrameLink();
    return frame ? frame->ReportChildEvent(ident, code, this, a, b, c) : TRUE;
}

CLumoWnd* CLumoWnd::FindByIdent(int ident)
{
    if (m_nIdent == ident)
        return this;
    for (CLumoWnd* child : m_childs)
        if (CLumoWnd* found = child->FindByIdent(ident))
            return found;
    return nullptr;
}

CLumoWnd* CLumoWnd::GetChild(int index) { return index >= 0 ? m_childs.At(static_cast<size_t>(index)) : nullptr; }

UINT CLumoWnd::StartTimer(UINT milliseconds)
{
    if (!m_hWnd)
        return 0;
    const UINT_PTR id = SetTimer(static_cast<UINT_PTR>(m_nIdent), milliseconds, &LumoTimerProc);
    if (id)
        m_dwFlags |= LUMO_WF_TIMER;
    return static_cast<UINT>(id);
}

BOOL CLumoWnd::SetActiveGroupConfig(CLumoIni* pIni, int index, BOOL bShow)
{
    if (index < 0 || index >= static_cast<int>(m_groupConfigs.size()))
        return FALSE;
    m_nActiveConfig = index;
    std::vector<const CLumoGroupEntry*> entries;
    for (int group : m_groupConfigs[static_cast<size_t>(index)])
        for (const CLumoGroupEntry& entry : m_groups[static_cast<size_t>(group)])
            entries.push_back(&entry);
    auto inConfig = [&](int ident) {
        return std::any_of(entries.begin(), entries.end(), [&](const CLumoGroupEntry* e) { return e->nIdent == ident; });
    };
    // Removal of the children the config does not hold.
    std::vector<CLumoWnd*> leaving;
    for (CLumoWnd* child : m_childs)
        if (!inConfig(child->m_nIdent))
            leaving.push_back(child);
    for (CLumoWnd* child : leaving) {
        std::unique_ptr<CLumoWnd> owned = m_childs.Remove(child);
        owned->DestroyWindows();
    }
    // Creation of the entries no child stands for. An entry whose template
    // cannot be read is skipped, or stays half built without a window.
    for (const CLumoGroupEntry* entry : entries) {
        const bool present = std::any_of(m_childs.begin(), m_childs.end(),
                                         [&](const CLumoWnd* child) { return child->m_nIdent == entry->nIdent; });
        if (present)
            continue;
        std::unique_ptr<CLumoWnd> built = MakeChild(pIni, entry->strName);
        if (!built)
            continue;
        CLumoWnd* child = built.get();
        AddChild(std::move(built));
        try {
            if (!child->CreateFromTemplate(pIni, entry->strName))
                continue;
        } catch (const Exception&) {
            continue;
        }
        const RECT area = (m_dwFlags & LUMO_WF_REPARENT) && m_pOwner ? m_pOwner->m_rect : m_rect;
        child->Reposition(area);
        child->CreateWindows(m_pFrame);
        if (bShow)
            child->ShowWindows(SW_SHOW);
    }
    FocusFirstTabstop();
    return TRUE;
}

BOOL CLumoWnd::GetFaceSize(SIZE& size)
{
    CLumoFace* face = GetActiveFace();
    if (!face)
        return FALSE;
    size.cx = face->rcSource.right - face->rcSource.left;
    size.cy = face->rcSource.bottom - face->rcSource.top;
    return TRUE;
}

BOOL CLumoWnd::PtInClient(POINT point)
{
    if (!m_hWnd)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    return ::PtInRect(&client, point);
}

void CLumoWnd::CenterIn(HWND hWnd)
{
    RECT client{};
    ::GetClientRect(hWnd, &client);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    m_rect.left = std::max(0, static_cast<int>((client.right - client.left) - width) / 2);
    m_rect.top = std::max(0, static_cast<int>((client.bottom - client.top) - height) / 2);
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
}

CLumoWnd* CLumoWnd::FirstTabstop()
{
    if (m_dwFlags & LUMO_WF_TABSTOP)
        return this;
    for (CLumoWnd* child : m_childs)
        if (CLumoWnd* found = child->FirstTabstop())
            return found;
    return nullptr;
}

void CLumoWnd::FocusFirstTabstop()
{
    if (CLumoWnd* first = FirstTabstop(); first && first->m_hWnd)
        first->SetFocus();
}

CPoint CLumoWnd::ToFrameClient(CPoint point) const
{
    if (!m_pFrame || !m_pFrame->m_hWnd || !m_hWnd)
        return point;
    ::ClientToScreen(m_hWnd, &point);
    ::ScreenToClient(m_pFrame->m_hWnd, &point);
    return point;
}

// ---------------------------------------------------------------------------
// Message handling.

void CLumoWnd::OnPaint()
{
    CPaintDC dc(this);
    if (CLumoFace* face = GetActiveFace())
        DrawFace(&dc, face, GetFaceBitmap());
}

BOOL CLumoWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CLumoWnd::OnLButtonDown(UINT, CPoint point)
{
    Default();
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameLink* frame = GetFrameLink())
            frame->OnDragStart(ToFrameClient(point));
    NotifyFrame(WM_LBUTTONDOWN, 0, 0, 0);
}

void CLumoWnd::OnMouseMove(UINT, CPoint point)
{
    if (CLumoFrameLink* frame = GetFrameLink(); frame && m_pFrame != this)
        frame->OnDragMove(ToFrameClient(point));
    NotifyFrame(WM_MOUSEMOVE, 0, 0, 0);
    Default();
}

void CLumoWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameLink* frame = GetFrameLink())
            frame->OnDragEnd(ToFrameClient(point));
    NotifyFrame(WM_LBUTTONUP, 0, 0, 0);
}

void CLumoWnd::OnLButtonDblClk(UINT, CPoint)
{
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameLink* frame = GetFrameLink())
            frame->SetShowState(LUMO_SS_TOGGLE_MAX);
    NotifyFrame(WM_LBUTTONDBLCLK, 0, 0, 0);
}

void CLumoWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    NotifyFrame(WM_RBUTTONDOWN, static_cast<int>(nFlags), point.x, point.y);
    Default();
}

void CLumoWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    NotifyFrame(WM_KEYDOWN, static_cast<int>(nChar), static_cast<int>(nRepCnt), static_cast<int>(nFlags));
}

// A system key is reported to the frame as a key down like any other.
void CLumoWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CLumoWnd::OnKeyDown(nChar, nRepCnt, nFlags); }

void CLumoWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    NotifyFrame(WM_KEYUP, static_cast<int>(nChar), static_cast<int>(nRepCnt), static_cast<int>(nFlags));
}

void CLumoWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    NotifyFrame(WM_CHAR, static_cast<int>(nChar), static_cast<int>(nRepCnt), static_cast<int>(nFlags));
}

void CLumoWnd::OnClose() { Default(); }
