/*
 * Turns the type names that templates use into window classes, through one constant table in which
 * an entry's position equals its type code. Lookup by code indexes the table, lookup by name scans
 * it without regard to case, and the entry found is then handed to the builder, which creates the
 * window and stamps it with the code. A compile-time check keeps the table and the codes in step,
 * so a new type needs its code, its table line and its class together.
 */
#include <lumo_mfc/CLumoWndTypes.h>

#include <lumo_mfc/CLumoButtonWnd.h>
#include <lumo_mfc/CLumoButtonsWnd.h>
#include <lumo_mfc/CLumoCheckboxFrameWnd.h>
#include <lumo_mfc/CLumoCtrlWnd.h>
#include <lumo_mfc/CLumoDirect3DWnd.h>
#include <lumo_mfc/CLumoEditWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoHtmlWnd.h>
#include <lumo_mfc/CLumoListBoxStaticWnd.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListFrameWnd.h>
#include <lumo_mfc/CLumoListHeadWnd.h>
#include <lumo_mfc/CLumoPopupMenuWnd.h>
#include <lumo_mfc/CLumoRowOfStaticWnds.h>
#include <lumo_mfc/CLumoRowOfWnds.h>
#include <lumo_mfc/CLumoRowWnd.h>
#include <lumo_mfc/CLumoScrollFrameWnd.h>
#include <lumo_mfc/CLumoSheetBtnWnd.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <lumo_mfc/CLumoSheetBtnsWnd.h>
#include <lumo_mfc/CLumoSliderFrameWnd.h>
#include <lumo_mfc/CLumoSliderWnd.h>
#include <lumo_mfc/CLumoStaticAnimWnd.h>
#include <lumo_mfc/CLumoStaticGroupWnd.h>
#include <lumo_mfc/CLumoStaticTextWnd.h>
#include <lumo_mfc/CLumoStaticWnd.h>
#include <lumo_mfc/CLumoStretchGroupWnd.h>
#include <lumo_mfc/CLumoStretchWnd.h>
#include <lumo_mfc/CLumoSwitchWnd.h>
#include <lumo_mfc/CLumoTabstopWnd.h>

#include <strings.h>

namespace {

// Wraps the construction of a class in a plain function, so that the table can hold its address as
// a constant. The result has no owner yet; CLumoWndTypes::Make puts it into a unique_ptr at once.
template <class T>
CLumoWnd* Make()
{
    return new T;
}

// Shared by the entries that name no key table of their own class. A type that gains template keys
// of its own must point to its own table instead.
constexpr const CLumoKeyTable* kStatic = &CLumoStaticWnd::kTemplateKeys;

// One entry per type code, in code order.
constexpr CLumoWndType kTypes[] = {
    {LUMO_FRAME, "frame", nullptr, &CLumoFrameWnd::kTemplateKeys},
    {LUMO_ROW, "row", &Make<CLumoRowWnd>, &CLumoRowWnd::kTemplateKeys},
    {LUMO_STATIC, "static", &Make<CLumoStaticWnd>, kStatic},
    {LUMO_STRETCH, "stretch", &Make<CLumoStretchWnd>, kStatic},
    {LUMO_STRETCH_GROUP, "stretch_group", &Make<CLumoStretchGroupWnd>, kStatic},
    {LUMO_STATIC_GROUP, "static_group", &Make<CLumoStaticGroupWnd>, kStatic},
    {LUMO_SCROLL_FRAME, "scroll_frame", &Make<CLumoScrollFrameWnd>, &CLumoScrollFrameWnd::kTemplateKeys},
    {LUMO_LISTBOX_HEAD, "listbox_head", &Make<CLumoListHeadWnd>, &CLumoListHeadWnd::kTemplateKeys},
    {LUMO_LISTBOX_FRAME, "listbox_frame", &Make<CLumoListFrameWnd>, &CLumoListFrameWnd::kTemplateKeys},
    {LUMO_BUTTON, "button", &Make<CLumoButtonWnd>, kStatic},
    {LUMO_BUTTONS, "buttons", &Make<CLumoButtonsWnd>, &CLumoButtonsWnd::kTemplateKeys},
    {LUMO_SWITCH, "switch", &Make<CLumoSwitchWnd>, kStatic},
    {LUMO_SHEETBTN, "sheetbtn", &Make<CLumoSheetBtnWnd>, kStatic},
    {LUMO_SHEETBTNS, "sheetbtns", &Make<CLumoSheetBtnsWnd>, &CLumoSheetBtnsWnd::kTemplateKeys},
    {LUMO_LISTBOX, "listbox", &Make<CLumoListBoxWnd>, &CLumoListBoxWnd::kTemplateKeys},
    {LUMO_SLIDER, "slider", &Make<CLumoSliderWnd>, &CLumoSliderWnd::kTemplateKeys},
    {LUMO_SLIDER_FRAME, "slider_frame", &Make<CLumoSliderFrameWnd>, kStatic},
    {LUMO_CHECKBOX_FRAME, "checkbox_frame", &Make<CLumoCheckboxFrameWnd>,
     &CLumoCheckboxFrameWnd::kTemplateKeys},
    {LUMO_STATIC_TEXT, "static_text", &Make<CLumoStaticTextWnd>, &CLumoStaticTextWnd::kTemplateKeys},
    {LUMO_ROW_OF_STATIC_WNDS, "row_of_static_wnds", &Make<CLumoRowOfStaticWnds>,
     &CLumoRowOfStaticWnds::kTemplateKeys},
    {LUMO_HTML, "html", &Make<CLumoHtmlWnd>, &CLumoHtmlWnd::kTemplateKeys},
    {LUMO_ROW_OF_WNDS, "row_of_wnds", &Make<CLumoRowOfWnds>, &CLumoRowOfWnds::kTemplateKeys},
    {LUMO_STATIC_ANIM, "static_anim", &Make<CLumoStaticAnimWnd>, &CLumoStaticAnimWnd::kTemplateKeys},
    {LUMO_SHEET_BTNS_SIMPLE, "sheet_btns_simple", &Make<CLumoSheetBtnsSimpleWnd>,
     &CLumoSheetBtnsSimpleWnd::kTemplateKeys},
    {LUMO_POPUP_MENU, "popup_menu", &Make<CLumoPopupMenuWnd>, &CLumoPopupMenuWnd::kTemplateKeys},
    {LUMO_LISTBOX_STATIC, "listbox_static", &Make<CLumoListBoxStaticWnd>,
     &CLumoListBoxStaticWnd::kTemplateKeys},
    {LUMO_EDIT, "edit", &Make<CLumoEditWnd>, &CLumoEditWnd::kTemplateKeys},
    {LUMO_WIN_CTRL, "win_ctrl", &Make<CLumoCtrlWnd>, &CLumoCtrlWnd::kTemplateKeys},
    {LUMO_DIRECT3D, "direct3D", &Make<CLumoDirect3DWnd>, kStatic},
    {LUMO_TABSTOP, "tabstop", &Make<CLumoTabstopWnd>, kStatic},
};
// Without this order Find(int) would answer with the wrong entry: with the lines of codes 1 and 2
// swapped, code 1 would give the class of code 2.
constexpr bool InCodeOrder()
{
    for (int code = 0; code < static_cast<int>(std::size(kTypes)); ++code)
        if (kTypes[code].code != code)
            return false;
    // A table that is in order but cut short passes the loop, so its length is compared as well.
    return std::size(kTypes) == LUMO_TYPE_COUNT;
}
static_assert(InCodeOrder(), "the type table holds every code once, at its own index");

} // namespace

std::span<const CLumoWndType> CLumoWndTypes::All() { return kTypes; }

// Both bounds are needed because the code is a plain int: -1 and LUMO_TYPE_COUNT give null.
const CLumoWndType* CLumoWndTypes::Find(int code)
{
    return code >= 0 && code < LUMO_TYPE_COUNT ? &kTypes[code] : nullptr;
}

// Null for a null or unknown name, so callers must test the result. "DIRECT3D" finds the entry
// "direct3D".
const CLumoWndType* CLumoWndTypes::Find(const char* name)
{
    if (!name)
        return nullptr;
    for (const CLumoWndType& type : kTypes)
        if (strcasecmp(type.name, name) == 0)
            return &type;
    return nullptr;
}

// Null for an entry without a make function, which in this table is the frame alone.
std::unique_ptr<CLumoWnd> CLumoWndTypes::Make(const CLumoWndType& type)
{
    if (!type.make)
        return nullptr;
    std::unique_ptr<CLumoWnd> wnd(type.make());
    // Other code tells windows apart by this code and not by class alone:
    // CLumoFrameWnd::LayoutRows skips a window derived from CLumoRowWnd whose code is not
    // LUMO_ROW.
    wnd->m_nType = type.code;
    return wnd;
}
