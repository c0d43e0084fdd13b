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

    HWND hwnd_;
    EditText text_;
    EditLayout layout_;
    HFONT font_ = nullptr;
    HDC measure_dc_ = nullptr;
    const MeasureText measure_;  // Measure, made once for the layout calls
    int line_height_ = 16;
    int avg_char_ = 7;
    int margin_left_ = 2;
    int margin_right_ = 2;
    int first_line_ = 0;
    int x_offset_ = 0;
    bool focused_ = false;
    bool caret_on_ = false;
    bool tracking_ = false;
    std::string pending_;  // bytes of a UTF-8 character still arriving
    size_t pending_len_ = 0;
};

} // namespace platform::controls
