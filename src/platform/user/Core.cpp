// The window table, classes, creation and destruction, the tree and its
// geometry.
#include "Core.h"

#include <platform/report.h>
#include <platform/saturating.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::user {

namespace {

// Class names are compared without regard to case, so the class table is keyed by what this
// returns, both in Register and in FindClass. A null pointer gives an empty string. The cast to
// unsigned char is needed because tolower is undefined for the negative values that a signed char
// takes for bytes above 0x7F.
std::string Lower(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// These widths are in pixels. ComputeClient takes them off the window rectangle, and ScrollBarRect
// places the bars in the strip that kScrollBarSize sets free, so both must use the same value.
constexpr int kBorder = 1;
constexpr int kClientEdge = 2;
constexpr int kScrollBarSize = 16;

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProc(hwnd, msg, wp, lp);
}

} // namespace

// The single Core is built on the first call, which is also when the backend is chosen and the
// desktop window is made.
Core& Core::Get()
{
    static Core core;
    return core;
}

Core::Core()
{
    const char* forced = std::getenv("LUMO_BACKEND");
    std::string choice = forced ? forced : "";
    if (choice != "headless" && choice != "x11" && !choice.empty())
        platform::Report("user", "LUMO_BACKEND=%s is not a backend (x11, headless); using the default",
                         choice.c_str());
    // An explicit "x11" is tried even without DISPLAY. An unset, empty or unknown value goes to
    // X11 only when DISPLAY is set. "headless" skips this block whatever DISPLAY holds.
    if (choice != "headless" && (choice == "x11" || std::getenv("DISPLAY"))) {
        backend_ = MakeX11Backend();
        if (!backend_)
            platform::Report("user", "cannot open the X display; running headless");
    }
    // This covers both ways of having no backend yet: X11 was never tried, or it could not be
    // opened. From here on backend_ is used without a null check.
    if (!backend_) {
        backend_ = MakeHeadlessBackend();
        headless_ = true;
    }
    slots_.resize(1);  // slot 0 is never used: a null handle names nothing

    SIZE screen = backend_->ScreenSize();
    screen_ = std::make_shared<Surface>(screen.cx, screen.cy);
    screen_shown_ = std::make_shared<Surface>(screen.cx, screen.cy);

    WNDCLASS wc{};
    wc.lpfnWndProc = DesktopProc;
    wc.lpszClassName = "#32769";
    // The class must be in the table before FindClass asks for it below, since the desktop window
    // takes its class from there.
    Register(wc);
    // The desktop is filled in by hand rather than through Create, so no message or hook runs
    // while the Core is being built. It is also not entered in top_levels_, so HitTest never meets
    // it in its walk and returns it only when nothing else holds the point.
    auto desktop = std::make_unique<Window>();
    desktop->cls = FindClass("#32769");
    desktop->proc = DesktopProc;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    desktop->rect = RECT{0, 0, screen.cx, screen.cy};
    desktop->client = RECT{0, 0, screen.cx, screen.cy};
    desktop->created = true;
    desktop_ = Allocate(std::move(desktop));

    RECT bar = backend_->TaskbarRect();
    // An empty rectangle from the backend means no taskbar window, and taskbar_ is then not
    // assigned here. Like the desktop, the tray window stays out of top_levels_.
    if (bar.right > bar.left && bar.bottom > bar.top) {
        wc.lpszClassName = "Shell_TrayWnd";
        Register(wc);
        auto tray = std::make_unique<Window>();
        tray->cls = FindClass("Shell_TrayWnd");
        tray->proc = DesktopProc;
        tray->style = WS_POPUP | WS_VISIBLE;
        tray->ex_style = WS_EX_TOOLWINDOW;
        tray->rect = bar;
        tray->client = RECT{0, 0, bar.right - bar.left, bar.bottom - bar.top};
        tray->created = true;
        taskbar_ = Allocate(std::move(tray));
    }
    cursor_ = LoadCursor(nullptr, IDC_ARROW);
}

// Takes ownership of the window and gives it a handle made of the slot's generation in the high
// bits and the slot index in the low 16. Slot 5 in generation 3 gives 0x30005. The Window lives on
// the heap, so a raw pointer to it survives growth of slots_ and stays good until Free.
HWND Core::Allocate(std::unique_ptr<Window> w)
{
    size_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = slots_.size();
        // The index must fit the low 16 bits of the handle. When the table is full the window is
        // destroyed with the argument, so a caller must not touch its raw pointer after a null
        // result.
        if (index > 0xFFFF)
            return nullptr;
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    HWND hwnd = reinterpret_cast<HWND>((static_cast<std::uintptr_t>(slot.generation) << 16) | index);
    w->hwnd = hwnd;
    slot.window = std::move(w);
    return hwnd;
}

// Deletes the window and moves the slot to its next generation, so that handles given out before
// no longer match in Find. The handle is not checked here: the caller must pass one that Find
// still accepts. Unlinking from the tree and from the input state has to be done before, as
// FreeTree does.
void Core::Free(HWND hwnd)
{
    ++changes_;
    auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    size_t index = value & 0xFFFF;
    Slot& slot = slots_[index];
    slot.window.reset();
    // A slot whose generations are used up is retired rather than reused,
    // so no old handle can ever name a new window.
    if (slot.generation == 0x7FFF)
        return;
    // Before this step a handle such as 0x30005 named the window. Afterwards the slot hands out
    // 0x40005, and Find refuses the old value because the generations differ.
    ++slot.generation;
    free_slots_.push_back(index);
}

// Turns a handle into its window, or null for a handle that is null, out of range or outdated.
// Handlers may destroy windows while a message is being sent, so code here calls Find again after
// sending instead of keeping the old pointer.
Window* Core::Find(HWND hwnd)
{
    auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    size_t index = value & 0xFFFF;
    WORD generation = static_cast<WORD>(value >> 16);
    // Generations stop at 0x7FFF, so no handle from Allocate exceeds 0x7FFFFFFF. Without this
    // test, higher bits of a 64-bit value would be cut off by the cast to WORD and could match a
    // live window.
    if (value > 0x7FFFFFFF || index == 0 || index >= slots_.size())
        return nullptr;
    Slot& slot = slots_[index];
    if (!slot.window || slot.generation != generation)
        return nullptr;
    return slot.window.get();
}

// Find for handles that come from a caller: it also sets the last error. Internal walks use Find,
// so that a window that has gone away does not disturb the error value.
Window* Core::Check(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

ATOM Core::Register(const WNDCLASS& wc)
{
    // The order of the tests matters. An integer resource passed as a name is not a readable
    // address, so it must be ruled out before the first character is read.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key = Lower(wc.lpszClassName);
    if (classes_.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    // A negative count becomes 0, because Create converts it to size_t to size the extra bytes,
    // where a negative number would turn into a huge one.
    cls->wnd_extra = std::max(0, wc.cbWndExtra);
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // The key is lower case while cls->name keeps the spelling given at registration.
    classes_[key] = cls;
    // Atoms are only used as a success value by the programs.
    return static_cast<ATOM>(0xC000 + classes_.size());
}

// The shared pointer lets a window hold on to its class independently of the table. Names are
// looked up in any case; null and integer names find nothing.
std::shared_ptr<WindowClass> Core::FindClass(const char* name)
{
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    auto it = classes_.find(Lower(name));
    return it == classes_.end() ? nullptr : it->second;
}

// Derives the client rectangle from the outer size and the style bits, in coordinates relative to
// the window's own top left corner. A 100 by 80 window with a border, a client edge and a vertical
// bar has an inset of 3, which gives 3,3 to 97,77, and the bar then moves the right edge to 81. It
// must run again after any change to the rectangle or to those styles.
void Core::ComputeClient(Window* w)
{
    RECT c{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    int inset = 0;
    if (w->style & WS_BORDER)
        inset += kBorder;
    if (w->ex_style & WS_EX_CLIENTEDGE)
        inset += kClientEdge;
    c.left += inset;
    c.top += inset;
    c.right -= inset;
    c.bottom -= inset;
    if (w->style & WS_VSCROLL)
        c.right -= kScrollBarSize;
    if (w->style & WS_HSCROLL)
        c.bottom -= kScrollBarSize;
    // A window too small for its frame and bars gets an empty client area instead of an inverted
    // one. At 10 wide with only a vertical bar the right edge would be -6 and is put back to 0.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    w->client = c;
}

// Gives the bar's rectangle in window coordinates, next to the client area that ComputeClient
// left. For the client 3,3 to 81,77 the vertical bar is 81,3 to 97,77. With both bars present
// neither covers the corner between them. When the window lacks the bar, the result is false and
// rect is left untouched.
bool Core::ScrollBarRect(Window* w, ScrollBarKind bar, RECT* rect)
{
    DWORD bit = bar == ScrollBarKind::Vertical ? WS_VSCROLL : WS_HSCROLL;
    if (!(w->style & bit))
        return false;
    const RECT& c = w->client;
    if (bar == ScrollBarKind::Vertical)
        *rect = RECT{c.right, c.top, c.right + kScrollBarSize, c.bottom};
    else
        *rect = RECT{c.left, c.bottom, c.right, c.bottom + kScrollBarSize};
    return true;
}

// Builds the window, links it into the tree and then runs the creation messages in order. Any of
// them may destroy the window, so w is looked up again before it is next used, and a null return
// means that the window no longer exists.
HWND Core::Create(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int cx,
                  int cy, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto cls = FindClass(class_name);
    if (!cls) {
        platform::Report("user", "CreateWindowEx: no window class \"%s\"",
                         class_name && !IS_INTRESOURCE(class_name) ? class_name : "(atom)");
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    // The desktop as parent counts as no parent, so such a window is a top-level one. Together
    // with WS_CHILD it is refused by the test further down.
    if (parent == desktop_)
        parent = nullptr;
    Window* parent_w = nullptr;
    if (parent) {
        parent_w = Check(parent);
        if (!parent_w)
            return nullptr;
    }
    if ((style & WS_CHILD) && !parent_w) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // The default marker in x decides for y as well, and the one in cx for cy. Left in place, the
    // marker would be taken as a real coordinate.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (cx == CW_USEDEFAULT) {
        cx = 0;
        cy = 0;
    }
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->cls = cls;
    w->proc = cls->proc;
    // The window starts hidden whatever the caller asked for. Show at the end sets WS_VISIBLE, so
    // showing takes the normal path with its messages and the handlers for creation run before
    // anything is visible. The CREATESTRUCT still carries the requested style.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    w->extra.resize(static_cast<size_t>(cls->wnd_extra));
    w->text = title && !IS_INTRESOURCE(title) ? title : "";
    // For a child the menu argument is its control id. For other windows the parent argument names
    // an owner, and a child passed there is replaced by its top-level window, so an owner is
    // always top-level.
    if (style & WS_CHILD) {
        w->parent = parent;
        w->id = reinterpret_cast<LONG_PTR>(menu);
    } else if (parent_w) {
        w->owner = TopLevelOf(parent);
    }

    // A window reaching past the end of the int range ends there.
    w->rect = RECT{x, y, platform::SaturatingAdd(x, std::max(0, cx)), platform::SaturatingAdd(y, std::max(0, cy))};
    ComputeClient(w);
    HWND hwnd = Allocate(std::move(owned));
    if (!hwnd)
        return nullptr;
    // Both lists run from bottom to top, so a new window starts above its siblings. Only top-level
    // windows own a surface and a native window; w stays valid here because Allocate moved the
    // pointer and not the window.
    if (w->parent) {
        parent_w->children.push_back(hwnd);
    } else {
        top_levels_.push_back(hwnd);
        w->surface = std::make_shared<Surface>(cx, cy);
        TopLevelInfo info;
        info.rect = w->rect;
        info.title = w->text;
        info.class_name = cls->name;
        info.tool = (ex_style & WS_EX_TOOLWINDOW) != 0;
        // WS_CAPTION consists of two bits, one of which is WS_BORDER. Comparing with the whole
        // mask keeps a window that merely has a border from counting as decorated.
        info.decorated = (style & WS_CAPTION) == WS_CAPTION;
        info.icon = cls->icon;
        w->native = backend_->CreateTopLevel(hwnd, info);
    }

    if (create_hook_)
        create_hook_(hwnd);
    if (!(w = Find(hwnd)))
        return nullptr;

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;

    // Overlapped windows and those with a sizing frame get this message, and they get it before
    // WM_NCCREATE. A window procedure must therefore cope with it before its own setup has run.
    if (!(style & (WS_POPUP | WS_CHILD)) || (style & WS_THICKFRAME)) {
        MINMAXINFO mmi{};
        SIZE screen = backend_->ScreenSize();
        mmi.ptMaxSize = POINT{screen.cx, screen.cy};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // Zero from WM_NCCREATE cancels the creation. The handler may have destroyed the window
    // itself, so Destroy is called only if the handle still resolves.
    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd))
            Destroy(hwnd);
        return nullptr;
    }
    if (!(w = Find(hwnd)))
        return nullptr;
    w->created = true;
    {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = w->rect;
        Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    }
    // Here -1 is the refusal, while 0 means go on, unlike WM_NCCREATE above.
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Find(hwnd))
            Destroy(hwnd);
        return nullptr;
    }
    if (!(w = Find(hwnd)))
        return nullptr;
    Send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!(w = Find(hwnd)))
        return nullptr;
    // The position reported is that of the client area. It is relative to the parent's client area
    // for a child, and to the screen for a top-level window.
    POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!(w = Find(hwnd)))
        return nullptr;
    if (style & WS_VISIBLE)
        Show(hwnd, SW_SHOW);
    // Showing runs handlers too, so the handle is checked one last time before it is handed out.
    return Find(hwnd) ? hwnd : nullptr;
}

void Core::SendDestroy(HWND hwnd)
{
    // Windows sends WM_DESTROY to the window before its children.
    Window* w = Find(hwnd);
    if (!w)
        return;
    // A DestroyWindow from inside the handlers below finds the window on its
    // way out already and does nothing more.
    w->destroying = true;
    Send(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    // The list is copied because the handlers may add or remove children during the loop. A child
    // that is gone by its turn is caught by the Find at the top of the call.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        SendDestroy(child);
}

void Core::FreeTree(HWND hwnd)
{
    // WM_NCDESTROY goes to the children before the window; then the slot is
    // freed so every later use of the handle is refused.
    Window* w = Find(hwnd);
    if (!w)
        return;
    // A copy is required here: each FreeTree call on a child erases that child from this window's
    // own list.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        FreeTree(child);
    if (!(w = Find(hwnd)))
        return;
    // The timers go before the last message, while the unlinking below comes after it, so a
    // WM_NCDESTROY handler can still use the handle and find its parent.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   timers_.end());
    if (scroll_hooks_ && (w->style & (WS_VSCROLL | WS_HSCROLL)))
        scroll_hooks_->Destroyed(hwnd);
    Send(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = Find(hwnd)))
        return;
    if (w->parent) {
        if (Window* p = Find(w->parent)) {
            auto& list = p->children;
            list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
        }
    } else {
        top_levels_.erase(std::remove(top_levels_.begin(), top_levels_.end(), hwnd), top_levels_.end());
        if (w->native)
            backend_->DestroyTopLevel(w->native);
    }
    // Everything that remembers the handle is cleared before the slot is freed, so no queue entry,
    // hover, scroll tracking or click state handled here is left naming a window that is gone.
    DropQueued(hwnd);
    if (hover_ == hwnd)
        hover_ = nullptr;
    if (scroll_track_ == hwnd)
        scroll_track_ = nullptr;
    if (last_click_.hwnd == hwnd)
        last_click_ = LastClick{};
    Free(hwnd);
}

// Takes a window down in steps: owned windows, hiding, capture, activation and focus, then
// WM_DESTROY through the whole tree, and last the freeing of the tree. The input state is settled
// first, while all windows still exist. The desktop and the taskbar cannot be destroyed.
bool Core::Destroy(HWND hwnd)
{
    Window* w = Check(hwnd);
    if (!w || hwnd == desktop_ || hwnd == taskbar_)
        return false;
    if (w->destroying)
        return true;
    // Set before any other window is touched. A handler of an owned window that destroys this one
    // again then returns at the test above, and ActivateOther will not choose this window.
    w->destroying = true;

    // Owned top-level windows go first, as on Windows.
    if (!w->parent) {
        // The owned windows are collected first, because each Destroy removes entries from
        // top_levels_ and would upset a loop running over it.
        std::vector<HWND> owned;
        for (HWND top : top_levels_)
            if (Window* t = Find(top); t && t->owner == hwnd)
                owned.push_back(top);
        for (HWND o : owned)
            Destroy(o);
        if (!(w = Find(hwnd)))
            return true;
    }
    // Hiding goes through SetPos so that the parent's area is repainted, the native window is
    // hidden and the position messages are sent. The remaining flags keep place, size and order as
    // they are.
    if (w->style & WS_VISIBLE)
        SetPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (!(w = Find(hwnd)))
        return true;

    // Climbs from h through the parent links and tells whether hwnd is met on the way. Capture or
    // focus on a grandchild thus counts as inside the window being destroyed.
    auto in_tree = [&](HWND h) {
        for (HWND cur = h; cur; cur = Find(cur) ? Find(cur)->parent : nullptr)
            if (cur == hwnd)
                return true;
        return false;
    };
    if (capture_ && in_tree(capture_))
        SetCaptureTo(nullptr);
    if (active_ == hwnd)
        ActivateOther(hwnd);
    // Focus inside a dying child moves to its parent. For a top-level window there is no parent to
    // take it, so it is just cleared. This is tested after the activation change, which may have
    // moved the focus already.
    if (focus_ && in_tree(focus_)) {
        Window* cur = Find(hwnd);
        HWND parent = cur ? cur->parent : nullptr;
        if (parent)
            SetFocusTo(parent);
        else
            focus_ = nullptr;
    }
    SendDestroy(hwnd);
    FreeTree(hwnd);
    return true;
}

// Follows the parent links to the window without a parent. Owner links are not followed, so an
// owned dialog is its own top-level window. The result is null if the handle or a link on the way
// is dead.
HWND Core::TopLevelOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    while (w && w->parent) {
        hwnd = w->parent;
        w = Find(hwnd);
    }
    return w ? hwnd : nullptr;
}

// Returns the live list itself, ordered from bottom to top, so SetPos can reorder it in place. The
// pointer must not be kept across a message, since a handler may free the parent that holds the
// list.
std::vector<HWND>* Core::SiblingsOf(Window* w)
{
    if (w->parent) {
        Window* p = Find(w->parent);
        return p ? &p->children : nullptr;
    }
    return &top_levels_;
}

POINT Core::ScreenOriginOfWindow(Window* w)
{
    // Summed in 64 bits: a chain of windows far out ends at the end of the
    // int range.
    std::int64_t x = w->rect.left, y = w->rect.top;
    // A child's rectangle is relative to its parent's client area, so each step adds the parent's
    // position and its client offset. A child at left 10 in a parent at 100 with a client offset
    // of 3 lies at 113.
    for (Window* cur = w->parent ? Find(w->parent) : nullptr; cur; cur = cur->parent ? Find(cur->parent) : nullptr) {
        x += std::int64_t{cur->rect.left} + cur->client.left;
        y += std::int64_t{cur->rect.top} + cur->client.top;
    }
    return POINT{platform::ClampToInt(x), platform::ClampToInt(y)};
}

POINT Core::ScreenOriginOfClient(Window* w)
{
    POINT p = ScreenOriginOfWindow(w);
    return POINT{platform::SaturatingAdd(p.x, w->client.left), platform::SaturatingAdd(p.y, w->client.top)};
}

// Gives the window's place within the surface of its top-level window, which begins at that
// window's outer corner and not at its client area. For a top-level window the result is 0,0.
POINT Core::SurfaceOriginOfWindow(Window* w)
{
    POINT p = ScreenOriginOfWindow(w);
    Window* top = Find(TopLevelOf(w->hwnd));
    return POINT{platform::SaturatingSub(p.x, top->rect.left), platform::SaturatingSub(p.y, top->rect.top)};
}

// WS_VISIBLE on the window alone is not enough: one hidden ancestor hides it. Minimised state is
// not considered here.
bool Core::IsVisibleNow(Window* w)
{
    for (Window* cur = w; cur; cur = cur->parent ? Find(cur->parent) : nullptr)
        if (!(cur->style & WS_VISIBLE))
            return false;
    return true;
}

// The point must be in the same coordinates as w->rect: screen for a top-level window, the
// parent's client area for a child. Right and bottom edges are outside, so touching neighbours
// never both hold a point. The shape is relative to the window's own corner.
bool Core::Holds(const Window* w, POINT pt)
{
    if (pt.x < w->rect.left || pt.x >= w->rect.right || pt.y < w->rect.top || pt.y >= w->rect.bottom)
        return false;
    return !w->shape || w->shape->Contains(pt.x - w->rect.left, pt.y - w->rect.top);
}

// Names the part under a screen point. For the 100 by 80 window with client 3,3 to 81,77, window
// point 90,10 is on the vertical bar, while 1,1 on the frame gives HTNOWHERE.
int Core::PartAt(Window* w, POINT screen)
{
    POINT wo = ScreenOriginOfWindow(w);
    POINT pt{screen.x - wo.x, screen.y - wo.y};
    if (PtInRect(&w->client, pt))
        return HTCLIENT;
    RECT bar;
    if (ScrollBarRect(w, ScrollBarKind::Vertical, &bar) && PtInRect(&bar, pt))
        return HTVSCROLL;
    if (ScrollBarRect(w, ScrollBarKind::Horizontal, &bar) && PtInRect(&bar, pt))
        return HTHSCROLL;
    return HTNOWHERE;
}

// Looks at direct children only and does not go deeper. The point is in the parent's client
// coordinates. With no child there, the parent itself is the answer if the point is in its client
// area, and null otherwise.
HWND Core::ChildFromPoint(HWND parent, POINT pt, UINT flags)
{
    Window* p = Find(parent);
    if (!p)
        return nullptr;
    // Topmost child first: later children lie above earlier ones.
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        Window* c = Find(*it);
        if (!c)
            continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->ex_style & WS_EX_TRANSPARENT))
            continue;
        if (!Holds(c, pt))
            continue;
        return *it;
    }
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (pt.x < client.left || pt.x >= client.right || pt.y < client.top || pt.y >= client.bottom)
        return nullptr;
    return parent;
}

HWND Core::HitTest(POINT screen, int* hit)
{
    // The topmost visible top-level window whose region holds the point, then
    // down through its visible, enabled children.
    for (auto it = top_levels_.rbegin(); it != top_levels_.rend(); ++it) {
        Window* t = Find(*it);
        if (!t || !(t->style & WS_VISIBLE) || t->show == ShowState::Minimized)
            continue;
        if ((t->ex_style & WS_EX_TRANSPARENT) || !Holds(t, screen))
            continue;
        HWND found = *it;
        Window* cur = t;
        for (;;) {
            POINT origin = ScreenOriginOfClient(cur);
            // Children are placed relative to the client area of the window being searched, so the
            // point is converted afresh at each level.
            POINT local{screen.x - origin.x, screen.y - origin.y};
            HWND child = nullptr;
            for (auto c = cur->children.rbegin(); c != cur->children.rend(); ++c) {
                Window* cw = Find(*c);
                if (!cw || !(cw->style & WS_VISIBLE) || (cw->ex_style & WS_EX_TRANSPARENT) || !Holds(cw, local))
                    continue;
                child = *c;
                break;
            }
            if (!child)
                break;
            found = child;
            cur = Find(child);
            // A disabled child is still the window found, but the search does not go down into its
            // children.
            if (cur->style & WS_DISABLED)
                break;
        }
        if (hit)
            *hit = PartAt(Find(found), screen);
        return found;
    }
    // No top-level window holds the point, so it belongs to the desktop, which is all client area.
    if (hit)
        *hit = HTCLIENT;
    return desktop_;
}

void Core::SetText(Window* w, const char* text)
{
    w->text = text ? text : "";
    if (!w->parent && w->native)
        backend_->SetTitle(w->native, w->text);
}

void Core::ExposeParent(Window* w, const RECT& old_rect)
{
    if (!w->parent)
        return;
    // Both the old and the new place need painting, since a move uncovers one and may alter the
    // other. From 10,10 to 30,30 moved right by 10, the area is 10,10 to 40,30. Both rectangles
    // are already in the parent's client coordinates.
    Region area(old_rect);
    area = area.Union(Region(w->rect));
    Invalidate(w->parent, &area, true, RDW_NOCHILDREN);
}

// The one path for moving, sizing, reordering, showing and hiding. It reduces the flags to real
// changes, lets the window adjust them, updates the table, then the display, then the invalid
// areas, then activation, and finally reports the result. False means a bad handle, the desktop,
// or a window destroyed by its own WM_WINDOWPOSCHANGING handler.
bool Core::SetPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Check(hwnd);
    if (!w || hwnd == desktop_)
        return false;
    constexpr UINT known = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                           SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOCOPYBITS |
                           SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
    if (flags & ~known)
        platform::Report("user", "SetWindowPos: unsupported flags 0x%x ignored", flags & ~known);

    WINDOWPOS pos{};
    pos.hwnd = hwnd;
    pos.hwndInsertAfter = after;
    pos.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
    pos.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
    pos.cx = (flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(0, cx);
    pos.cy = (flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(0, cy);
    bool moved = pos.x != w->rect.left || pos.y != w->rect.top;
    bool sized = pos.cx != w->rect.right - w->rect.left || pos.cy != w->rect.bottom - w->rect.top;
    // Requests that change nothing are turned into their "no" flags, and showing a visible window
    // or hiding a hidden one is dropped. The steps below can then read the flags as what really
    // happens, and so can the handlers.
    if (!moved)
        flags |= SWP_NOMOVE;
    if (!sized)
        flags |= SWP_NOSIZE;
    if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE))
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE))
        flags &= ~SWP_HIDEWINDOW;
    pos.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = Find(hwnd)))
            return false;
        // The handler may have edited the structure, so its flags replace the local ones, and the
        // new rectangle is built from pos rather than from the arguments.
        flags = pos.flags;
    }

    // The old rectangle, client area and visibility are taken before the update; the repaint
    // decisions below compare against them.
    RECT old = w->rect;
    bool was_visible = IsVisibleNow(w);
    w->rect = RECT{pos.x, pos.y, platform::SaturatingAdd(pos.x, std::max(0, pos.cx)),
                   platform::SaturatingAdd(pos.y, std::max(0, pos.cy))};
    RECT old_client = w->client;
    ComputeClient(w);
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;

    bool reordered = false;
    if (!(flags & SWP_NOZORDER)) {
        std::vector<HWND>* sibs = SiblingsOf(w);
        if (sibs) {
            // The former order is kept to see whether anything really moved: raising a window that
            // is already on top must not cause a repaint.
            std::vector<HWND> before = *sibs;
            sibs->erase(std::remove(sibs->begin(), sibs->end(), hwnd), sibs->end());
            if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
                sibs->push_back(hwnd);
            else if (after == HWND_BOTTOM)
                sibs->insert(sibs->begin(), hwnd);
            else {
                // Inserting in front of `after` puts the window below it, as the list runs from
                // bottom to top. With A, B, C and A placed after C, removing A leaves B, C and the
                // result is B, A, C. A handle that is not a sibling puts the window on top.
                auto it = std::find(sibs->begin(), sibs->end(), after);
                // Windows puts the window just below `after`.
                if (it == sibs->end())
                    sibs->push_back(hwnd);
                else
                    sibs->insert(it, hwnd);
            }
            if (!w->parent && w->native && sibs->back() == hwnd)
                backend_->Raise(w->native);
            reordered = before != *sibs;
        }
    }

    bool size_changed = (w->client.right - w->client.left) != (old_client.right - old_client.left) ||
                        (w->client.bottom - w->client.top) != (old_client.bottom - old_client.top);
    // Only top-level windows have a surface and a native window; children are drawn within them.
    // The bounds are set before the window is made visible, so it appears in its new place.
    if (!w->parent) {
        if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED))
            w->surface->Resize(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
        if (w->native) {
            if (!(flags & SWP_NOSIZE) || !(flags & SWP_NOMOVE))
                backend_->SetBounds(w->native, w->rect);
            if (flags & SWP_SHOWWINDOW)
                backend_->SetVisible(w->native, true);
            if (flags & SWP_HIDEWINDOW)
                backend_->SetVisible(w->native, false);
        }
    }
    if (!(flags & SWP_NOREDRAW)) {
        bool now_visible = IsVisibleNow(w);
        bool redraw_self = (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || reordered ||
                           (size_changed && (w->cls->style & (CS_HREDRAW | CS_VREDRAW))) || w->parent != nullptr;
        if (!(flags & SWP_NOSIZE) && !w->parent)
            redraw_self = true;
        if (now_visible && redraw_self &&
            (moved || sized || reordered || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))))
            Invalidate(hwnd, nullptr, true, RDW_ALLCHILDREN | RDW_FRAME);
        else if (now_visible && size_changed) {
            // Only the newly exposed part of the client area.
            Region fresh(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
            fresh = fresh.Subtract(Region(RECT{0, 0, old_client.right - old_client.left,
                                              old_client.bottom - old_client.top}));
            Invalidate(hwnd, &fresh, true, RDW_ALLCHILDREN);
            w->nc_dirty = true;
        }
        // A child that moves, resizes, appears or disappears changes what shows of its parent.
        // Being visible before or after is enough, as a hidden child still leaves its old area to
        // be painted.
        if (w->parent && (was_visible || now_visible) && (moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
            ExposeParent(w, old);
    }

    if (!(flags & SWP_NOACTIVATE) && (flags & SWP_SHOWWINDOW) && !w->parent)
        Activate(hwnd, WA_ACTIVE);
    // Activation can run handlers that destroy the window. The position change itself is done by
    // then, so the result is true.
    if (!Find(hwnd))
        return true;
    if ((flags & SWP_HIDEWINDOW) && !w->parent && active_ == hwnd)
        ActivateOther(hwnd);
    if (!(w = Find(hwnd)))
        return true;
    // The values are read again from the window, so the message reports the rectangle as it stands
    // after activation and its handlers.
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
    pos.flags = flags;
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return true;
}

// Returns whether the window was visible before, not whether the call worked. Changes of the
// minimised or maximised state are handled first; a plain show or hide falls through to SetPos at
// the end.
bool Core::Show(HWND hwnd, int cmd)
{
    Window* w = Check(hwnd);
    if (!w)
        return false;
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    UINT swp = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    bool show = true;
    switch (cmd) {
    case SW_HIDE:
        if (!was_visible)
            return false;
        show = false;
        swp |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        swp |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
        break;
    case SW_SHOW:
    case SW_SHOWDEFAULT:
        swp |= SWP_SHOWWINDOW;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        swp |= SWP_SHOWWINDOW;
        break;
    default:
        platform::Report("user", "ShowWindow: unsupported command %d", cmd);
        swp |= SWP_SHOWWINDOW;
        break;
    }
    if (show != was_visible) {
        Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = Find(hwnd)))
            return was_visible;
    }

    // Minimising and maximising change the placement first.
    ShowState target = w->show;
    RECT target_rect = w->rect;
    if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE) {
        target = ShowState::Minimized;
        // SW_MINIMIZE and SW_SHOWMINNOACTIVE must not activate the window; of the minimising
        // commands only SW_SHOWMINIMIZED may.
        if (cmd != SW_SHOWMINIMIZED)
            swp |= SWP_NOACTIVATE;
    } else if (cmd == SW_SHOWMAXIMIZED) {
        // The work area is the default size and position. The window may change both in its
        // handler, and the answer becomes the target rectangle.
        MINMAXINFO mmi{};
        RECT work;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
        mmi.ptMaxPosition = POINT{work.left, work.top};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = Find(hwnd)))
            return was_visible;
        target = ShowState::Maximized;
        target_rect = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                           platform::SaturatingAdd(mmi.ptMaxPosition.x, mmi.ptMaxSize.x),
                           platform::SaturatingAdd(mmi.ptMaxPosition.y, mmi.ptMaxSize.y)};
    } else if ((cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) && w->show != ShowState::Normal) {
        // A window minimised from maximised comes back maximised.
        if (w->show == ShowState::Maximized)
            target_rect = w->restore_rect;
        // Minimising leaves the rectangle alone, so a window minimised from maximised still has
        // its maximised rectangle, and SW_RESTORE needs no new one. SW_SHOWNORMAL on the same
        // window goes straight to normal and takes restore_rect instead.
        target = (cmd == SW_RESTORE && w->show == ShowState::Minimized) ? w->before_minimize : ShowState::Normal;
        if (target == ShowState::Normal && w->show == ShowState::Minimized && w->before_minimize == ShowState::Maximized)
            target_rect = w->restore_rect;
    }

    // A top-level window is minimised by the display. The state follows
    // what the display does: at once, or when it reports the unmap, and not
    // at all when nothing on the display minimises windows (a window left
    // visible but marked minimised would ignore its input).
    if (target == ShowState::Minimized && w->show != ShowState::Minimized && !w->parent && w->native &&
        backend_->Iconify(w->native) != Iconified::Now)
        return was_visible;
    if (target != w->show) {
        ShowState before = w->show;
        // Saved only when leaving the normal state. Going from maximised to minimised therefore
        // keeps the normal rectangle instead of overwriting it with the maximised one.
        if (before == ShowState::Normal)
            w->restore_rect = w->rect;
        if (target == ShowState::Minimized)
            w->before_minimize = before;
        w->show = target;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (target == ShowState::Minimized)
            w->style |= WS_MINIMIZE;
        if (target == ShowState::Maximized)
            w->style |= WS_MAXIMIZE;
        // A minimised window can still have WS_VISIBLE set, in which case SetPos drops
        // SWP_SHOWWINDOW and would not show the native window again. It is done here for that
        // reason.
        if (target != ShowState::Minimized && before == ShowState::Minimized && !w->parent && w->native)
            backend_->SetVisible(w->native, true);
        // Minimising never changes the rectangle. For the other states the move and size flags are
        // lifted only if the target differs, so an equal rectangle gives no false move or resize.
        bool geometry = target != ShowState::Minimized && !EqualRect(&target_rect, &w->rect);
        if (geometry)
            swp &= ~(SWP_NOMOVE | SWP_NOSIZE);
        SetPos(hwnd, nullptr, target_rect.left, target_rect.top, target_rect.right - target_rect.left,
               target_rect.bottom - target_rect.top, swp);
        if (!(w = Find(hwnd)))
            return was_visible;
        if (!geometry) {
            // The client size did not change, but the window's state did.
            WPARAM kind = target == ShowState::Minimized   ? SIZE_MINIMIZED
                          : target == ShowState::Maximized ? SIZE_MAXIMIZED
                                                           : SIZE_RESTORED;
            LPARAM size = target == ShowState::Minimized
                              ? 0
                              : MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top);
            Send(hwnd, WM_SIZE, kind, size);
        }
        return was_visible;
    }
    // Neither state nor visibility changes. Showing a visible top-level window still activates it,
    // unless the command forbids that.
    if (show == was_visible) {
        if (show && !(swp & SWP_NOACTIVATE) && !w->parent)
            Activate(hwnd, WA_ACTIVE);
        return was_visible;
    }
    SetPos(hwnd, nullptr, 0, 0, 0, 0, swp);
    return was_visible;
}

// An empty optional removes the shape and makes the window a plain rectangle again, which the
// backend is told with a null pointer. The handle must name a live window. Parts that the new
// shape cuts away show the parent, so the parent is invalidated along with the window.
void Core::SetShape(HWND hwnd, std::optional<Region> shape, bool redraw)
{
    Window* w = Find(hwnd);
    RECT old = w->rect;
    w->shape = std::move(shape);
    if (!w->parent && w->native)
        backend_->SetShape(w->native, w->shape ? &*w->shape : nullptr);
    if (redraw && IsVisibleNow(w)) {
        Invalidate(hwnd, nullptr, true, RDW_ALLCHILDREN | RDW_FRAME);
        ExposeParent(w, old);
    }
}

// Picks the next active window when one is hidden or destroyed. Windows already being destroyed
// are passed over, so activation does not land on one that is about to vanish. The tool window
// rule applies to the search only: an owner is accepted even if it is a tool window.
void Core::ActivateOther(HWND leaving)
{
    // The owner if it can take it, else the topmost other visible top-level
    // window that is not a tool window.
    Window* w = Find(leaving);
    HWND next = nullptr;
    if (w && w->owner) {
        Window* o = Find(w->owner);
        if (o && (o->style & WS_VISIBLE) && !o->destroying)
            next = w->owner;
    }
    if (!next) {
        for (auto it = top_levels_.rbegin(); it != top_levels_.rend(); ++it) {
            Window* t = Find(*it);
            if (*it == leaving || !t || !(t->style & WS_VISIBLE) || t->destroying ||
                (t->ex_style & WS_EX_TOOLWINDOW))
                continue;
            next = *it;
            break;
        }
    }
    // With no candidate next is null, and Activate is called with it all the same.
    Activate(next, WA_ACTIVE);
}

} // namespace platform::user
