/*
 * Edits a UTF-8 string through two byte offsets, anchor and caret, which bound the selection.
 * Positions handed in by callers pass through Fix, which moves them to the start of a character or
 * line break. Inserted text goes through Filter, then the single-line cut, then the limit, and
 * only then replaces the selection. A false result from an editing call means that text and
 * selection are as before.
 */
#include "EditText.h"

#include <win/edit.h>

#include <algorithm>
#include <cctype>

namespace platform::controls {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

bool EditText::Multiline() const { return (style_ & ES_MULTILINE) != 0; }
bool EditText::ReadOnly() const { return (style_ & ES_READONLY) != 0; }

void EditText::SetReadOnly(bool read_only)
{
    style_ = read_only ? (style_ | ES_READONLY) : (style_ & ~static_cast<DWORD>(ES_READONLY));
}

std::string EditText::Filter(std::string_view text) const
{
    std::string out(text);
    // Works byte by byte and keeps the length, so byte counts taken afterwards match what is
    // stored. With both styles set, upper case wins.
    if (style_ & ES_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (style_ & ES_LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void EditText::SetText(std::string_view text)
{
    text_ = Filter(text);
    anchor_ = caret_ = 0;
}

std::string EditText::SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

// Clamps first, then backs up to a character's first byte, then off the "\n" of a "\r\n" pair. In
// "a\r\nb", 2 becomes 1 and 9 becomes 4, the end.
size_t EditText::Fix(size_t pos) const
{
    pos = std::min(pos, text_.size());
    while (pos > 0 && pos < text_.size() && IsContinuation(text_[pos]))
        --pos;
    if (pos > 0 && pos < text_.size() && text_[pos - 1] == '\r' && text_[pos] == '\n')
        --pos;
    return pos;
}

void EditText::SetSel(size_t anchor, size_t caret)
{
    anchor_ = Fix(anchor);
    caret_ = Fix(caret);
}

void EditText::MoveCaret(size_t pos, bool extend)
{
    caret_ = Fix(pos);
    if (!extend)
        anchor_ = caret_;
}

size_t EditText::PrevPos(size_t pos) const
{
    pos = Fix(pos);
    if (pos == 0)
        return 0;
    if (pos >= 2 && text_[pos - 1] == '\n' && text_[pos - 2] == '\r')
        return pos - 2;
    --pos;
    while (pos > 0 && IsContinuation(text_[pos]))
        --pos;
    return pos;
}

size_t EditText::NextPos(size_t pos) const
{
    pos = Fix(pos);
    if (pos >= text_.size())
        return text_.size();
    if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n')
        return pos + 2;
    ++pos;
    while (pos < text_.size() && IsContinuation(text_[pos]))
        ++pos;
    return pos;
}

// Blanks are skipped before the word: in "ab  cd", 4 goes to 0 and 5 goes to 4.
size_t EditText::PrevWord(size_t pos) const
{
    pos = Fix(pos);
    while (pos > 0 && IsSpace(text_[pos - 1]))
        --pos;
    while (pos > 0 && !IsSpace(text_[pos - 1]))
        --pos;
    return Fix(pos);
}

size_t EditText::NextWord(size_t pos) const
{
    pos = Fix(pos);
    while (pos < text_.size() && !IsSpace(text_[pos]))
        ++pos;
    while (pos < text_.size() && IsSpace(text_[pos]))
        ++pos;
    return Fix(pos);
}

void EditText::Erase(size_t from, size_t to)
{
    text_.erase(from, to - from);
    anchor_ = caret_ = from;
}

bool EditText::ReplaceSelection(std::string_view text, bool from_user)
{
    hit_limit_ = false;
    if (from_user && ReadOnly())
        return false;
    std::string insert = Filter(text);
    if (!Multiline()) {
        // Typed and pasted text of a single-line control ends at its first
        // line break; text set by program is kept whole, on the one line.
        size_t brk = insert.find_first_of("\r\n");
        if (brk != std::string::npos)
            insert.resize(brk);
    }
    size_t start = SelStart(), end = SelEnd();
    // Limit 10 and 8 bytes with 3 selected leave 10 - 5 = 5. The min keeps the unsigned result at
    // 0 when SetText stored more than the limit.
    size_t room = limit_ - std::min(limit_, text_.size() - (end - start));
    if (insert.size() > room) {
        // Cut at a whole character so no broken UTF-8 sequence is stored.
        size_t cut = room;
        while (cut > 0 && IsContinuation(insert[cut]))
            --cut;
        if (cut > 0 && insert[cut - 1] == '\r' && insert[cut] == '\n')
            --cut;
        insert.resize(cut);
        hit_limit_ = true;
    }
    // Without a selection an empty insert changes nothing, though HitLimit may already be true.
    // With a selection it still deletes the selected text.
    if (start == end && insert.empty())
        return false;
    text_.replace(start, end - start, insert);
    anchor_ = caret_ = start + insert.size();
    return true;
}

bool EditText::DeleteBackward()
{
    if (ReadOnly())
        return false;
    if (HasSelection()) {
        Erase(SelStart(), SelEnd());
        return true;
    }
    if (caret_ == 0)
        return false;
    // A "\r\n" pair goes as one: in "a\r\n" with the caret at 3, bytes 1 and 2 are erased.
    Erase(PrevPos(caret_), caret_);
    return true;
}

bool EditText::DeleteForward()
{
    if (ReadOnly())
        return false;
    if (HasSelection()) {
        Erase(SelStart(), SelEnd());
        return true;
    }
    if (caret_ >= text_.size())
        return false;
    Erase(caret_, NextPos(caret_));
    return true;
}

} // namespace platform::controls
