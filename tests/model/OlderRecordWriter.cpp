/*
 * Turns a text or data-box object into the bytes of a chosen record version by streaming its
 * members in a fixed order. WriteTextRecordAt lays down a head common to the versions, then the
 * optional sub-records, then the blocks that higher versions add. WriteDataBoxPartAt works alike
 * for the box but splits at version 11: below it WriteLegacyTail finishes the record, from it on a
 * tail without the barcode items does. TextRecordAt and DataBoxRecordAt run these writers inside
 * ModelFixture::Stored and hand back the bytes. The order and width of the insertions are the
 * format itself, so moving a line or changing a cast changes the record.
 */
#include "model/OlderRecordWriter.h"

#include "model/ConditionNotationWriter.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

namespace {

void WriteValues(CArchive& ar, const OCArray<value_unit>& values)
{
    // The count keeps the low 16 bits of the size, so a list must stay below 65536 entries for
    // count and values to agree.
    ar << static_cast<uint16_t>(values.GetSize());
    for (const value_unit& value : values)
        StoreValueUnit(ar, value);
}

void WriteRect(CArchive& ar, const RECT& r)
{
    ar << r.left << r.top << r.right << r.bottom;
}

// Version 4 added the dot leader's extra word.
void WriteDotLeader(CArchive& ar, const dot_leader_record& r, int version)
{
    // The zero word holds a place between value and colour in both layouts; nothing in the record
    // feeds it.
    ar << r.flags << r.value << uint16_t{0} << r.colour;
    if (version >= 4)
        ar << r.extra;
    WriteArchiveString(ar, r.leader);
}

// Version 4 added the indentation switch and value.
void WriteColumns(CArchive& ar, const text_column_record& r, int version)
{
    const bool indented = (r.flags & text_column_record::kIndentation) != 0;
    // The flag bits are unpacked into whole words of 0 or 1, unlike the dot leader's flags, which
    // go out as one member.
    ar << uint16_t{(r.flags & text_column_record::kNewRecord) ? uint16_t{1} : uint16_t{0}}
       << uint16_t{(r.flags & text_column_record::kJustifyLastLine) ? uint16_t{1} : uint16_t{0}}
       << uint16_t{r.columnCount} << r.values[0] << r.values[1];
    StoreValueUnit(ar, r.first);
    WriteValues(ar, r.widths);
    WriteValues(ar, r.heights);
    if (version < 4)
        return;
    // The switch takes 32 bits and the value follows only when it is 1, so a version 4 record
    // without indentation ends in four zero bytes.
    ar << uint32_t{indented ? 1u : 0u};
    if (indented)
        StoreValueUnit(ar, r.indentation);
}

void WriteTabs(CArchive& ar, const tab_record& r)
{
    ar << r.mode << r.value;
    StoreValueUnit(ar, r.interval);
    WriteValues(ar, r.stops);
}

void WriteUsps(CArchive& ar, const CFormText& t, bool spacing)
{
    // Bit 3 announces the paragraph spacing that WriteTextRecordAt puts at the end of the record:
    // usps4State with spacing gives 1 + 8 = 9.
    ar << static_cast<uint8_t>((t.usps4State ? 1 : 0) | (t.uspsRoutingInTracking ? 2 : 0) | (t.usps65 ? 4 : 0)
                               | (spacing ? 8 : 0));
    ar << t.uspsAlignment;
    WriteArchiveString(ar, t.uspsRoutingCode);
}

// Items 30 to 40: the barcodes of version 8.
void WriteBarcodes(CArchive& ar, const CFormText& t, bool spacing)
{
    ar << t.pdf417Older << t.pdf417 << t.maxiCode << t.dataMatrix << t.dataMatrixSquare;
    ar << static_cast<uint8_t>((t.qrCode ? 1 : 0) | (t.qrCreateHeader ? 2 : 0) | (t.qrUppercase ? 4 : 0));
    ar << t.qrScale << t.qrVersion << t.qrErrorCorrection << t.word59;
    // The scale fills the low 11 bits and the size the 5 above them: scale 100 with size 3 gives 3
    // * 2048 + 100 = 6244. A scale above 2047 or a size above 31 loses its high bits.
    ar << static_cast<uint16_t>((t.dataMatrixScale & 0x7FF) | (t.dataMatrixSize << 11));
    ar << t.pdf417ErrorLevel << t.pdf417Rows << t.pdf417Columns << t.pdf417WidthAspect << t.pdf417HeightAspect
       << t.maxiCodeMode;
    ar << t.pdf417Compression;
    // The mask patterns go out as raw memory without a count, so the declared size of the array is
    // part of the format.
    ar.Write(t.qrMaskPatterns, sizeof t.qrMaskPatterns);
    ar << static_cast<uint16_t>(t.qrValues.GetSize());
    for (const int32_t value : t.qrValues)
        ar << value;
    ar << static_cast<uint16_t>(t.dataRows.GetSize());
    for (const PDF417Data& row : t.dataRows) {
        ar << row.rowKind;
        WriteArchiveString(ar, row.content);
    }
    WriteUsps(ar, t, spacing);
}

uint8_t GHIJ(const CFormDataBox& b)
{
    return static_cast<uint8_t>((b.flagG ? 1 : 0) | (b.flagH ? 2 : 0) | (b.flagI ? 4 : 0) | (b.flagJ ? 8 : 0));
}

uint8_t DE(const CFormText& t)
{
    // Uses bits 0 and 1 only, because the text record adds flagF as bit 2 to the same byte.
    return static_cast<uint8_t>((t.flagD ? 1 : 0) | (t.flagE ? 2 : 0));
}

void WriteRecordConditions(CArchive& ar, const CFormDataBox& b)
{
    ar << static_cast<uint16_t>(b.recordConditions.GetSize());
    for (const rcd_condition_tree& top : b.recordConditions)
        WriteArchiveString(ar, WriteFontFormatConditionString(top));
}

// Versions 4 to 10 after item 17.
void WriteLegacyTail(CArchive& ar, const CFormDataBox& b, int version)
{
    // The blocks are cumulative, so version 10 passes through all of them and a version below 4
    // writes nothing here.
    if (version >= 4)
        ar << b.pdf417Older << b.value33;
    if (version >= 5) {
        ar << b.byte12;
        // The mode sits in bits 2 to 4, cut to the range 0 to 7: maxiCode with mode 4 gives 2 + 16
        // = 18.
        ar << static_cast<uint8_t>((b.pdf417 ? 1 : 0) | (b.maxiCode ? 2 : 0) | ((b.maxiCodeMode & 7) << 2));
        ar << b.byte13 << b.value21 << b.value28;
        // These two items go in ahead of the record conditions, so version 7 widens the middle of
        // the version 5 block as well as adding to the end.
        if (version >= 7)
            ar << b.dataMatrix << b.dataMatrixSquare;
        WriteRecordConditions(ar, b);
    }
    if (version >= 6) {
        ar << b.pdf417Compression;
        ar << b.pdf417ErrorLevel << b.pdf417Rows << b.pdf417Columns << b.pdf417WidthAspect << b.pdf417HeightAspect;
    }
    if (version >= 7)
        ar << GHIJ(b);
    // A data-box part stores no spacing values, so bit 3 of this byte stays clear.
    if (version >= 8)
        WriteUsps(ar, b, false);
    if (version >= 9)
        ar << DE(b);
    if (version >= 10)
        ar << b.byte27 << b.value26
           << static_cast<uint16_t>((b.dataMatrixScale & 0x7FF) | (b.dataMatrixSize << 11));
}

// Repeat values by mode; short lists padded with resolved zeros.
void WriteRepeatValues(CArchive& ar, const CFormDataBox& b)
{
    // No count is written here: a reader has to work out the number of values from repeatCount,
    // repeatAxis and repeatMode, which go out earlier.
    if (b.repeatCount == 0)
        return;
    // Writes exactly count values whatever the list holds: with two positions and a count of 3 a
    // zero comes third, while a longer list is cut off.
    const auto padded = [&](const OCArray<value_unit>& values, int count) {
        for (int i = 0; i < count; ++i)
            StoreValueUnit(ar, i < values.GetSize() ? values[i] : ResolvedZeroValue());
    };
    // The axis matters to modes 0 and 1 only; modes 2 and 3 write the positions across and then
    // those down.
    const OCArray<value_unit>& axis = b.repeatAxis == 0 ? b.positionsAcross : b.positionsDown;
    switch (b.repeatMode) {
    case 0: padded(axis, b.repeatCount); break;
    case 1: padded(axis, 1); break;
    case 2: padded(b.positionsAcross, b.repeatCount); padded(b.positionsDown, b.repeatCount); break;
    case 3: padded(b.positionsAcross, 1); padded(b.positionsDown, 1); break;
    default: break;
    }
}

}  // namespace

void WriteTextRecordAt(CArchive& ar, const CFormText& t, int version)
{
    ar << t.unitCode1 << t.unitCode2;
    ar << t.gridNumber << t.omrTag << t.measureCount << t.objectNumber << t.stackingNumber << t.interwordSpacing
       << t.word15 << t.activeColumnWidth << t.activeColumnHeight << t.measuredWidth << t.measuredHeight
       << t.frameWidth << t.frameHeight;
    for (const uint16_t word : t.further)
        ar << word;
    ar << t.direction << t.alignment << t.rotation << t.frameKind << t.word7;
    ar << t.columnWidthOn << t.customLineSpacingOn << t.horizontalSpacingOn << t.byte36 << t.byte37;
    ar << t.fontOrientation << t.value79 << t.frameCorner << t.value81;
    for (const value_unit* value : {&t.x, &t.y, &t.frameX, &t.frameY, &t.lineSpacing, &t.horizontalSpacing})
        StoreValueUnit(ar, *value);
    WriteRect(ar, t.placedRect);
    // The presence flags for dot leader, tabs, columns and underline stand before the runs, while
    // the sub-records themselves come after them in that same order.
    ar << uint8_t{t.dotLeader ? uint8_t{1} : uint8_t{0}};
    // The bullet definition has the upper four bits, so it must lie between 0 and 15: tabs with
    // definition 2 give 1 + 32 = 33.
    ar << static_cast<uint8_t>((t.tabs ? 1 : 0) | (t.flagA ? 2 : 0) | (t.flagB ? 4 : 0) | (t.bulleted ? 8 : 0)
                               | (t.bulletDefinition << 4));
    ar << uint8_t{t.columns ? uint8_t{1} : uint8_t{0}} << uint8_t{t.underline ? uint8_t{1} : uint8_t{0}};
    ar << static_cast<int16_t>(t.runs.GetSize());
    for (const text_data_record& run : t.runs)
        StoreTextDataRecord(ar, run);
    if (t.dotLeader)
        WriteDotLeader(ar, *t.dotLeader, version);
    if (t.tabs)
        WriteTabs(ar, *t.tabs);
    if (t.columns)
        WriteColumns(ar, *t.columns, version);
    if (t.underline)
        ar << t.underline->flags << t.underline->value14 << uint16_t{0} << t.underline->value2 << t.underline->value4
           << t.underline->colour;
    if (version >= 2)
        ar << t.word8 << t.word10 << t.byte38;
    if (version >= 3) {
        ar << t.nameWord;
        WriteArchiveString(ar, t.name);
    }
    if (version >= 4) {
        ar << t.word11 << t.alignmentChar << t.word9 << t.rightToLeft;
        ar.Write(&t.attachment, sizeof t.attachment);
    }
    if (version >= 5) {
        ar << t.value43;
        WriteArchiveString(ar, t.texts[0]);
        WriteArchiveString(ar, t.texts[1]);
    }
    if (version >= 6)
        for (int i = 2; i < 5; ++i)
            WriteArchiveString(ar, t.texts[i]);
    if (version >= 7)
        ar << static_cast<uint8_t>(DE(t) | (t.flagF ? 4 : 0));
    // Spacing is written only by version 10, and only when it is not zero.
    const bool spacing = version >= 10 && (t.spaceBefore.value != 0 || t.spaceAfter.value != 0);
    if (version >= 8)
        WriteBarcodes(ar, t, spacing);
    if (version >= 9)
        ar << t.aztec << t.aztecBinary << t.aztecCorrection << t.aztecScale;
    // This must be the same value that was passed to WriteBarcodes, since the flag byte written
    // there is the sign that these two values follow.
    if (spacing) {
        StoreValueUnit(ar, t.spaceBefore);
        StoreValueUnit(ar, t.spaceAfter);
    }
}

std::vector<uint8_t> TextRecordAt(const CFormText& text, int version)
{
    return ModelFixture::Stored([&](CArchive& ar) { WriteTextRecordAt(ar, text, version); });
}

void WriteDataBoxPartAt(CArchive& ar, const CFormDataBox& b, int version)
{
    WriteArchiveString(ar, b.fieldReference);
    ar << uint16_t{0} << b.byte11 << b.values20[0] << b.values20[1] << b.repeatCount;
    ar << b.choice29 << b.choice30 << b.repeatAxis << b.repeatMode << b.unitCode;
    for (const value_unit* value : {&b.boxWidth, &b.boxHeight, &b.stepAcross, &b.stepDown})
        StoreValueUnit(ar, *value);
    ar << b.values19[0] << b.values19[1] << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0};
    // Has to come after the count, axis and mode above, which decide how many values there are.
    WriteRepeatValues(ar, b);
    if (version >= 2) {
        ar << b.byte8 << b.conditionalText;
        ar << static_cast<uint16_t>(b.textConditions.GetSize());
        for (const text_condition& top : b.textConditions)
            WriteArchiveString(ar, WriteTextConditionString(top, [](const text_condition&) { return 0; }));
    }
    if (version >= 3)
        ar << b.byte10;
    // Version 11 keeps the order of the remaining legacy items but leaves out the barcode ones,
    // which the text part writes from version 8 on.
    if (version < 11) {
        WriteLegacyTail(ar, b, version);
        return;
    }
    ar << b.value33 << b.byte12 << b.byte13 << b.value21 << b.value28;
    WriteRecordConditions(ar, b);
    ar << GHIJ(b) << DE(b) << b.byte27 << b.value26;
    WriteArchiveString(ar, b.linkTargets[0]);
    WriteArchiveString(ar, b.linkTargets[1]);
    ar << b.link[0] << b.link[1] << b.link[2];
    WriteArchiveString(ar, b.secondText);
    ar << b.reduceToFit;
    // Versions 11 and 12 therefore give identical bytes; the bookmark items start at 13.
    if (version < 13)
        return;
    ar << b.pdfBookmark << b.bookmarkStyle << b.bookmarkLevel << b.bookmarkColour;
    WriteArchiveString(ar, b.bookmarkTitle);
}

std::vector<uint8_t> DataBoxRecordAt(const CFormDataBox& box, int textVersion, int boxVersion)
{
    // Both parts go into one archive, and the box serves as its own CFormText for the first. The
    // two versions are independent, so the caller has to choose a pair that belongs together.
    return ModelFixture::Stored([&](CArchive& ar) {
        WriteTextRecordAt(ar, box, textVersion);
        WriteDataBoxPartAt(ar, box, boxVersion);
    });
}
