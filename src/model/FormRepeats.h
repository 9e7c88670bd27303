#pragma once

// Repetition of lines, boxes, circles and paths: the stored repetition
// values, the move to another grid and where each repetition lies.

#include <cstdint>
#include <vector>

#include "units/value_unit.h"
#include "platform/archive/OCArray.h"

class CArchive;
class CDravikDoc;
struct OrvexDoc_struct;

enum RepeatMode : int32_t {
    RepeatExact = 0,      // positions along the axis
    RepeatEven = 1,       // equal steps along the axis
    RepeatRandom = 2,     // positions on both axes
    RepeatStaggered = 3,  // equal steps on both axes
    RepeatNone = 4,
};

// The repetition members every repeating kind keeps.
struct FormRepeats {
    int32_t axis = 1;  // 0 x, any other value y
    int32_t mode = RepeatNone;
    uint16_t count = 0;
    value_unit stepX;
    value_unit stepY;
    OCArray<value_unit> xs;
    OCArray<value_unit> ys;

    bool AlongX() const { return axis == 0; }
};

// How the second staggered value is written when the y list is empty.
enum class StaggeredFill {
    Pad,             // the padding value
    ResolvedFirst,   // the first value, resolved and zero (boxes, circles)
};

// The repeat values a record holds, by mode: the positions of the axis's
// list (x along axis 0), its first position, both lists, or the first of
// each; nothing with count 0 or any other mode. Lists shorter than the count
// are padded with `pad`, missing first positions are `pad` too.
void StoreRepeatLists(CArchive& archive, int32_t mode, bool alongX, int count, const OCArray<value_unit>& xs,
                      const OCArray<value_unit>& ys, const value_unit& pad, StaggeredFill fill);
// Empties both lists, then reads what StoreRepeatLists wrote.
void LoadRepeatLists(CArchive& archive, int32_t mode, bool alongX, int count, OCArray<value_unit>& xs,
                     OCArray<value_unit>& ys);

// The repetition of lines, boxes, circles, paths and OMR fields, padded
// with empty values in the form unit.
void StoreRepeatValues(CArchive& archive, const FormRepeats& repeats, StaggeredFill fill);
// With count > 0 a mode above highestMode throws badIndex (after emptying
// both lists); a mode of 4 accepted that way reads nothing.
void LoadRepeatValues(CArchive& archive, FormRepeats& repeats, int32_t highestMode);

// Cell sizes / 10 of two grids.
struct GridCellChange {
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    int32_t newWidth = 0;
    int32_t newHeight = 0;
};
GridCellChange CellChangeBetween(CDravikDoc& doc, int oldGrid, int newGrid);
void ReexpressX(CDravikDoc& doc, value_unit& value, const GridCellChange& change);
void ReexpressY(CDravikDoc& doc, value_unit& value, const GridCellChange& change);
// The steps and lists the mode uses.
void ReexpressRepeats(CDravikDoc& doc, FormRepeats& repeats, const GridCellChange& change);

struct RepeatOrigin {
    int32_t x = 0;  // internal units, relative to the grid origin
    int32_t y = 0;
};
// The reference point of every repetition (not the object itself) of an
// object whose reference point is (x, y).
std::vector<RepeatOrigin> RepeatOrigins(OrvexDoc_struct& doc, const FormRepeats& repeats, int32_t x, int32_t y);
// Whether repetition `index` is in the ascending list of highlighted ones.
bool IsHighlightedRepeat(const std::vector<uint16_t>* highlights, int index);
