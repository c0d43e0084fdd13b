/*
 * Builds a list box whose rows come from its own template, either from a named file or from a
 * delimited string, and keeps its first column as wide as the client area. CreateFromTemplate
 * loads the data once and, outside a list frame, adds a private header object that holds a single
 * width. FitColumn writes the client width into the header when the window is created, painted or
 * resized, and the base class reads it back for its cells and its content width.
 */
#include <lumo_mfc/CLumoListBoxStaticWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoListDataFile.h>
#include <lumo_mfc/CLumoListDataString.h>
#include <lumo_mfc/CLumoPaths.h>

#include <base/Exception.h>

#include <string>

IMPLEMENT_DYNAMIC(CLumoListBoxStaticWnd, CLumoListBoxWnd)

namespace {

// "file" is tested first: a value holding both names a file source.
constexpr CLumoKey kDataType{.name = "listbox_data_type", .kind = LumoKeyKind::Word,
                             .need = LumoKeyNeed::Required, .words = "file|cstr"};
constexpr CLumoKey kDelimiter{.name = "listbox_data_delimiter", .kind = LumoKeyKind::String};
constexpr CLumoKey kDataSource{.name = "listbox_data_source", .kind = LumoKeyKind::String,
                               .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kDataType, &kDelimiter, &kDataSource};

constexpr int kFileSource = 0;
constexpr char kDefaultDelimiter = '#';
// The own header's column before the window has a width.
constexpr UINT kFirstColumnWidth = 20;

} // namespace

const CLumoKeyTable CLumoListBoxStaticWnd::kTemplateKeys{&CLumoListBoxWnd::kTemplateKeys, kKeys};

CLumoListBoxStaticWnd::CLumoListBoxStaticWnd() = default;

// The list's pointers go before what they point at.
CLumoListBoxStaticWnd::~CLumoListBoxStaticWnd()
{
    m_pData = nullptr;
    m_pHead = nullptr;
}

BOOL CLumoListBoxStaticWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoListBoxWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    const int type = t.Word(kDataType);
    CString delimiter;
    t.String(kDelimiter, delimiter);
    std::string source;
    t.Text(kDataSource, source);
    if (!t.Complete())
        return FALSE;
    // A negative index means that neither word matched. The raw value is read again so that the
    // report can quote it.
    if (type < 0) {
        CString value;
        t.String(kDataType, value);
        LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s: listbox_data_type %s names no data source (file or "
                                           "cstr)\n",
                                           name, static_cast<LPCTSTR>(value))
                                    .c_str());
    }
    std::string location;
    if (type == kFileSource) {
        m_pOwnData = std::make_unique<CLumoListDataFile>();
        location = CLumoPaths::DataFile(source.c_str());
    } else {
        // Only the first character of the delimiter counts: ";," splits at ';', and an empty value
        // falls back to '#'.
        m_pOwnData =
            std::make_unique<CLumoListDataString>(delimiter.IsEmpty() ? kDefaultDelimiter : delimiter[0]);
        location = source;
    }
    if (!m_pOwnData->Load(location.c_str()))
        LUMO_THROW(EK_EXTERNAL,
                   ReportText("WND template %s: the list data %s cannot be read\n", name, location.c_str()).c_str());
    // m_pData only refers to the data; m_pOwnData owns it. It is set after the load, so the list
    // does not see a source that failed to load.
    m_pData = m_pOwnData.get();
    // A list frame links its own header to this list once its children exist, so a private one is
    // made only elsewhere.
    if (!m_pOwner || m_pOwner->m_nType != LUMO_LISTBOX_FRAME) {
        m_pOwnHead = std::make_unique<CLumoListHeadWnd>();
        m_pOwnHead->m_widths.push_back(kFirstColumnWidth);
        m_pOwnHead->m_pList = this;
        m_pHead = m_pOwnHead.get();
    }
    return TRUE;
}

void CLumoListBoxStaticWnd::FitColumn()
{
    if (!m_pHead || m_pHead->m_widths.empty() || !m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const UINT width = static_cast<UINT>(client.right);
    // An unchanged width ends here, which keeps the call from every paint cheap.
    if (m_pHead->m_widths.front() == width)
        return;
    m_pHead->m_widths.front() = width;
    // The content width follows the column once the rows are measured.
    if (m_nRowHeight > 0) {
        CClientDC dc(this);
        UpdateMetrics(&dc);
    }
}

void CLumoListBoxStaticWnd::OnCreated()
{
    CLumoListBoxWnd::OnCreated();
    FitColumn();
}

void CLumoListBoxStaticWnd::OnPaint()
{
    // The column must have its width before the base class lays out and draws the cells.
    FitColumn();
    CLumoListBoxWnd::OnPaint();
}

void CLumoListBoxStaticWnd::OnSize(UINT nType, int cx, int cy)
{
    CLumoListBoxWnd::OnSize(nType, cx, cy);
    FitColumn();
}
