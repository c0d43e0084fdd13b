// COleControlSite: the place of one hosted control in its window. It holds
// the control's IUnknown (one reference) and is the control's event sink:
// each event goes to the event sink map of the window that hosts the
// control, then to that of the window's parent.
#pragma once

#include <mfc/CWnd.h>

#include <win/oaidl.h>

class COleControlSite final : public IDispatch {
public:
    COleControlSite(CWnd* pWndCtrl, UINT nID) : m_pWndCtrl(pWndCtrl), m_nID(nID) {}
    ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Whether AfxEnableControlContainer was called.
    static bool IsEnabled();

    // The site is owned by its window object: the reference count only
    // keeps the control's view of it honest.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_nRefs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;

    IUnknown* m_pObject = nullptr;
    CWnd* m_pWndCtrl;
    UINT m_nID;

private:
    // Runs the handler of wnd's event sink map for this control and event.
    bool Dispatch(CWnd* pWnd, DISPID dispid, DISPPARAMS* pParams) const;

    ULONG m_nRefs = 1;
};
