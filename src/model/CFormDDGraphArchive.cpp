// The stored record of a data-driven graph: schema 9, read back from
// schema 1 on.

#include "model/DesignFileChecks.h"
#include "model/FontTableBits.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/ConditionElementArrays.h"
#include "model/FormRecordIo.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"

namespace {

// These bits are part of the file format: Store packs the five options into one 32-bit word and
// Load takes them apart. Changing a value would misread the files already written.
constexpr uint32_t kOptionA = 0x1;
constexpr uint32_t kOptionB = 0x2;
constexpr uint32_t kOptionC = 0x4;
constexpr uint32_t kOptionD = 0x8;
constexpr uint32_t kOptionE = 0x10;
// Bits of the separate flag byte that starts with schema 5; they share nothing with the option
// bits above.
constexpr uint8_t kForcedBit = 0x1;
constexpr uint8_t kFlag1Bit = 0x2;

// The lower limit is 0, so the cast to unsigned never meets a negative value that passed the
// check.
uint32_t Checked(CArchive& archive, int32_t high)
{
    return static_cast<uint32_t>(ReadChecked(archive, 0, high));
}

}  // namespace

// The archive's direction decides between Store and Load. Loading needs the document for its noted
// schema, stacking counter and fonts, so a null document throws there; storing passes the pointer
// on to the condition writer.
void CFormDDGraph::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    if (archive.IsStoring()) {
        Store(archive, doc);
        return;
    }
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    Load(archive, *doc);
}

// Writes the schema 9 layout in full. Load must read the same fields in the same order, and a new
// field belongs at the end under a higher schema, so that older records stay readable.
void CFormDDGraph::Store(CArchive& archive, CDravikDoc* doc)
{
    // An empty pending list means no replacement, so it cannot be used to clear the inks.
    if (!pendingInkRefs.IsEmpty())
        inkRefs = pendingInkRefs;
    archive << xUnit << yUnit;
    archive << graphMode << graphWord6 << graphWord7 << graphWord36 << graphWord4;
    archive << gridNumber << objectNumber << stackingNumber;
    for (uint16_t word : graphWords)
        archive << word;
    archive << graphWord1 << fontNumber;
    archive << graphWord12 << graphWord13 << graphWord14 << graphWord15 << graphWord16 << graphWord17;
    archive << graphWord30;
    archive << graphWord20 << graphWord25 << graphWord28 << graphWord21;
    archive << graphWord31;
    archive << graphWord24 << graphWord22 << graphWord23;
    archive << graphWord29 << graphWord32 << graphWord33;
    archive << graphWord18 << graphWord3;
    for (const value_unit* value : {&graphValue1, &graphValue2, &graphValue3, &graphValue4, &graphValue5, &graphValue6})
        StoreValueUnit(archive, *value);
    // Only four of the five colours stand here. The fifth came with schema 9 and is written last,
    // which keeps the older part of the record unchanged.
    for (int i = 0; i < 4; ++i)
        WriteRaw(archive, graphColours[i]);
    archive << int32_t{objectRect.left} << int32_t{objectRect.top} << int32_t{objectRect.right}
            << int32_t{objectRect.bottom};
    // Counts are stored in 16 bits, so a list must not exceed 65535 entries for the count to match
    // the records that follow.
    archive << static_cast<uint16_t>(inkRefs.GetSize());
    for (int i = 0; i < inkRefs.GetSize(); ++i)
        WriteRaw(archive, inkRefs[i]);
    archive << static_cast<uint16_t>(labels.GetSize());
    for (int i = 0; i < labels.GetSize(); ++i) {
        WriteArchiveString(archive, labels[i].label);
        WriteArchiveString(archive, labels[i].value);
    }
    // Schema 2, 3, 4
    WriteArchiveString(archive, graphText1);
    archive << graphWord5 << graphWord19;
    archive << graphWord2;
    WriteArchiveString(archive, graphText2);
    archive << graphWord8 << graphWord9 << graphWord10;
    // Any non-zero option sets its bit and comes back from Load as 1. Options A and D alone give 1
    // + 8 = 9.
    archive << static_cast<uint32_t>((graphOptionA ? kOptionA : 0) | (graphOptionB ? kOptionB : 0) |
                                     (graphOptionC ? kOptionC : 0) | (graphOptionD ? kOptionD : 0) |
                                     (graphOptionE ? kOptionE : 0));
    archive << graphWord11;
    WriteRaw(archive, graphBlock);
    archive << static_cast<uint16_t>(conditions.GetSize());
    WriteConditionElementArray(archive, doc, conditions, conditions.GetSize());
    // Schema 5 to 9
    archive << static_cast<uint8_t>((drawOnlyWhenForced ? kForcedBit : 0) | (graphFlag1 ? kFlag1Bit : 0));
    archive << hasConditions << graphByte2;
    archive << graphWord34 << graphWord27 << graphByte1 << graphWord35;
    archive << graphWord26;
    WriteRaw(archive, graphColours[4]);
}

// Reads as far as the record's schema goes and then returns. Members from later schemas keep the
// values they had, so the graph should be freshly constructed.
void CFormDDGraph::Load(CArchive& archive, CDravikDoc& doc)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionGraph], kSchema);
    archive >> xUnit >> yUnit;
    CheckUnitCode(xUnit);
    CheckUnitCode(yUnit);
    graphMode = Checked(archive, 3);
    graphWord6 = Checked(archive, 9);
    graphWord7 = Checked(archive, 16);
    graphWord36 = Checked(archive, 4);
    graphWord4 = Checked(archive, 2);
    archive >> gridNumber >> objectNumber >> stackingNumber;
    for (uint16_t& word : graphWords)
        archive >> word;
    archive >> graphWord1 >> fontNumber;
    archive >> graphWord12 >> graphWord13 >> graphWord14 >> graphWord15 >> graphWord16 >> graphWord17;
    archive >> graphWord30;
    archive >> graphWord20 >> graphWord25 >> graphWord28 >> graphWord21;
    archive >> graphWord31;
    archive >> graphWord24 >> graphWord22 >> graphWord23;
    archive >> graphWord29 >> graphWord32 >> graphWord33;
    archive >> graphWord18 >> graphWord3;
    // Takes account of the loaded number in the document's counter, from which new objects get
    // theirs.
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    MarkFontUsed(doc, fontNumber);
    for (value_unit* value : {&graphValue1, &graphValue2, &graphValue3, &graphValue4, &graphValue5, &graphValue6})
        *value = LoadValueUnit(archive);
    for (int i = 0; i < 4; ++i)
        ReadRaw(archive, graphColours[i]);
    int32_t rect[4] = {};
    archive >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    objectRect = RECT{rect[0], rect[1], rect[2], rect[3]};
    // The one count variable serves the inks and then the labels; each list is emptied before it
    // is filled.
    uint16_t count = 0;
    archive >> count;
    inkRefs.RemoveAll();
    for (uint16_t i = 0; i < count; ++i) {
        inkref_record ink;
        ReadRaw(archive, ink);
        inkRefs.Add(ink);
    }
    archive >> count;
    labels.RemoveAll();
    for (uint16_t i = 0; i < count; ++i) {
        label_value entry;
        entry.label = ReadArchiveString(archive);
        entry.value = ReadArchiveString(archive);
        labels.Add(entry);
    }
    if (schema < 2)
        return;
    graphText1 = ReadArchiveString(archive);
    graphWord5 = Checked(archive, 3);
    archive >> graphWord19;
    if (schema < 3)
        return;
    archive >> graphWord2;
    if (schema < 4)
        return;
    graphText2 = ReadArchiveString(archive);
    archive >> graphWord8 >> graphWord9 >> graphWord10;
    uint32_t options = 0;
    archive >> options;
    graphOptionA = (options & kOptionA) ? 1 : 0;
    graphOptionB = (options & kOptionB) ? 1 : 0;
    graphOptionC = (options & kOptionC) ? 1 : 0;
    graphOptionD = (options & kOptionD) ? 1 : 0;
    graphOptionE = (options & kOptionE) ? 1 : 0;
    archive >> graphWord11;
    // Option C overrides the word just read: a stored 0 becomes 1.
    if (graphOptionC)
        graphWord11 = 1;
    ReadRaw(archive, graphBlock);
    uint16_t conditionCount = 0;
    archive >> conditionCount;
    conditions.RemoveAll();
    ReadConditionElementArray(archive, &doc, conditions, conditionCount);
    // Records of schema 4 and 5 do not hold this flag, so it is derived from the number of
    // conditions.
    if (conditionCount > 0)
        hasConditions = 1;
    if (schema < 5)
        return;
    uint8_t flags = 0;
    archive >> flags;
    // Without a template background the stored bit is ignored and the member keeps its value. The
    // byte is read either way, so the position in the archive stays right.
    if (!doc.TemplateBackgroundName.empty())
        drawOnlyWhenForced = (flags & kForcedBit) ? 1 : 0;
    graphFlag1 = (flags & kFlag1Bit) ? 1 : 0;
    if (schema < 6)
        return;
    archive >> hasConditions >> graphByte2;
    // The line above has overwritten the derived flag with the stored one, so it is set again: a
    // graph with conditions has the flag even if the file says 0.
    if (conditionCount > 0)
        hasConditions = 1;
    if (schema < 7)
        return;
    archive >> graphWord34 >> graphWord27 >> graphByte1 >> graphWord35;
    if (schema < 8)
        return;
    archive >> graphWord26;
    if (schema < 9)
        return;
    // Graphs from schema 8 or earlier never get here and keep the initial fifth colour.
    ReadRaw(archive, graphColours[4]);
}
