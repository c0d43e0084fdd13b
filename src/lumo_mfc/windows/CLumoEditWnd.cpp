/*
 * Builds a Windows edit control from a template. CreateFromTemplate collects style bits in
 * m_dwEditStyle, and CreatePhysicalWindow hands them over when the control is created and then
 * fills in the titles as its text. The template must therefore be read before the window is made;
 * bits added later have no effect on an existing control.
 */
#include <lumo_mfc/CLumoEditWnd.h>

#include <lumo_mfc/CLumoIni.h>

#include <win/edit.h>

IMPLEMENT_DYNAMIC(CLumoEditWnd, CLumoCtrlWnd)

namespace {

// Each key adds style bits; the words are whole values, with case, so
// "Right" leaves the text left-aligned.
constexpr CLumoKey kMultiline{.name = "edit_multiline", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kAlign{.name = "edit_align", .kind = LumoKeyKind::Word, .words = "left|right|center",
                          .exact_words = true};
constexpr CLumoKey kFlags{.name = "edit_flags", .kind = LumoKeyKind::Word, .words = "none|uppercase",
                          .exact_words = true};
constexpr CLumoKey kReadOnly{.name = "edit_read_only", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kScrollVertical{.name = "edit_scroll_vertical", .kind = LumoKeyKind::Flag};
constexpr CLumoKey kScrollHorizontal{.name = "edit_scroll_horizontal", .kind = LumoKeyKind::Flag};
constexpr const CLumoKey* kKeys[] = {&kMultiline, &kAlign, &kFlags, &kReadOnly, &kScrollVertical, &kScrollHorizontal};

// Indexed by a word's position in the key's list, so the order must match it: "center" is word 2
// and gives ES_CENTER. The first entry adds no bits.
constexpr DWORD kAlignBits[] = {0, ES_RIGHT, ES_CENTER};
constexpr DWORD kFlagBits[] = {0, ES_UPPERCASE};

} // namespace

const CLumoKeyTable CLumoEditWnd::kTemplateKeys{&CLumoCtrlWnd::kTemplateKeys, kKeys};

BOOL CLumoEditWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoCtrlWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    auto flag = [&](const CLumoKey& key, DWORD bits) {
        BOOL on = FALSE;
        if (t.Flag(key, on) && on)
            m_dwEditStyle |= bits;
    };
    auto word = [&](const CLumoKey& key, const DWORD* bits) {
        // A negative index means no word matched; it must not reach the table, and the style stays
        // unchanged.
        if (const int index = t.Word(key); index >= 0)
            m_dwEditStyle |= bits[index];
    };
    flag(kMultiline, ES_MULTILINE);
    word(kAlign, kAlignBits);
    word(kFlags, kFlagBits);
    flag(kReadOnly, ES_READONLY);
    flag(kScrollVertical, ES_AUTOVSCROLL);
    flag(kScrollHorizontal, ES_AUTOHSCROLL);
    return t.Complete();
}

BOOL CLumoEditWnd::CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char*, DWORD dwStyle,
                                        DWORD dwExStyle)
{
    // The class name passed in is ignored in favour of the system's EDIT class. The style bits go
    // in at creation because Windows does not let an existing edit change some of them,
    // ES_MULTILINE among them.
    if (!CLumoCtrlWnd::CreatePhysicalWindow(pParent, rect, bChild, "EDIT", dwStyle | m_dwEditStyle, dwExStyle))
        return FALSE;
    // Each title is one line of a multi-line edit.
    if (m_pTitles && !m_pTitles->IsEmpty()) {
        CString text;
        for (INT_PTR i = 0; i < m_pTitles->GetSize(); ++i) {
            // The break goes before each title but the first, so "A" and "B" become "A\r\nB" with
            // no empty line at the end.
            if (i > 0)
                text += "\r\n";
            text += (*m_pTitles)[i];
        }
        SetWindowText(text);
    }
    return TRUE;
}
