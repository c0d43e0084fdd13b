/*
 * Builds a tree of skin windows from ini templates and drives it through layout, creation,
 * showing, regrouping and destruction. CreateFromTemplate reads one window and calls
 * CreateCoreFromTemplate for each child, which calls back into it, so the tree grows depth first.
 * Reposition must then fill m_rect before CreateWindows makes real windows from it, and those stay
 * hidden until ShowWindows. Windows report to their frame through NotifyFrame. The type table, the
 * automatic idents, the read stack and the first top-level window are shared by the whole process.
 */
#include <lumo_mfc/CLumoWnd.h>

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoRowOfStaticWnds.h>
#include <lumo_mfc/CLumoRowOfWnds.h>
#include <lumo_mfc/CLumoRowWnd.h>
#include <lumo_mfc/CLumoStaticAnimWnd.h>
#include <lumo_mfc/CLumoStaticGroupWnd.h>
#include <lumo_mfc/CLumoStaticTextWnd.h>
#include <lumo_mfc/CLumoStaticWnd.h>
#include <lumo_mfc/CLumoStretchGroupWnd.h>
#include <lumo_mfc/CLumoStretchWnd.h>
#include <lumo_mfc/CLumoTabstopWnd.h>
#include <lumo_mfc/CLumoWndTabstops.h>
#include <lumo_mfc/CPicture.h>

#include <base/Exception.h>
#include <win/module.h>

#include <algorithm>
#include <cstdio>
#include <strings.h>

IMPLEMENT_DYNAMIC(CLumoWnd, CWnd)

namespace {

// The index is the type code kept in m_nType, so the order must match g_constructors below. A name
// too few would leave a null entry at the end, on which strcasecmp in TypeFromName fails.
const char* const kTypeNames[LUMO_TYPE_COUNT] = {
    "frame",        "row",           "static",         "stretch",          "stretch_group",  "static_group",
    "scroll_frame", "listbox_head",  "listbox_frame",  "button",           "buttons",        "switch",
    "sheetbtn",     "sheetbtns",     "listbox",        "slider",           "slider_frame",   "checkbox_frame",
    "static_text",  "row_of_static_wnds", "html",      "row_of_wnds",      "static_anim",    "sheet_btns_simple",
    "popup_menu",   "listbox_static", "edit",          "win_ctrl",         "direct3D",       "tabstop",
};

template <class T>
CLumoWnd* Make()
{
    return new T;
}

// A null entry is a known type that cannot be built until RegisterType fills it:
// CreateCoreFromTemplate throws for it, SetActiveGroupConfig passes over it.
CLumoWnd::Constructor g_constructors[LUMO_TYPE_COUNT] = {
    nullptr,                            // frame: never built by the factory
    &Make<CLumoRowWnd>,                 // row
    &Make<CLumoStaticWnd>,              // static
    &Make<CLumoStretchWnd>,             // stretch
    &Make<CLumoStretchGroupWnd>,        // stretch_group
    &Make<CLumoStaticGroupWnd>,         // static_group
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    &Make<CLumoStaticTextWnd>,          // static_text
    &Make<CLumoRowOfStaticWnds>,        // row_of_static_wnds
    nullptr,                            // html
    &Make<CLumoRowOfWnds>,              // row_of_wnds
    &Make<CLumoStaticAnimWnd>,          // static_anim
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    &Make<CLumoTabstopWnd>,             // tabstop
};

// NextAutoIdent lowers this before use, so the first ident it gives is -2 and -1 stays free to
// mean that none was set.
int g_nAutoIdent = -1;
// The first top-level skin window of the process: the default parent of
// child windows created without one.
CLumoWnd* g_pFirstTopLevel = nullptr;
// The templates whose reads are running, outermost first: a template that
// names itself among its descendants is refused instead of read forever.
std::vector<std::string> g_readStack;

// Tied to a scope so that the name is popped when a read throws as well; otherwise a later read of
// the same template would be refused.
struct ReadStackEntry {
    explicit ReadStackEntry(const char* name) { g_readStack.emplace_back(name); }
    ~ReadStackEntry() { g_readStack.pop_back(); }
};

bool IsBeingRead(const char* name)
{
    return std::any_of(g_readStack.begin(), g_readStack.end(),
                       [&](const std::string& open) { return strcasecmp(open.c_str(), name) == 0; });
}

std::string Key(const char* format, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

void CALLBACK LumoTimerProc(HWND hWnd, UINT, UINT_PTR, DWORD dwTime)
{
    // CreatePhysicalWindow stores the object pointer here; until then the value is 0 and the tick
    // is dropped.
    auto* wnd = reinterpret_cast<CLumoWnd*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
    if (wnd)
        wnd->OnTimerTick(dwTime);
}

} // namespace

CLumoWnd::CLumoWnd() = default;

CLumoWnd::~CLumoWnd()
{
    // New windows may take this one as their default parent, so the pointer must not outlive it.
    if (g_pFirstTopLevel == this)
        g_pFirstTopLevel = nullptr;
    // Children still held (a tree deleted without DestroyWindows) go with
    // their owner.
    while (!m_childs.IsEmpty())
        delete static_cast<CLumoWnd*>(m_childs.RemoveHead());
}

// Case does not matter. The -1 for null or an unknown name lies below LUMO_FRAME, so one test by
// the callers catches it and the frame type before the table is indexed.
int CLumoWnd::TypeFromName(const char* name)
{
    if (!name)
        return -1;
    for (int code = 0; code < LUMO_TYPE_COUNT; ++code)
        if (strcasecmp(kTypeNames[code], name) == 0)
            return code;
    return -1;
}

const char* CLumoWnd::TypeName(int code) { return code >= 0 && code < LUMO_TYPE_COUNT ? kTypeNames[code] : ""; }

bool CLumoWnd::IsTypeBuilt(int code) { return code > 0 && code < LUMO_TYPE_COUNT && g_constructors[code]; }

// Replaces whatever the slot holds, for windows built from now on; code 0, the frame, and codes
// outside the table are ignored.
void CLumoWnd::RegisterType(int code, Constructor make)
{
    if (code > 0 && code < LUMO_TYPE_COUNT)
        g_constructors[code] = make;
}

int CLumoWnd::NextAutoIdent() { return --g_nAutoIdent; }

const char* CLumoWnd::WindowClassName() { return "LumoSkinWnd"; }

// ---------------------------------------------------------------------------
// Virtual operations.

void CLumoWnd::OnLinkedChange(CLumoScrollState*) {}

// Lays out top down: the own rectangle first, then the children, and the frame is told only after
// the whole subtree is placed. The real windows follow later, in MoveWindows.
BOOL CLumoWnd::Reposition(const RECT& area)
{
    m_dwFlags |= LUMO_WF_REPOSITIONING;
    if (!(m_dwFlags & LUMO_WF_ROWPLACED) && !CalcRect(area))
        return FALSE;
    // With LUMO_WF_REPARENT the children are laid out in the area this window was given, as if it
    // did not stand between them.
    const RECT childArea = (m_dwFlags & LUMO_WF_REPARENT) ? area : m_rect;
    if (m_dwFlags & LUMO_WF_AUTOCHILDPOS) {
        if (!RepositionChilds(childArea))
            return FALSE;
    } else {
        for (POSITION pos = m_childs.GetHeadPosition(); pos;)
            if (!static_cast<CLumoWnd*>(m_childs.GetNext(pos))->Reposition(childArea))
                return FALSE;
    }
    NotifyFrame(LUMO_NC_REPOSITIONED, 0, 0, 0);
    m_dwFlags &= ~LUMO_WF_REPOSITIONING;
    return TRUE;
}

BOOL CLumoWnd::CalcRect(const RECT&) { return TRUE; }

BOOL CLumoWnd::RepositionChilds(const RECT& area)
{
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        if (!static_cast<CLumoWnd*>(m_childs.GetNext(pos))->Reposition(area))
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
    // Negative coordinates count back from the far side: at a width of 200, -1 gives 200 and -21
    // gives 180. The result depends on the size, so MoveWindows applies the region again.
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
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        static_cast<CLumoWnd*>(m_childs.GetNext(pos))->MoveWindows();
    const bool isFrame = (m_dwFlags & LUMO_WF_OWNCREATE) != 0;
    const bool physical = (m_dwFlags & LUMO_WF_PHYSICAL) != 0;
    // Only the frame asks for a repaint with the move; the other windows pass FALSE.
    if ((isFrame || physical) && m_hWnd)
        ::MoveWindow(m_hWnd, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                     isFrame ? TRUE : FALSE);
    if (!m_regionRects.empty())
        ApplyRegion();
    // Sent by hand with the size from m_rect, so size handlers run even when MoveWindow changed
    // nothing.
    if (physical && m_hWnd)
        SendMessage(WM_SIZE, 0, MAKELPARAM(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top));
    OnCommand(1008, 0);
}

// Takes the tree apart, children before their owner. A window with LUMO_WF_OWNED deletes itself at
// the end, so callers must not touch the pointer afterwards.
void CLumoWnd::DestroyWindows()
{
    // The frame is told first, while the window and its children still exist.
    if (!(m_dwFlags & LUMO_WF_OWNCREATE))
        NotifyFrame(LUMO_NC_DESTROY, 0, 0, 0);
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        static_cast<CLumoWnd*>(m_childs.GetNext(pos))->DestroyWindows();
    // The list may now hold pointers to deleted children. It must be empty before delete this,
    // since the destructor deletes whatever it still finds there.
    m_childs.RemoveAll();
    if ((m_dwFlags & LUMO_WF_TIMER) && m_hWnd) {
        // StartTimer used m_nIdent as the timer id, so the ident must not change while a timer
        // runs.
        KillTimer(static_cast<UINT_PTR>(m_nIdent));
        m_dwFlags &= ~LUMO_WF_TIMER;
    }
    if (m_dwFlags & LUMO_WF_OWNED)
        delete this;
}

void CLumoWnd::ShowWindows(int nCmdShow)
{
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        static_cast<CLumoWnd*>(m_childs.GetNext(pos))->ShowWindows(nCmdShow);
    if ((m_dwFlags & LUMO_WF_PHYSICAL) && m_hWnd)
        ShowWindow(nCmdShow);
}

BOOL CLumoWnd::CreateWindows(CWnd* pFrame)
{
    if (!(m_dwFlags & LUMO_WF_OWNCREATE)) {
        // A window that is not physical just remembers the frame, so that it can still send its
        // reports.
        if (!(m_dwFlags & LUMO_WF_PHYSICAL))
            m_pFrame = pFrame;
        else if (!CreatePhysicalWindow(pFrame, m_rect, TRUE, nullptr, 0, 0))
            return FALSE;
    }
    // The children get the same pFrame, not this window, so their rectangles are in the client
    // coordinates of that frame too.
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        if (!static_cast<CLumoWnd*>(m_childs.GetNext(pos))->CreateWindows(pFrame))
            return FALSE;
    // Runs once the window and its children are made, so an override such as the animation's can
    // start its timer on an existing handle.
    OnCreated();
    return TRUE;
}

// Reads one numbered group as pairs of ident and template name. It returns false when the list is
// missing or empty or an ident cannot be read, and the caller takes that as the end of the groups.
bool CLumoWnd::ReadChildGroup(CLumoIni* pIni, const char* name, int n, CLumoChildGroup& group)
{
    CStringArray names;
    if (!pIni->ReadStrings(name, Key("wnd_group%02d", n).c_str(), names, FALSE) || names.IsEmpty())
        return false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        int ident = 0;
        if (!pIni->ReadInt(names[i], "wnd_ident", ident, false))
            return false;
        if (ident == -1)
            ident = NextAutoIdent();
        group.push_back({ident, names[i]});
    }
    return true;
}

// Fills this object from one ini section and builds its children on the way. The order counts:
// groups come before the configs that refer to them by number, and faces before the active face.
BOOL CLumoWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    try {
        ReadStackEntry reading(name);
        m_strTemplate = name;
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
                CUIntArray values;
                if (!pIni->ReadInts(name, Key("wnd_group_config%02d", n).c_str(), values, FALSE))
                    break;
                CLumoGroupConfig config;
                for (INT_PTR i = 0; i < values.GetSize(); ++i) {
                    // The ini counts groups from 1, the vector from 0: the value 2 means
                    // m_groups[1], while 0 or a number past the last group throws.
                    const int group = static_cast<int>(values[i]) - 1;
                    if (group < 0 || group >= static_cast<int>(m_groups.size()))
                        LUMO_THROW(EK_EXTERNAL, ReportText("Group config %d of WND template %s names no child group "
                                                           "(%d)\n",
                                                           n, name, static_cast<int>(values[i]))
                                                    .c_str());
                    config.push_back(group);
                }
                m_groupConfigs.push_back(std::move(config));
            }
            if (m_groupConfigs.empty())
                LUMO_THROW(EK_EXTERNAL, ReportText("Missing child group configs in WND template %s\n", name).c_str());
            int active = 0;
            if (!pIni->ReadInt(name, "wnd_group_active_config", active, false))
                return FALSE;
            if (active < 1 || active > static_cast<int>(m_groupConfigs.size()))
                LUMO_THROW(EK_EXTERNAL,
                           ReportText("Active group config %d of WND template %s does not exist\n", active, name)
                               .c_str());
            m_nActiveConfig = active - 1;
            // Only the children of the active config are built; SetActiveGroupConfig builds others
            // when their config is chosen.
            for (int group : m_groupConfigs[static_cast<size_t>(m_nActiveConfig)])
                for (const CLumoGroupEntry& entry : m_groups[static_cast<size_t>(group)])
                    childNames.push_back(entry.strName);
        } else {
            CStringArray names;
            if (pIni->ReadStrings(name, "wnd_childs", names, FALSE))
                for (INT_PTR i = 0; i < names.GetSize(); ++i)
                    childNames.push_back(names[i]);
        }
        // 3. The children, each occurrence a window of its own.
        for (const CString& child : childNames)
            AddChild(CreateCoreFromTemplate(pIni, child));
        // 4. Region.
        CPtrArray rects;
        if (pIni->ReadRects(name, "wnd_region_rects", rects, FALSE)) {
            for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
                // ReadRects hands over RECT objects on the heap; each is copied and then deleted
                // here.
                m_regionRects.push_back(*static_cast<RECT*>(rects[i]));
                delete static_cast<RECT*>(rects[i]);
            }
            m_bRegion = TRUE;
        }
        // 5. Ident, after the children took theirs.
        int ident = -1;
        if (!pIni->ReadInt(name, "wnd_ident", ident, false) || ident == -1)
            ident = NextAutoIdent();
        m_nIdent = ident;
        // 6. Faces.
        for (int n = 1;; ++n) {
            auto face = ReadFace(pIni, "face", name, n);
            if (!face)
                break;
            m_faces.push_back(std::move(face));
        }
        int count = 0;
        SIZE size{};
        POINT start{}, shift{};
        // These keys describe a strip of equal faces, and all four are needed. With start (0, 0),
        // size 20 by 10 and shift (20, 0), k = 2 takes the source from (40, 0) to (60, 10). Strip
        // faces follow the numbered ones in m_faces.
        if (pIni->ReadInt(name, "faces_count", count, false) && count != 0 &&
            pIni->ReadSize(name, "faces_size", size, FALSE) && pIni->ReadPoint(name, "faces_start", start, FALSE) &&
            pIni->ReadPoint(name, "faces_shift", shift, FALSE)) {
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
            int active = 0;
            // face_active counts from 1, so 3 selects m_faces[2]. The value 0 gives -1, for which
            // GetActiveFace returns null.
            m_nActiveFace = pIni->ReadInt(name, "face_active", active, false) ? active - 1 : 0;
        }
        // 8. Titles.
        CStringArray titles;
        if (pIni->ReadStrings(name, "wnd_title", titles, FALSE)) {
            m_pTitles = std::make_unique<CStringArray>();
            for (INT_PTR i = 0; i < titles.GetSize(); ++i)
                m_pTitles->Add(titles[i]);
        }
        // 9. Flags.
        int value = 0;
        if (pIni->ReadInt(name, "wnd_reparent", value, false) && value != 0)
            m_dwFlags |= LUMO_WF_REPARENT;
        if (pIni->ReadInt(name, "wnd_tabstop", value, false) && value != 0)
            m_dwFlags |= LUMO_WF_TABSTOP;
        if (pIni->ReadInt(name, "wnd_auto_child_reposition", value, false) && value != 0)
            m_dwFlags |= LUMO_WF_AUTOCHILDPOS;
        return TRUE;
    }
    LUMO_CATCH_RAISE("CLumoWnd::CreateFromTemplate")
}

// Builds one child of this window and hands it to the caller, who then owns it. Failures are
// thrown, not returned as null, so CreateFromTemplate adds the result without a test.
CLumoWnd* CLumoWnd::CreateCoreFromTemplate(CLumoIni* pIni, const char* name)
{
    try {
        CString type;
        if (!pIni->ReadString(name, "wnd_type", type, FALSE))
            LUMO_THROW(EK_EXTERNAL, ReportText("Reading of property of window named %s from template failed => No "
                                               "wnd_type specified or bad wnd name\n",
                                               name)
                                        .c_str());
        const int code = TypeFromName(type);
        if (code <= LUMO_FRAME)
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Window named %s has the type %s, which no window can be built of\n", name,
                                  static_cast<LPCTSTR>(type))
                           .c_str());
        if (!g_constructors[code])
            LUMO_THROW(EK_EXTERNAL, ReportText("Window named %s has the type %s, which is not available\n", name,
                                               static_cast<LPCTSTR>(type))
                                        .c_str());
        if (IsBeingRead(name))
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Window named %s contains itself among its children\n", name).c_str());
        // Held by unique_ptr so that a failed or throwing read frees the child along with the
        // children it has already added.
        std::unique_ptr<CLumoWnd> wnd(g_constructors[code]());
        wnd->m_nType = code;
        wnd->m_pOwner = this;
        if (!wnd->CreateFromTemplate(pIni, name))
            LUMO_THROW(EK_EXTERNAL, ReportText("Creation of window %s from template failed\n", name).c_str());
        return wnd.release();
    }
    LUMO_CATCH_RAISE("CLumoWnd::CreateCoreFromTemplate")
}

// Creates the real window, hidden, and ties it to this object. The parent may be null: a child
// then goes to the first top-level window if there is one, while popups and top-level windows get
// the desktop.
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
        // The class is registered once per process. The flag is set only on success, so after a
        // failure the next window tries again.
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
        // Whatever style is passed in, the window starts hidden, so nothing shows before
        // ShowWindows runs.
        style &= ~WS_VISIBLE;
        const char* caption = nullptr;
        if (!bChild && m_pTitles && !m_pTitles->IsEmpty())
            caption = (*m_pTitles)[0];
        if (!CreateEx(exStyle, windowClass ? windowClass : WindowClassName(), caption, style, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, hParent, nullptr, pParent))
            return FALSE;
        ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Only the first window that is no child is taken. Once its destructor has cleared the
        // pointer, the next one created takes its place.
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

CLumoFrameWnd* CLumoWnd::GetFrame() const { return dynamic_cast<CLumoFrameWnd*>(m_pFrame); }

CPicture* CLumoWnd::GetFaceBitmap() const
{
    if (CLumoFrameWnd* frame = GetFrame(); frame && frame->m_pFaceBitmap)
        return frame->m_pFaceBitmap;
    return CPicture::GetDefault();
}

// The index may be out of range, as with no faces or a face_active of 0; null then means there is
// nothing to draw. The face stays owned by m_faces.
CLumoFace* CLumoWnd::GetActiveFace() const
{
    if (m_nActiveFace < 0 || m_nActiveFace >= static_cast<int>(m_faces.size()))
        return nullptr;
    return m_faces[static_cast<size_t>(m_nActiveFace)].get();
}

// Without a frame the report is dropped. m_nLastIdent is set before the dispatch so that the
// handler can already read the sender's ident.
void CLumoWnd::NotifyFrame(UINT code, int a, int b, int c)
{
    if (CLumoFrameWnd* frame = GetFrame()) {
        frame->m_nLastIdent = m_nIdent;
        frame->DispatchChildMessage(code, this, a, b, c, TRUE);
    }
}

// Searches depth first, this window before its children, so if an ident occurs twice the first one
// met wins.
CLumoWnd* CLumoWnd::FindByIdent(int ident)
{
    if (m_nIdent == ident)
        return this;
    for (POSITION pos = m_childs.GetHeadPosition(); pos;)
        if (CLumoWnd* found = static_cast<CLumoWnd*>(m_childs.GetNext(pos))->FindByIdent(ident))
            return found;
    return nullptr;
}

CLumoWnd* CLumoWnd::GetChild(int index)
{
    POSITION pos = index >= 0 ? m_childs.FindIndex(index) : nullptr;
    return pos ? static_cast<CLumoWnd*>(m_childs.GetAt(pos)) : nullptr;
}

// Needs a real window and returns 0 without one. The ident serves as the timer id, so a second
// call resets the same timer to the new interval instead of adding one.
UINT CLumoWnd::StartTimer(UINT milliseconds)
{
    if (!m_hWnd)
        return 0;
    const UINT_PTR id = SetTimer(static_cast<UINT_PTR>(m_nIdent), milliseconds, &LumoTimerProc);
    if (id)
        m_dwFlags |= LUMO_WF_TIMER;
    return static_cast<UINT>(id);
}

// Switches to another set of children while the tree is live. Children are matched by ident, so
// one whose ident is in the new config keeps its window and state; the others are destroyed, and
// missing ones are built, placed and created one by one.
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
    for (POSITION pos = m_childs.GetHeadPosition(); pos;) {
        // GetNext has moved pos on, so removing the old node does not break the loop. The node
        // goes first because DestroyWindows may delete the child.
        POSITION at = pos;
        auto* child = static_cast<CLumoWnd*>(m_childs.GetNext(pos));
        if (!inConfig(child->m_nIdent)) {
            m_childs.RemoveAt(at);
            child->DestroyWindows();
        }
    }
    // Creation of the entries no child stands for.
    for (const CLumoGroupEntry* entry : entries) {
        bool present = false;
        for (POSITION pos = m_childs.GetHeadPosition(); pos && !present;)
            present = static_cast<CLumoWnd*>(m_childs.GetNext(pos))->m_nIdent == entry->nIdent;
        if (present)
            continue;
        CString type;
        if (!pIni->ReadString(entry->strName, "wnd_type", type, FALSE))
            continue;
        const int code = TypeFromName(type);
        if (code <= LUMO_FRAME || !g_constructors[code])
            continue;
        CLumoWnd* child = g_constructors[code]();
        child->m_nType = code;
        child->m_pOwner = this;
        AddChild(child);
        try {
            if (!child->CreateFromTemplate(pIni, entry->strName))
                continue;
        } catch (const Exception&) {
            continue;
        }
        // With LUMO_WF_REPARENT the child is placed in the owner's rectangle. Placing must come
        // before CreateWindows, which creates the window at m_rect.
        const RECT area = (m_dwFlags & LUMO_WF_REPARENT) && m_pOwner ? m_pOwner->m_rect : m_rect;
        child->Reposition(area);
        child->CreateWindows(m_pFrame);
        if (bShow)
            child->ShowWindows(SW_SHOW);
    }
    // The focus may have been in a child that is now gone.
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
    // A window larger than the client starts at 0: in a client 300 wide, width 100 gives left 100,
    // while width 400 gives -50 and so 0. Only m_rect changes here.
    m_rect.left = std::max(0, static_cast<int>((client.right - client.left) - width) / 2);
    m_rect.top = std::max(0, static_cast<int>((client.bottom - client.top) - height) / 2);
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
}

void CLumoWnd::FocusFirstTabstop()
{
    CLumoWndTabstops tabstops;
    tabstops.Init(this);
    if (!tabstops.IsEmpty()) {
        auto* first = static_cast<CLumoWnd*>(tabstops[0]);
        if (first->m_hWnd)
            first->SetFocus();
    }
}

// Goes through screen coordinates, since the two windows have different origins. Without a frame
// or a handle the point comes back unconverted.
CPoint CLumoWnd::ToFrameClient(CPoint point) const
{
    CLumoFrameWnd* frame = GetFrame();
    if (!frame || !frame->m_hWnd || !m_hWnd)
        return point;
    ::ClientToScreen(m_hWnd, &point);
    ::ScreenToClient(frame->m_hWnd, &point);
    return point;
}

// ---------------------------------------------------------------------------
// Message handling.

void CLumoWnd::OnPaint()
{
    // Needed even when there is no face: CPaintDC validates the update region, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (CLumoFace* face = GetActiveFace())
        DrawFace(&dc, face, GetFaceBitmap());
}

// The message is not passed on, so the class brush does not paint over the window before OnPaint
// draws the face.
BOOL CLumoWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CLumoWnd::OnLButtonDown(UINT, CPoint point)
{
    Default();
    // The frame gets drag points in its own client coordinates, so they stay comparable whichever
    // window reports them.
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameWnd* frame = GetFrame())
            frame->OnDragStart(ToFrameClient(point));
    NotifyFrame(WM_LBUTTONDOWN, 0, 0, 0);
}

void CLumoWnd::OnMouseMove(UINT, CPoint point)
{
    // Sent without a test of LUMO_WF_DRAGTHROUGH, so a drag goes on over windows that cannot start
    // one. The frame does not forward its own moves to itself.
    if (CLumoFrameWnd* frame = GetFrame(); frame && frame != this)
        frame->OnDragMove(ToFrameClient(point));
    NotifyFrame(WM_MOUSEMOVE, 0, 0, 0);
    Default();
}

void CLumoWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameWnd* frame = GetFrame())
            frame->OnDragEnd(ToFrameClient(point));
    NotifyFrame(WM_LBUTTONUP, 0, 0, 0);
}

// Double clicks arrive because CreatePhysicalWindow registers the class with CS_DBLCLKS.
void CLumoWnd::OnLButtonDblClk(UINT, CPoint)
{
    if (m_dwFlags & LUMO_WF_DRAGTHROUGH)
        if (CLumoFrameWnd* frame = GetFrame())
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
    // Default passes on the message now being handled, so when OnSysKeyDown calls here, Windows
    // still gets the system key while the frame is told WM_KEYDOWN.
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
