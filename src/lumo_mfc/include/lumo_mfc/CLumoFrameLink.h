// CLumoFrameLink: what a skin window asks of the frame it belongs to. The
// frame window implements it; the base window reaches its frame only
// through it, so the base class knows no class derived from it.
#pragma once

#include <mfc/afxwin.h>

class CLumoWnd;
class CPicture;

class CLumoFrameLink {
public:
    virtual ~CLumoFrameLink() = default;

    // An event of one of the frame's windows: the ident becomes the frame's
    // last ident and the event goes to its dispatch, whose answer returns
    // (FALSE refuses a page change).
    virtual BOOL ReportChildEvent(int ident, UINT code, CLumoWnd* pSender, int a, int b, int c) = 0;
    // The face bitmap the frame's windows draw from; null when it has none.
    virtual CPicture* GetFrameFaceBitmap() const = 0;
    // Moving and sizing with the mouse, points in frame client coordinates.
    virtual void OnDragStart(CPoint point) = 0;
    virtual void OnDragMove(CPoint point) = 0;
    virtual void OnDragEnd(CPoint point) = 0;
    virtual void SetShowState(int nCommand) = 0;
};

// Show states of a frame, and the commands of SetShowState.
#define LUMO_SS_NONE 0
#define LUMO_SS_NORMAL 1
#define LUMO_SS_MINIMIZED 2
#define LUMO_SS_MAXIMIZED 3
#define LUMO_SS_MINIMIZED_MAX 4
// A SetShowState command, not a state: maximised <-> normal.
#define LUMO_SS_TOGGLE_MAX 5
