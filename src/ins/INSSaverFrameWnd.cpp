/*
 * Turns clicks, keys and page changes in the installer's main window into actions.
 * DispatchChildMessage runs the base class first, then picks a handler by the control identifier
 * in m_nLastIdent. ReadSetupIni fills m_setup and m_settings, which the about box, the web page
 * button and the installation use. ReadOptionsPage stores the options controls in
 * m_strInstallFolder and m_bDesktopIcon, and FillOptionsPage puts them back. Two flags steer the
 * rest: m_bInstalling blocks input during the installation, and m_bInstalled makes the next
 * activation close the window.
 */
#include <ins/INSSaverFrameWnd.h>

#include <ins/INSAttentionBox.h>

#include <base/Exception.h>
#include <base/ReportSink.h>
#include <base/LogFile.h>
#include <it/ITRegSetupInstall.h>
#include <lumo_mfc/CLumoSliderWnd.h>
#include <win/shellapi.h>
#include <win/shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(INSSaverFrameWnd, CLumoFrameWnd)

namespace {

// The longest path the folder browser's status line shows whole.
constexpr size_t kStatusTail = 37;

// The first range holds key down, key up and character; the second holds mouse move, the left
// button's press, release and double click, and the right button's press.
bool IsInput(UINT code)
{
    return (code >= WM_KEYDOWN && code <= WM_CHAR) || (code >= WM_MOUSEMOVE && code <= WM_RBUTTONDOWN);
}

// The browser's status line: the selected folder, or "..." and its last 37
// bytes for a longer path, cut where a character begins.
std::string StatusOf(const char* path)
{
    std::string text = path;
    if (text.size() <= kStatusTail)
        return text;
    // A path of 50 bytes starts at byte 13. If that byte continues a UTF-8 character, the start
    // moves forward, so the tail can be shorter than 37 bytes but not longer.
    size_t from = text.size() - kStatusTail;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        ++from;
    return "..." + text.substr(from);
}

// Called by the shell while the folder browser is open: once to preselect the drive root, then at
// selection changes to update the status line.
int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM lParam, LPARAM)
{
    if (msg == BFFM_INITIALIZED) {
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("c:\\"));
    } else if (msg == BFFM_SELCHANGED) {
        char path[MAX_PATH] = {};
        // Items without a file-system path fail here and leave the status line as it was.
        if (::SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path)) {
            const std::string status = StatusOf(path);
            ::SendMessage(hwnd, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(status.c_str()));
        }
    }
    return 0;
}

} // namespace

INSSaverFrameWnd::INSSaverFrameWnd() = default;

BOOL INSSaverFrameWnd::DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset)
{
    // While the install procedure runs (its boxes keep the message loop
    // going), nothing the user does acts on the window: the window only
    // repaints.
    if (m_bInstalling && IsInput(code)) {
        if (bReset)
            m_nLastIdent = -1;
        return TRUE;
    }
    BOOL result = TRUE;
    try {
        // FALSE instead of bReset keeps the identifier for the choice below; this method clears it
        // itself on its way out.
        result = CLumoFrameWnd::DispatchChildMessage(code, pSender, a, b, c, FALSE);
        if (m_nLastIdent == -1)
            return result;
        // Copied because a handler can open a box whose message loop dispatches further messages,
        // and those overwrite the member.
        const int ident = m_nLastIdent;
        if (code == WM_KEYDOWN) {
            OnKey(static_cast<UINT>(a), static_cast<UINT>(c));
        } else if (code == WM_LBUTTONUP) {
            switch (ident) {
            case INS_ID_TITLE_BUTTONS:
            case INS_ID_TITLE_BUTTONS + 1:
            case INS_ID_TITLE_BUTTONS + 2:
            case INS_ID_TITLE_BUTTONS + 3:
                OnFrameTitleButtons(ident);
                break;
            case INS_ID_ABOUT:
                ShowAbout();
                break;
            case INS_ID_WEB_PAGE:
                ::ShellExecute(m_hWnd, "open", m_settings.web_page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
                break;
            case INS_ID_HELP:
                ShowInfo(-1);
                break;
            case INS_ID_BROWSE:
                BrowseInstallFolder();
                break;
            case INS_ID_INSTALL:
                OnInstallStart(pSender);
                break;
            default:
                break;
            }
        } else if (code == LUMO_NC_PAGEREQUEST && ident == INS_ID_OPTIONS_TABS) {
            // Stores the controls' values before the tabs move to another page.
            ReadOptionsPage();
        } else if (code == LUMO_NC_PAGECHANGED && ident == INS_ID_OPTIONS_TABS) {
            FillOptionsPage();
        }
        m_nLastIdent = -1;
        return result;
    } catch (...) {
        // The exception ends here and does not reach the message loop. The identifier is cleared
        // so that the next message does not act on an old control.
        m_nLastIdent = -1;
        const std::string text = ReportText("DispatchChildMessage( %d ) failed\nexamine the program log to find out "
                                            "more about the problem\nconsult our support at company website",
                                            static_cast<int>(code))
                                     .c_str();
        ShowErrorText(text.c_str());
        return result;
    }
}

void INSSaverFrameWnd::ReadSetupIni()
{
    try {
        ITRegSetupInstall::RI(m_setup);
        m_settings = INSSettings::Read();
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ReadSetupIni")
}

void INSSaverFrameWnd::ShowInfo(int nPage)
{
    // -1 stands for the page now shown. Pages other than 0 and 2 have no text, so no box opens for
    // them.
    if (nPage == -1) {
        CLumoWnd* pages = FindByIdent(INS_ID_PAGES);
        if (!pages)
            return;
        nPage = pages->m_nActiveConfig;
    }
    const char* text = nullptr;
    if (nPage == 0)
        text = "\n\nBefore you proceed,\nplease agree with the license.";
    else if (nPage == 2)
        text = "\n\nSpecify installation options\npress 'ok' to begin the intallation of the dictionary.";
    if (text)
        ShowSkinnedBox(text, "InfoBoxMessage");
}

void INSSaverFrameWnd::ShowAbout()
{
    const ITProgInfo& p = m_setup.prog;
    const ReportText text("\n\n%s %s %s\n%s Installer version 2.0", p.brand.c_str(), p.name.c_str(),
                          p.version.c_str(), p.brand.c_str());
    ShowSkinnedBox(text.c_str(), "InfoBoxMessage");
}

BOOL INSSaverFrameWnd::BrowseInstallFolder()
{
    BROWSEINFO info{};
    info.hwndOwner = m_hWnd;
    info.pidlRoot = nullptr;
    info.lpszTitle = "Browse for the installation directory";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT;
    info.lpfn = &BrowseCallback;
    // Null when the user cancels; the method then returns FALSE and the folder field keeps its
    // text.
    LPITEMIDLIST chosen = ::SHBrowseForFolder(&info);
    BOOL got = FALSE;
    if (chosen) {
        char path[MAX_PATH] = {};
        if (::SHGetPathFromIDList(chosen, path)) {
            SetFolderField(path);
            got = TRUE;
        } else if (g_pCurrentLog) {
            g_pCurrentLog->Write("SHGetPathFromIDList");
        }
        // The shell allocated the item list and the caller owns it, so it goes back through the
        // shell's allocator even when no path could be read from it.
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(::SHGetMalloc(&allocator)) && allocator) {
            allocator->Free(chosen);
            allocator->Release();
        } else if (g_pCurrentLog) {
            g_pCurrentLog->Write("SHGetMalloc");
        }
    }
    return got;
}

void INSSaverFrameWnd::OnFrameTitleButtons(int nIdent)
{
    try {
        // The four title buttons have consecutive identifiers, so the difference is the button's
        // position, 0 to 3.
        switch (nIdent - INS_ID_TITLE_BUTTONS) {
        case 0:
            ShowAbout();
            break;
        case 1:
            SetShowState(LUMO_SS_MINIMIZED);
            break;
        case 2:
            // Switches between normal and maximized; in another state the button does nothing.
            if (m_nShowState == LUMO_SS_NORMAL)
                SetShowState(LUMO_SS_MAXIMIZED);
            else if (m_nShowState == LUMO_SS_MAXIMIZED)
                SetShowState(LUMO_SS_NORMAL);
            break;
        case 3:
            // Posted: the close button is still handling its release, and
            // closing destroys the whole window tree.
            PostMessage(WM_CLOSE);
            break;
        default:
            break;
        }
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "OnFrameTitleButtons failed")
}

void INSSaverFrameWnd::OnKey(UINT key, UINT)
{
    try {
        if (key == VK_F1)
            ShowInfo(-1);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "OnKey( %d ) failed", static_cast<int>(key))
}

// The edit control is child 2 of the field's child 0. Returns null if a level is missing or the
// control has no window yet, so callers must test the result.
CWnd* INSSaverFrameWnd::FolderField()
{
    CLumoWnd* field = FindByIdent(INS_ID_FOLDER_FIELD);
    CLumoWnd* holder = field ? field->GetChild(0) : nullptr;
    CLumoWnd* edit = holder ? holder->GetChild(2) : nullptr;
    return edit && edit->m_hWnd ? edit : nullptr;
}

void INSSaverFrameWnd::SetFolderField(const char* path)
{
    if (CWnd* field = FolderField()) {
        field->SetWindowText(path);
        field->Invalidate(TRUE);
    }
}

void INSSaverFrameWnd::ReadOptionsPage()
{
    if (CWnd* field = FolderField())
        field->GetWindowText(m_strInstallFolder);
    // Face 0 is the switched-on state, the same reading OnInstallStart uses. If the row is
    // missing, the stored choice stays.
    if (CLumoWnd* row = FindByIdent(INS_ID_DESKTOP_ROW))
        if (CLumoWnd* desktop = row->GetChild(0))
            m_bDesktopIcon = desktop->m_nActiveFace == 0;
}

void INSSaverFrameWnd::FillOptionsPage()
{
    // The default folder is filled in only while none is stored, so a folder the user typed or
    // browsed to survives page changes.
    if (m_strInstallFolder.IsEmpty())
        m_strInstallFolder = ("c:\\Program Files\\" + m_setup.ProductTitle()).c_str();
    SetFolderField(m_strInstallFolder);
    if (CLumoWnd* row = FindByIdent(INS_ID_DESKTOP_ROW))
        if (CLumoWnd* desktop = row->GetChild(0)) {
            desktop->m_nActiveFace = m_bDesktopIcon ? 0 : 1;
            if (desktop->m_hWnd)
                desktop->Invalidate(TRUE);
        }
    // The cast gives null both for a missing control and for one of another type. A visible part
    // of 0 shows the bar empty.
    if (auto* progress = dynamic_cast<CLumoSliderWnd*>(FindByIdent(INS_ID_PROGRESS))) {
        progress->m_nTotal = 99;
        progress->m_nVisible = 0;
        progress->m_nPosition = 0;
        if (progress->m_hWnd)
            progress->Invalidate(TRUE);
    }
}

// The bar shows the bytes done as its fill: a thumb that grows from the
// left, in thousandths of the product's size.
void INSSaverFrameWnd::ShowProgress(ULONGLONG done, ULONGLONG total)
{
    auto* progress = dynamic_cast<CLumoSliderWnd*>(FindByIdent(INS_ID_PROGRESS));
    if (!progress || !progress->m_hWnd)
        return;
    progress->m_nTotal = 1000;
    // 300 of 1200 bytes gives 250. The smaller of the two values is used, so the fill cannot pass
    // 1000, and a total of 0 shows a full bar instead of dividing by zero.
    progress->m_nVisible = total ? static_cast<int>(std::min(done, total) * 1000 / total) : 1000;
    progress->m_nPosition = 0;
    progress->Invalidate(FALSE);
    // Painted at once: the installation runs inside the button's handler, so a queued paint would
    // wait until it ends.
    progress->UpdateWindow();
}

void INSSaverFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CLumoFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        return;
    // The open boxes close, by posted messages: a box being destroyed may
    // still be in the list, and closing one at once would destroy a window
    // tree whose handler may still be running.
    const std::vector<CLumoFrameWnd*> frames = GetFrames();
    for (CLumoFrameWnd* frame : frames)
        if (frame != this)
            frame->PostClose();
    // The flag is set before the success box opens, so the window closes itself when it becomes
    // active again after that box.
    if (m_bInstalled)
        PostMessage(WM_CLOSE);
}

void INSSaverFrameWnd::OnClose()
{
    // After a successful installation the new Start menu folder is opened, before the base class
    // closes the window that serves as its owner.
    if (m_bInstalled)
        ::ShellExecute(m_hWnd, "open", m_strProgramsFolder, nullptr, nullptr, SW_SHOWNORMAL);
    CLumoFrameWnd::OnClose();
}
