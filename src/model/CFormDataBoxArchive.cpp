// The data-box record in design files: version 13 as written; versions 3 to
// 10 hold an older layout after item 17.

#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormRecordIo.h"
#include "model/FormRepeats.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

// The text record comes before the data-box record in both directions, and the two calls must stay
// in that order.
void CFormDataBox::ArchiveDataBoxRecord(CArchive& archive, CDravikDoc* doc)
{
    if (archive.IsStoring()) {
        // The runs are the design: the file keeps the field references,
        // whichever record the box shows.
        CFormText::ArchiveRecord(archive, doc, false, 0);
        StoreDataBoxRecord(archive, doc);
        return;
    }
    CFormText::ArchiveRecord(archive, doc, false, 0);
    // Loading needs the document for the record version and the condition texts. Storing accepts a
    // null document, in which case both condition lists are written with a count of zero.
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    LoadDataBoxRecord(archive, *doc);
}

// The box numbers its modes as the other repeating kinds do; its lists are
// padded with resolved zeros.
static_assert(int32_t{CFormDataBox::RepeatPositions} == int32_t{RepeatExact}
              && int32_t{CFormDataBox::RepeatStep} == int32_t{RepeatEven}
              && int32_t{CFormDataBox::RepeatPositionsXY} == int32_t{RepeatRandom}
              && int32_t{CFormDataBox::RepeatStepXY} == int32_t{RepeatStaggered});

void CFormDataBox::StoreRepeatValues(CArchive& archive) const
{
    StoreRepeatLists(archive, repeatMode, repeatAxis == 0, repeatCount, positionsAcross, positionsDown,
                     ResolvedZeroValue(), StaggeredFill::Pad);
}

void CFormDataBox::LoadRepeatValues(CArchive& archive)
{
    // Mode, axis and count steer how the lists are read, so they must have been loaded before this
    // call.
    LoadRepeatLists(archive, repeatMode, repeatAxis == 0, repeatCount, positionsAcross, positionsDown);
}

// The order and width of the items are the file format. LoadDataBoxRecord must read the same
// sequence for the current version, so a new item needs a higher kSchema and a version test in the
// loader.
void CFormDataBox::StoreDataBoxRecord(CArchive& archive, CDravikDoc* doc)
{
    WriteArchiveString(archive, fieldReference);
    // The leading zero fills a slot that the loader reads and ignores; leaving it out would shift
    // everything after it.
    archive << uint16_t{0} << byte11 << values20[0] << values20[1] << repeatCount;
    archive << choice29 << choice30 << repeatAxis << repeatMode << unitCode;
    for (const value_unit* value : {&boxWidth, &boxHeight, &stepAcross, &stepDown})
        StoreValueUnit(archive, *value);
    archive << values19[0] << values19[1];
    // Four more filler words, which the loader reads into a scrap variable.
    archive << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0};
    StoreRepeatValues(archive);
    archive << byte8 << conditionalText;
    StoreTextConditions(archive, doc);
    archive << byte10 << value33 << byte12 << byte13 << value21 << value28;
    StoreRecordConditions(archive, doc);
    // One bit per switch, any nonzero value counting as set: flagG and flagJ alone give 1 + 8 = 9.
    // The loader takes the bits apart in the same order.
    archive << static_cast<uint8_t>((flagG ? 1 : 0) | (flagH ? 2 : 0) | (flagI ? 4 : 0) | (flagJ ? 8 : 0));
    archive << static_cast<uint8_t>((flagD ? 1 : 0) | (flagE ? 2 : 0));
    archive << byte27 << value26;
    WriteArchiveString(archive, linkTargets[0]);
    WriteArchiveString(archive, linkTargets[1]);
    archive << link[0] << link[1] << link[2];
    WriteArchiveString(archive, secondText);
    archive << reduceToFit << pdfBookmark << bookmarkStyle << bookmarkLevel << bookmarkColour;
    WriteArchiveString(archive, bookmarkTitle);
}

void CFormDataBox::LoadDataBoxRecord(CArchive& archive, CDravikDoc& doc)
{
    const int version = doc.LoadedVersions[VersionDataBox];
    // Versions 1 to 13 are accepted. The check comes before the first read, since the version
    // decides the layout of the rest.
    if (version < 1 || version > static_cast<int>(kSchema))
        archive.ThrowArchiveException(CArchiveException::badSchema);
    fieldReference = ReadArchiveString(archive);
    uint16_t ignored = 0;
    archive >> ignored >> byte11 >> values20[0] >> values20[1] >> repeatCount;
    choice29 = ReadChecked(archive, 0, 3);
    if (choice29 == 3)
        choice29 = 0;
    choice30 = ReadChecked(archive, 0, 16);
    // A 2 is accepted as well as 0 and 1. The box's code compares the axis with 0, so 2 acts as
    // down.
    repeatAxis = ReadChecked(archive, 0, 2);
    repeatMode = ReadChecked(archive, 0, 4);
    archive >> unitCode;
    CheckUnitCode(unitCode);
    for (value_unit* value : {&boxWidth, &boxHeight, &stepAcross, &stepDown})
        *value = LoadValueUnit(archive);
    archive >> values19[0] >> values19[1];
    int32_t zero = 0;
    archive >> zero >> zero >> zero >> zero;
    // Relies on the count, axis and mode read above.
    LoadRepeatValues(archive);
    // From here on the record grows with its version: version 1 ends with the repeat values,
    // version 2 adds the text conditions and version 3 adds byte10. Members an older record lacks
    // keep the values they had before loading.
    if (version >= 2) {
        archive >> byte8 >> conditionalText;
        LoadTextConditions(archive, doc);
    }
    if (version >= 3)
        archive >> byte10;
    if (version >= 11) {
        archive >> value33 >> byte12 >> byte13 >> value21 >> value28;
        LoadRecordConditions(archive, doc);
        uint8_t flags = 0;
        archive >> flags;
        flagG = flags & 1;
        flagH = (flags >> 1) & 1;
        flagI = (flags >> 2) & 1;
        flagJ = (flags >> 3) & 1;
        archive >> flags;
        flagD = flags & 1;
        flagE = (flags >> 1) & 1;
        archive >> byte27 >> value26;
        linkTargets[0] = ReadArchiveString(archive);
        linkTargets[1] = ReadArchiveString(archive);
        archive >> link[0] >> link[1] >> link[2];
        secondText = ReadArchiveString(archive);
        archive >> reduceToFit;
        // Versions 11 and 12 end after reduceToFit, so the bookmark members stay as they were.
        if (version >= 13) {
            archive >> pdfBookmark >> bookmarkStyle >> bookmarkLevel >> bookmarkColour;
            bookmarkTitle = ReadArchiveString(archive);
        }
    } else if (version >= 3) {
        // Versions 1 and 2 have nothing left to read here.
        LoadLegacyTail(archive, doc, version);
    }
}

// The tests add up: a version 6 record passes the blocks for 4, 5 and 6 in turn. They follow the
// order of the bytes in the file, so they can't be rearranged. A version 3 record reads nothing.
void CFormDataBox::LoadLegacyTail(CArchive& archive, CDravikDoc& doc, int version)
{
    if (version >= 4)
        archive >> pdf417Older >> value33;
    if (version >= 5) {
        archive >> byte12;
        uint8_t kinds = 0;
        archive >> kinds;
        // The box's own byte decides these kinds, whatever the text record said.
        pdf417 = kinds & 1;
        maxiCode = (kinds >> 1) & 1;
        // Three bits hold the mode. A kinds byte of 0x0E clears pdf417, sets maxiCode and gives
        // mode 3.
        maxiCodeMode = (kinds >> 2) & 7;
        archive >> byte13 >> value21;
        value28 = ReadChecked(archive, 0, 7);
        // These version 7 bytes lie in the middle of the version 5 block, ahead of the record
        // conditions, and can't be moved to the version 7 block below.
        if (version >= 7)
            archive >> dataMatrix >> dataMatrixSquare;
        LoadRecordConditions(archive, doc);
    }
    if (version >= 6) {
        pdf417Compression = ReadChecked(archive, 0, 3);
        archive >> pdf417ErrorLevel >> pdf417Rows >> pdf417Columns >> pdf417WidthAspect >> pdf417HeightAspect;
    }
    if (version >= 7) {
        uint8_t flags = 0;
        archive >> flags;
        flagG = flags & 1;
        flagH = (flags >> 1) & 1;
        flagI = (flags >> 2) & 1;
        flagJ = (flags >> 3) & 1;
    }
    if (version >= 8) {
        uint8_t usps = 0;
        archive >> usps;
        // One bit for each switch: a value of 5 sets usps4State and usps65 and clears
        // uspsRoutingInTracking.
        usps4State = usps & 1;
        uspsRoutingInTracking = (usps >> 1) & 1;
        usps65 = (usps >> 2) & 1;
        archive >> uspsAlignment;
        uspsRoutingCode = ReadArchiveString(archive);
    }
    if (version >= 9) {
        uint8_t flags = 0;
        archive >> flags;
        flagD = flags & 1;
        flagE = (flags >> 1) & 1;
    }
    if (version >= 10) {
        uint16_t matrix = 0;
        archive >> byte27 >> value26 >> matrix;
        // The low 11 bits are the scale and the top 5 the size: 0x1864 gives scale 100 and size 3.
        dataMatrixScale = matrix & 0x7FF;
        dataMatrixSize = matrix >> 11;
    }
}
