#include "model/GeometryTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kLineNotInTable = 8085;
constexpr uint32_t kLineNotInOverlaps = 8086;
constexpr uint32_t kBadLineDirection = 11030;
constexpr int kMissesBeforeError = 17;
constexpr int32_t kLowStart = 32767000;

int32_t Dots(int32_t v) { return MilliDotsToDots(v); }

// Half-width used by the overlap tests and lookups.
int32_t HalfWidth(uint16_t thickness) { return thickness == 0 ? 1000 : 500 * thickness; }

struct Interval {
    int32_t low;
    int32_t high;
};

Interval Band(const LineSegment& s)
{
    const int32_t h = HalfWidth(s.thickness);
    return {Dots(s.cross - h + 1000), Dots(s.cross + h)};
}

Interval Extent(const LineSegment& s)
{
    const int32_t h = HalfWidth(s.thickness);
    return {Dots(s.start - h + 1000), Dots(s.start + s.length + h)};
}

bool Within(int32_t v, Interval i) { return v >= i.low && v <= i.high; }

bool Meet(Interval a, Interval b)
{
    return Within(a.low, b) || Within(a.high, b) || Within(b.low, a) || Within(b.high, a);
}

// The entry's values from all the segments merged into it.
void Recompute(LineEntry& entry)
{
    int32_t lowest = kLowStart, highest = 0, first = kLowStart, last = 0;
    uint16_t stacking = 65535;
    for (const LineSegment& node : entry.overlaps) {
        const int32_t low = node.thickness > 0 ? node.cross + 1000 - 500 * node.thickness : node.cross;
        const int32_t high = low + Length::FromDots(node.thickness - 1).MilliDots();
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
        first = std::min(first, node.start);
        last = std::max(last, node.start + node.length);
        stacking = std::min(stacking, node.stacking);
    }
    entry.thickness = 0;
    entry.cross = lowest;
    if (highest - lowest > 0) {
        const int32_t span = highest - lowest + 1000;
        entry.thickness = static_cast<uint16_t>(Dots(span));
        if (entry.thickness != 0)
            entry.cross = lowest + (span >> 1) - 1000;
    }
    entry.start = first;
    entry.length = last - first;
    entry.stacking = stacking;
}

bool SameNode(const LineSegment& node, const LineSegment& s, int32_t h)
{
    return std::abs(node.cross - s.cross) <= h && std::abs(node.start - s.start) <= h &&
           std::abs(node.length - s.length) <= h && node.thickness == s.thickness && node.stacking == s.stacking;
}

// h a horizontal line or segment, v a vertical one.
bool Crosses(const LineSegment& h, const LineSegment& v)
{
    const int32_t hh = HalfWidth(h.thickness);
    const int32_t hv = HalfWidth(v.thickness);
    return h.cross + hh >= v.start - hv + 1000 && v.start + v.length + hv >= h.cross - hh + 1000 &&
           v.cross + hv >= h.start - hh + 1000 && h.start + h.length + hh >= v.cross - hv + 1000;
}

std::vector<LineSegment> PartsOf(const LineEntry& entry)
{
    if (entry.overlaps.empty())
        return {entry};
    return entry.overlaps;
}

}  // namespace

// --- Lines

void GeometryTables::EnterLineSegment(int direction, int32_t y, int32_t x, int32_t length, uint16_t thickness,
                                      uint16_t stacking, bool remove)
{
    if (direction == LineDiagonal)
        return;
    if (direction != LineHorizontal && direction != LineVertical) {
        if (reportNumber)
            reportNumber(kBadLineDirection, direction);
        return;
    }
    LineSegment segment;
    segment.cross = direction == LineHorizontal ? y : x;
    segment.start = direction == LineHorizontal ? x : y;
    segment.length = length;
    segment.thickness = thickness;
    segment.stacking = stacking;
    if (thickness == 0) {
        // A hairline sits on whole dots.
        segment.cross = Length::FromDots(Dots(segment.cross)).MilliDots();
        segment.start = Length::FromDots(Dots(segment.start)).MilliDots();
        segment.length = Length::FromDots(Dots(segment.length)).MilliDots();
    }
    if (remove)
        RemoveSegment(Table(direction), segment);
    else
        InsertSegment(Table(direction), segment);
}

void GeometryTables::InsertSegment(LineList& table, const LineSegment& segment)
{
    LineEntry fresh;
    static_cast<LineSegment&>(fresh) = segment;
    const int32_t key = Dots(segment.cross);
    const int32_t half = segment.thickness / 2;

    // Iterators at end() stand for "none".
    const LineIt none = table.end();
    LineIt prev = none;
    LineIt q = table.begin();
    while (q != none && Dots(q->cross) <= key && !Meet(Band(*q), Band(fresh))) {
        prev = q;
        ++q;
    }
    if (q == none) {
        table.push_back(std::move(fresh));
        return;
    }
    int32_t reach = key + half;
    LineIt first = none;
    while (q != none) {
        const int32_t low = Dots(q->cross);
        const int32_t qh = q->thickness / 2;
        if (!Meet(Band(*q), Band(fresh)) && low - qh > reach)
            break;
        reach = std::max(reach, low + qh);
        if (Meet(Extent(*q), Extent(fresh))) {
            if (prev == none && first != none)
                prev = first;
            if (fresh.overlaps.empty())
                fresh.overlaps.push_back(static_cast<const LineSegment&>(fresh));
            if (!q->overlaps.empty())
                fresh.overlaps.insert(fresh.overlaps.end(), q->overlaps.begin(), q->overlaps.end());
            else
                fresh.overlaps.insert(fresh.overlaps.begin(), static_cast<const LineSegment&>(*q));
            Recompute(fresh);
            if (first == q)
                first = none;
            if (prev == q)
                prev = none;
            q = table.erase(q);
            continue;
        }
        if (first == none)
            first = q;
        if (low <= key)
            prev = q;
        ++q;
    }
    table.insert(prev != none ? std::next(prev) : table.begin(), std::move(fresh));
}

void GeometryTables::Miss(uint32_t id, const char16_t* action)
{
    // Misses follow from what the user drew: past a few they are errors,
    // and the work goes on.
    const bool repeated = misses_ >= kMissesBeforeError;
    if (misses_ < 255)
        ++misses_;
    if (report)
        report(repeated ? 1 : 0, id, action);
}

std::optional<GeometryTables::EntryLookup> GeometryTables::Lookup(LineList& table, const LineSegment& segment,
                                                                  const char16_t* action)
{
    const auto candidate = [&segment](const LineEntry& e) {
        const int32_t h = HalfWidth(e.thickness);
        return e.stacking <= segment.stacking && std::abs(segment.cross - e.cross) <= h &&
               segment.start >= e.start - h && segment.start <= e.start + e.length + h;
    };
    for (LineIt it = table.begin(); it != table.end(); ++it) {
        if (!candidate(*it))
            continue;
        const int32_t h = HalfWidth(it->thickness);
        if (!it->overlaps.empty()) {
            for (const LineSegment& node : it->overlaps)
                if (SameNode(node, segment, h))
                    return EntryLookup{&*it, &node};
            Miss(kLineNotInOverlaps, action);
            return std::nullopt;
        }
        if (std::abs(it->length - segment.length) <= h && it->thickness == segment.thickness)
            return EntryLookup{&*it, nullptr};
        const LineIt next = std::next(it);
        if (next == table.end() || !candidate(*next)) {
            Miss(kLineNotInTable, action);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<GeometryTables::EntryLookup> GeometryTables::FindLineEntry(const LineSegment& segment, int direction)
{
    return Lookup(Table(direction), segment, u"FIND");
}

void GeometryTables::DeleteLineSegment(const LineSegment& segment, int direction)
{
    RemoveSegment(Table(direction), segment);
}

void GeometryTables::RemoveSegment(LineList& table, const LineSegment& segment)
{
    const std::optional<EntryLookup> found = Lookup(table, segment, u"FIND");
    if (!found)
        return;
    LineEntry& entry = *found->entry;
    const LineIt it = std::find_if(table.begin(), table.end(), [&entry](const LineEntry& e) { return &e == &entry; });
    switch (entry.overlaps.size()) {
    case 0:
        table.erase(it);
        return;
    case 1:
        Miss(kLineNotInTable, u"DELETE");
        return;
    case 2: {
        const LineSegment kept = found->overlap == &entry.overlaps[0] ? entry.overlaps[1] : entry.overlaps[0];
        entry.overlaps.clear();
        static_cast<LineSegment&>(entry) = kept;
        return;
    }
    default: {
        std::vector<LineSegment> rest;
        for (const LineSegment& node : entry.overlaps)
            if (&node != found->overlap)
                rest.push_back(node);
        table.erase(it);
        for (const LineSegment& node : rest)
            InsertSegment(table, node);
        return;
    }
    }
}

void GeometryTables::FreeLineAndOverlapTables()
{
    horizontal_.clear();
    vertical_.clear();
}

// --- Boxes and circles

void GeometryTables::EnterBox(int32_t y, int32_t x, int32_t width, int32_t height, int16_t radius, int cornerFlags,
                              uint16_t thickness, uint16_t stacking, bool remove)
{
    const auto side = [&](int direction, int32_t sy, int32_t sx, int32_t length, uint16_t t) {
        if (length > 0)
            EnterLineSegment(direction, sy, sx, length, t, stacking, remove);
    };
    const auto fullSides = [&](uint16_t t) {
        side(LineHorizontal, y, x, width, t);
        side(LineHorizontal, y + height, x, width, t);
        side(LineVertical, y, x, height, t);
        side(LineVertical, y, x + width, height, t);
    };
    if (cornerFlags == 0) {
        fullSides(thickness);
        return;
    }
    RoundedBoxEntry entry{y, x, width, height, radius,
                          static_cast<uint16_t>(((cornerFlags & 0xF) << 12) | (thickness & 0xFFF)), stacking};
    bool edges = true;
    if (remove) {
        const auto found = std::find(boxes_.begin(), boxes_.end(), entry);
        edges = found != boxes_.end();
        if (edges)
            boxes_.erase(found);
    } else {
        const auto before = [&entry](const RoundedBoxEntry& e) {
            if (e.y != entry.y)
                return e.y > entry.y;
            if (e.x != entry.x)
                return e.x > entry.x;
            if (e.width != entry.width)
                return e.width < entry.width;
            if (e.height != entry.height)
                return e.height < entry.height;
            return e.Thickness() >= entry.Thickness();
        };
        boxes_.insert(std::find_if(boxes_.begin(), boxes_.end(), before), entry);
    }
    if (edges) {
        const int32_t r = Length::FromDots(radius).MilliDots();
        const auto cut = [r, cornerFlags](int bit) { return (cornerFlags & bit) ? r : 0; };
        // Corner bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
        side(LineHorizontal, y, x + cut(1), width - cut(1) - cut(2), thickness);
        side(LineHorizontal, y + height, x + cut(4), width - cut(4) - cut(8), thickness);
        side(LineVertical, y + cut(1), x, height - cut(1) - cut(4), thickness);
        side(LineVertical, y + cut(2), x + width, height - cut(2) - cut(8), thickness);
    }
    fullSides(0);
}

void GeometryTables::EnterCircle(int32_t y, int32_t x, int32_t radius, uint16_t thickness, uint16_t stacking,
                                 bool remove)
{
    const CircleEntry entry{y, x, radius, thickness, stacking};
    if (remove) {
        const auto found = std::find(circles_.begin(), circles_.end(), entry);
        if (found != circles_.end())
            circles_.erase(found);
        return;
    }
    const auto before = [&entry](const CircleEntry& e) {
        if (e.y != entry.y)
            return e.y > entry.y;
        if (e.x != entry.x)
            return e.x > entry.x;
        if (e.radius != entry.radius)
            return e.radius < entry.radius;
        return e.thickness <= entry.thickness;
    };
    circles_.insert(std::find_if(circles_.begin(), circles_.end(), before), entry);
}

// --- Frame searches

int GeometryTables::HitTest(int32_t& y, int32_t& x, uint16_t& limit, uint16_t stackingCounter)
{
    for (const uint16_t tried : {limit, stackingCounter}) {
        if (FindCircleAround(y, x, tried)) {
            limit = tried;
            return HitCircle;
        }
        if (FindLineFrameAround(y, x, tried)) {
            limit = tried;
            return RoundedBoxAt(y, x) ? HitRoundedBox : HitLineFrame;
        }
        if (FindRoundedBoxAround(y, x, tried)) {
            limit = tried;
            return HitRoundedBox;
        }
    }
    return HitNone;
}

bool GeometryTables::FindCircleAround(int32_t& y, int32_t& x, uint16_t limit)
{
    const int32_t px = Dots(x), py = Dots(y);
    for (const CircleEntry& c : circles_) {
        if (c.stacking > limit)
            continue;
        if (px < Dots(c.x - c.radius) || px > Dots(c.x + c.radius) || py < Dots(c.y - c.radius) ||
            py > Dots(c.y + c.radius))
            continue;
        const double distance = std::hypot(double(Dots(c.x) - px), double(Dots(c.y) - py));
        if (distance > Dots(c.radius) + c.thickness)
            continue;
        y = c.y;
        x = c.x;
        const int32_t size = 2 * c.radius - Length::FromDots(c.thickness).MilliDots();
        const int16_t t = static_cast<int16_t>(c.thickness);
        found_ = FoundFrame{c.x, c.y, size, size, t, t, t, t, 0, 0};
        return true;
    }
    return false;
}

bool GeometryTables::FindRoundedBoxAround(int32_t& y, int32_t& x, uint16_t limit)
{
    const int32_t px = Dots(x), py = Dots(y);
    for (const RoundedBoxEntry& b : boxes_) {
        if (b.stacking > limit)
            continue;
        // Right and bottom edges are outside, as for a rectangle hit test.
        if (px < Dots(b.x) || px >= Dots(b.x + b.width) || py < Dots(b.y) || py >= Dots(b.y + b.height))
            continue;
        y = b.y;
        x = b.x;
        const int16_t t = static_cast<int16_t>(b.Thickness());
        found_ = FoundFrame{b.x,
                            b.y,
                            b.width - Length::FromDots(t).MilliDots(),
                            b.height - Length::FromDots(t).MilliDots(),
                            t,
                            t,
                            t,
                            t,
                            static_cast<uint32_t>(b.CornerFlags()),
                            b.radius};
        return true;
    }
    return false;
}

const RoundedBoxEntry* GeometryTables::RoundedBoxAt(int32_t y, int32_t x) const
{
    for (const RoundedBoxEntry& b : boxes_)
        if (b.y == y && b.x == x)
            return &b;
    return nullptr;
}

// The nearest line before crossLimit (above or left) that covers `along`.
std::optional<GeometryTables::LineIt> GeometryTables::NearestBefore(LineList& table, int32_t crossLimit,
                                                                     int32_t along, uint16_t limit)
{
    std::optional<LineIt> last;
    for (LineIt it = table.begin(); it != table.end(); ++it) {
        const int32_t t = it->thickness;
        const bool before = t > 0 ? it->cross - 500 * t < crossLimit : it->cross <= crossLimit;
        if (!before)
            return last;
        if (it->stacking > limit)
            continue;
        const bool covers = t > 0 ? it->start - 500 * t < along && along <= it->start + it->length + 500 * t
                                  : Dots(it->start) <= Dots(along) && Dots(along) <= Dots(it->start + it->length);
        if (covers)
            last = it;
    }
    return std::nullopt;
}

bool GeometryTables::FindLineFrameAround(int32_t& y, int32_t& x, uint16_t limit)
{
    const std::optional<LineIt> top0 = NearestBefore(horizontal_, y, x, limit);
    if (!top0)
        return false;
    std::optional<LineIt> left = NearestBefore(vertical_, x, y, limit);
    std::optional<LineIt> top = top0;
    const auto above = [&](LineIt t) { return NearestBefore(horizontal_, t->cross - 500 * t->thickness - 1000, x, limit); };
    const auto leftOf = [&](LineIt l) { return NearestBefore(vertical_, l->cross - 500 * l->thickness - 1000, y, limit); };
    while (left) {
        while (top && !Crosses(**top, **left))
            top = above(*top);
        if (!top) {
            left = leftOf(*left);
            top = top0;
            continue;
        }
        // The corner, from the parts of merged lines that cross.
        int32_t cornerY = (*top)->cross, cornerX = (*left)->cross;
        bool placed = false;
        for (const LineSegment& h : PartsOf(**top)) {
            for (const LineSegment& v : PartsOf(**left))
                if (Crosses(h, v)) {
                    cornerY = h.cross;
                    cornerX = v.cross;
                    placed = true;
                    break;
                }
            if (placed)
                break;
        }
        bool rounded = false;
        if (FindLineCrossing(cornerY, cornerX, limit, rounded) && cornerY + found_.innerHeight >= y &&
            cornerX + found_.innerWidth >= x) {
            y = cornerY;
            x = cornerX;
            return true;
        }
        const std::optional<LineIt> next = above(*top);
        if (next) {
            top = next;
            continue;
        }
        left = leftOf(*left);
    }
    return false;
}

bool GeometryTables::FindLineCrossing(int32_t y, int32_t x, uint16_t limit, bool& rounded)
{
    rounded = false;
    // The first entry whose band holds `cross` and whose extent holds `along`.
    const auto firstAt = [limit](LineList& table, int32_t cross, int32_t along) -> std::optional<LineIt> {
        for (LineIt it = table.begin(); it != table.end(); ++it) {
            const int32_t h = HalfWidth(it->thickness);
            if (it->cross - h - 4000 > cross)
                return std::nullopt;
            if (it->stacking <= limit && std::abs(cross - it->cross) <= h && along >= it->start - h &&
                along <= it->start + it->length + h)
                return it;
        }
        return std::nullopt;
    };
    const std::optional<LineIt> v0 = firstAt(vertical_, x, y);
    const std::optional<LineIt> h0 = firstAt(horizontal_, y, x);
    if (v0 && h0) {
        for (LineIt v = *v0; v != vertical_.end() && v->cross == (*v0)->cross; ++v) {
            for (LineIt h = *h0; h != horizontal_.end() && h->cross == (*h0)->cross; ++h) {
                const int32_t hStartDots = Dots(h->start);
                for (LineIt v2 = std::next(v); v2 != vertical_.end(); ++v2) {
                    if (Within(hStartDots, Band(*v2)) || v2->stacking > limit || !Crosses(*h, *v2))
                        continue;
                    for (LineIt h2 = std::next(h); h2 != horizontal_.end(); ++h2) {
                        if (h2->cross == v->start || h2->stacking > limit || !Crosses(*h2, *v))
                            continue;
                        if (!Crosses(*h2, *v2))
                            continue;
                        found_ = FoundFrame{x, y, 0, 0, static_cast<int16_t>(v->thickness),
                                            static_cast<int16_t>(h->thickness), static_cast<int16_t>(v2->thickness),
                                            static_cast<int16_t>(h2->thickness), 0, 0};
                        if (const RoundedBoxEntry* box = RoundedBoxAt(y, x)) {
                            const int16_t t = static_cast<int16_t>(box->Thickness());
                            found_.left = found_.top = found_.right = found_.bottom = t;
                            found_.cornerFlags = static_cast<uint32_t>(box->CornerFlags());
                            found_.radius = box->radius;
                            rounded = true;
                        }
                        found_.innerWidth =
                            v2->cross - Length::FromDots((found_.left + found_.right) / 2).MilliDots() - v->cross;
                        found_.innerHeight =
                            h2->cross - Length::FromDots((found_.top + found_.bottom) / 2).MilliDots() - h->cross;
                        return true;
                    }
                }
            }
        }
    }
    if (const RoundedBoxEntry* box = RoundedBoxAt(y, x)) {
        const int16_t t = static_cast<int16_t>(box->Thickness());
        found_ = FoundFrame{x,
                            y,
                            box->width - Length::FromDots(t).MilliDots(),
                            box->height - Length::FromDots(t).MilliDots(),
                            t,
                            t,
                            t,
                            t,
                            static_cast<uint32_t>(box->CornerFlags()),
                            box->radius};
        rounded = true;
        return true;
    }
    return false;
}

bool GeometryTables::FindCircleFrameAt(int32_t y, int32_t x, uint16_t limit)
{
    auto it = std::find_if(circles_.begin(), circles_.end(), [&](const CircleEntry& c) {
        return Dots(c.y) == Dots(y) && Dots(c.x) == Dots(x) && c.stacking <= limit;
    });
    if (it == circles_.end())
        return false;
    const CircleEntry* inner = &*it;
    for (auto next = std::next(it); next != circles_.end() && next->y == it->y && next->x == it->x; ++next) {
        const CircleEntry& before = *std::prev(next);
        if (next->radius < before.radius || (next->radius == before.radius && next->thickness < before.thickness))
            inner = &*next;
    }
    const int32_t size = 2 * inner->radius - Length::FromDots(inner->thickness).MilliDots();
    const int16_t t = static_cast<int16_t>(inner->thickness);
    found_ = FoundFrame{x, y, size, size, t, t, t, t, 0, 0};
    return true;
}
