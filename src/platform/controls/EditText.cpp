#include "EditText.h"

#include <win/edit.h>

#include <algorithm>
#include <cctype>

namespace platform::controls {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

bool EditText::Multiline() const { return (m_style & ES_MULTILINE) != 0; }
bool EditText::ReadOnly() const { return (m_style & ES_READONLY) != 0; }

void EditText::SetReadOnly(bool read_only)
{
    m_style = read_only ? (m_style | ES_READONLY) : (m_style & ~static_cast<DWORD>(ES_READONLY));
}

std::string EditText::Filter(std::string_view text) const
{
    std::string out(text);
    if (m_style & ES_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (m_style & ES_LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void EditText::SetText(std::string_view text)
{
    m_text = Filter(text);
    m_anchor = m_caret = 0;
}

std::string EditText::SelectedText() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }

size_t EditText::Fix(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    while (pos > 0 && pos < m_text.size() && IsContinuation(m_text[pos]))
        --pos;
    if (pos > 0 && pos < m_text.size() && m_text[pos - 1] == '\r' && m_text[pos] == '\n')
        --pos;
    return pos;
}

void EditText::SetSel(size_t anchor, size_t caret)
{
    m_anchor = Fix(anchor);
    m_caret = Fix(caret);
}

void EditText::MoveCaret(size_t pos, bool extend)
{
    m_caret = Fix(pos);
    if (!extend)
        m_anchor = m_caret;
}

size_t EditText::PrevPos(size_t pos) const
{
    pos = Fix(pos);
    if (pos == 0)
        return 0;
    if (pos >= 2 && m_text[pos - 1] == '\n' && m_text[pos - 2] == '\r')
        return pos - 2;
    --pos;
    while (pos > 0 && IsContinuation(m_text[pos]))
        --pos;
    return pos;
}

size_t EditText::NextPos(size_t pos) const
{
    pos = Fix(pos);
    if (pos >= m_text.size())
        return m_text.size();
    if (m_text[pos] == '\r' && pos + 1 < m_text.size() && m_text[pos + 1] == '\n')
        return pos + 2;
    ++pos;
    while (pos < m_text.size() && IsContinuation(m_text[pos]))
        ++pos;
    return pos;
}

size_t EditText::PrevWord(size_t pos) const
{
    pos = Fix(pos);
    while (pos > 0 && IsSpace(m_text[pos - 1]))
        --pos;
    while (pos > 0 && !IsSpace(m_text[pos - 1]))
        --pos;
    return Fix(pos);
}

size_t EditText::NextWord(size_t pos) const
{
    pos = Fix(pos);
    while (pos < m_text.size() && !IsSpace(m_text[pos]))
        ++pos;
    while (pos < m_text.size() && IsSpace(m_text[pos]))
        ++pos;
    return Fix(pos);
}

void EditText::Erase(size_t from, size_t to)
{
    m_text.erase(from, to - from);
    m_anchor = m_caret = from;
}

bool EditText::ReplaceSelection(std::string_view text, bool from_user)
{
    m_hit_limit = false;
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
    size_t room = m_limit - std::min(m_limit, m_text.size() - (end - start));
    if (insert.size() > room) {
        // Cut at a whole character so no broken UTF-8 sequence is stored.
        size_t cut = room;
        while (cut > 0 && IsContinuation(insert[cut]))
            --cut;
        if (cut > 0 && insert[cut - 1] == '\r' && insert[cut] == '\n')
            --cut;
        insert.resize(cut);
        m_hit_limit = true;
    }
    if (start == end && insert.empty())
        return false;
    m_text.replace(start, end - start, insert);
    m_anchor = m_caret = start + insert.size();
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
    if (m_caret == 0)
        return false;
    Erase(PrevPos(m_caret), m_caret);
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
    if (m_caret >= m_text.size())
        return false;
    Erase(m_caret, NextPos(m_caret));
    return true;
}

} // namespace platform::controls
