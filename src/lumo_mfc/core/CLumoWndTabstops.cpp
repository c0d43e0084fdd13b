/*
 * Collects the flagged windows of a tree depth first, a parent ahead of its children, and steps
 * cyclically through that order.
 */
#include <lumo_mfc/CLumoWndTabstops.h>

#include <lumo_mfc/CLumoWnd.h>

#include <base/Exception.h>

namespace {

void Collect(CLumoWndTabstops& out, CLumoWnd* wnd)
{
    if (wnd->m_dwFlags & LUMO_WF_TABSTOP)
        out.Add(wnd);
    for (CLumoWnd* child : wnd->m_childs)
        Collect(out, child);
}

} // namespace

void CLumoWndTabstops::Init(CLumoWnd* pRoot)
{
    try {
        if (pRoot)
            Collect(*this, pRoot);
    }
    LUMO_CATCH_RAISE("CLumoWndTabstops::Init failed")
}

CLumoWnd* CLumoWndTabstops::Next(CWnd* pCurrent)
{
    if (IsEmpty())
        return nullptr;
    // With three entries, index 2 wraps to (2 + 1) % 3 = 0; a null or unlisted pCurrent falls
    // through to the first entry.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (static_cast<CWnd*>(static_cast<CLumoWnd*>(GetAt(i))) == pCurrent && pCurrent)
            return static_cast<CLumoWnd*>(GetAt((i + 1) % GetSize()));
    return static_cast<CLumoWnd*>(GetAt(0));
}
