#include <lumo_mfc/CLumoTabstopWnd.h>

#include <base/Exception.h>
#include <win/kernel.h>

IMPLEMENT_DYNAMIC(CLumoTabstopWnd, CLumoStaticWnd)

CLumoTabstopWnd::CLumoTabstopWnd() = default;

void CLumoTabstopWnd::Pop(CWnd* pParent)
{
    try {
        HWND focus = ::GetFocus();
        m_hFocusWnd = focus;
        m_pFocusWnd = focus ? CWnd::FromHandle(focus) : nullptr;
        if (!m_pFocusWnd)
            return; // the frame closes a marker that found no focus
        SIZE size{};
        if (!GetFaceSize(size))
            return;
        RECT focused{};
        ::GetWindowRect(focus, &focused);
        const RECT rect{focused.left - 6, focused.top - 6, focused.left - 6 + size.cx, focused.top - 6 + size.cy};
        m_dwFlags |= LUMO_WF_POPUP;
        if (!CreatePhysicalWindow(pParent, rect, TRUE, nullptr, 0, 0))
            LUMO_THROW(EK_INTERNAL, nullptr);
        m_rect = rect;
        ShowWindows(SW_SHOW);
        Invalidate(TRUE);
        SetFocus();
        UpdateWindow();
        ::Sleep(150);
    }
    LUMO_CATCH_RAISE("CLumoTabstopWnd::Pop failed")
}

void CLumoTabstopWnd::GiveFocusBack()
{
    if (!m_pFocusWnd)
        return;
    HWND focus = m_hFocusWnd;
    m_pFocusWnd = nullptr;
    m_hFocusWnd = nullptr;
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}
