// The window procedure of the standard edit control (class "EDIT") and the
// per-window state behind it.
#pragma once

#include "EditLayout.h"
#include "EditText.h"

#include <win/gdi.h>
#include <win/user.h>

#include <string>

namespace platform::controls {

// Registers the "EDIT" class for the process (idempotent).
bool RegisterEditClass();

class EditControl {
public:
    explicit EditControl(HWND hwnd, DWORD style);
    ~EditControl();
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    // Geometry.
    RECT FormatRect() const;
    int VisibleLines() const;
    int Measure(std::string_view text) const;
    void Relayout();
    void UpdateScrollBars();
    POINT PosToPoint(size_t pos) const;
    size_t PointToPos(POINT pt) const;
    int LineX(size_t line) const;  // x of a line's start, with alignment

    // Behaviour.
    void OnKeyDown(UINT vk);
    void OnChar(unsigned char c);
    void OnMouseDown(POINT pt, bool extend);
    void OnMouseMove(POINT pt);
    void OnDoubleClick(POINT pt);
    void MoveVertically(int lines, bool extend);
    void Copy() const;
    void Cut();
    void Paste();
    void TextChanged(bool notify);
    void SelectionChanged();
    bool ScrollTo(int first_line, int x_offset);
    void ScrollToCaret();
    void Notify(WORD code);
    void ScrollRequest(bool vertical, WORD code);

    // Painting.
    void Paint();
    void ResetCaretBlink();

    HWND m_hwnd;
    EditText m_text;
    EditLayout m_layout;
    HFONT m_font = nullptr;
    HDC m_measure_dc = nullptr;
    const MeasureText m_measure;  // Measure, made once for the layout calls
    int m_line_height = 16;
    int m_avg_char = 7;
    int m_margin_left = 2;
    int m_margin_right = 2;
    int m_first_line = 0;
    int m_x_offset = 0;
    bool m_focused = false;
    bool m_caret_on = false;
    bool m_tracking = false;
    std::string m_pending;  // bytes of a UTF-8 character still arriving
    size_t m_pending_len = 0;
};

} // namespace platform::controls
