// The folder browser: a modal dialog with the caller's title, an optional
// status line and a tree of the machine's drives and folders, drawn as an
// indented list that scrolls with a standard scroll bar.
//
// | input                         | result                                        |
// |-------------------------------|-----------------------------------------------|
// | click on a row                | the row selected; BFFM_SELCHANGED             |
// | double click, or click on [+] | the row's folders shown / hidden              |
// | Up / Down                     | the row above / below selected                |
// | Right / Left                  | folders shown / hidden, else parent selected  |
// | Enter, OK                     | the selected folder returned                  |
// | Escape, Cancel, close         | NULL returned                                 |
//
// Item lists hold one item: the folder's Windows path with its zero.

#include "Drawing.h"
#include "ModalDialog.h"

#include <platform/drives.h>
#include <platform/paths.h>
#include <platform/report.h>
#include <win/files.h>
#include <win/msgbox.h>
#include <win/scrollbar.h>
#include <win/shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace platform::controls {

namespace {

// ---------------------------------------------------------------------------
// The shell's allocator: blocks carry their size in front.

class TaskAllocator final : public IMalloc {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IMalloc)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One allocator serves the process and lives as long as it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The pointer handed out lies one Header past the start of the malloc block, and the other
    // methods step back by one Header to reach it, so they accept only pointers from this
    // allocator. A size of 0 still yields a block.
    void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override
    {
        if (cb > kMaxBlock)
            return nullptr;
        auto* block = static_cast<SIZE_T*>(std::malloc(sizeof(Header) + cb));
        if (!block)
            return nullptr;
        *block = cb;
        return reinterpret_cast<Header*>(block) + 1;
    }
    void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override
    {
        if (!pv)
            return Alloc(cb);
        if (cb == 0) {
            Free(pv);
            return nullptr;
        }
        // When this check or the realloc below fails, the old block stays allocated and unchanged,
        // so the caller still owns pv after that null result. Only a size of 0 frees it.
        if (cb > kMaxBlock)
            return nullptr;
        auto* block = static_cast<SIZE_T*>(std::realloc(reinterpret_cast<Header*>(pv) - 1, sizeof(Header) + cb));
        if (!block)
            return nullptr;
        *block = cb;
        return reinterpret_cast<Header*>(block) + 1;
    }
    void STDMETHODCALLTYPE Free(void* pv) override
    {
        if (pv)
            std::free(reinterpret_cast<Header*>(pv) - 1);
    }
    SIZE_T STDMETHODCALLTYPE GetSize(void* pv) override
    {
        // The size is the one asked for, without the header.
        return pv ? *reinterpret_cast<SIZE_T*>(reinterpret_cast<Header*>(pv) - 1) : static_cast<SIZE_T>(-1);
    }
    // -1 means that the allocator cannot tell, as it keeps no list of its blocks.
    int STDMETHODCALLTYPE DidAlloc(void* pv) override { return -1; }
    void STDMETHODCALLTYPE HeapMinimize() override {}

private:
    // Keeps the caller's block aligned as malloc's own.
    union Header {
        SIZE_T size;
        std::max_align_t align;
    };
    // A larger request would wrap around when the header is added.
    static constexpr SIZE_T kMaxBlock = static_cast<SIZE_T>(-1) - sizeof(Header);
};

TaskAllocator& Allocator()
{
    static TaskAllocator allocator;
    return allocator;
}

// Writes a two-byte item size, the path with its zero, and a two-byte zero that ends the list.
// "C:\" makes an item of 2 + 3 + 1 = 6 bytes in a block of 8. The block comes from the shared
// allocator and belongs to the caller; null means that the path was too long or memory ran out.
LPITEMIDLIST MakeIdList(const std::string& path)
{
    size_t item = sizeof(USHORT) + path.size() + 1;
    // The size field is a USHORT, so the longest path is 65535 - 3 = 65532 bytes.
    if (item > 0xFFFF)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(Allocator().Alloc(item + sizeof(USHORT)));
    if (!bytes)
        return nullptr;
    USHORT cb = static_cast<USHORT>(item);
    std::memcpy(bytes, &cb, sizeof(cb));
    std::memcpy(bytes + sizeof(USHORT), path.c_str(), path.size() + 1);
    std::memset(bytes + item, 0, sizeof(USHORT));
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// The path inside an item list; nothing for a list that is not one of ours.
std::optional<std::string> PathOfIdList(LPCITEMIDLIST pidl)
{
    if (!pidl)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const BYTE*>(pidl);
    USHORT cb = 0;
    std::memcpy(&cb, bytes, sizeof(cb));
    // The size field and the closing zero alone take 3 bytes. Stopping here also keeps the
    // subtraction below from wrapping around for an empty list, whose first size is 0.
    if (cb <= sizeof(USHORT) + 1)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(bytes + sizeof(USHORT));
    size_t length = cb - sizeof(USHORT) - 1;
    // The item's last byte must be its first zero: for a size of 6, text[3] is zero and text[0] to
    // text[2] are not.
    if (text[length] != '\0' || std::memchr(text, '\0', length))
        return std::nullopt;
    return std::string(text, length);
}

bool SameName(const std::string& a, const std::string& b)
{
    // Sizes are compared first because std::equal reads b for as long as a runs.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Avoids a doubled backslash: "C:\" and "Games" give "C:\Games", which with "*" gives
// "C:\Games\*".
std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so a missing path must be
    // ruled out before that bit counts.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// ---------------------------------------------------------------------------
// The tree.

struct FolderNode {
    std::string path;   // Windows path; a drive's ends with "\"
    std::string label;  // shown name
    // Not owning; the parent owns this node through children. Nodes keep their address when that
    // vector grows and are not removed, so parent, selected_ and the pointers from Rows stay valid
    // as long as the browser.
    FolderNode* parent = nullptr;
    int depth = 0;
    // Left alone when a parent is closed, so the folders below reappear as they were.
    bool expanded = false;
    bool loaded = false;
    bool has_children = true;  // until loaded, every folder may have some
    std::vector<std::unique_ptr<FolderNode>> children;

    FolderNode* Add(std::string child_path, std::string child_label)
    {
        auto node = std::make_unique<FolderNode>();
        node->path = std::move(child_path);
        node->label = std::move(child_label);
        node->parent = this;
        node->depth = depth + 1;
        children.push_back(std::move(node));
        return children.back().get();
    }

    void Load()
    {
        if (loaded)
            return;
        // Set before the search, so a folder that cannot be read counts as empty and is not
        // searched again.
        loaded = true;
        WIN32_FIND_DATA data{};
        std::vector<std::string> names;
        HANDLE find = FindFirstFile(JoinPath(path, "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                    names.push_back(name);
            } while (FindNextFile(find, &data));
            FindClose(find);
        }
        // Ignoring case puts "alpha" before "Beta", which plain byte order would list first.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
            });
        });
        for (const std::string& name : names)
            Add(JoinPath(path, name), name);
        // The flag is no longer a guess from here on, and a folder without subfolders loses its
        // [+] box.
        has_children = !children.empty();
    }
};

// The root: the drives of the machine, or the folder of pidlRoot.
std::unique_ptr<FolderNode> MakeRoot(LPCITEMIDLIST pidl_root)
{
    // The root has no row of its own; Rows starts from its children. Depth -1 puts them at depth
    // 0, without indent.
    auto root = std::make_unique<FolderNode>();
    root->depth = -1;
    root->loaded = true;
    root->expanded = true;
    // A null list, or one that PathOfIdList refuses, falls through to the drives. Otherwise the
    // given folder is the single top row, labelled with its full path.
    if (auto path = PathOfIdList(pidl_root)) {
        FolderNode* top = root->Add(*path, *path);
        top->depth = 0;
        return root;
    }
    for (const Drive& drive : Drives()) {
        std::string letter(1, drive.letter);
        FolderNode* node = root->Add(letter + ":\\", letter + ":");
        node->depth = 0;
    }
    return root;
}

// ---------------------------------------------------------------------------
// The dialog.

constexpr const char* kListClass = "PlatformFolderList";
constexpr int kWidth = 330;
constexpr int kHeight = 370;
constexpr int kIndent = 16;
constexpr int kBox = 9;

class FolderBrowser final : public ModalDialog {
public:
    // The structure is copied, but the title and the display name buffer it points to remain the
    // caller's and must last until Show returns.
    explicit FolderBrowser(const BROWSEINFO& info) : info_(info), root_(MakeRoot(info.pidlRoot)) {}

    LPITEMIDLIST Show()
    {
        std::vector<Button> buttons{{RECT{}, "OK", IDOK}, {RECT{}, "Cancel", IDCANCEL}};
        SetButtons(std::move(buttons), kWidth, kHeight);
        int result = Run(info_.hwndOwner, "Browse for Folder", kWidth, kHeight, IDCANCEL);
        if (result != IDOK || !selected_)
            return nullptr;
        // The buffer must hold MAX_PATH bytes; a longer label is cut. It gets only the label, "C:"
        // for a drive, while the returned list carries the path "C:\".
        if (info_.pszDisplayName) {
            std::snprintf(info_.pszDisplayName, MAX_PATH, "%s", selected_->label.c_str());
        }
        return MakeIdList(selected_->path);
    }

    LRESULT ListMessage(HWND list, UINT msg, WPARAM wp, LPARAM lp);

private:
    int EscapeResult() const override { return IDCANCEL; }

    void OnButton(const Button& button) override
    {
        if (button.result == IDOK && !selected_)
            return;  // nothing chosen yet: OK stays without effect
        End(button.result);
    }

    void OnCreate() override;
    void OnPaint(HDC dc, const RECT& body) override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    std::vector<FolderNode*> Rows() const;
    int RowHeight() const { return 18; }
    int VisibleRows() const;
    void Select(FolderNode* node, bool notify);
    void Toggle(FolderNode* node);
    bool SelectPath(const std::string& path);
    void Refresh();
    void EnsureVisible();

    BROWSEINFO info_;
    std::unique_ptr<FolderNode> root_;
    FolderNode* selected_ = nullptr;
    HWND list_ = nullptr;
    std::string status_;
    RECT title_rect_{};
    RECT status_rect_{};
    int top_row_ = 0;
};

// Links a list window to its browser from WM_NCCREATE to WM_NCDESTROY. The browser is not owned
// here and must outlive the window.
std::unordered_map<HWND, FolderBrowser*>& Lists()
{
    static std::unordered_map<HWND, FolderBrowser*> lists;
    return lists;
}

LRESULT CALLBACK ListWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE)
        Lists()[hwnd] = static_cast<FolderBrowser*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
    // Messages that arrive before WM_NCCREATE have no browser yet and get the default handling.
    // WM_NCCREATE itself goes on to ListMessage, whose default branch lets the creation proceed.
    auto it = Lists().find(hwnd);
    if (it == Lists().end())
        return DefWindowProc(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The entry must go with the window, because the system may give the same handle value to
        // a later one.
        Lists().erase(it);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    return it->second->ListMessage(hwnd, msg, wp, lp);
}

bool RegisterListClass()
{
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kListClass, &wc))
        return true;
    // Without CS_DBLCLKS the second click would arrive as another WM_LBUTTONDOWN and never as
    // WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ListWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kListClass;
    return RegisterClass(&wc) != 0;
}

void FolderBrowser::OnCreate()
{
    int top = kCaptionHeight + kPadding;
    title_rect_ = RECT{kPadding, top, kWidth - kPadding, top + 32};
    top = title_rect_.bottom + 4;
    if (info_.ulFlags & BIF_STATUSTEXT) {
        status_rect_ = RECT{kPadding, top, kWidth - kPadding, top + 16};
        top = status_rect_.bottom + 4;
    }
    // The list gets the height left between the texts above and the button row, which has padding
    // on both sides.
    int bottom = kHeight - kPadding - kButtonHeight - kPadding;
    RegisterListClass();
    // The last argument reaches ListWndProc as lpCreateParams. While this call runs list_ is still
    // null, which VisibleRows and Refresh allow for.
    list_ = CreateWindowEx(0, kListClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, kPadding, top,
                            kWidth - 2 * kPadding, bottom - top, Hwnd(), nullptr, nullptr, this);
    if (list_)
        SetFocus(list_);
    // Called once the list exists, so the callback can already send BFFM_SETSELECTION. The test on
    // selected_ below keeps such a choice and takes the first top row only when there is none.
    if (info_.lpfn)
        info_.lpfn(Hwnd(), BFFM_INITIALIZED, 0, info_.lParam);
    if (!selected_ && !root_->children.empty())
        Select(root_->children.front().get(), true);
    Refresh();
}

// Lists the shown nodes from top to bottom, parents before children; painting, mouse, keys and
// scrolling share this order as row numbers. Children are pushed in reverse so that the first is
// popped first: with C: open over A and B, and D: closed, the stack goes from D C to D B A, which
// gives C, A, B, D.
std::vector<FolderNode*> FolderBrowser::Rows() const
{
    std::vector<FolderNode*> rows;
    std::vector<FolderNode*> stack;
    for (auto it = root_->children.rbegin(); it != root_->children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        FolderNode* node = stack.back();
        stack.pop_back();
        rows.push_back(node);
        if (node->expanded)
            for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
                stack.push_back(it->get());
    }
    return rows;
}

int FolderBrowser::VisibleRows() const
{
    RECT rc{};
    if (list_)
        GetClientRect(list_, &rc);
    // Only whole rows count: a height of 100 gives 100 / 18 = 5. The minimum of 1 covers a missing
    // or very low list, so that paging still moves.
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / RowHeight());
}

void FolderBrowser::Select(FolderNode* node, bool notify)
{
    // Choosing the selected node again does nothing, so the callback is not told twice.
    if (!node || node == selected_)
        return;
    selected_ = node;
    EnsureVisible();
    Refresh();
    // The callback comes last, with selection and scroll position already set, because it may send
    // BFFM_SETSELECTION and enter Select again. The item list is freed right after the call, so a
    // callback that needs it for longer must copy it.
    if (notify && info_.lpfn) {
        LPITEMIDLIST pidl = MakeIdList(node->path);
        info_.lpfn(Hwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl), info_.lParam);
        Allocator().Free(pidl);
    }
}

void FolderBrowser::Toggle(FolderNode* node)
{
    // Loading comes first because has_children is settled only then. An empty folder therefore
    // stays closed, and the refresh redraws it without its box.
    node->Load();
    node->expanded = !node->expanded && node->has_children;
    Refresh();
}

// Opens the tree along the path and selects the deepest folder found. When a component is missing,
// the folder above it is still selected but the result is false; without a matching top row
// nothing changes.
bool FolderBrowser::SelectPath(const std::string& path)
{
    std::optional<std::string> full = FullWindowsPath(path);
    if (!full)
        return false;
    // Walk down from the matching top row, component by component.
    FolderNode* node = nullptr;
    for (auto& top : root_->children) {
        std::string prefix = top->path;
        // The prefix must end where a component ends: a top row "C:\Games" does not match
        // "C:\GamesOld", since "O" follows the prefix. A drive's path brings its own closing
        // backslash.
        if (full->size() >= prefix.size() && SameName(full->substr(0, prefix.size()), prefix) &&
            (full->size() == prefix.size() || prefix.back() == '\\' || (*full)[prefix.size()] == '\\')) {
            node = top.get();
            break;
        }
    }
    if (!node)
        return false;
    size_t at = node->path.size();
    // For "C:\Games\Saves" the walk starts at 3, cuts out "Games" up to 8, skips the backslash
    // there and takes "Saves" from 9 to the end.
    while (at < full->size()) {
        if ((*full)[at] == '\\') {
            ++at;
            continue;
        }
        size_t end = full->find('\\', at);
        std::string name = full->substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? full->size() : end;
        node->Load();
        FolderNode* next = nullptr;
        for (auto& child : node->children)
            if (SameName(child->label, name))
                next = child.get();
        if (!next)
            break;
        // Each folder passed is opened so that the final node has a row; EnsureVisible would not
        // find it otherwise.
        node->expanded = true;
        node = next;
    }
    Select(node, true);
    return SameName(node->path, *full) || SameName(node->path, *full + "\\");
}

// Scrolls by the least amount: with 10 rows showing from row 0, index 12 makes the top row 12 - 10
// + 1 = 3.
void FolderBrowser::EnsureVisible()
{
    std::vector<FolderNode*> rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), selected_);
    if (it == rows.end())
        return;
    int index = static_cast<int>(it - rows.begin());
    if (index < top_row_)
        top_row_ = index;
    else if (index >= top_row_ + VisibleRows())
        top_row_ = index - VisibleRows() + 1;
}

// Brings scroll bar and display in line after a change. Callers may push top_row_ past either end,
// since it is clamped here: 30 rows with 12 showing allow at most 18.
void FolderBrowser::Refresh()
{
    if (!list_)
        return;
    int rows = static_cast<int>(Rows().size());
    top_row_ = std::clamp(top_row_, 0, std::max(0, rows - VisibleRows()));
    // The maximum is the index of the last row, not the row count. SIF_DISABLENOSCROLL greys the
    // bar instead of hiding it when all rows fit, so the client width stays the same.
    SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, rows - 1),
                  static_cast<UINT>(VisibleRows()), top_row_, 0};
    SetScrollInfo(list_, SB_VERT, &si, TRUE);
    InvalidateRect(list_, nullptr, FALSE);
}

void FolderBrowser::OnPaint(HDC dc, const RECT&)
{
    HGDIOBJ old = SelectObject(dc, DialogFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // DrawText takes a rectangle it may change, so it gets a copy. DT_NOPREFIX shows an "&" in the
    // text as it is.
    if (info_.lpszTitle) {
        RECT r = title_rect_;
        DrawText(dc, info_.lpszTitle, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    }
    if (info_.ulFlags & BIF_STATUSTEXT) {
        RECT r = status_rect_;
        DrawText(dc, status_.c_str(), static_cast<int>(status_.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

bool FolderBrowser::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    switch (msg) {
    case BFFM_SETSTATUSTEXT:
        // The text is copied, so the sender may reuse its buffer after the message; null clears
        // the line.
        status_ = lp ? reinterpret_cast<const char*>(lp) : "";
        InvalidateRect(Hwnd(), &status_rect_, FALSE);
        *result = 0;
        return true;
    case BFFM_SETSELECTION:
        // A nonzero wp means that lp is a path string, zero that it is an item list. The method
        // returns true either way because the message is handled; success of the selection is in
        // *result.
        if (wp) {
            *result = SelectPath(lp ? reinterpret_cast<const char*>(lp) : "");
        } else {
            auto path = PathOfIdList(reinterpret_cast<LPCITEMIDLIST>(lp));
            *result = path && SelectPath(*path);
        }
        return true;
    default:
        return false;
    }
}

LRESULT FolderBrowser::ListMessage(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
    // Meaningful in the mouse button cases only; other messages carry something else in lp.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    case WM_PAINT: {
        PaintScope paint(list);
        HDC dc = paint.dc;
        if (!dc)
            return 0;
        const RECT& client = paint.client;
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        HGDIOBJ old = SelectObject(dc, DialogFont());
        SetBkMode(dc, TRANSPARENT);
        std::vector<FolderNode*> rows = Rows();
        HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
        // Runs while a row's top edge is above the bottom, so a partly visible last row is drawn
        // too, although VisibleRows does not count it.
        for (int i = top_row_; i < static_cast<int>(rows.size()) && (i - top_row_) * RowHeight() < client.bottom; ++i) {
            FolderNode* node = rows[static_cast<size_t>(i)];
            int y = (i - top_row_) * RowHeight();
            int x = 4 + node->depth * kIndent;
            if (node->has_children) {
                // The [+] / [-] box in front of a folder that may have folders.
                RECT box{x, y + (RowHeight() - kBox) / 2, x + kBox, y + (RowHeight() - kBox) / 2 + kBox};
                FrameRect(dc, &box, line);
                // Bar and stem cross at the middle of the 9-pixel box, at offset 9 / 2 = 4. An
                // open folder gets no stem, which turns the plus into a minus.
                RECT bar{box.left + 2, box.top + kBox / 2, box.right - 2, box.top + kBox / 2 + 1};
                FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
                if (!node->expanded) {
                    RECT stem{box.left + kBox / 2, box.top + 2, box.left + kBox / 2 + 1, box.bottom - 2};
                    FillRect(dc, &stem, GetSysColorBrush(COLOR_WINDOWTEXT));
                }
            }
            // The room for the box is kept even when none is drawn, so labels of one depth line
            // up: at depth 2, x is 4 + 32 = 36 and the text starts at 51.
            RECT text{x + kBox + 6, y, client.right, y + RowHeight()};
            SIZE size{};
            GetTextExtentPoint32(dc, node->label.c_str(), static_cast<int>(node->label.size()), &size);
            if (node == selected_) {
                RECT sel{text.left - 2, y + 1, std::min<LONG>(client.right, text.left + size.cx + 2), y + RowHeight() - 1};
                FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            }
            DrawText(dc, node->label.c_str(), static_cast<int>(node->label.size()), &text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, old);
        // Drawn last so that rows and highlight do not cover the border.
        FrameRect(dc, &client, line);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(list);
        std::vector<FolderNode*> rows = Rows();
        int index = top_row_ + pt.y / RowHeight();
        // A negative y needs its own test, because -5 / 18 is 0 in integer division and would hit
        // the top row.
        if (pt.y < 0 || index >= static_cast<int>(rows.size()))
            return 0;
        FolderNode* node = rows[static_cast<size_t>(index)];
        int box_left = 4 + node->depth * kIndent;
        // The folder may have no box at all; Toggle then leaves it closed.
        bool on_box = pt.x >= box_left && pt.x < box_left + kBox + 2;
        // Selecting before toggling puts the selection on the clicked row, so closing a folder
        // does not leave it on a hidden row inside.
        Select(node, true);
        if (msg == WM_LBUTTONDBLCLK || on_box)
            Toggle(node);
        return 0;
    }
    case WM_KEYDOWN: {
        std::vector<FolderNode*> rows = Rows();
        auto it = std::find(rows.begin(), rows.end(), selected_);
        // With no selected row the index is -1: Up does nothing and Down selects row 0.
        int index = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
        switch (wp) {
        case VK_UP:
            if (index > 0)
                Select(rows[static_cast<size_t>(index - 1)], true);
            return 0;
        case VK_DOWN:
            if (index + 1 < static_cast<int>(rows.size()))
                Select(rows[static_cast<size_t>(index + 1)], true);
            return 0;
        case VK_RIGHT:
            if (selected_ && !selected_->expanded)
                Toggle(selected_);
            return 0;
        case VK_LEFT:
            // An open folder is closed first, and a second press moves to its parent. The root is
            // excluded because it has no row.
            if (selected_ && selected_->expanded)
                Toggle(selected_);
            else if (selected_ && selected_->parent && selected_->parent != root_.get())
                Select(selected_->parent, true);
            return 0;
        case VK_RETURN:
        case VK_ESCAPE:
            // The dialog answers these keys.
            return Handle(msg, wp, lp);
        default:
            return 0;
        }
    }
    case WM_MOUSEWHEEL:
        // A positive delta scrolls up, three rows a notch: 240 / 120 = 2 notches move 6 rows.
        // Refresh limits the result.
        top_row_ -= 3 * (GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA);
        Refresh();
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        // Needed for nTrackPos, the full thumb position; the message itself carries only 16 bits
        // of it.
        GetScrollInfo(list, SB_VERT, &si);
        switch (LOWORD(wp)) {
        case SB_LINEUP: --top_row_; break;
        case SB_LINEDOWN: ++top_row_; break;
        case SB_PAGEUP: top_row_ -= VisibleRows(); break;
        case SB_PAGEDOWN: top_row_ += VisibleRows(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top_row_ = si.nTrackPos; break;
        // Other codes, such as SB_ENDSCROLL, leave the position alone.
        default: return 0;
        }
        Refresh();
        return 0;
    }
    default:
        return DefWindowProc(list, msg, wp, lp);
    }
}

} // namespace

} // namespace platform::controls

using platform::controls::Allocator;

LPITEMIDLIST WINAPI SHBrowseForFolder(LPBROWSEINFO lpbi)
{
    if (!lpbi)
        return nullptr;
    // Among these flags only BIF_STATUSTEXT changes the dialog; the others are accepted without a
    // report.
    const UINT supported = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT | BIF_RETURNFSANCESTORS;
    if (lpbi->ulFlags & ~supported)
        platform::Report("controls", "SHBrowseForFolder: flags 0x%08x are not supported and ignored",
                         lpbi->ulFlags & ~supported);
    // Unattended runs answer at once: "cancel", or the folder to return.
    if (const char* answer = std::getenv("LUMO_BROWSE_ANSWER"); answer && *answer) {
        std::string a(answer);
        if (a == "cancel")
            return nullptr;
        std::optional<std::string> full = platform::FullWindowsPath(a);
        // An answer that is no existing folder gives null like "cancel", but with a report. The
        // caller's callback is not called for unattended answers.
        if (!full || !platform::controls::IsFolder(*full)) {
            platform::Report("controls", "LUMO_BROWSE_ANSWER: \"%s\" is not a folder; the browser is cancelled", answer);
            return nullptr;
        }
        if (lpbi->pszDisplayName) {
            // Names the folder as a drive row or subfolder row would: "C:\" has 3 characters and
            // gives "C:", while "C:\Games" gives "Games".
            std::string name = full->size() <= 3 ? full->substr(0, 2) : full->substr(full->find_last_of('\\') + 1);
            std::snprintf(lpbi->pszDisplayName, MAX_PATH, "%s", name.c_str());
        }
        return platform::controls::MakeIdList(*full);
    }
    // The returned list is a block of its own and stays valid when the browser and its tree go at
    // the end of this call.
    platform::controls::FolderBrowser browser(*lpbi);
    return browser.Show();
}

BOOL WINAPI SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    std::optional<std::string> path = platform::controls::PathOfIdList(pidl);
    // Path and closing zero must fit in MAX_PATH bytes, which the caller's buffer must provide. On
    // failure the buffer holds an empty string.
    if (!path || path->size() >= MAX_PATH) {
        pszPath[0] = '\0';
        return FALSE;
    }
    std::memcpy(pszPath, path->c_str(), path->size() + 1);
    return TRUE;
}

// Gives callers the allocator that item lists come from, so that they can free what
// SHBrowseForFolder returned. Releasing it has no effect.
HRESULT WINAPI SHGetMalloc(IMalloc** ppMalloc)
{
    if (!ppMalloc)
        return E_INVALIDARG;
    *ppMalloc = &Allocator();
    return S_OK;
}
