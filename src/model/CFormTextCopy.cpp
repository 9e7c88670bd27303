// Copying a text onto another and comparing two texts.

#include <algorithm>
#include <cstring>
#include <tuple>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ShapeComparison.h"
#include "model/Symbology.h"
#include "model/TextRunComparison.h"

namespace {

// The bits of the optional records a copy leaves as the target had them.
constexpr uint32_t kLeaderCopiedBits = dot_leader_record::kValueApplies | dot_leader_record::kColourApplies;
// A copy takes the bits in these masks from the source; the remaining bits stay as the target had
// them. SameColumnRecord and SameUnderline use the same masks, so there a bit that is not copied
// never makes two records differ.
constexpr uint8_t kColumnCopiedBits =
    text_column_record::kNewRecord | text_column_record::kJustifyLastLine | text_column_record::kIndentation;
constexpr uint32_t kUnderlineCopiedBits = 0x3;
constexpr uint16_t kUnderlineValueBits = 0x3FFF;

// What the target keeps for itself while the whole object is overwritten. A field stays 0 when the
// target has no such record, so a record that comes with the copy gets its uncopied bits cleared.
struct TextKeptBits {
    uint32_t leaderFlags = 0;
    uint32_t leaderExtra = 0;
    uint8_t columnFlags = 0;
    uint32_t underlineFlags = 0;
    uint16_t underlineTop = 0;
    uint16_t underlineZero = 0;
};

TextKeptBits KeptTextBits(const CFormText& text)
{
    TextKeptBits kept;
    if (text.dotLeader) {
        kept.leaderFlags = text.dotLeader->flags & ~kLeaderCopiedBits;
        kept.leaderExtra = text.dotLeader->extra;
    }
    if (text.columns)
        kept.columnFlags = text.columns->flags & static_cast<uint8_t>(~kColumnCopiedBits);
    if (text.underline) {
        kept.underlineFlags = text.underline->flags & ~kUnderlineCopiedBits;
        kept.underlineTop = text.underline->value14 & static_cast<uint16_t>(~kUnderlineValueBits);
        kept.underlineZero = text.underline->zero;
    }
    return kept;
}

// Expects the copied values already in place and tests the records the text holds now, which need
// not be the ones it held when the bits were kept.
void RestoreTextBits(CFormText& text, const TextKeptBits& kept)
{
    if (text.dotLeader) {
        text.dotLeader->flags = (text.dotLeader->flags & kLeaderCopiedBits) | kept.leaderFlags;
        text.dotLeader->extra = kept.leaderExtra;
    }
    if (text.columns)
        text.columns->flags = static_cast<uint8_t>((text.columns->flags & kColumnCopiedBits) | kept.columnFlags);
    if (text.underline) {
        text.underline->flags = (text.underline->flags & kUnderlineCopiedBits) | kept.underlineFlags;
        // The low 14 bits come from the copy and the top two from the target: a copied 0x8005 with
        // a kept 0x4000 becomes 0x0005 | 0x4000 = 0x4005.
        text.underline->value14 = static_cast<uint16_t>((text.underline->value14 & kUnderlineValueBits) | kept.underlineTop);
        text.underline->zero = kept.underlineZero;
    }
}

bool SameTextDots(CDravikDoc& doc, const OCArray<value_unit>& a, const OCArray<value_unit>& b)
{
    // Order counts: the lists match only when each pair at the same index does. Sizes are tested
    // first so that b is not read past its end.
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (!SameShapeValue(doc, a[i], b[i]))
            return false;
    return true;
}

bool SameDotLeader(CDravikDoc& doc, const dot_leader_record& a, const dot_leader_record& b)
{
    const auto given = [](const dot_leader_record& r) { return (r.flags & dot_leader_record::kColourApplies) != 0; };
    // The extra field is left out, since AssignFrom leaves the target its own. Each colour goes
    // along with whether it is given at all, so SameGivenColour can judge a record without one.
    return (a.flags & 1) == (b.flags & 1) && a.value == b.value && a.leader == b.leader &&
           SameGivenColour(doc, given(a), static_cast<uint8_t>(a.colour), given(b), static_cast<uint8_t>(b.colour));
}

// Stops are compared as stored: one position in two units differs.
bool SameTabRecord(const tab_record& a, const tab_record& b)
{
    if (a.mode != b.mode || a.value != b.value || a.interval.value != b.interval.value ||
        a.stops.GetSize() != b.stops.GetSize())
        return false;
    for (int i = 0; i < a.stops.GetSize(); ++i)
        if (a.stops[i].value != b.stops[i].value)
            return false;
    return true;
}

bool SameColumnRecord(CDravikDoc& doc, const text_column_record& a, const text_column_record& b)
{
    if ((a.flags & kColumnCopiedBits) != (b.flags & kColumnCopiedBits) || a.columnCount != b.columnCount ||
        a.values[0] != b.values[0] || a.values[1] != b.values[1] || !SameShapeValue(doc, a.first, b.first))
        return false;
    // The flag test above has already shown that both records agree on kIndentation, so asking a
    // is enough. An indentation that is switched off may differ without making the records
    // unequal.
    if ((a.flags & text_column_record::kIndentation) && !SameShapeValue(doc, a.indentation, b.indentation))
        return false;
    return SameTextDots(doc, a.widths, b.widths) && SameTextDots(doc, a.heights, b.heights);
}

bool SameUnderline(CDravikDoc& doc, const underline_record& a, const underline_record& b)
{
    // Masked like the copy, so a text is not told apart from its fresh copy by the bits the target
    // kept; zero is left out for the same reason.
    return (a.flags & kUnderlineCopiedBits) == (b.flags & kUnderlineCopiedBits) &&
           (a.value14 & kUnderlineValueBits) == (b.value14 & kUnderlineValueBits) && a.value2 == b.value2 &&
           a.value4 == b.value4 &&
           SameShapeColour(doc, ColorReference{static_cast<uint8_t>(a.colour)},
                           ColorReference{static_cast<uint8_t>(b.colour)});
}

// Two missing records are equal, and a missing one never equals a present one. The callback runs
// only when both exist, so the record comparisons can take references without a null test.
template <class Record, class Same>
bool SameOptional(const OwnedRecord<Record>& a, const OwnedRecord<Record>& b, Same same)
{
    if (!a || !b)
        return !a && !b;
    return same(*a, *b);
}

// The stored settings of the text, its barcodes and its strings.
auto TextSettings(const CFormText& t)
{
    // std::tie binds references and copies nothing, so the result is good only while the text
    // lives. A member added to CFormText has no effect on the comparison until one of these
    // helpers names it.
    return std::tie(t.unitCode1, t.unitCode2, t.gridNumber, t.omrTag, t.word7, t.interwordSpacing, t.word15,
                    t.frameWidth, t.frameHeight, t.direction, t.alignment, t.rotation, t.frameKind,
                    t.bulletDefinition, t.flagA, t.flagB, t.columnWidthOn, t.customLineSpacingOn,
                    t.horizontalSpacingOn, t.byte36, t.byte37, t.byte38, t.bulleted, t.fixedSymbolSize, t.flagD,
                    t.flagE, t.flagF, t.rightToLeft, t.value43, t.name, t.groupNumber);
}

auto TextBarcodeSettings(const CFormText& t)
{
    return std::tie(t.pdf417Older, t.pdf417, t.maxiCode, t.aztec, t.aztecBinary, t.dataMatrix, t.dataMatrixSquare,
                    t.qrCode, t.qrCreateHeader, t.qrUppercase, t.qrScale, t.qrVersion, t.qrErrorCorrection, t.word59,
                    t.dataMatrixScale, t.dataMatrixSize, t.pdf417ErrorLevel, t.pdf417Rows, t.pdf417Columns,
                    t.pdf417WidthAspect, t.pdf417HeightAspect, t.maxiCodeMode, t.aztecCorrection, t.aztecScale,
                    t.pdf417Compression, t.usps4State, t.uspsRoutingInTracking, t.usps65,
                    t.uspsAlignment, t.uspsRoutingCode, t.alignmentChar, t.fontOrientation, t.value79,
                    t.frameCorner, t.value81);
}

// Every symbology's flag, scale and page settings, as its row names them.
bool SameSymbologySettings(const CFormText& a, const CFormText& b)
{
    for (const Symbology& row : Symbologies()) {
        // A row may have a null scale pointer, which has to be tested before it is applied to a
        // text.
        if (a.*row.flag != b.*row.flag || (row.scale && a.*row.scale != b.*row.scale))
            return false;
        for (const SymbologySetting& setting : row.settings)
            if (SettingValue(a, setting) != SettingValue(b, setting))
                return false;
    }
    return true;
}

bool SameTextLists(const CFormText& a, const CFormText& b)
{
    // ranges::equal checks length and contents together; the OCArray lists below need their sizes
    // matched first, so that one index is valid in both.
    if (!std::ranges::equal(a.further, b.further) || !std::ranges::equal(a.texts, b.texts) ||
        !std::ranges::equal(a.qrMaskPatterns, b.qrMaskPatterns))
        return false;
    if (a.qrValues.GetSize() != b.qrValues.GetSize() || a.dataRows.GetSize() != b.dataRows.GetSize())
        return false;
    for (int i = 0; i < a.qrValues.GetSize(); ++i)
        if (a.qrValues[i] != b.qrValues[i])
            return false;
    for (int i = 0; i < a.dataRows.GetSize(); ++i)
        if (!(a.dataRows[i] == b.dataRows[i]))
            return false;
    return true;
}

bool SameTextPositions(CDravikDoc& doc, const CFormText& a, const CFormText& b)
{
    const value_unit CFormText::* always[] = {&CFormText::x, &CFormText::y, &CFormText::frameX, &CFormText::frameY,
                                              &CFormText::spaceBefore, &CFormText::spaceAfter};
    for (const auto member : always)
        if (!SameShapeValue(doc, a.*member, b.*member))
            return false;
    // TextSettings has found the switches equal before this runs, so a's switch speaks for both. A
    // spacing whose switch is off is ignored, whatever the two texts hold there.
    if (a.customLineSpacingOn && !SameShapeValue(doc, a.lineSpacing, b.lineSpacing))
        return false;
    return !a.horizontalSpacingOn || SameShapeValue(doc, a.horizontalSpacing, b.horizontalSpacing);
}

bool SameTextAttributes(CDravikDoc& doc, const CFormText& a, const CFormText& b, bool skipIdentity)
{
    if (!SameShapeRect(a.displayRect, b.displayRect))
        return false;
    // With skipIdentity these four numbers are left out, so two separate objects with the same
    // settings can match.
    if (!skipIdentity && (a.objectNumber != b.objectNumber || a.stackingNumber != b.stackingNumber ||
                          a.word8 != b.word8 || a.word9 != b.word9))
        return false;
    if (TextSettings(a) != TextSettings(b) || TextBarcodeSettings(a) != TextBarcodeSettings(b) ||
        !SameSymbologySettings(a, b) || !SameTextLists(a, b))
        return false;
    if (std::memcmp(&a.attachment, &b.attachment, sizeof a.attachment) != 0)
        return false;
    return SameTextPositions(doc, a, b);
}

}  // namespace

// Overwrites the object and stacking numbers too; a caller that must keep the target's own saves
// and restores them itself, as Duplicate does.
void CFormText::AssignFrom(const CFormText& source)
{
    if (this == &source)
        return;
    // Must be read before the assignment, which overwrites the target's records.
    const TextKeptBits kept = KeptTextBits(*this);
    *this = source;
    RestoreTextBits(*this, kept);
}

// With skipAttributes the settings, positions, barcode values and attachment are passed over and
// skipIdentity has no effect, but the four optional records are compared in any case.
bool CFormText::IsSameAs(const CFormText& other, CDravikDoc& doc, bool skipAttributes, bool skipIdentity,
                         bool withRuns) const
{
    if (!skipAttributes && !SameTextAttributes(doc, *this, other, skipIdentity))
        return false;
    if (withRuns && !AreTextRunsEqual(&doc, runs, other.runs))
        return false;
    return SameOptional(dotLeader, other.dotLeader,
                        [&doc](const auto& a, const auto& b) { return SameDotLeader(doc, a, b); }) &&
           SameOptional(tabs, other.tabs, SameTabRecord) &&
           SameOptional(columns, other.columns,
                        [&doc](const auto& a, const auto& b) { return SameColumnRecord(doc, a, b); }) &&
           SameOptional(underline, other.underline,
                        [&doc](const auto& a, const auto& b) { return SameUnderline(doc, a, b); });
}
