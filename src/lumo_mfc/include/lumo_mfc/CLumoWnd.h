// CLumoWnd: the base class of every skin window. A skin window is built
// from a window template (one INI group) by the factory
// (CreateCoreFromTemplate), owns its children in template order, may own a
// real window (always a direct child of its frame's real window, positioned
// in frame client coordinates), draws faces of the frame's face bitmap and
// reports every input event to the frame (NotifyFrame).
#pragma once

#include <lumo_mfc/CLumoChildList.h>
#include <lumo_mfc/CLumoFace.h>
#include <lumo_mfc/CLumoFrameLink.h>
#include <lumo_mfc/CLumoTemplate.h>
#include <mfc/afxwin.h>

#include <memory>
#include <string>
#include <vector>

class CLumoIni;
class CPicture;
struct CLumoScrollState;

// Window flags (m_dwFlags).
#define LUMO_WF_DRAGTHROUGH 0x1
#define LUMO_WF_PHYSICAL 0x2
#define LUMO_WF_VRESIZABLE 0x4
#define LUMO_WF_HRESIZABLE 0x8
#define LUMO_WF_EDGES 0x10
#define LUMO_WF_OWNED 0x20
#define LUMO_WF_TIMER 0x40
#define LUMO_WF_CREATED 0x80
#define LUMO_WF_REPOSITIONING 0x100
#define LUMO_WF_POPUP 0x200
#define LUMO_WF_OWNCREATE 0x400
#define LUMO_WF_ROWPLACED 0x800
#define LUMO_WF_AUTOCHILDPOS 0x1000
#define LUMO_WF_REPARENT 0x2000
#define LUMO_WF_OWNMESSAGES 0x4000
#define LUMO_WF_TABSTOP 0x8000
#define LUMO_WF_VSCROLL 0x10000
#define LUMO_WF_HSCROLL 0x20000

// Engine notification codes (besides the Windows message numbers).
#define LUMO_NC_DESTROY 16
#define LUMO_NC_REPOSITIONED 2024
#define LUMO_NC_SLIDER 2025
#define LUMO_NC_CREATED 2026
#define LUMO_NC_LISTROW 2027
#define LUMO_NC_PAGEREQUEST 2028
#define LUMO_NC_PAGECHANGED 2029

// Type codes of the type table.
enum LumoWndType : int {
    LUMO_FRAME = 0,
    LUMO_ROW = 1,
    LUMO_STATIC = 2,
    LUMO_STRETCH = 3,
    LUMO_STRETCH_GROUP = 4,
    LUMO_STATIC_GROUP = 5,
    LUMO_SCROLL_FRAME = 6,
    LUMO_LISTBOX_HEAD = 7,
    LUMO_LISTBOX_FRAME = 8,
    LUMO_BUTTON = 9,
    LUMO_BUTTONS = 10,
    LUMO_SWITCH = 11,
    LUMO_SHEETBTN = 12,
    LUMO_SHEETBTNS = 13,
    LUMO_LISTBOX = 14,
    LUMO_SLIDER = 15,
    LUMO_SLIDER_FRAME = 16,
    LUMO_CHECKBOX_FRAME = 17,
    LUMO_STATIC_TEXT = 18,
    LUMO_ROW_OF_STATIC_WNDS = 19,
    LUMO_HTML = 20,
    LUMO_ROW_OF_WNDS = 21,
    LUMO_STATIC_ANIM = 22,
    LUMO_SHEET_BTNS_SIMPLE = 23,
    LUMO_POPUP_MENU = 24,
    LUMO_LISTBOX_STATIC = 25,
    LUMO_EDIT = 26,
    LUMO_WIN_CTRL = 27,
    LUMO_DIRECT3D = 28,
    LUMO_TABSTOP = 29,
    LUMO_TYPE_COUNT = 30,
};

// One entry of a child group: the ident drawn for it and its template.
struct CLumoGroupEntry {
    int nIdent = -1;
    CString strName;
};
using CLumoChildGroup = std::vector<CLumoGroupEntry>;
// A group config: 0-based group indices in the order written.
using CLumoGroupConfig = std::vector<int>;

class CLumoWnd : public CWnd {
    DECLARE_DYNAMIC(CLumoWnd)

public:
    CLumoWnd();
    ~CLumoWnd() override;

    // The keys every window template may have (see CLumoTemplate), among
    // them the type key the factory reads first and the ident, which other
    // windows read to find a window by its template, and the keys of the
    // numbered faces.
    static const CLumoKeyTable kTemplateKeys;
    static const CLumoKey kTypeKey;
    static const CLumoKey kIdentKey;
    static const CLumoFaceKeys kFaceKeys;

    // The next automatic ident: -2, -3, ...
    static int NextAutoIdent();
    // Whether the template's read is running (a template that names itself
    // among its descendants is refused instead of read forever).
    static bool IsTemplateBeingRead(const char* name);

    // Virtual operations, in slot order.
    virtual void OnLinkedChange(CLumoScrollState* pState);
    virtual BOOL Reposition(const RECT& area);
    virtual BOOL CalcRect(const RECT& area);
    virtual BOOL RepositionChilds(const RECT& area);
    virtual void PrePhysicalCreate();
    virtual void OnCreated();
    virtual void ApplyRegion();
    virtual void MoveWindows();
    virtual void DestroyWindows();
    virtual void ShowWindows(int nCmdShow);
    virtual BOOL CreateWindows(CWnd* pFrame);
    virtual BOOL CreateFromTemplate(CLumoIni* pIni, const char* name);
    virtual BOOL CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass,
                                      DWORD dwStyle, DWORD dwExStyle);
    virtual void PrepareDC(CDC* pDC, int nFlag);
    virtual void OnTimerTick(DWORD dwTime);

    // The factory: builds the window of template `name` as a child of this
    // window (the caller appends it to m_childs) or raises Exception.
    std::unique_ptr<CLumoWnd> CreateCoreFromTemplate(CLumoIni* pIni, const char* name);
    // Reports an event to the frame under this window's ident; the frame's
    // answer (TRUE without a frame).
    BOOL NotifyFrame(UINT code, int a, int b, int c);
    // The same under another ident (windows that report for their parts).
    BOOL NotifyFrameAs(int ident, UINT code, int a, int b, int c);
    CLumoWnd* FindByIdent(int ident);
    CLumoWnd* GetChild(int index);
    UINT StartTimer(UINT milliseconds);
    BOOL SetActiveGroupConfig(CLumoIni* pIni, int index, BOOL bShow);
    BOOL GetFaceSize(SIZE& size);
    BOOL PtInClient(POINT point);
    void CenterIn(HWND hWnd);
    // The first tab stop of the subtree, parents before their children.
    CLumoWnd* FirstTabstop();
    void FocusFirstTabstop();

    // The frame this window belongs to (null before creation).
    CLumoFrameLink* GetFrameLink() const;
    // The face bitmap of this window's frame (or the default one).
    CPicture* GetFaceBitmap() const;
    CLumoFace* GetActiveFace() const;
    // The template name this window was read from.
    const CString& GetTemplateName() const { return m_strTemplate; }

    // Fields, in declaration order.
    int m_nType = 0;
    CLumoChildList m_childs;
    int m_nIdent = -1;
    std::unique_ptr<CStringArray> m_pTitles;
    CWnd* m_pFrame = nullptr;
    CLumoWnd* m_pOwner = nullptr;
    CPtrArray m_linked;
    std::vector<CLumoChildGroup> m_groups;
    std::vector<CLumoGroupConfig> m_groupConfigs;
    int m_nActiveConfig = -1;
    BOOL m_bRegion = FALSE;
    std::vector<RECT> m_regionRects;
    DWORD m_dwFlags = LUMO_WF_OWNED;
    int m_nActiveFace = -1;
    RECT m_rect{};
    std::vector<std::unique_ptr<CLumoFace>> m_faces;

    // Message handling common to all skin windows.
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnClose() override;

protected:
    // Reads child group n; false when there is none.
    bool ReadChildGroup(CLumoIni* pIni, const char* name, int n, CLumoChildGroup& group);
    // The point in this window's client coordinates, in the frame's.
    CPoint ToFrameClient(CPoint point) const;
    // A window of the type named by the template's wnd_type, owned by this
    // one, its template not read yet; null when the template names no type
    // the factory builds. Defined with the factory.
    std::unique_ptr<CLumoWnd> MakeChild(CLumoIni* pIni, const char* name);
    // Appends a built child; the window owns it from then on.
    void AddChild(std::unique_ptr<CLumoWnd> pChild) { m_childs.Append(std::move(pChild)); }
    // The real window's class name registered by the engine.
    static const char* WindowClassName();

    CString m_strTemplate;
};
