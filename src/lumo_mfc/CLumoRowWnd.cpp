/*
 * A row of static windows whose height comes from the template instead of the area:
 * CreateFromTemplate picks the mini or the normal height, and CalcRect applies it from the top of
 * the area.
 */
#include <lumo_mfc/CLumoRowWnd.h>

#include <lumo_mfc/CLumoIni.h>

IMPLEMENT_DYNAMIC(CLumoRowWnd, CLumoRowOfStaticWnds)

CLumoRowWnd::CLumoRowWnd() = default;

BOOL CLumoRowWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoRowOfStaticWnds::CreateFromTemplate(pIni, name))
        return FALSE;
    int stretchable = 0, minimized = 0;
    if (!pIni->ReadInt(name, "wnd_stretchable", stretchable, false) ||
        !pIni->ReadInt(name, "wnd_mini_height", m_nMiniHeight, false) ||
        !pIni->ReadInt(name, "wnd_normal_height", m_nNormalHeight, false) ||
        !pIni->ReadInt(name, "wnd_minimized", minimized, false))
        return FALSE;
    m_bStretchable = stretchable != 0;
    m_nMinStretchHeight = -1;
    if (m_bStretchable && !pIni->ReadInt(name, "wnd_min_stretch_height", m_nMinStretchHeight, false))
        return FALSE;
    m_nRowHeight = minimized ? m_nMiniHeight : m_nNormalHeight;
    return TRUE;
}

BOOL CLumoRowWnd::CalcRect(const RECT& area)
{
    if (area.bottom - area.top < 0)
        return FALSE;
    // Only the top and the width follow the area; a row higher than the area runs past its bottom.
    m_rect = {area.left, area.top, area.right, area.top + m_nRowHeight};
    return TRUE;
}
