/*
 * Creates, stores, loads and regrids paths, and gives the distance at which a corner's rounding
 * starts. Store and Load mirror each other value by value, with later schemas appended at the end,
 * so a change in one needs the same change in the other. Both are reached through ArchiveRecord.
 * Points stay in value units throughout; ChangeGrid re-expresses them when the path moves to
 * another grid.
 */
#include "model/CFormPath.h"

#include <algorithm>
#include <climits>

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/ConditionElementArrays.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/ScopedGrid.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/CArchive.h"
#include "core/MilliDotsToDots.h"

IMPLEMENT_SERIAL(CFormPath, CObject, CFormPath::kSchema)

namespace {

// Dots by roundness kind; kinds 4 and 5 depend on the segments.
constexpr int32_t kRoundnessDots[] = {0, 12, 25, 37};

}  // namespace

// The point's rounded flag is not looked at here; callers have to test it. Fixed and custom
// distances are returned even when a neighbouring segment is shorter.
int32_t CornerRoundingDistance(const path_point& point, int32_t toPrevious, int32_t toNext)
{
    switch (point.kind) {
    case CornerCustom:
        return point.distance;
    case CornerSmall:
    case CornerMedium:
    case CornerLarge:
        return kRoundnessDots[point.kind];
    case CornerHalf:
    case CornerMax:
        // Half the shorter segment keeps the roundings at both ends of a segment from overlapping:
        // with segments of 80 and 50 dots the result is 25.
        return std::min(toPrevious, toNext) >> 1;
    default:
        return 0;
    }
}

CFormPath::CFormPath()
{
    repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

CFormPath::CFormPath(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    // The units come from the workspace preferences and not from the document, so they are set
    // even when doc is null.
    const int32_t formUnit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    std::fill(std::begin(unitCodes), std::end(unitCodes), formUnit);
    width = 4;
    if (doc) {
        const PathDefaults& d = doc->PathDefault;
        lineStyle = d.w0;
        width = d.h1;
        fillPattern = d.w2;
        shadePercent = d.h3;
        closed = static_cast<uint8_t>(d.w4);
        // One document default fills both corner settings.
        cornerSetting1 = cornerSetting2 = d.h5;
        settingG = d.w6;
        settingH = d.w7;
        filled = static_cast<uint8_t>(d.h8);
        penColour.slot = static_cast<uint8_t>(d.w9);
        fillColour.slot = static_cast<uint8_t>(d.w10);
        gridNumber = doc->CurrentGridNumber;
    }
    // Both counters are dereferenced even without a document, so neither pointer may be null.
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    InitUnitValue(repeats.stepX);
    InitUnitValue(repeats.stepY);
}

void CFormPath::ClearLists()
{
    points.clear();
    ClearRepeatsAndConditions(repeats, conditions);
}

void CFormPath::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormPath::Store, &CFormPath::Load);
}

void CFormPath::Store(CArchive& archive, CDravikDoc* doc) const
{
    // The count and the repeat values are written from this adjusted copy, while axis, mode and
    // steps come from the path itself.
    const FormRepeats stored = StoredRepeats(repeats);
    archive << lineStyle << repeats.axis << repeats.mode << unitCodes[0] << unitCodes[1] << unitCodes[2];
    archive << fillPattern << width << shadePercent << gridNumber << stored.count << objectNumber << stackingNumber;
    // Flags held in a byte are widened to 32 bits, matching the flag words that Load reads.
    archive << int32_t{closed} << settingC << settingD << settingE << settingF;
    archive << cornerSetting1 << cornerSetting2 << settingG << settingH << int32_t{filled};
    WriteRaw(archive, penColour);
    WriteRaw(archive, fillColour);
    StoreValueUnit(archive, repeats.stepX);
    StoreValueUnit(archive, repeats.stepY);
    // The count is a signed 16-bit word, which can express at most 32,767 points.
    archive << static_cast<int16_t>(points.size());
    for (const path_point& point : points)
        WriteRaw(archive, point);
    StoreRepeatValues(archive, stored, StaggeredFill::ResolvedFirst);
    // Schema 2
    archive << drawingOrder << placementWord << backgroundPlane;
    // Schema 3
    archive << PlaneFlags(templatePlane, locked);
    // Schema 4
    StoreConditionBlock(archive, doc, *this);
}

void CFormPath::Load(CArchive& archive, CDravikDoc& doc)
{
    // The schema found here decides which of the trailing blocks are read.
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionPath], kSchema);
    lineStyle = ReadLineStyle(archive);
    repeats.axis = ReadChecked(archive, 0, 2);
    repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, unitCodes);
    fillPattern = ReadChecked(archive, 0, 17);
    archive >> width >> shadePercent >> gridNumber >> repeats.count >> objectNumber >> stackingNumber;
    // Keeps the document's next stacking number ahead of loaded ones, so that new objects do not
    // reuse them.
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    closed = ReadFlagWord(archive);
    settingC = ReadChecked(archive, 0, 2);
    settingD = ReadChecked(archive, 0, 2);
    archive >> settingE >> settingF >> cornerSetting1 >> cornerSetting2;
    settingG = ReadChecked(archive, 0, 3);
    settingH = ReadChecked(archive, 0, 3);
    filled = ReadFlagWord(archive);
    ReadRaw(archive, penColour);
    ReadRaw(archive, fillColour);
    repeats.stepX = LoadValueUnit(archive);
    repeats.stepY = LoadValueUnit(archive);
    int16_t count = 0;
    archive >> count;
    points.clear();
    // A zero or negative count reads no points and leaves the list empty.
    for (int i = 0; i < count; ++i) {
        path_point point;
        ReadRaw(archive, point);
        points.push_back(point);
    }
    LoadRepeatValues(archive, repeats, RepeatStaggered);
    // Records of older schemas end earlier; the members skipped keep their initial values, such as
    // -1 for drawingOrder.
    if (schema >= 2)
        archive >> drawingOrder >> placementWord >> backgroundPlane;
    if (schema >= 3)
        ReadPlaneFlags(archive, doc, templatePlane, locked);
    if (schema >= 4)
        LoadConditionBlock(archive, doc, *this);
}

void CFormPath::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Has to be computed before gridNumber is overwritten, as it compares the old grid with the
    // new one.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    for (path_point& point : points) {
        ReexpressX(doc, point.x, change);
        ReexpressY(doc, point.y, change);
    }
    // The repeat steps are measured in cells like the points, so they need the same conversion.
    // Display rectangle and hit region are not rebuilt here.
    ReexpressRepeats(doc, repeats, change);
}

