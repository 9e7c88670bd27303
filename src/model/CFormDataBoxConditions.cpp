// The data box's condition trees: stored as one notation text per top-level
// node, copied with the box and compared node by node.

#include "model/DocColorSlots.h"
#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ShownRuns.h"
#include "model/ConditionTrees.h"
#include "model/TextRunComparison.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/text/Trim.h"

namespace {

// Compares the resolved dots, so two measurements stored differently are equal when they come out
// at the same dot.
bool SameDots(CDravikDoc& doc, const value_unit& a, const value_unit& b)
{
    return ResolveValueUnitDots(doc, a) == ResolveValueUnitDots(doc, b);
}

// Order counts: item i is compared with item i, and lists of different length differ at once.
bool SameDotsArray(CDravikDoc& doc, const OCArray<value_unit>& a, const OCArray<value_unit>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (!SameDots(doc, a[i], b[i]))
            return false;
    return true;
}

uint16_t ReadCount(CArchive& archive)
{
    uint16_t count = 0;
    archive >> count;
    return count;
}

}  // namespace

void CFormDataBox::StoreTextConditions(CArchive& archive, CDravikDoc* doc)
{
    if (!doc) {
        // A zero count still has to be written, because the loader reads one in any case.
        archive << uint16_t{0};
        return;
    }
    archive << static_cast<uint16_t>(textConditions.GetSize());
    // A condition's runs are not written with the box. The notation holds their index in the
    // document's DataBoxTexts, and the search may add an entry, so storing a box can change the
    // document's table.
    const auto indexOf = [this, doc](const text_condition& node) {
        return FindOrAddDataBoxText(doc->DataBoxTexts, *node.text_runs, columns.get(), underline.get());
    };
    for (const text_condition& top : textConditions)
        WriteArchiveString(archive, WriteTextConditionString(top, indexOf));
}

void CFormDataBox::LoadTextConditions(CArchive& archive, CDravikDoc& doc)
{
    const uint16_t count = ReadCount(archive);
    textConditions.RemoveAll();
    // Overrides the byte just read from the record: a box with stored text conditions counts as
    // conditional, even if none of the texts below can be parsed.
    if (count > 0)
        conditionalText = 1;
    // Turns a stored index back into runs, so DataBoxTexts must be filled before the boxes are
    // loaded. An index beyond the table gives null.
    const TextRunsLookup runsAt = [&doc](uint32_t index) -> const OCArray<text_data_record>* {
        return index < doc.DataBoxTexts.size() ? &doc.DataBoxTexts[index].runs : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const CString text = platform::TrimRight(ReadArchiveString(archive));
        text_condition node;
        // A text that doesn't parse is left out and the loop goes on. It has already been read
        // from the archive, so the following items stay in step, but the list can end up shorter
        // than the count.
        if (ParseTextConditionText(&doc, text, node, runsAt))
            textConditions.Add(node);
    }
}

void CFormDataBox::StoreRecordConditions(CArchive& archive, CDravikDoc* doc)
{
    if (!doc) {
        archive << uint16_t{0};
        return;
    }
    archive << static_cast<uint16_t>(recordConditions.GetSize());
    // One string for each top-level node, nested nodes included in its notation. No text table is
    // involved, unlike with the text conditions.
    for (const rcd_condition_tree& top : recordConditions)
        WriteArchiveString(archive, WriteFontFormatConditionString(top));
}

void CFormDataBox::LoadRecordConditions(CArchive& archive, CDravikDoc& doc)
{
    const uint16_t count = ReadCount(archive);
    recordConditions.RemoveAll();
    for (int i = 0; i < count; ++i) {
        const CString text = platform::TrimRight(ReadArchiveString(archive));
        rcd_condition_tree node;
        // As with the text conditions, a node that can't be parsed is skipped after its string has
        // been read.
        if (ParseRcdCondition(&doc, text, node))
            recordConditions.Add(node);
    }
}

// Empties both lists but leaves conditionalText alone; InitFromDefaults resets that switch itself.
void CFormDataBox::FreeConditionTrees()
{
    textConditions.RemoveAll();
    recordConditions.RemoveAll();
}

void CFormDataBox::AssignFrom(const CFormDataBox& source, bool copyPositions)
{
    if (this == &source)
        return;
    // The target's work values survive the copy, so they are set aside before the whole box is
    // overwritten.
    const uint16_t keptWork[2] = {workValues22[0], workValues22[1]};
    // The text part goes through the text's own copy, which leaves some
    // bits of the optional records as the target had them.
    CFormText textPart = *this;
    textPart.AssignFrom(source);
    *this = source;  // deep: the records, runs and condition trees are values
    // Must follow the whole assignment, which has just replaced the text part with the source's;
    // this puts the merged one back.
    static_cast<CFormText&>(*this) = textPart;
    workValues22[0] = keptWork[0];
    workValues22[1] = keptWork[1];
    // Only the lists are emptied; repeatCount, repeatMode and the steps still come from the
    // source.
    if (!copyPositions) {
        positionsAcross.RemoveAll();
        positionsDown.RemoveAll();
    }
}

// Compares the text part first, then the box's own members, and returns at the first difference.
// Lengths are compared in dots, so boxes can be equal although their measurements are stored
// differently.
bool CFormDataBox::IsSameAs(const CFormDataBox& other, CDravikDoc& doc, bool flagOne, bool flagTwo) const
{
    if (!CFormText::IsSameAs(other, doc, flagOne, flagTwo, true))
        return false;
    if (!SameDots(doc, boxWidth, other.boxWidth) || !SameDots(doc, boxHeight, other.boxHeight))
        return false;
    if (fieldReference != other.fieldReference || secondText != other.secondText)
        return false;
    if (byte8 != other.byte8 || byte11 != other.byte11 || conditionalText != other.conditionalText
        || byte10 != other.byte10)
        return false;
    // With flagTwo set, a difference in flagD or flagE doesn't count.
    if (!flagTwo && (flagD != other.flagD || flagE != other.flagE))
        return false;
    if (byte12 != other.byte12 || byte13 != other.byte13 || linkBorder[0] != other.linkBorder[0]
        || linkBorder[1] != other.linkBorder[1] || pdfBookmark != other.pdfBookmark
        || bookmarkLevel != other.bookmarkLevel || bookmarkStyle != other.bookmarkStyle
        || bookmarkColour != other.bookmarkColour || bookmarkTitle != other.bookmarkTitle || flagA != other.flagA
        || flagB != other.flagB || workByte42 != other.workByte42)
        return false;
    // Only the low byte of each value takes part: 0x101 and 0x201 are equal here.
    if ((values19[0] & 0xFF) != (other.values19[0] & 0xFF) || (values19[1] & 0xFF) != (other.values19[1] & 0xFF))
        return false;
    if (values20[0] != other.values20[0] || values20[1] != other.values20[1] || value21 != other.value21
        || value28 != other.value28 || choice29 != other.choice29 || choice30 != other.choice30)
        return false;
    // Axis and mode have no effect on a box without repeats, so they are compared just when this
    // box has some.
    if (repeatCount != 0 && (repeatAxis != other.repeatAxis || repeatMode != other.repeatMode))
        return false;
    if (value33 != other.value33 || byte27 != other.byte27 || value26 != other.value26 || unitCode != other.unitCode
        || byte18 != other.byte18 || workValue31 != other.workValue31 || linkTargets[0] != other.linkTargets[0]
        || linkTargets[1] != other.linkTargets[1] || link[0] != other.link[0] || link[1] != other.link[1]
        || link[2] != other.link[2] || flagG != other.flagG || flagH != other.flagH || flagI != other.flagI
        || flagJ != other.flagJ || reduceToFit != other.reduceToFit)
        return false;
    // The steps and the position lists further down are compared even when the box doesn't repeat.
    if (!SameDots(doc, stepAcross, other.stepAcross) || !SameDots(doc, stepDown, other.stepDown))
        return false;
    // Compared as trees, so that a deep copy equals its source.
    if (!RcdConditionArraysEqual(recordConditions, other.recordConditions))
        return false;
    if (!SameDotsArray(doc, positionsAcross, other.positionsAcross)
        || !SameDotsArray(doc, positionsDown, other.positionsDown))
        return false;
    return TextConditionArraysEqual(textConditions, other.textConditions);
}

bool CFormDataBox::IsSameForOutput(const CFormDataBox& other, CDravikDoc& doc) const
{
    // A merged box differs from the previous record's by what it shows
    // alone, and the output run reuses equal boxes.
    return IsSameAs(other, doc, false, false) && AreTextRunsEqual(&doc, ShownRuns(doc, *this), ShownRuns(doc, other));
}
