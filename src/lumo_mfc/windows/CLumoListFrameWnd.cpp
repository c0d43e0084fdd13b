/*
 * Joins a header and a list box into one unit. The base class builds the children first; then each
 * of the two gets a pointer to the other, and the header is placed as a strip above the list. The
 * order of the children matters, because they are fetched by position.
 */
#include <lumo_mfc/CLumoListFrameWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListHeadWnd.h>

#include <base/Exception.h>

IMPLEMENT_DYNAMIC(CLumoListFrameWnd, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kHeadHeight{.name = "lf_head_height", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .min = 0, .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kHeadHeight};

// Places a window by edges: left, top, right, bottom edge values.
void PlaceByEdges(CLumoStaticWnd* wnd, int top, int bottom)
{
    wnd->m_dwFlags |= LUMO_WF_EDGES;
    wnd->m_nLeftOrHAlign = 0;
    wnd->m_nTopOrVAlign = top;
    wnd->m_nRightOrX = -1;
    wnd->m_nBottomOrY = bottom;
}

} // namespace

const CLumoKeyTable CLumoListFrameWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoListFrameWnd::CLumoListFrameWnd() = default;

BOOL CLumoListFrameWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int height = 0;
    if (!t.Int(kHeadHeight, height))
        return FALSE;
    auto* head = dynamic_cast<CLumoListHeadWnd*>(GetChild(0));
    auto* list = dynamic_cast<CLumoListBoxWnd*>(GetChild(1));
    // The casts give null for a child of the wrong class, so a swapped order is reported here too.
    if (!head || !list)
        LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s: a listbox_frame needs a listbox_head as its first "
                                           "child and a listbox or listbox_static as its second\n",
                                           name)
                                    .c_str());
    // The header makes the list measure itself again while a column is dragged; the list takes its
    // column widths from the header.
    head->m_pList = list;
    list->m_pHead = head;
    // With lf_head_height=24 the header's bottom and the list's top are both 24, so the two meet
    // without a gap.
    PlaceByEdges(head, 0, height);
    PlaceByEdges(list, height, -1);
    return TRUE;
}
