// Region arithmetic by horizontal bands: every distinct top or bottom edge of
// the two operands starts a band; inside a band each operand is a sorted list
// of x intervals, which the operation combines. Adjacent bands with the same
// intervals are merged, so each set of pixels has exactly one representation
// and regions compare by their rectangle lists.
#include <platform/region.h>

#include <platform/saturating.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

struct Span {
    LONG left;
    LONG right;
};

bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The x intervals of `rects` in the band [top, bottom). Rectangles of a
// region either cover a band wholly or not at all.
void SpansIn(const std::vector<RECT>& rects, LONG top, LONG bottom, std::vector<Span>& out)
{
    out.clear();
    for (const RECT& r : rects) {
        if (r.top > top)
            break;  // sorted by top: nothing later reaches this band
        if (r.top <= top && r.bottom >= bottom)
            out.push_back({r.left, r.right});
    }
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
}

enum class Op { Or, And, Diff, Xor };

bool Keep(Op op, bool in_a, bool in_b)
{
    switch (op) {
    case Op::Or: return in_a || in_b;
    case Op::And: return in_a && in_b;
    case Op::Diff: return in_a && !in_b;
    case Op::Xor: return in_a != in_b;
    }
    return false;
}

// Combines two sorted, disjoint interval lists.
void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op, std::vector<Span>& out)
{
    out.clear();
    std::vector<LONG> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) { xs.push_back(s.left); xs.push_back(s.right); }
    for (const Span& s : b) { xs.push_back(s.left); xs.push_back(s.right); }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const LONG x0 = xs[i], x1 = xs[i + 1];
        while (ia < a.size() && a[ia].right <= x0) ++ia;
        while (ib < b.size() && b[ib].right <= x0) ++ib;
        const bool in_a = ia < a.size() && a[ia].left <= x0;
        const bool in_b = ib < b.size() && b[ib].left <= x0;
        if (!Keep(op, in_a, in_b))
            continue;
        if (!out.empty() && out.back().right == x0)
            out.back().right = x1;
        else
            out.push_back({x0, x1});
    }
}

// Builds the canonical rectangle list band by band: `band_spans` gives the
// sorted, disjoint x intervals of the band [top, bottom); equal bands that
// touch are merged.
template <typename BandSpans>
std::vector<RECT> Sweep(std::vector<LONG> ys, BandSpans band_spans)
{
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RECT> out;
    std::vector<Span> band, previous;
    size_t previous_first = 0;  // index in `out` of the previous band's rects
    LONG previous_bottom = 0;
    bool have_previous = false;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG top = ys[i], bottom = ys[i + 1];
        band_spans(top, bottom, band);
        if (band.empty()) {
            have_previous = false;
            continue;
        }
        const bool same = have_previous && previous_bottom == top && band.size() == previous.size() &&
                          std::equal(band.begin(), band.end(), previous.begin(),
                                     [](const Span& x, const Span& y) { return x.left == y.left && x.right == y.right; });
        if (same) {
            for (size_t k = previous_first; k < out.size(); ++k)
                out[k].bottom = bottom;
        } else {
            previous_first = out.size();
            for (const Span& s : band)
                out.push_back({s.left, top, s.right, bottom});
            previous = band;
            have_previous = true;
        }
        previous_bottom = bottom;
    }
    return out;
}

std::vector<LONG> Edges(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    std::vector<LONG> ys;
    ys.reserve(2 * (a.size() + b.size()));
    for (const RECT& r : a) { ys.push_back(r.top); ys.push_back(r.bottom); }
    for (const RECT& r : b) { ys.push_back(r.top); ys.push_back(r.bottom); }
    return ys;
}

std::vector<RECT> Combine(const std::vector<RECT>& a, const std::vector<RECT>& b, Op op)
{
    std::vector<Span> sa, sb;
    return Sweep(Edges(a, b), [&](LONG top, LONG bottom, std::vector<Span>& band) {
        SpansIn(a, top, bottom, sa);
        SpansIn(b, top, bottom, sb);
        CombineSpans(sa, sb, op, band);
    });
}

}  // namespace

Region Region::FromRects(const std::vector<RECT>& rects)
{
    // Any rectangles, overlapping or not, in one sweep: sorted by top, each
    // band's intervals merged where they overlap or touch.
    std::vector<RECT> sorted;
    for (const RECT& r : rects)
        if (!IsEmptyRect(r))
            sorted.push_back(r);
    std::sort(sorted.begin(), sorted.end(), [](const RECT& x, const RECT& y) { return x.top < y.top; });
    std::vector<Span> spans;
    Region result;
    result.rects_ = Sweep(Edges(sorted, {}), [&](LONG top, LONG bottom, std::vector<Span>& band) {
        SpansIn(sorted, top, bottom, spans);
        band.clear();
        for (const Span& s : spans) {
            if (!band.empty() && s.left <= band.back().right)
                band.back().right = std::max(band.back().right, s.right);
            else
                band.push_back(s);
        }
    });
    return result;
}


Region::Region(const RECT& rect)
{
    if (!IsEmptyRect(rect))
        rects_.push_back(rect);
}

int Region::Kind() const
{
    if (rects_.empty())
        return 1;
    return rects_.size() == 1 ? 2 : 3;
}

RECT Region::Bounds() const
{
    if (rects_.empty())
        return RECT{0, 0, 0, 0};
    RECT box = rects_.front();
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool Region::Contains(int x, int y) const
{
    for (const RECT& r : rects_) {
        if (r.top > y)
            break;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

bool Region::Intersects(const RECT& rect) const
{
    if (IsEmptyRect(rect))
        return false;
    for (const RECT& r : rects_) {
        if (r.top >= rect.bottom)
            break;
        if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom)
            return true;
    }
    return false;
}

Region Region::Union(const Region& other) const
{
    if (other.rects_.empty())
        return *this;
    if (rects_.empty())
        return other;
    Region result;
    result.rects_ = Combine(rects_, other.rects_, Op::Or);
    return result;
}

Region Region::Intersect(const Region& other) const
{
    Region result;
    if (!rects_.empty() && !other.rects_.empty())
        result.rects_ = Combine(rects_, other.rects_, Op::And);
    return result;
}

Region Region::Subtract(const Region& other) const
{
    if (rects_.empty() || other.rects_.empty())
        return *this;
    Region result;
    result.rects_ = Combine(rects_, other.rects_, Op::Diff);
    return result;
}

Region Region::Xor(const Region& other) const
{
    Region result;
    result.rects_ = Combine(rects_, other.rects_, Op::Xor);
    return result;
}

void Region::Offset(int dx, int dy)
{
    // Edges stick at the ends of the int range; rectangles squeezed there
    // lose pixels, so the list is then rebuilt to stay canonical.
    bool squeezed = false;
    auto move = [&squeezed](LONG& edge, int by) {
        const LONG moved = SaturatingAdd(edge, by);
        squeezed = squeezed || moved != std::int64_t{edge} + by;
        edge = moved;
    };
    for (RECT& r : rects_) {
        move(r.left, dx);
        move(r.right, dx);
        move(r.top, dy);
        move(r.bottom, dy);
    }
    if (squeezed)
        *this = FromRects(rects_);
}

bool Region::operator==(const Region& other) const
{
    return rects_.size() == other.rects_.size() &&
           std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), [](const RECT& a, const RECT& b) {
               return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
           });
}

}  // namespace platform
