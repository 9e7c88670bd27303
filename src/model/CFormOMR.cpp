/*
 * Builds, copies, stores and loads OMR fields, and finds the cell grid that fits their characters
 * and lines per inch. A new field takes its numbers from the counters and its look, rates and
 * sample sequence from the document, with built-in values when there is none. Loading does more
 * than read: it snaps the position to cells, derives members that are not stored and picks the
 * grid again. Both rates must therefore be read before those steps.
 */
#include "model/CFormOMR.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "workspace/Preferences.h"
#include "model/DefaultInkColour.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/DesignFileChecks.h"
#include "model/FontTableBits.h"
#include "model/CDravikDoc.h"
#include "model/CellValues.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/OmrCellGrids.h"
#include "model/ScopedGrid.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"
#include "platform/text/FixedField.h"
#include "units/Length.h"

IMPLEMENT_SERIAL(CFormOMR, CObject, CFormOMR::kSchema)

namespace {

constexpr int32_t kInternalPerInchCells = Length::kMilliDotsPerInch;
constexpr int32_t kSmallRatePitch = 50000;
constexpr int16_t kNoSequenceMinimum = 400;
constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kBlankSequence = 36;

// A rate below 1 gets a fixed pitch, which also keeps zero out of the division. The division drops
// any remainder.
int32_t PitchOf(int32_t rate) { return rate < 1 ? kSmallRatePitch : kInternalPerInchCells / rate; }

// The minimum is the length of the sequence, 26 for the alphabet, or 400 when the sequence is
// empty.
int16_t MinimumFor(const CString& sequence)
{
    return sequence.empty() ? kNoSequenceMinimum : static_cast<int16_t>(sequence.size());
}

}  // namespace

CFormOMR::CFormOMR()
{
    x = y = width = height = repeats.stepX = repeats.stepY = ResolvedZeroValue();
    minimumCharacters = 0;
}

// Both counters are dereferenced at once, so neither may be null, whereas the document may be.
// Everything up to the null check gives a usable field by itself: numbers, the alphabet and a
// minimum of 26.
CFormOMR::CFormOMR(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    for (value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        InitUnitValue(*value);
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    sequence = kAlphabet;
    minimumCharacters = MinimumFor(sequence);
    if (!doc)
        return;
    AddDefaultDocColors(*doc);
    const OmrDefaults& d = doc->OmrDefault;
    lineStyle = d.w0;
    penWidth = d.h1;
    layout = d.w2;
    cornerMask = d.w3;
    bandInterval = d.h5;
    numbering[0] = d.h6;
    numbering[1] = d.h7;
    shape = d.w12;
    pattern = d.w13;
    radius = static_cast<int16_t>(d.w14);
    shadePercent = d.h15;
    bandColumns = d.b18;
    // The defaults keep colours in another type of the same size; bit_cast carries the bits over
    // and does not compile if the sizes ever differ.
    bubbleColour = std::bit_cast<ColorReference>(d.colourSlot1);
    borderColour = std::bit_cast<ColorReference>(d.colourSlot2);
    // With this setting the document's default ink replaces both colours just taken from the
    // defaults. If the document has no such ink, they stay.
    if (doc->PageWords.omrInk == 1) {
        if (const std::optional<uint32_t> ink = GetDocDefaultInkRgb(*doc)) {
            ColorReference slot{};
            FindOrAddDocColor(*doc, false, *ink, slot, 0, false);
            bubbleColour = borderColour = slot;
        }
    }
    charsPerInch = doc->OmrCharsPerInch;
    linesPerInch = doc->OmrLinesPerInch;
    // Bits 26 and 27 of the page flags hold the orientation: flags of 0x08000000 give 2.
    orientation = static_cast<int32_t>((doc->PageSetup.flags >> 26) & 3);
    // The document's sample text wins. Without one the field shows the alphabet when the page
    // words were loaded, or else 36 blanks.
    const CString sample = platform::FieldText(doc->SampleText);
    if (!sample.empty())
        sequence = sample;
    else
        sequence = doc->PageWords.loaded != 0 ? CString(kAlphabet) : CString(kBlankSequence, u' ');
    // Worked out again because the sequence may have changed since the first time: 36 blanks give
    // 36. The sequence cannot be empty here, so the 400 does not arise.
    minimumCharacters = MinimumFor(sequence);
}

int32_t CFormOMR::CellPitchAcross() const { return PitchOf(charsPerInch); }
int32_t CFormOMR::CellPitchDown() const { return PitchOf(linesPerInch); }

void CFormOMR::ResolveCellGrid(CDravikDoc& doc)
{
    const bool portrait = (doc.PageSetup.flags & 1u) != 0;
    const int32_t rate = portrait ? linesPerInch : charsPerInch;
    // The document keeps three cell grids: slot 0 for a rate of 5, slot 1 for 6, slot 2 for any
    // other. The rate is lines per inch when the lowest page flag is set, otherwise characters per
    // inch.
    const int slot = rate == 5 ? 0 : rate == 6 ? 1 : 2;
    gridNumber = doc.OmrCellGrids[slot];
    // A negative entry means the document has no grid for that slot yet, so one is obtained for
    // this field's own pair of rates.
    if (gridNumber < 0)
        gridNumber = static_cast<int16_t>(EnsureCellGrid(doc, charsPerInch, linesPerInch));
}

void CFormOMR::ResetArrays()
{
    repeats.xs.RemoveAll();
    repeats.ys.RemoveAll();
    attachedTexts.clear();
    attachmentRecords.clear();
}

void CFormOMR::AssignFrom(const CFormOMR& source)
{
    // Going on with the same object would clear its own attachments below.
    if (this == &source)
        return;
    // The runtime byte and the attachment records belong to this field, so they are set aside
    // before the whole-object assignment overwrites them and put back after it.
    const uint8_t keptRuntime = runtimeByte;
    std::vector<SOMRAttachments> keptRecords = std::move(attachmentRecords);
    *this = source;
    runtimeByte = keptRuntime;
    attachmentRecords = std::move(keptRecords);
    // After the assignment these would refer to whatever the source is attached to, so the copy
    // starts with no attached objects.
    attachedLine = nullptr;
    attachedBoxes[0] = attachedBoxes[1] = nullptr;
    attachedText = nullptr;
    attachedTexts.clear();
}

// --- Record

void CFormOMR::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormOMR::Store, &CFormOMR::Load);
}

void CFormOMR::Store(CArchive& archive, CDravikDoc*) const
{
    // The count and the repeat values further down both come from this one copy, so they agree in
    // the file.
    const FormRepeats stored = StoredRepeats(repeats);
    archive << lineStyle << repeats.axis << layout << shape << cornerMask << pattern;
    archive << penWidth << shadePercent << bandInterval << numbering[0] << numbering[1] << ordinal;
    archive << bandColumns << firstBandAtStart << hasAttachedTexts << firstSide << secondSide;
    archive << repeats.mode << unitCodes[0] << unitCodes[1] << unitCodes[2];
    archive << radius << columnSkip << rowSkip << gridNumber << objectNumber << stackingNumber;
    archive << orientation << direction << stored.count << textFont << minimumCharacters;
    // colourBands is widened to 32 bits to keep its size in the file fixed; Load reads it back as
    // a flag word.
    archive << charsPerInch << linesPerInch << int32_t{colourBands};
    WriteRaw(archive, bubbleColour);
    WriteRaw(archive, borderColour);
    WriteRaw(archive, bandColour);
    for (const value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    archive << int32_t{fieldRect.left} << int32_t{fieldRect.top} << int32_t{fieldRect.right}
            << int32_t{fieldRect.bottom};
    for (const CString* text : {&sequence, &texts[0], &texts[1], &sampleText})
        WriteArchiveString(archive, *text);
    StoreRepeatValues(archive, stored, StaggeredFill::ResolvedFirst);
    // Schema 2
    archive << drawingOrder << placementWord << backgroundPlane;
    // Schema 3
    WriteArchiveString(archive, dataText);
    // Schema 4
    archive << schema4Flag;
    WriteArchiveString(archive, secondSequence);
    // Schema 5
    archive << PlaneFlags(templatePlane, locked);
    // Schema 6
    archive << mapping;
}

// Reads in exactly the order of Store. Fields newer than the record's schema keep the values they
// had before loading.
void CFormOMR::Load(CArchive& archive, CDravikDoc& doc)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionOmr], kSchema);
    lineStyle = ReadLineStyle(archive);
    repeats.axis = ReadChecked(archive, 0, 2);
    layout = ReadChecked(archive, 0, 2);
    shape = ReadChecked(archive, 0, 7);
    cornerMask = ReadChecked(archive, 0, 16);
    pattern = ReadChecked(archive, 0, 17);
    archive >> penWidth >> shadePercent >> bandInterval >> numbering[0] >> numbering[1] >> ordinal;
    archive >> bandColumns >> firstBandAtStart >> hasAttachedTexts >> firstSide >> secondSide;
    repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, unitCodes);
    archive >> radius >> columnSkip >> rowSkip >> gridNumber >> objectNumber >> stackingNumber;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    orientation = ReadChecked(archive, 0, 3);
    direction = ReadChecked(archive, 0, 3);
    archive >> repeats.count >> textFont >> minimumCharacters;
    MarkFontUsed(doc, textFont);
    archive >> charsPerInch >> linesPerInch;
    colourBands = ReadFlagWord(archive);
    ReadRaw(archive, bubbleColour);
    ReadRaw(archive, borderColour);
    ReadRaw(archive, bandColour);
    for (value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    // x follows the characters per inch and y the lines per inch, so both rates have to be loaded
    // by now.
    SnapValueToCells(doc, x, charsPerInch);
    SnapValueToCells(doc, y, linesPerInch);
    // Read through 32-bit locals to match the width Store writes, whatever the member type of
    // RECT.
    int32_t rect[4] = {};
    archive >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    fieldRect = RECT{rect[0], rect[1], rect[2], rect[3]};
    for (CString* text : {&sequence, &texts[0], &texts[1], &sampleText})
        *text = ReadArchiveString(archive);
    LoadRepeatValues(archive, repeats, RepeatStaggered);
    if (schema >= 2)
        archive >> drawingOrder >> placementWord >> backgroundPlane;
    if (schema >= 3)
        dataText = ReadArchiveString(archive);
    if (schema >= 4) {
        archive >> schema4Flag;
        secondSequence = ReadArchiveString(archive);
        // Not stored itself: a field uses two characters exactly when it has a second sequence.
        twoCharacters = secondSequence.empty() ? 0 : 1;
    }
    // Nothing is read from the archive in this block, so its place between the schema 4 and schema
    // 5 fields does not shift the reading.
    if (schema >= 3) {
        // The kind defaults follow the field's own grid; its lines per inch
        // pick the default (5, 6 or other).
        const ScopedGrid grid(doc, gridNumber);
        doc.ApplyKindDefaults(linesPerInch);
        // Replaces the grid number just loaded with the one that fits the rates. Schema 1 and 2
        // records keep the stored number.
        ResolveCellGrid(doc);
    }
    if (schema >= 5)
        ReadPlaneFlags(archive, doc, templatePlane, locked);
    if (schema >= 6)
        archive >> mapping;
}
