/*
 * Cycles a static window through its faces on a timer: CreateFromTemplate reads the interval,
 * OnCreated starts the timer, and each tick moves the active face on and repaints.
 */
#include <lumo_mfc/CLumoStaticAnimWnd.h>

#include <lumo_mfc/CLumoIni.h>

IMPLEMENT_DYNAMIC(CLumoStaticAnimWnd, CLumoStaticWnd)

CLumoStaticAnimWnd::CLumoStaticAnimWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoStaticAnimWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    return pIni->ReadInt(name, "anim_latency", m_nLatency, false) ? TRUE : FALSE;
}

void CLumoStaticAnimWnd::OnCreated()
{
    CLumoStaticWnd::OnCreated();
    StartTimer(static_cast<UINT>(m_nLatency));
}

void CLumoStaticAnimWnd::OnTimerTick(DWORD)
{
    if (m_faces.empty())
        return;
    // With three faces the index runs 0, 1, 2, 0.
    if (m_nActiveFace < static_cast<int>(m_faces.size()) - 1)
        ++m_nActiveFace;
    else
        m_nActiveFace = 0;
    Invalidate(TRUE);
}
