// Update regions, device contexts on the backing stores, the order of
// painting and the presentation of what changed.
#include "Core.h"

#include <platform/saturating.h>
#include <win/gdi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::user {

namespace {

// Takes the region by value, so the caller's region stays where it is.
Region Offset(Region r, int dx, int dy)
{
    r.Offset(dx, dy);
    return r;
}

// w->client is measured from the window's corner; this gives the same size with its corner at (0,
// 0), the coordinates in which update regions are kept.
RECT ClientBox(const Window* w)
{
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

} // namespace

// Adds to the update region of a window and, depending on flags and styles, of its children. No
// painting happens here: Peek later finds the window through NextToPaint. A null region means the
// whole client area, and a window that is not visible records nothing.
void Core::Invalidate(HWND hwnd, const Region* client_area, bool erase, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w || !IsVisibleNow(w))
        return;
    Region area = client_area ? client_area->Intersect(Region(ClientBox(w))) : Region(ClientBox(w));
    if (!area.IsEmpty()) {
        ++changes_;
        w->update = w->update.Union(area);
        // Once set, the erase request stays until the region is painted or fully validated; a
        // later call without erase does not take it back.
        if (erase)
            w->erase = true;
    }
    // The frame is marked even when the client area given turns out empty.
    if (flags & RDW_FRAME)
        w->nc_dirty = true;
    // RDW_ALLCHILDREN wins over everything. Without either flag, children are included unless the
    // window has WS_CLIPCHILDREN, in which case its own painting leaves their pixels alone.
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children || area.IsEmpty())
        return;
    // Invalidating sends no message, so the tree cannot change underneath.
    RECT bounds = area.Bounds();
    for (HWND child : w->children) {
        Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        // Moves the area from the parent's client coordinates to the child's. For a child at (20,
        // 30) whose client area starts at (1, 1), the parent's point (25, 35) becomes (4, 4).
        Region part = Offset(area, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        // RDW_FRAME is taken out because the call would mark the child's frame without a test; the
        // next statement marks it just where the child's rectangle meets the bounds of the area.
        Invalidate(child, &part, erase, flags & ~RDW_FRAME);
        if (flags & RDW_FRAME)
            c->nc_dirty = c->nc_dirty || Region(c->rect).Intersects(bounds);
    }
}

// The counterpart of Invalidate: removes an area, or everything for a null region, from the update
// region. A frame still waiting to be painted is left as it is.
void Core::Validate(HWND hwnd, const Region* client_area, bool children)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    if (client_area)
        w->update = w->update.Subtract(*client_area);
    else
        w->update = Region();
    // The erase request goes with the last of the region; while a part remains, that part still
    // needs its background.
    if (w->update.IsEmpty())
        w->erase = false;
    if (!children)
        return;
    for (HWND child : w->children) {
        Window* c = Find(child);
        if (!c)
            continue;
        if (client_area) {
            Region part = Offset(*client_area, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
            Validate(child, &part, true);
        } else {
            Validate(child, nullptr, true);
        }
    }
}

// Moves pixels inside the backing store and works out which parts the program must paint again.
// Nothing to see or a distance of zero counts as success.
bool Core::Scroll(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    Window* w = Check(hwnd);
    if (!w)
        return false;
    if (!IsVisibleNow(w) || (dx == 0 && dy == 0))
        return true;
    if (!scroll && !w->children.empty())
        std::fprintf(stderr, "user: ScrollWindow: child windows are not moved\n");
    const Region box(ClientBox(w));
    const Region area = scroll ? box.Intersect(Region(*scroll)) : box;
    // Without a clip rectangle the scrolled area is its own limit, so pixels pushed over its edge
    // are lost instead of drawn beside it.
    const Region limit = clip ? box.Intersect(Region(*clip)) : area;
    // A pixel moves when it is visible where it comes from and where it
    // goes; every other pixel the move touches must be painted again.
    POINT origin = SurfaceOriginOfWindow(w);
    origin.x += w->client.left;
    origin.y += w->client.top;
    // VisibleRegion answers in surface coordinates, and the rest of the calculation is in client
    // coordinates, hence the shift back.
    const Region visible = Offset(VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) != 0), -origin.x, -origin.y);
    // The result is the set of destination pixels. For a client area of 100 by 100, wholly visible
    // and scrolled by dy = -10, it is the rows 0 to 89.
    const Region moved = Offset(area.Intersect(visible), dx, dy).Intersect(visible).Intersect(limit);
    if (!moved.IsEmpty()) {
        const Region target = Offset(moved, origin.x, origin.y);
        HDC dc = MakeDC(hwnd, false, &target);
        if (!dc)
            return false;
        const RECT b = moved.Bounds();
        // Source and target are the same context, and the source lies back by the distance moved.
        // The box may cover more than the moved region; the context's clip holds the copy to it.
        BitBlt(dc, b.left, b.top, b.right - b.left, b.bottom - b.top, dc, b.left - dx, b.top - dy, SRCCOPY);
        ReleaseDCOf(dc);
    }
    // In the example this is the rows 0 to 99, and taking away the moved rows leaves 90 to 99 as
    // uncovered.
    const Region touched = area.Union(Offset(area, dx, dy)).Intersect(limit);
    const Region uncovered = touched.Subtract(moved);
    // What was still to be painted goes with its pixels.
    const Region carried = Offset(w->update.Intersect(area), dx, dy).Intersect(limit);
    // The order counts: fresh pixels first clear the old claims at their destination, then the
    // claims that travelled are added. If rows 50 to 59 were waiting before the scroll by -10,
    // rows 40 to 49 and 90 to 99 wait afterwards.
    w->update = w->update.Subtract(moved).Union(carried).Union(uncovered).Intersect(box);
    if (!uncovered.IsEmpty())
        w->erase = true;
    ++changes_;
    return true;
}

Region Core::Cover(Window* w)
{
    // What a window covers of its top-level surface: its rectangle, or its
    // region where it has one.
    POINT o = SurfaceOriginOfWindow(w);
    if (w->shape)
        return Offset(*w->shape, o.x, o.y);
    return Region(RECT{o.x, o.y, platform::SaturatingAdd(o.x, w->rect.right - w->rect.left),
                       platform::SaturatingAdd(o.y, w->rect.bottom - w->rect.top)});
}

// Computes, in coordinates of the top-level surface, where drawing for this window may land.
// MakeDC uses it as the clip, and Scroll uses it to tell which pixels hold this window's own
// picture.
Region Core::VisibleRegion(Window* w, bool client_only, bool clip_children)
{
    if (!IsVisibleNow(w))
        return Region();
    POINT origin = SurfaceOriginOfWindow(w);
    RECT box = client_only ? w->client : RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    Region vis(RECT{origin.x + box.left, origin.y + box.top, origin.x + box.right, origin.y + box.bottom});
    // The window's own region, then every ancestor's client area and region;
    // siblings above clip a window that asks for it.
    for (Window* cur = w; cur; cur = cur->parent ? Find(cur->parent) : nullptr) {
        POINT o = SurfaceOriginOfWindow(cur);
        // The window itself is already limited by the box above, which may include its frame;
        // ancestors let their children show just inside their client areas.
        if (cur != w)
            vis = vis.Intersect(Region(RECT{o.x + cur->client.left, o.y + cur->client.top, o.x + cur->client.right,
                                            o.y + cur->client.bottom}));
        vis = vis.Intersect(Cover(cur));
        if (cur->parent && (cur->style & WS_CLIPSIBLINGS)) {
            Window* p = Find(cur->parent);
            // Children are listed from the bottom upwards, so those after this window lie above
            // it. The step past the found entry relies on the window being in its parent's list.
            auto it = std::find(p->children.begin(), p->children.end(), cur->hwnd);
            for (++it; it != p->children.end(); ++it) {
                Window* s = Find(*it);
                if (!s || !(s->style & WS_VISIBLE))
                    continue;
                vis = vis.Subtract(Cover(s));
            }
        }
        // An empty region cannot grow again, so the rest of the climb can be left out.
        if (vis.IsEmpty())
            return vis;
    }
    if (clip_children) {
        for (HWND child : w->children) {
            Window* c = Find(child);
            if (!c || !(c->style & WS_VISIBLE))
                continue;
            vis = vis.Subtract(Cover(c));
        }
    }
    return vis;
}

Surface& Core::ScreenSurface()
{
    return *screen_;
}

// Makes a context on the screen surface for a null or desktop handle, otherwise on the surface of
// the window's top-level window. The limit is in surface coordinates, not client ones, so callers
// shift their regions first. The result has to go back through ReleaseDCOf.
HDC Core::MakeDC(HWND hwnd, bool whole_window, const Region* limit)
{
    if (!hwnd || hwnd == desktop_) {
        Region all(RECT{0, 0, screen_->Width(), screen_->Height()});
        HDC dc = CreateSurfaceDC(screen_, POINT{0, 0}, limit ? all.Intersect(*limit) : all);
        if (dc)
            dcs_.insert(dc);
        return dc;
    }
    Window* w = Check(hwnd);
    if (!w)
        return nullptr;
    Window* top = Find(TopLevelOf(hwnd));
    POINT origin = SurfaceOriginOfWindow(w);
    // The origin decides which coordinates the caller draws in: from the window's corner for
    // frames, from the client area's corner for everything else.
    if (!whole_window) {
        origin.x += w->client.left;
        origin.y += w->client.top;
    }
    Region clip = VisibleRegion(w, !whole_window, (w->style & WS_CLIPCHILDREN) != 0);
    if (limit)
        clip = clip.Intersect(*limit);
    HDC dc = CreateSurfaceDC(top->surface, origin, clip);
    if (dc)
        dcs_.insert(dc);
    return dc;
}

// dcs_ holds the contexts handed out here. A context that is not in it, or that was released
// before, gives false and is not deleted a second time.
bool Core::ReleaseDCOf(HDC dc)
{
    if (!dcs_.erase(dc))
        return false;
    DeleteDC(dc);
    return true;
}

// Takes over the update region, prepares a context clipped to it and has the background erased.
HDC Core::BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = Check(hwnd);
    if (!w || !ps)
        return nullptr;
    // When a later step fails, hdc stays null and EndPaint has nothing to release.
    std::memset(ps, 0, sizeof *ps);
    if (w->nc_dirty) {
        PaintNonClient(hwnd);
        if (!(w = Find(hwnd)))
            return nullptr;
    }
    // The client area may have shrunk since the region was recorded, so the region is cut to its
    // present size.
    Region update = w->update.Intersect(Region(ClientBox(w)));
    bool erase = w->erase;
    // The region is emptied before WM_ERASEBKGND is sent, so anything invalidated during erasing
    // or painting is kept for the next WM_PAINT instead of being wiped out afterwards.
    w->update = Region();
    w->erase = false;
    POINT origin = SurfaceOriginOfWindow(w);
    Region limit = Offset(update, origin.x + w->client.left, origin.y + w->client.top);
    HDC dc = MakeDC(hwnd, false, &limit);
    if (!dc)
        return nullptr;
    ps->hdc = dc;
    ps->rcPaint = update.Bounds();
    ps->fErase = FALSE;
    // The meaning is turned round: a nonzero answer says the background is done, so fErase becomes
    // FALSE; zero leaves the erasing to the program.
    if (erase)
        ps->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

// Just gives the context back; the update region was already cleared in BeginPaint.
void Core::EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps && ps->hdc)
        ReleaseDCOf(ps->hdc);
}

void Core::PaintNonClient(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    // Cleared before the message goes out, so a request for the frame made while it is painted is
    // not lost, and a window without any frame does not come up again in FirstToPaint.
    w->nc_dirty = false;
    if (!(w->style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL)) && !(w->ex_style & WS_EX_CLIENTEDGE))
        return;
    // A wParam of 1 asks for the whole frame instead of a region of it.
    Send(hwnd, WM_NCPAINT, 1, 0);
}

HWND Core::NextToPaint()
{
    for (HWND top : top_levels_)
        if (HWND found = FirstToPaint(top))
            return found;
    return nullptr;
}

HWND Core::FirstToPaint(HWND hwnd)
{
    // Parents before their children, so that a child paints over what its
    // parent drew.
    Window* w = Find(hwnd);
    // A hidden window hides everything below it, so its children are not searched either.
    if (!w || !(w->style & WS_VISIBLE))
        return nullptr;
    if (!w->update.IsEmpty() || w->nc_dirty)
        return hwnd;
    for (HWND c : w->children)
        if (HWND found = FirstToPaint(c))
            return found;
    return nullptr;
}

// Paints at once, without going through the message loop, by dispatching a WM_PAINT made here.
// Dispatch takes care of the frame and skips the message when just the frame was waiting.
void Core::UpdateNow(HWND hwnd, bool children)
{
    Window* w = Find(hwnd);
    if (!w || !IsVisibleNow(w))
        return;
    if (!w->update.IsEmpty() || w->nc_dirty) {
        MSG m{};
        m.hwnd = hwnd;
        m.message = WM_PAINT;
        Dispatch(&m);
        if (!(w = Find(hwnd)))
            return;
    }
    if (!children)
        return;
    // The list is copied because painting runs the program's code, which may create or destroy
    // children. A handle that has gone by its turn is stopped by the Find at the start.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        UpdateNow(c, true);
}

// Hands the changed parts of each backing store to the backend. Peek calls it when it has no
// message to give.
void Core::Present()
{
    for (HWND top : top_levels_) {
        Window* w = Find(top);
        if (!w || !w->surface || !w->surface->HasDirty())
            continue;
        // Taking the dirty region also resets it, and this happens before the test for visibility,
        // so changes to a hidden window are not saved up.
        Region dirty = w->surface->TakeDirty();
        if (w->native && (w->style & WS_VISIBLE))
            backend_->Present(w->native, *w->surface, dirty);
    }
    if (screen_->HasDirty()) {
        Region dirty = screen_->TakeDirty();
        // screen_shown_ holds the screen surface as it was last presented. The backend compares
        // the two, so the copy below has to come afterwards; copied first, no pixel would differ.
        backend_->PresentScreen(*screen_, *screen_shown_, dirty);
        // Rows lie one after another at four bytes a pixel: with a width of 1920, the pixel at x
        // 10 in row 2 is number 3850. One width serves both surfaces, so they must be of the same
        // size.
        int width = screen_->Width();
        for (const RECT& r : dirty.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(screen_shown_->Pixels() + static_cast<size_t>(y) * width + r.left,
                            screen_->Pixels() + static_cast<size_t>(y) * width + r.left,
                            static_cast<size_t>(r.right - r.left) * 4);
    }
}

} // namespace platform::user
