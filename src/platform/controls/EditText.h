// The text and selection of an edit control, without any window: editing
// operations, caret steps and the rules of the edit styles (upper case,
// single line, read-only, text limit). The control's window procedure and
// its tests drive it.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::controls {

class EditText {
public:
    // The limit of typed and pasted text (bytes) of a new control, as the
    // standard control has it; text set by program is not cut. EM_LIMITTEXT
    // with 0 sets the largest limit.
    static constexpr size_t kDefaultLimit = 32767;
    static constexpr size_t kMaxLimit = 0x7FFFFFFE;

    explicit EditText(DWORD style = 0) : style_(style) {}

    DWORD Style() const { return style_; }
    bool Multiline() const;
    bool ReadOnly() const;
    void SetReadOnly(bool read_only);

    const std::string& Text() const { return text_; }
    // Replaces the whole text (upper-cased for ES_UPPERCASE; a single-line
    // control shows its line breaks on its one line); the caret goes to the
    // start.
    void SetText(std::string_view text);

    size_t Anchor() const { return anchor_; }
    size_t Caret() const { return caret_; }
    size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }
    std::string SelectedText() const;
    // Sets anchor and caret, each kept within the text and moved off the
    // middle of a line break or a multi-byte character.
    void SetSel(size_t anchor, size_t caret);
    // Moves the caret; extend keeps the anchor (shift held), otherwise the
    // selection collapses at the new caret.
    void MoveCaret(size_t pos, bool extend);

    size_t Limit() const { return limit_; }
    void SetLimit(size_t limit) { limit_ = limit == 0 ? kMaxLimit : limit; }

    // Replaces the selection with text as typed or pasted, applying the
    // style rules; the part beyond the limit is dropped. Returns true when
    // the text changed. from_user: refused for a read-only control.
    bool ReplaceSelection(std::string_view text, bool from_user);
    // Backspace and Delete: the selection, else one character (a line break
    // counts as one) before or after the caret. False when nothing changed.
    bool DeleteBackward();
    bool DeleteForward();
    // True when the last ReplaceSelection dropped text at the limit.
    bool HitLimit() const { return hit_limit_; }

    // Caret steps over whole characters and line breaks.
    size_t PrevPos(size_t pos) const;
    size_t NextPos(size_t pos) const;
    // Word steps (Ctrl+Left/Right): to the start of the previous / next word.
    size_t PrevWord(size_t pos) const;
    size_t NextWord(size_t pos) const;

private:
    size_t Fix(size_t pos) const;
    std::string Filter(std::string_view text) const;
    void Erase(size_t from, size_t to);

    DWORD style_ = 0;
    std::string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = kDefaultLimit;
    bool hit_limit_ = false;
};

} // namespace platform::controls
