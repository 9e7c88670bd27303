#pragma once

// The document's tables of ruled geometry: horizontal and vertical line
// segments (collinear touching segments merged into one entry that keeps
// its parts), boxes with rounded corners and circles, and the frame search
// over them. Page positions in internal units; thicknesses and radii in
// dots. Entries keep their position across the line as `cross` and along
// it as `start` (horizontal: y and x; vertical: x and y).

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

enum LineDirection : int { LineHorizontal = 0, LineVertical = 1, LineDiagonal = 2 };

struct LineSegment {
    int32_t cross = 0;
    int32_t start = 0;
    int32_t length = 0;
    uint16_t thickness = 0;
    uint16_t stacking = 0;
};

struct LineEntry : LineSegment {
    // One node per merged segment; empty for a single segment.
    std::vector<LineSegment> overlaps;
};

struct RoundedBoxEntry {
    int32_t y = 0;
    int32_t x = 0;
    int32_t width = 0;
    int32_t height = 0;
    int16_t radius = 0;
    uint16_t flagsAndThickness = 0;  // b12-15 corner flags, b0-11 thickness
    uint16_t stacking = 0;

    int CornerFlags() const { return flagsAndThickness >> 12; }
    int Thickness() const { return flagsAndThickness & 0xFFF; }
    bool operator==(const RoundedBoxEntry&) const = default;
};

struct CircleEntry {
    int32_t y = 0;
    int32_t x = 0;
    int32_t radius = 0;  // internal units
    uint16_t thickness = 0;
    uint16_t stacking = 0;
    bool operator==(const CircleEntry&) const = default;
};

// What the frame searches found.
struct FoundFrame {
    int32_t cornerX = 0;
    int32_t cornerY = 0;
    int32_t innerWidth = 0;
    int32_t innerHeight = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;  // border widths, dots
    uint32_t cornerFlags = 0;                          // low 4 bits
    int16_t radius = 0;
};

enum HitResult : int { HitNone = 0, HitLineFrame = 1, HitRoundedBox = 2, HitCircle = 3 };

class GeometryTables {
public:
    // Severity (0 warning, 1 error, 2 fatal), message id and its one text.
    using Reporter = std::function<void(int severity, uint32_t id, std::u16string_view text)>;
    // A number argument for message 11030.
    using NumberReporter = std::function<void(uint32_t id, int number)>;

    Reporter report;
    NumberReporter reportNumber;

    // --- Lines
    // Direction 0 horizontal, 1 vertical, 2 diagonal (nothing is done).
    void EnterLineSegment(int direction, int32_t y, int32_t x, int32_t length, uint16_t thickness,
                          uint16_t stacking, bool remove);
    void DeleteLineSegment(const LineSegment& segment, int direction);
    struct EntryLookup {
        LineEntry* entry = nullptr;
        const LineSegment* overlap = nullptr;
    };
    std::optional<EntryLookup> FindLineEntry(const LineSegment& segment, int direction);
    const std::list<LineEntry>& Lines(int direction) const { return direction == LineVertical ? vertical_ : horizontal_; }

    // --- Boxes and circles
    // Top-left corner, size in internal units, radius and thickness in dots.
    void EnterBox(int32_t y, int32_t x, int32_t width, int32_t height, int16_t radius, int cornerFlags,
                  uint16_t thickness, uint16_t stacking, bool remove);
    void EnterCircle(int32_t y, int32_t x, int32_t radius, uint16_t thickness, uint16_t stacking, bool remove);
    const std::list<RoundedBoxEntry>& RoundedBoxes() const { return boxes_; }
    const std::list<CircleEntry>& Circles() const { return circles_; }

    void FreeLineAndOverlapTables();
    void FreeBoxTable() { boxes_.clear(); }
    void FreeCircleTable() { circles_.clear(); }
    void ClearMisses() { misses_ = 0; }
    uint8_t Misses() const { return misses_; }

    // --- Frame searches
    // The frame around (y, x): first under `limit`, then under
    // `stackingCounter`. On success y and x become the corner (a circle's
    // centre) and limit the one that succeeded.
    int HitTest(int32_t& y, int32_t& x, uint16_t& limit, uint16_t stackingCounter);
    bool FindLineCrossing(int32_t y, int32_t x, uint16_t limit, bool& rounded);
    bool FindCircleFrameAt(int32_t y, int32_t x, uint16_t limit);
    const FoundFrame& Found() const { return found_; }

private:
    using LineList = std::list<LineEntry>;
    using LineIt = LineList::iterator;

    LineList& Table(int direction) { return direction == LineVertical ? vertical_ : horizontal_; }
    void InsertSegment(LineList& table, const LineSegment& segment);
    void RemoveSegment(LineList& table, const LineSegment& segment);
    std::optional<EntryLookup> Lookup(LineList& table, const LineSegment& segment, const char16_t* action);
    void Miss(uint32_t id, const char16_t* action);

    std::optional<LineIt> NearestBefore(LineList& table, int32_t crossLimit, int32_t along, uint16_t limit);
    bool FindLineFrameAround(int32_t& y, int32_t& x, uint16_t limit);
    bool FindCircleAround(int32_t& y, int32_t& x, uint16_t limit);
    bool FindRoundedBoxAround(int32_t& y, int32_t& x, uint16_t limit);
    const RoundedBoxEntry* RoundedBoxAt(int32_t y, int32_t x) const;

    LineList horizontal_;
    LineList vertical_;
    std::list<RoundedBoxEntry> boxes_;
    std::list<CircleEntry> circles_;
    uint8_t misses_ = 0;
    FoundFrame found_;
};
