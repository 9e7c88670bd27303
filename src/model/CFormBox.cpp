/*
 * Creates boxes, writes them to and reads them from an archive, and carries them over to another
 * grid. ArchiveRecord hands Store and Load to ArchiveFormObject, and those two must keep the same
 * field order, since the record is read back by position. A new box takes its look from the
 * document's defaults and its numbers from the counters passed in; a loaded box takes both from
 * the record and raises the document's stacking counter.
 */
#include "model/CFormBox.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/DesignFileChecks.h"
#include "model/AreaShapeRecord.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/NewObjectPlacement.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormBox, CObject, CFormBox::kSchema)

CFormBox::CFormBox()
{
    x = y = width = height = repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

CFormBox::CFormBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    // A workspace must exist before a box is made this way.
    std::fill(std::begin(unitCodes), std::end(unitCodes), static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));
    // Stays only when there is no document; otherwise the default h1 replaces it.
    borderWidth = 4;
    if (doc) {
        const BoxDefaults& d = doc->BoxDefault;
        lineStyle = d.w0;
        borderWidth = d.h1;
        areaMask = d.w2;
        cornerMask = d.w3;
        diagonals = d.w4;
        radius = d.h5;
        filled = d.b6;
        lineColour.slot = static_cast<uint8_t>(d.w7);
        fillColour.slot = static_cast<uint8_t>(d.w8);
        TakeDefaultFills(*this, d);
    }
    PlaceNewObject(*this, doc, objectCounter, stackingCounter,
                   {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY});
}

void CFormBox::ClearLists()
{
    ClearRepeatsAndConditions(repeats, conditions);
}

void CFormBox::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormBox::Store, &CFormBox::Load);
}

void CFormBox::Store(CArchive& archive, CDravikDoc* doc) const
{
    // The count below and the tail must come from this one copy, or the count in the record could
    // disagree with the repeat data after it.
    const FormRepeats stored = StoredRepeats(repeats);
    StoreShapeHead(archive, *this);
    archive << areaMask << cornerMask << diagonals << borderWidth << radius << gridNumber << omrTag;
    archive << stored.count << objectNumber << stackingNumber;
    StoreShapeFills(archive, *this, lineColour);
    for (const value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    StoreRect(archive, objectRect);
    StoreShapeTail(archive, doc, *this, stored);
}

void CFormBox::Load(CArchive& archive, CDravikDoc& doc)
{
    // Read first and kept, because the tail is loaded according to it.
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionBox], kSchema);
    LoadShapeHead(archive, *this);
    areaMask = ReadChecked(archive, 0, 15);
    cornerMask = ReadChecked(archive, 0, 16);
    // The upper limit 3 is rising (1) plus falling (2).
    diagonals = ReadChecked(archive, 0, 3);
    archive >> borderWidth >> radius >> gridNumber >> omrTag >> repeats.count >> objectNumber >> stackingNumber;
    // Every kind moves the counter past what it read, so that new objects
    // never share a stacking number.
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    LoadShapeFills(archive, *this, lineColour);
    for (value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    objectRect = LoadRect(archive);
    LoadShapeTail(archive, doc, *this, schema, RepeatStaggered);
}

void CFormBox::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Taken before gridNumber changes, because the change is measured from the old grid.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, x, change);
    ReexpressX(doc, width, change);
    ReexpressY(doc, y, change);
    ReexpressY(doc, height, change);
    if (repeats.count != 0 && repeats.mode == RepeatEven && repeats.AlongX() && change.oldWidth == 0) {
        // Without a cell width the step moves with the cell heights.
        FormRepeats byHeights = repeats;
        // Works on a copy so that the box keeps its own axis and stepX; only the re-expressed
        // stepY is taken back.
        byHeights.axis = 1;
        ReexpressRepeats(doc, byHeights, change);
        repeats.stepY = byHeights.stepY;
        return;
    }
    ReexpressRepeats(doc, repeats, change);
}
