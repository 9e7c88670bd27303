#pragma once

// A path of a form: a polyline, open or closed, whose corners can be
// rounded point by point; a closed path can be filled.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/doc_color_table.h"
#include "model/cfe_condition.h"
#include "units/value_unit.h"
#include "model/ElementLook.h"
#include "model/FormObjectNumbers.h"
#include "model/FormRepeats.h"
#include "model/attachment_block.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"
#include "platform/runtime/CObject.h"

class CArchive;
class CDC;
class CDravikDoc;
struct DesignPlacement;
struct OrvexDoc_struct;

// Where the rounding of a corner starts, measured from the corner.
enum CornerRoundness : int32_t {
    CornerCustom = 0,  // the point's own distance
    CornerSmall = 1,   // 12 dots
    CornerMedium = 2,  // 25 dots
    CornerLarge = 3,   // 37 dots
    CornerHalf = 4,    // half the shorter neighbouring segment
    CornerMax = 5,     // the same
    CornerNone = 6,
};

// One point of a path, stored raw.
struct path_point {
    value_unit x;
    value_unit y;
    int32_t rounded = 0;   // 1: the corner is rounded
    int32_t kind = CornerNone;
    int16_t distance = 0;  // dots, for CornerCustom
    uint16_t pad = 0;
};
static_assert(sizeof(path_point) == 36);

// Dots from the corner at which its rounding starts.
int32_t CornerRoundingDistance(const path_point& point, int32_t toPrevious, int32_t toNext);
// The centre of the arc that rounds a corner with tangent points t1 and t2
// on segments of slopes slope1 and slope2.
POINT FindRoundingCentre(POINT t1, POINT t2, double slope1, double slope2, bool acute);
// Equal in dots, of the same kind and, unless the corner is never rounded,
// with the same rounding and distance.
bool ArePathPointsEqual(CDravikDoc& doc, const path_point& a, const path_point& b);
// |a - b| < 5.
inline bool NearlyEqual(int32_t a, int32_t b) { return a - b < 5 && b - a < 5; }

class CFormPath : public CObject {
    DECLARE_SERIAL(CFormPath)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormPath();
    // A new object: the document's path defaults and its next numbers.
    CFormPath(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    // A copy of the source (its conditions deeply; the second plane flag and
    // the state byte stay this path's), with its bounds computed again.
    void AssignFrom(CDravikDoc& doc, const CFormPath& source);
    bool IsSameAs(const CFormPath& other, CDravikDoc& doc, bool skipIdentity) const;
    void ClearLists();
    void FreeConditions() { conditions.RemoveAll(); }
    void ChangeGrid(CDravikDoc& doc, int newGrid);
    // Drops points that repeat the one before; 1 when fewer than two points
    // remain, else 0 with the hull of all repetitions (widened by half the
    // pen width) as display rectangle and a new hit region.
    int NormalizeBounds(CDravikDoc& doc, bool rebuilding);
    // The points (dots, grid-relative) as an even-odd polygon; sets
    // `crossing` when a point falls back into the span of the two before it.
    void BuildHitRegion(CDravikDoc& doc);
    // An open path of two or more points whose last point lies under 4
    // dots from its first becomes closed without that last point; true then.
    bool CloseIfEndsMeet(CDravikDoc& doc);

    // --- Drawing on the design view (page dots)
    // 0 when a pen cannot be made, else 1.
    int DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const;
    // One instance, shifted by `offset` (internal units; the grid origin
    // included). False only when the selection handle fails.
    bool DrawPathShape(CDC& dc, CDravikDoc& doc, POINT offset, int16_t width, const std::vector<uint16_t>* highlights,
                       int index, const DesignPlacement* placement) const;
    void DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t width, const std::vector<uint16_t>* highlights,
                     const DesignPlacement* placement) const;
    // The outline as strokes, or (fill) as one filled GDI path.
    void BuildPathOutline(CDC& dc, CDravikDoc& doc, POINT offset, int16_t width, bool fill,
                          const DesignPlacement* placement) const;

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    int32_t lineStyle = 0;
    int32_t unitCodes[3] = {};
    int32_t fillPattern = 0;      // 0-17
    int16_t width = 0;            // dots
    int16_t cornerSetting1 = 25;
    int16_t cornerSetting2 = 25;
    int16_t shadePercent = 0;
    int16_t gridNumber = 0;
    int16_t drawingOrder = -1;
    int16_t placementWord = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint8_t closed = 0;
    uint8_t filled = 0;
    uint8_t backgroundPlane = 0;
    uint8_t templatePlane = 0;
    uint8_t locked = 0;
    uint8_t runtimeByte = 0;      // not stored
    uint8_t hasConditions = 0;
    uint8_t suppressed = 0;
    uint8_t runtimeByte2 = 0;     // not stored
    uint8_t crossing = 0;         // not stored; set with the hit region
    int32_t settingC = 0;         // 0-2
    int32_t settingD = 0;         // 0-2
    int32_t settingE = 6;
    int32_t settingF = 6;
    int32_t settingG = 1;         // 0-3
    int32_t settingH = 1;         // 0-3
    ColorReference penColour{};
    ColorReference fillColour{1, 0, 0, 0};
    FormRepeats repeats;
    attachment_block attachment;
    OCArray<cfe_condition> conditions;
    std::optional<ElementLook> ownLook;  // not stored: kept while conditions show another look
    std::vector<path_point> points;
    platform::Region hitRegion;   // not stored

private:
    void Store(CArchive& archive, CDravikDoc* doc) const;
    void Load(CArchive& archive, CDravikDoc& doc);
};

// The smallest rectangle (dots) around the path's points; none without points.
std::optional<RECT> PathPointBounds(CDravikDoc& doc, const CFormPath& path);
