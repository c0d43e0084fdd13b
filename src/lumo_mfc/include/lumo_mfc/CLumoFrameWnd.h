// CLumoFrameWnd: the top-level skinned window, root of a window tree built
// from one skin file. It owns its template stores and holds its face bitmap
// (its own, or the one it shares with the main frame), is the parent of every real window of its tree, receives every
// notification of its windows (DispatchChildMessage), and lets the user
// move it by dragging any drag-through window, size it near its border,
// minimise, maximise and restore it (F8, F9, double click), close it (F10)
// and walk the tab stops with TAB.
#pragma once

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoTabstopWnd.h>
#include <lumo_mfc/CLumoWnd.h>

#include <memory>

class CPicture;

class CLumoFrameWnd : public CLumoWnd, public CLumoFrameLink {
    DECLARE_DYNAMIC(CLumoFrameWnd)

public:
    CLumoFrameWnd();
    ~CLumoFrameWnd() override;

    // The frame's own key (wnd_rect), after the common ones.
    static const CLumoKeyTable kTemplateKeys;
    // The frame a window belongs to; null before its real windows exist.
    static CLumoFrameWnd* Of(const CLumoWnd* pWnd);

    // Builds the frame from the skin file name + ".ini" of the data folder
    // (CLumoPaths). TRUE when the frame's real window and all real windows
    // of its tree exist; the frame is not shown.
    BOOL LoadSkin(const char* name);

    // Virtual operations added by the frame, in slot order.
    virtual BOOL DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset);
    void SetShowState(int nCommand) override;
    virtual void Maximize();

    // What the frame's windows ask of it.
    BOOL ReportChildEvent(int ident, UINT code, CLumoWnd* pSender, int a, int b, int c) override;
    CPicture* GetFrameFaceBitmap() const override { return m_pFaceBitmap.get(); }

    void PrePhysicalCreate() override;
    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    // The frame's handling of function keys (F8, F9, F10).
    void OnKey(UINT key, UINT flags);
    // Stacks the rows and places the other children (see the layout notes
    // in the implementation).
    BOOL LayoutRows();
    // The reaction to TAB pressed and released.
    void TabStep(BOOL bPressed);
    // The work area: the desktop minus the taskbar; FALSE when empty.
    static BOOL GetWorkArea(RECT& out);
    static CLumoFrameWnd* GetMainFrame();
    // The live frames in order of creation of their real windows.
    static const std::vector<CLumoFrameWnd*>& GetFrames();
    // Asks the frame to close by a posted close message, once; it leaves
    // the frame list at once. A frame already closing is left alone.
    void PostClose();
    // Whether the frame's closing has begun (a close was asked or runs).
    bool IsClosing() const { return m_bClosing; }

    // Mouse moving and sizing, with points in frame client coordinates.
    // Skin windows forward their mouse events here.
    void OnDragStart(CPoint point) override;
    void OnDragMove(CPoint point) override;
    void OnDragEnd(CPoint point) override;
    // The drag zone of a point (0 move, 1 right, 2 left, 3 top, 4 bottom,
    // 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right).
    int ZoneOf(CPoint point) const;

    // The engine's mouse-tracking flag: set while a skin window drags with
    // the mouse captured (frame moving and sizing, slider and list drags
    // share it).
    static bool IsMouseTracking();
    static void SetMouseTracking(bool bTracking);
    // The last point (screen coordinates) that lists, headers and sliders
    // measure their mouse movements from; one value for all of them.
    static POINT GetLastPoint();
    static void SetLastPoint(POINT point);

    CLumoIni* GetIni() { return &m_ini; }

    // Fields, in declaration order.
    int m_nShowState = LUMO_SS_NONE;
    RECT m_rcNormal{};
    // Shared with the frames whose skin names the face bitmap "default".
    std::shared_ptr<CPicture> m_pFaceBitmap;
    CLumoIni m_ini;
    CLumoIni m_varsIni;
    std::unique_ptr<CLumoTabstopWnd> m_pTabMarker;
    int m_nLastIdent = -1;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nDragZone = 0;

    // Message handling of the frame.
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void Relayout();

    bool m_bClosing = false;
    void DrawRubberBand(const RECT& rect);
    void SetZoneCursor(int zone);
    // Takes the tab marker down, giving the focus back to the marked window.
    void CloseTabMarker();
    // Removes the frame from the frame list.
    void Unregister();
};
