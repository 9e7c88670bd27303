/*
 * Turns the answers given for a new variable into a field row and finds the row or image name it
 * takes its source from. BuildVariableRow stores the texts first, then numbers and flags, and last
 * what the kind adds. A source choice is one position counted over the eligible rows and on
 * through the rule image lists, so the row search runs first and hands its remainder to the image
 * search.
 */
#include "data/VariableRows.h"

#include <algorithm>
#include <array>

#include "model/TextConversion.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "platform/text/Numbers.h"
#include "platform/text/Trim.h"

namespace {

constexpr std::array<int, 13> kVariableRowsBarcodeCodes{0, 1, 10, 2, 11, 3, 4, 5, 6, 7, 8, 9, 12};

// The values must match `VariableDefinition::kind`; 8 has no name here and gets only the settings
// common to all kinds.
enum VariableRowsKind { kVarConcatenated = 0, kVarCounter = 1, kVarTextCounter = 2, kVarCopy = 3, kVarText = 4,
                        kVarCalculation = 5, kVarAddColumn = 6, kVarConditional = 7, kVarSetByCondition = 9 };

bool VariableRowsEligible(const dataTable& row, int kind)
{
    if (kind == kVarAddColumn)
        return !row.isDataField && !row.isSearchArea && !(row.flags & (kRowDelimitedLineField | kRowAddColumn));
    if (kind == kVarConditional)
        return row.isSearchArea != 0;
    // Variable rows pass for the remaining kinds whatever their flags; only data fields are held
    // to the delimited line flag below.
    if (row.isVariable)
        return true;
    return row.isDataField && (kind == kVarCopy || kind == kVarText || !(row.flags & kRowDelimitedLineField));
}

// Stores the text in the document's 8-bit form; true when it fitted.
bool VariableRowsStore(const CDravikDoc& doc, char* field, size_t capacity, const CString& text)
{
    const std::string narrow = NarrowFromWideForDocument(doc, text);
    SetRowText(field, capacity, narrow);
    // Measured after narrowing, in bytes; a text exactly as long as the field counts as cut.
    return narrow.size() < capacity;
}

}  // namespace

int BarcodeCodeOfListItem(int item)
{
    // Position 2 gives code 10, while -1 and 13 give 0.
    return item >= 0 && item < static_cast<int>(kVariableRowsBarcodeCodes.size()) ? kVariableRowsBarcodeCodes[item] : 0;
}

int FindNthEligibleRow(const OCArray<dataTable>& rows, int kind, int n, int first)
{
    for (int i = std::max(first, 0); i < rows.GetSize(); ++i) {
        if (!VariableRowsEligible(rows[i], kind))
            continue;
        if (n == 0)
            return i;
        --n;
    }
    // With n = 5 and three eligible rows, 2 remains and ~2 = -3 is returned: negative, so it can't
    // be taken for a row, and ~(-3) gives the 2 back.
    return ~n;
}

std::optional<CString> GetNthRuleImageName(const CDravikDoc& doc, int n)
{
    for (const CStringArray& list : doc.RuleImageLists) {
        if (n >= 0 && n < static_cast<int>(list.size()))
            return list[static_cast<size_t>(n)];
        // With lists of 2 and 3 names, n = 3 becomes 1 and picks the second list's second name.
        n -= static_cast<int>(list.size());
    }
    return std::nullopt;
}

int FirstVariableSourceRow(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return LeadsWithEntireRecordRow(data) ? 1 : 0;
}

void BuildVariableRow(CDravikDoc& doc, const DataFrameState& frame, const VariableDefinition& answers, dataTable& row)
{
    row = dataTable{};
    VariableRowsStore(doc, row.name, sizeof row.name, answers.name);
    bool fitted = true;
    if (answers.kind == kVarConcatenated || answers.kind == kVarCalculation || answers.kind == kVarSetByCondition) {
        fitted = VariableRowsStore(doc, row.contents, sizeof row.contents, answers.contents);
    } else {
        fitted = VariableRowsStore(doc, row.contents, sizeof row.contents, answers.prefix);
        // The store stands before `&& fitted` so that the suffix is written even when the prefix
        // was cut.
        fitted = VariableRowsStore(doc, row.suffix, sizeof row.suffix, answers.suffix) && fitted;
    }
    // Every text cut short is reported, not only the longest kinds.
    if (!fitted)
        ReportDataMessage(frame, 15200);

    // A start that does not parse as a number becomes 0.
    row.start = static_cast<int32_t>(platform::ParseInteger(platform::Trim(answers.start)).value_or(0));
    row.increment = answers.increment;
    row.isVariable = 1;
    row.extractMode = answers.extractMode;
    if (answers.extractMode == 1) {
        row.extractPosition = static_cast<uint16_t>(answers.extractPosition);
        row.extractLength = static_cast<int16_t>(answers.extractLength);
    } else if (answers.extractMode == 2) {
        row.extractFieldNumber = static_cast<uint16_t>(answers.separatorField);
        VariableRowsStore(doc, row.extractSeparator, sizeof row.extractSeparator, answers.separator);
    }
    const int barcode = BarcodeCodeOfListItem(answers.barcodeItem);
    // Barcode codes 3 and 4 keep no font: the dialog offers no font choice.
    const auto removal = static_cast<uint32_t>(answers.characterRemoval);
    // The removal choice is split around bit 26: 3 sets bits 24 and 25, 4 sets bit 27 alone.
    row.flags = (static_cast<uint32_t>(answers.caseChoice) & kRowCaseMask) | (static_cast<uint32_t>(barcode) << 3 & kRowBarcodeMask) |
                (answers.removeSpaces ? kRowTrimExtraction : 0) | (answers.secondsToHms ? kRowSecondsAsTime : 0) |
                (answers.dynamic ? kRowEmbedded : 0) | (removal & 3) << 24 | (removal >> 2 & 3) << 27;

    // When neither a row nor an image name answers to the choice, the source name stays as the
    // reset row had it.
    auto takeSource = [&] {
        const int found = FindNthEligibleRow(doc.DataState.fields.rows.Rows(), answers.kind, answers.fieldChoice,
                                             FirstVariableSourceRow(doc));
        if (found >= 0) {
            SetRowText(row.sourceName, sizeof row.sourceName, RowName(doc.DataState.fields.rows[found]));
        } else if (const std::optional<CString> image = GetNthRuleImageName(doc, ~found)) {
            VariableRowsStore(doc, row.sourceName, sizeof row.sourceName, *image);
        }
    };
    // Runs after `flags` is assigned above, since each kind adds its bits to that value.
    switch (answers.kind) {
    case kVarConcatenated: row.flags |= kRowConcatenated; break;
    case kVarCounter: row.current = row.start; break;
    case kVarTextCounter:
        row.flags |= kRowTextForm;
        row.width = answers.length;
        row.current = row.start;
        break;
    case kVarCopy: takeSource(); row.flags |= kRowFieldBased; break;
    case kVarText:
        takeSource();
        row.flags |= kRowTextForm | kRowFieldBased;
        row.width = answers.length;
        break;
    case kVarCalculation: row.flags |= kRowCalculation; break;
    case kVarAddColumn: takeSource(); row.flags |= kRowAddColumn; break;
    case kVarConditional: takeSource(); row.flags |= kRowConditionalVariable; break;
    case kVarSetByCondition: row.flags |= kRowSetByCondition; break;
    default: break;
    }
}
