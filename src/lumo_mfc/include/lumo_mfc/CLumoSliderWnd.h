// CLumoSliderWnd (wnd_type "slider"): a skinned scroll bar. Its first face
// is the track, stretched over the window; its second face is the thumb,
// placed along the track by the scroll state (total, visible, position) and
// stretched to its length. The user drags the thumb or pages by clicking
// beside it; each new position goes to the linked windows as a scroll state
// record and to the frame as notification 2025. Windows linked to it (a
// list) move it by sending their records of its axis.
//
// The program may also set total, visible and position directly and
// invalidate the window, to show progress.
#pragma once

#include <lumo_mfc/CLumoStretchWnd.h>

#include <cstdint>

class CLumoSliderWnd : public CLumoStretchWnd {
    DECLARE_DYNAMIC(CLumoSliderWnd)

public:
    CLumoSliderWnd();
    ~CLumoSliderWnd() override;

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    // Takes the record when it is of the slider's own axis.
    void OnLinkedChange(CLumoScrollState* pState) override;

    // How far the position may go: total - visible.
    int GetRange() const { return m_nTotal - m_nVisible; }
    // Sends a record with the slider's kind and position to every linked
    // window, then notifies the frame (2025).
    void ReportPosition();

    // Fields, in declaration order.
    int m_nDragStartPos = 0;
    int m_nMinSize = -1; // fixed minimum thumb length; -1: the thumb face's
    RECT m_rcThumb{};    // client coordinates, as last drawn
    int m_nTotal = 2;
    int m_nVisible = 0;
    int m_nPosition = 1;
    int m_nLineStep = 1;
    int m_nPageStep = 1;
    BOOL m_bCanGrow = FALSE;
    BOOL m_bVertical = FALSE;
    int m_nDistance = 0; // offset of the thumb across the track

    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    // The thumb's rectangle for the current state in a window of the given
    // size, with the thumb face's source size.
    RECT ThumbRect(SIZE window, SIZE face) const;
    // A position kept within 0 and the range.
    int Clamped(int64_t position) const;
    // The coordinate of a point along the slider's axis.
    LONG Along(POINT point) const { return m_bVertical ? point.y : point.x; }
    // Releases the capture and clears the engine's mouse-tracking flag.
    void EndDrag();
    // Repaints at once, without erasing (the track covers the old thumb).
    void Repaint();

    bool m_bDragging = false;
    POINT m_ptDragStart{}; // screen coordinates
};
