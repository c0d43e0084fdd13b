// CLumoListBoxStaticWnd (wnd_type "listbox_static"): a list box that makes
// its own data source from its template: the lines of a file of the data
// folder, or the pieces of a text. Outside a listbox_frame it has a header
// of its own (an object, not a window) with one column, which it keeps as
// wide as the window.
#pragma once

#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListData.h>
#include <lumo_mfc/CLumoListHeadWnd.h>

#include <memory>

class CLumoListBoxStaticWnd : public CLumoListBoxWnd {
    DECLARE_DYNAMIC(CLumoListBoxStaticWnd)

public:
    CLumoListBoxStaticWnd();
    ~CLumoListBoxStaticWnd() override;

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    void OnCreated() override;

    // Fields, in order: the own data source, and the own header (set when
    // the list owns its header: it is deleted with the list).
    std::unique_ptr<CLumoListData> m_pOwnData;
    std::unique_ptr<CLumoListHeadWnd> m_pOwnHead;

    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    // Sets the header's first column to the window's width.
    void FitColumn();
};
