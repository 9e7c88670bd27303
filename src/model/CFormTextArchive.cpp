// The text record in design files: written always in its newest version,
// read in the version the design file's text section gives.

#include <algorithm>
#include <new>

#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/DesignFileChecks.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/DocumentServices.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "model/TextRecordDefaults.h"
#include "units/Length.h"

namespace {

// Bits of the byte that packs the tab flag, three text flags and, in its upper half, the bullet
// definition. Tabs present, bulleted and definition 3 give 0x1 + 0x8 + 0x30 = 0x39.
constexpr uint8_t kTabsPresent = 0x1;
constexpr uint8_t kFlagA = 0x2;
constexpr uint8_t kFlagB = 0x4;
constexpr uint8_t kBulleted = 0x8;
// Has the same value as kBulleted but belongs to another byte, the one with the three postal flags
// in bits 0 to 2.
constexpr uint8_t kSpacingPresent = 0x8;  // item 39
constexpr uint32_t kOrientationFontMessage = 8098;
// The columns a click gives a new text, landscape and portrait (dots).
constexpr uint16_t kTextArchiveWideColumn = 2700;
// DeriveActiveColumnSize compares against this width when the lowest font mode bit is set, and
// against the wide one otherwise.
constexpr uint16_t kTextArchiveNarrowColumn = 1950;

// Takes the full 32 bits from the stream before checking, so the value is judged before it reaches
// a member.
int32_t TextReadChecked(CArchive& archive, int32_t low, int32_t high)
{
    int32_t value = 0;
    archive >> value;
    return ConfirmValueInRange(value, low, high);
}

int32_t ReadUnitCode(CArchive& archive)
{
    int32_t unit = 0;
    archive >> unit;
    CheckUnitCode(unit);
    return unit;
}

void TextStoreRect(CArchive& archive, const RECT& r)
{
    archive << r.left << r.top << r.right << r.bottom;
}

void LoadRect(CArchive& archive, RECT& r)
{
    archive >> r.left >> r.top >> r.right >> r.bottom;
}

// Without a document only a value that is already resolved can be judged; an unresolved one then
// counts as 0.
int32_t ResolvedOrZero(CDravikDoc* doc, const value_unit& value)
{
    if (doc)
        return ResolveValueUnit(*doc, value);
    return value.IsResolved() ? value.value : 0;
}

// The words of item 3, in stored order.
std::array<uint16_t*, 17> Item3Words(CFormText& t)
{
    // Storing and loading both walk this list, so its order is the file layout: moving or adding
    // an entry shifts everything read after it. The pointers lead into t itself, which lets the
    // loader write through them. The grid number is signed but has the same 16 bits, so its bit
    // pattern passes through unchanged.
    return {reinterpret_cast<uint16_t*>(&t.gridNumber), &t.omrTag, &t.measureCount, &t.objectNumber,
            &t.stackingNumber, &t.interwordSpacing, &t.word15, &t.activeColumnWidth, &t.activeColumnHeight,
            &t.measuredWidth, &t.measuredHeight, &t.frameWidth, &t.frameHeight, &t.further[0], &t.further[1],
            &t.further[2], &t.further[3]};
}

// A paragraph record that cannot be allocated is reported; the load then
// stops cleanly rather than reading the rest of the stream out of step.
template <typename Load>
void LoadOptional(const char16_t* label, Load load)
{
    // Only a failed allocation is turned into an archive exception here; an exception thrown by
    // the archive itself passes through unchanged.
    try {
        load();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(label);
        throw CArchiveException(CArchiveException::generic);
    }
}

}  // namespace

// Storing works without a document, but loading needs one for the text version, the stacking
// counter and the font table, so a null document ends the load before anything is read.
void CFormText::ArchiveRecord(CArchive& archive, CDravikDoc* doc, bool fontCheckOff, int minimumRuns)
{
    if (archive.IsStoring()) {
        StoreTextRecord(archive, doc);
        return;
    }
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    LoadTextRecord(archive, *doc, fontCheckOff, minimumRuns);
}

// Writes the fields in the exact order in which LoadTextRecord reads them. Nothing in the stream
// names a field, so a change in order, width or count here must be matched there under a version
// test.
void CFormText::StoreTextRecord(CArchive& archive, CDravikDoc* doc)
{
    archive << unitCode1 << unitCode2;
    for (uint16_t* word : Item3Words(*this))
        archive << *word;
    archive << direction << alignment << rotation << frameKind << word7;
    archive << columnWidthOn << customLineSpacingOn << horizontalSpacingOn << byte36 << byte37;
    archive << fontOrientation << value79 << frameCorner << value81;
    for (const value_unit* value : {&x, &y, &frameX, &frameY, &lineSpacing, &horizontalSpacing})
        StoreValueUnit(archive, *value);
    TextStoreRect(archive, placedRect);
    // The presence marks go out ahead of the runs, while the records themselves follow the runs;
    // the loader has to remember the marks until then.
    archive << static_cast<uint8_t>(dotLeader ? 1 : 0);
    archive << static_cast<uint8_t>((tabs ? kTabsPresent : 0) | (flagA ? kFlagA : 0) | (flagB ? kFlagB : 0)
                                    | (bulleted ? kBulleted : 0) | ((bulletDefinition & 0xF) << 4));
    archive << static_cast<uint8_t>(columns ? 1 : 0) << static_cast<uint8_t>(underline ? 1 : 0);
    archive << static_cast<int16_t>(runs.GetSize());
    for (const text_data_record& run : runs)
        StoreTextDataRecord(archive, run);
    if (dotLeader)
        StoreDotLeader(archive, *dotLeader);
    if (tabs)
        StoreTabRecord(archive, *tabs);
    if (columns)
        StoreColumnRecord(archive, *columns);
    if (underline)
        StoreUnderline(archive, *underline);
    // Version 2 to 7.
    archive << word8 << word10 << byte38;
    archive << nameWord;
    WriteArchiveString(archive, name);
    archive << word11 << alignmentChar << word9 << rightToLeft;
    archive.Write(&attachment, sizeof attachment);
    archive << value43;
    WriteArchiveString(archive, texts[0]);
    WriteArchiveString(archive, texts[1]);
    for (int i = 2; i < 5; ++i)
        WriteArchiveString(archive, texts[i]);
    archive << static_cast<uint8_t>((flagD ? 1 : 0) | (flagE ? 2 : 0) | (flagF ? 4 : 0));
    // Version 8: barcodes.
    archive << pdf417Older << pdf417 << maxiCode << dataMatrix << dataMatrixSquare;
    archive << static_cast<uint8_t>((qrCode ? 1 : 0) | (qrCreateHeader ? 2 : 0) | (qrUppercase ? 4 : 0));
    archive << qrScale << qrVersion << qrErrorCorrection << word59;
    // Two values share one word: the scale in the low 11 bits, the size in the high 5. Scale 100
    // with size 3 gives 100 + 3 * 2048 = 6244. A scale above 2047 or a size above 31 would lose
    // its upper bits.
    archive << static_cast<uint16_t>((dataMatrixScale & 0x7FF) | ((dataMatrixSize & 0x1F) << 11));
    archive << pdf417ErrorLevel << pdf417Rows << pdf417Columns << pdf417WidthAspect << pdf417HeightAspect
            << maxiCodeMode;
    archive << pdf417Compression;
    archive.Write(qrMaskPatterns, sizeof qrMaskPatterns);
    archive << static_cast<uint16_t>(qrValues.GetSize());
    for (const int32_t value : qrValues)
        archive << value;
    archive << static_cast<uint16_t>(dataRows.GetSize());
    for (const PDF417Data& row : dataRows) {
        archive << row.rowKind;
        WriteArchiveString(archive, row.content);
    }
    // The two spacings are stored as a pair as soon as one of them is not zero. The mark goes into
    // the postal flag byte, but the values come at the very end, after the version 9 fields, so
    // the decision is made once and used twice.
    const bool spacing = ResolvedOrZero(doc, spaceBefore) != 0 || ResolvedOrZero(doc, spaceAfter) != 0;
    archive << static_cast<uint8_t>((usps4State ? 1 : 0) | (uspsRoutingInTracking ? 2 : 0) | (usps65 ? 4 : 0)
                                    | (spacing ? kSpacingPresent : 0));
    archive << uspsAlignment;
    WriteArchiveString(archive, uspsRoutingCode);
    // Version 9 and 10.
    archive << aztec << aztecBinary << aztecCorrection << aztecScale;
    if (spacing) {
        StoreValueUnit(archive, spaceBefore);
        StoreValueUnit(archive, spaceAfter);
    }
}

// Reads the common part, then one block for each version step up to the file's version. Members of
// blocks the file does not have keep the value they held before the call, so an old record relies
// on the object starting with its defaults.
void CFormText::LoadTextRecord(CArchive& archive, CDravikDoc& doc, bool fontCheckOff, int minimumRuns)
{
    // The version is a property of the document's text section, not of this record, so it must
    // have been set before the first text is loaded. Versions 0 and 11 are refused before any byte
    // is consumed.
    const int version = doc.LoadedVersions[VersionText];
    if (version < 1 || version > static_cast<int>(kSchema))
        archive.ThrowArchiveException(CArchiveException::badSchema);

    unitCode1 = ReadUnitCode(archive);
    unitCode2 = ReadUnitCode(archive);
    for (uint16_t* word : Item3Words(*this))
        archive >> *word;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    direction = TextReadChecked(archive, 0, 2);
    alignment = TextReadChecked(archive, 0, 9);
    // CalcBounds has a case for 0 to 3 only and would leave the placed rectangle as it was for any
    // other rotation.
    rotation = TextReadChecked(archive, 0, 3);
    frameKind = TextReadChecked(archive, 0, 3);
    archive >> word7;
    archive >> columnWidthOn >> customLineSpacingOn >> horizontalSpacingOn >> byte36 >> byte37;
    // Serves as an index into the four font variant flags in CheckRunFonts, hence the limit of 3.
    fontOrientation = TextReadChecked(archive, 0, 3);
    value79 = TextReadChecked(archive, 0, 9);
    frameCorner = TextReadChecked(archive, 0, 2);
    value81 = TextReadChecked(archive, 0, 16);
    for (value_unit* value : {&x, &y, &frameX, &frameY, &lineSpacing, &horizontalSpacing})
        *value = LoadValueUnit(archive);
    LoadRect(archive, placedRect);
    uint8_t dotLeaderPresent = 0, packed = 0, columnsPresent = 0, underlinePresent = 0;
    archive >> dotLeaderPresent >> packed >> columnsPresent >> underlinePresent;
    flagA = (packed & kFlagA) ? 1 : 0;
    flagB = (packed & kFlagB) ? 1 : 0;
    bulleted = (packed & kBulleted) ? 1 : 0;
    // The byte is unsigned, so the shift leaves 0 to 15 without a mask: 0x39 gives definition 3.
    bulletDefinition = packed >> 4;

    int16_t count = 0;
    archive >> count;
    // The count is signed in the file; this first check turns away negative counts and those above
    // the run limit.
    ConfirmValueInRange(count, 0, kMaxRuns);
    // A count of 0 is accepted whatever the minimum, because a blank run is supplied below. With a
    // minimum of 2, counts 0 and 2 pass and 1 is refused.
    if (count != 0)
        ConfirmValueInRange(count, std::max(1, minimumRuns), kMaxRuns);
    runs.RemoveAll();
    // Keeps the rule that a loaded text has at least one run. The reading loop below then does
    // nothing, as the count is still 0.
    if (count == 0) {
        text_data_record run;
        InitTextDataRecord(run, CString());
        runs.Add(run);
    }
    for (int i = 0; i < count; ++i)
        runs.Add(LoadTextDataRecord(archive));
    // Must come directly after the runs, where the records lie in the stream, and before the
    // column size is derived from them.
    LoadOptionalRecords(archive, doc, version, dotLeaderPresent != 0, (packed & kTabsPresent) != 0,
                        columnsPresent != 0, underlinePresent != 0);

    if (version >= 2)
        archive >> word8 >> word10 >> byte38;
    if (version >= 3) {
        archive >> nameWord;
        name = ReadArchiveString(archive);
    }
    if (version >= 4) {
        archive >> word11 >> alignmentChar >> word9 >> rightToLeft;
        // A raw block read reports a short stream through its return value, so the length is
        // compared here to keep a half-filled attachment from being accepted.
        if (archive.Read(&attachment, sizeof attachment) != sizeof attachment)
            archive.ThrowArchiveException(CArchiveException::endOfFile);
    }
    if (version >= 5) {
        archive >> value43;
        texts[0] = ReadArchiveString(archive);
        texts[1] = ReadArchiveString(archive);
    }
    if (version >= 6) {
        for (int i = 2; i < 5; ++i)
            texts[i] = ReadArchiveString(archive);
        // Replaces the active column size read with the item 3 words. It needs the measured sizes,
        // the font orientation and the column record, all of which have been loaded by now.
        DeriveActiveColumnSize(doc);
    }
    if (version >= 7) {
        uint8_t flags = 0;
        archive >> flags;
        // When the document's string is empty flagD keeps its present value. The byte has been
        // read either way, so the stream stays in step.
        if (!doc.Strings[2].empty())
            flagD = flags & 1;
        flagE = (flags >> 1) & 1;
        flagF = (flags >> 2) & 1;
    }
    if (version >= 8) {
        archive >> pdf417Older >> pdf417 >> maxiCode >> dataMatrix >> dataMatrixSquare;
        uint8_t qr = 0;
        archive >> qr;
        qrCode = qr & 1;
        qrCreateHeader = (qr >> 1) & 1;
        qrUppercase = (qr >> 2) & 1;
        archive >> qrScale >> qrVersion >> qrErrorCorrection >> word59;
        uint16_t matrix = 0;
        archive >> matrix;
        // Undoes the packing of the store: 6244 gives 6244 & 0x7FF = 100 for the scale and 6244 >>
        // 11 = 3 for the size.
        dataMatrixScale = matrix & 0x7FF;
        dataMatrixSize = matrix >> 11;
        archive >> pdf417ErrorLevel >> pdf417Rows >> pdf417Columns >> pdf417WidthAspect >> pdf417HeightAspect
            >> maxiCodeMode;
        archive >> pdf417Compression;
        if (archive.Read(qrMaskPatterns, sizeof qrMaskPatterns) != sizeof qrMaskPatterns)
            archive.ThrowArchiveException(CArchiveException::endOfFile);
        uint16_t values = 0;
        archive >> values;
        // Emptied first so that loading into a used object replaces its values instead of adding
        // to them; the data rows below are treated the same way.
        qrValues.RemoveAll();
        for (int i = 0; i < values; ++i) {
            int32_t value = 0;
            archive >> value;
            qrValues.Add(value);
        }
        uint16_t rows = 0;
        archive >> rows;
        dataRows.RemoveAll();
        for (int i = 0; i < rows; ++i) {
            PDF417Data row;
            archive >> row.rowKind;
            row.content = ReadArchiveString(archive);
            dataRows.Add(row);
        }
        uint8_t usps = 0;
        archive >> usps;
        usps4State = usps & 1;
        uspsRoutingInTracking = (usps >> 1) & 1;
        usps65 = (usps >> 2) & 1;
        archive >> uspsAlignment;
        uspsRoutingCode = ReadArchiveString(archive);
        if (version >= 9)
            archive >> aztec >> aztecBinary >> aztecCorrection >> aztecScale;
        // The mark sits in a byte read since version 8 but counts only from version 10; in an
        // older record the bit is ignored and no spacing is read.
        if (version >= 10 && (usps & kSpacingPresent)) {
            spaceBefore = LoadValueUnit(archive);
            spaceAfter = LoadValueUnit(archive);
        }
    }
    // Left to the end because the check first asks whether the text is a barcode, and the barcode
    // flags arrive only with the version 8 block.
    CheckRunFonts(doc, fontCheckOff);
}

void CFormText::LoadOptionalRecords(CArchive& archive, CDravikDoc&, int version, bool dotLeaderPresent,
                                    bool tabsPresent, bool columnsPresent, bool underlinePresent)
{
    // Drops records from earlier use, so one marked absent in the file is really absent
    // afterwards. Those present are then read in stored order: dot leader, tabs, columns,
    // underline.
    DeleteOptionalRecords();
    // The dot leader's value is a length set by the tab dialog, not a font
    // number, so it marks no font as used.
    if (dotLeaderPresent)
        LoadOptional(u"Text Dot Leader", [&] { LoadDotLeader(archive, dotLeader.emplace(), version); });
    if (tabsPresent)
        LoadOptional(u"Text Tabs", [&] { LoadTabRecord(archive, tabs.emplace()); });
    if (columnsPresent)
        LoadOptional(u"Text Columns", [&] { LoadColumnRecord(archive, columns.emplace(), version); });
    if (underlinePresent)
        LoadOptional(u"Text Underline", [&] { LoadUnderline(archive, underline.emplace()); });
}

// Takes the first column width and height in dots where the column record has them, and the
// measured size for whichever is missing.
void CFormText::DeriveActiveColumnSize(const CDravikDoc& doc)
{
    // Only the lowest bits matter: orientation 1 under an even font mode is turned, so measured
    // width and height change places; orientation 3 under an odd mode is not.
    const bool turned = ((static_cast<uint32_t>(fontOrientation) ^ doc.GetFontModeFlags()) & 1) != 0;
    const auto firstDots = [](const OCArray<value_unit>& values) -> std::optional<uint16_t> {
        if (values.IsEmpty())
            return std::nullopt;
        // Column measurements are stored resolved by the column dialog.
        // Half a dot added, then cut toward zero.
        const Length rounded = Length::FromMilliDots(values[0].value + Length::kMilliDotsPerDot / 2);
        // An unresolved measurement gives 0, not an empty result, so the measured size does not
        // replace it here; CalcBounds later treats an active size of 0 as none set.
        return static_cast<uint16_t>(values[0].IsResolved() ? rounded.WholeDots() : 0);
    };
    std::optional<uint16_t> width = columns ? firstDots(columns->widths) : std::nullopt;
    // A click places a text with the standard column: its frame is the
    // measured text, as the window showed it, not the column.
    const uint16_t standard = (doc.GetFontModeFlags() & 1) ? kTextArchiveNarrowColumn : kTextArchiveWideColumn;
    // An empty width never equals the standard, so a text without columns passes through
    // unchanged. Only the width is dropped; a column height still applies.
    if (width == standard)
        width.reset();
    const std::optional<uint16_t> height = columns ? firstDots(columns->heights) : std::nullopt;
    activeColumnWidth = width.value_or(turned ? measuredHeight : measuredWidth);
    activeColumnHeight = height.value_or(turned ? measuredWidth : measuredHeight);
}

// Marks the fonts of the runs as used and, where a font lacks the variant for the text's
// orientation, reports it and may change the orientation. The change holds for the whole text, so
// later runs are tested against the new value.
void CFormText::CheckRunFonts(CDravikDoc& doc, bool fontCheckOff)
{
    // The variant flag each font orientation needs (0 landscape, 1 portrait,
    // 2 inverse landscape, 3 inverse portrait).
    constexpr uint32_t kNeeded[4] = {kFontLandscape, kFontPortrait, kFontInverseLandscape, kFontInversePortrait};
    // Barcodes and callers that switch the check off skip only the test; their fonts are still
    // marked as used.
    const bool test = !IsBarcode() && !fontCheckOff;
    for (const text_data_record& run : runs) {
        // Keeps the index within the font slots; a run that sets no font has nothing to check or
        // mark.
        if (!run.SetsFont() || run.fontNumber < 0 || run.fontNumber > 255)
            continue;
        const font_record* font = doc.FontTable.fontSlots[static_cast<size_t>(run.fontNumber)];
        // A lone empty run, such as the one the loader supplies, shows no text, so its font raises
        // no message.
        const bool counts = !run.text.empty() || runs.GetSize() > 1;
        if (test && font && counts && fontOrientation >= 0 && fontOrientation <= 3
            && !(font->flags & kNeeded[fontOrientation])) {
            // Starts at 4, one past the last orientation. Only a smaller code is adopted;
            // otherwise the orientation stays, but the message is still sent.
            int code = 4;
            const CString variant = GetFontVariantName(font, &code);
            if (code < 4)
                fontOrientation = code;
            ReportError(doc, kOrientationFontMessage, variant);
        }
        MarkFontUsed(doc, run.fontNumber);
    }
}
