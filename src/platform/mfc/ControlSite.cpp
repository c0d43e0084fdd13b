// Control hosting: AfxEnableControlContainer, CWnd::CreateControl and the
// control sites that carry the controls' events to the event sink maps.
#include "ControlSite.h"

#include <mfc/CWinApp.h>

#include <platform/control_host.h>
#include <platform/report.h>

namespace {

bool g_bContainerEnabled = false;

} // namespace

void AfxEnableControlContainer()
{
    g_bContainerEnabled = true;
    platform::InitHostedControls();
}

bool COleControlSite::IsEnabled() { return g_bContainerEnabled; }

void AFX_CONTROLSITE_DELETER::operator()(COleControlSite* pSite) const { delete pSite; }

COleControlSite::~COleControlSite()
{
    if (m_pObject)
        m_pObject->Release();
}

HRESULT COleControlSite::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
        *ppvObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

// An event sink is called by dispatch identifier only; a caller that asks
// for type information or names is told so on standard error.
HRESULT COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    platform::Report("mfc", "the control site's GetTypeInfo is not implemented");
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    platform::Report("mfc", "the control site's GetIDsOfNames is not implemented");
    return E_NOTIMPL;
}

HRESULT COleControlSite::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*,
                                EXCEPINFO*, UINT*)
{
    // The handler may destroy the window and with it this site: nothing is
    // read after it runs.
    if (Dispatch(m_pWndCtrl, dispIdMember, pDispParams))
        return S_OK;
    if (m_pWndCtrl->m_hWnd)
        if (CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_pWndCtrl->m_hWnd)))
            Dispatch(parent, dispIdMember, pDispParams);
    // An event nobody handles is no failure.
    return S_OK;
}

bool COleControlSite::Dispatch(CWnd* pWnd, DISPID dispid, DISPPARAMS* pParams) const
{
    for (const AFX_EVENTSINKMAP* map = pWnd->GetEventSinkMap(); map; map = map->pBaseMap)
        for (const AFX_EVENTSINKMAP_ENTRY& entry : map->entries)
            if (entry.nCtlID == m_nID && entry.dispid == dispid)
                return (pWnd->*entry.pfnHandler)(pParams) != FALSE;
    return false;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    if (!COleControlSite::IsEnabled()) {
        platform::Report("mfc", "CWnd::CreateControl: control hosting is not enabled (AfxEnableControlContainer)");
        return FALSE;
    }
    if (m_hWnd) {
        platform::Report("mfc", "CWnd::CreateControl: the object already has a window");
        return FALSE;
    }
    if (pPersist || bStorage || bstrLicKey)
        platform::Report("mfc", "CWnd::CreateControl: saved control state and licence keys are not supported");
    std::unique_ptr<COleControlSite, AFX_CONTROLSITE_DELETER> site(new COleControlSite(this, nID));
    HWND hwnd = nullptr;
    const HRESULT hr = platform::CreateHostedControl(clsid, pParentWnd ? pParentWnd->m_hWnd : nullptr, rect, dwStyle,
                                                     nID, site.get(), &hwnd, &site->m_pObject);
    if (FAILED(hr))
        return FALSE;
    // The site goes with its window; a control whose window cannot be
    // attached goes at once, window and all.
    if (!SubclassWindow(hwnd))
        return FALSE;
    if (pszWindowName)
        ::SetWindowText(hwnd, pszWindowName);
    m_pCtrlSite = std::move(site);
    return TRUE;
}

LPUNKNOWN CWnd::GetControlUnknown() { return m_pCtrlSite ? m_pCtrlSite->m_pObject : nullptr; }

const AFX_EVENTSINKMAP* CWnd::GetEventSinkMap() const { return nullptr; }
