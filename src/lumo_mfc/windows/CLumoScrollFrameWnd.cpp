#include <lumo_mfc/CLumoScrollFrameWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSliderWnd.h>

#include <base/Exception.h>

IMPLEMENT_DYNAMIC(CLumoScrollFrameWnd, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kVScroll{.name = "sf_vscroll", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr CLumoKey kHScroll{.name = "sf_hscroll", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kVScroll, &kHScroll};

// Adds b to a's linked windows, once.
void Link(CLumoWnd* a, CLumoWnd* b)
{
    for (INT_PTR i = 0; i < a->m_linked.GetSize(); ++i)
        if (a->m_linked[i] == b)
            return;
    a->m_linked.Add(b);
}

// Links the slider of a box (its second child) and the scrolled window both
// ways; raises when the box is missing or holds no slider there. `child` is
// the box's 0-based place among the scroll frame's children.
void Couple(CLumoWnd* frame, CLumoWnd* scrolled, int child, const char* axis, const char* name)
{
    CLumoWnd* box = frame->GetChild(child);
    auto* slider = dynamic_cast<CLumoSliderWnd*>(box ? box->GetChild(1) : nullptr);
    if (!slider)
        LUMO_THROW(EK_EXTERNAL, ReportText("Scroll frame %s has no %s slider: its child %d must be a box holding a "
                                           "slider as its second child\n",
                                           name, axis, child + 1)
                                    .c_str());
    Link(scrolled, slider);
    Link(slider, scrolled);
}

} // namespace

const CLumoKeyTable CLumoScrollFrameWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoScrollFrameWnd::CLumoScrollFrameWnd() = default;

BOOL CLumoScrollFrameWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    t.Flag(kVScroll, m_bVScroll);
    t.Flag(kHScroll, m_bHScroll);
    if (!t.Complete())
        return FALSE;
    if (!m_bVScroll && !m_bHScroll)
        return TRUE;
    CLumoWnd* first = GetChild(0);
    CLumoWnd* scrolled = first ? first->GetChild(1) : nullptr;
    if (!scrolled)
        LUMO_THROW(EK_EXTERNAL,
                   ReportText("Scroll frame %s has no window to scroll as the second child of its first child\n",
                              name)
                       .c_str());
    if (m_bVScroll)
        Couple(this, scrolled, 1, "vertical", name);
    if (m_bHScroll)
        Couple(this, scrolled, m_childs.size() == 3 ? 2 : 1, "horizontal", name);
    return TRUE;
}
