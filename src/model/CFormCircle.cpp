/*
 * Sets up circles, moves them to and from the archive, and re-expresses their values when they
 * change grid. ArchiveRecord passes both Store and Load to the common routine for form objects.
 * The record is a bare sequence of values, so Store and Load must name the same fields in the same
 * order. The constructor without arguments leaves a circle for Load to fill, while the other one
 * takes the document's defaults and the counters.
 */
#include "model/CFormCircle.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/DesignFileChecks.h"
#include "model/AreaShapeRecord.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/NewObjectPlacement.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormCircle, CObject, CFormCircle::kSchema)

CFormCircle::CFormCircle()
{
    centreX = centreY = radius = repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

CFormCircle::CFormCircle(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    std::fill(std::begin(unitCodes), std::end(unitCodes), static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));
    // Stands only when there is no document; otherwise the default width replaces it.
    width = 4;
    if (doc) {
        const CircleDefaults& d = doc->CircleDefault;
        lineStyle = d.w0;
        quarters = d.w1;
        width = d.h2;
        sectorMask = d.w3;
        diagonals = d.w4;
        filled = d.b5;
        penColour.slot = static_cast<uint8_t>(d.w6);
        fillColour.slot = static_cast<uint8_t>(d.w7);
        TakeDefaultFills(*this, d);
    }
    PlaceNewObject(*this, doc, objectCounter, stackingCounter,
                   {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY});
}

void CFormCircle::ClearLists()
{
    ClearRepeatsAndConditions(repeats, conditions);
}

void CFormCircle::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormCircle::Store, &CFormCircle::Load);
}

void CFormCircle::Store(CArchive& archive, CDravikDoc* doc) const
{
    // The count in the middle of the record and the tail must come from this same copy, or the two
    // would disagree on reading.
    const FormRepeats stored = StoredRepeats(repeats);
    StoreShapeHead(archive, *this);
    archive << quarters << sectorMask << diagonals << width << gridNumber << stored.count << objectNumber
            << stackingNumber << radiusDots;
    StoreShapeFills(archive, *this, penColour);
    for (const value_unit* value : {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    archive << centreXDots << centreYDots;
    StoreShapeTail(archive, doc, *this, stored);
}

void CFormCircle::Load(CArchive& archive, CDravikDoc& doc)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionCircle], kSchema);
    LoadShapeHead(archive, *this);
    // The ranges follow from the flags: four quarters give 0 to 15, two diagonals 0 to 3. A value
    // of 5 is 1 + 4, the left half.
    quarters = ReadChecked(archive, 0, 15);
    sectorMask = ReadChecked(archive, 0, 15);
    diagonals = ReadChecked(archive, 0, 3);
    archive >> width >> gridNumber >> repeats.count >> objectNumber >> stackingNumber >> radiusDots;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    LoadShapeFills(archive, *this, penColour);
    for (value_unit* value : {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    archive >> centreXDots >> centreYDots;
    // A count with mode 4 reads as no values.
    LoadShapeTail(archive, doc, *this, schema, RepeatNone);
}

void CFormCircle::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Needs the old grid number, so it is worked out before gridNumber is overwritten.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, centreX, change);
    // A radius belongs to neither axis; it is converted along x, as the centre's x is.
    ReexpressX(doc, radius, change);
    ReexpressY(doc, centreY, change);
    ReexpressRepeats(doc, repeats, change);
}
