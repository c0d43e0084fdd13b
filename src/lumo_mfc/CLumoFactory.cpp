// The factory of the skin engine: builds a window of whatever type a
// template names, through the type table. It is a member of the base window
// but lives here, beside the table, so that the base class knows no class
// derived from it.
#include <lumo_mfc/CLumoWnd.h>

#include <lumo_mfc/CLumoWndTypes.h>

#include <base/Exception.h>

std::unique_ptr<CLumoWnd> CLumoWnd::MakeChild(CLumoIni* pIni, const char* name)
{
    CString typeName;
    if (!CLumoTemplate(pIni, name).String(kTypeKey, typeName))
        return nullptr;
    const CLumoWndType* type = CLumoWndTypes::Find(typeName);
    if (!type || type->code == LUMO_FRAME)
        return nullptr;
    std::unique_ptr<CLumoWnd> wnd = CLumoWndTypes::Make(*type);
    if (wnd)
        wnd->m_pOwner = this;
    return wnd;
}

std::unique_ptr<CLumoWnd> CLumoWnd::CreateCoreFromTemplate(CLumoIni* pIni, const char* name)
{
    try {
        CString typeName;
        if (!CLumoTemplate(pIni, name).String(kTypeKey, typeName))
            LUMO_THROW(EK_EXTERNAL, ReportText("Reading of property of window named %s from template failed => No "
                                               "wnd_type specified or bad wnd name\n",
                                               name)
                                        .c_str());
        const CLumoWndType* type = CLumoWndTypes::Find(typeName);
        if (!type || type->code == LUMO_FRAME)
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Window named %s has the type %s, which no window can be built of\n", name,
                                  static_cast<LPCTSTR>(typeName))
                           .c_str());
        if (!type->IsBuilt())
            LUMO_THROW(EK_EXTERNAL, ReportText("Window named %s has the type %s, which is not available\n", name,
                                               static_cast<LPCTSTR>(typeName))
                                        .c_str());
        if (IsTemplateBeingRead(name))
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Window named %s contains itself among its children\n", name).c_str());
        std::unique_ptr<CLumoWnd> wnd = MakeChild(pIni, name);
        if (!wnd->CreateFromTemplate(pIni, name))
            LUMO_THROW(EK_EXTERNAL, ReportText("Creation of window %s from template failed\n", name).c_str());
        return wnd;
    }
    LUMO_CATCH_RAISE("CLumoWnd::CreateCoreFromTemplate")
}
