#include "data/DataBoxLines.h"

#include <algorithm>

#include "data/DataFileState.h"
#include "data/FieldDefinitionEvaluation.h"
#include "data/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "model/CFormDataBox.h"

namespace {

constexpr size_t kMergeCapacity = 4096;

// Computed values may hold line ends of their own.
bool BreaksAtLineFeeds(const dataTable& row)
{
    return row.isVariable && (row.flags & (kRowConcatenated | kRowCalculation));
}

void AppendBounded(CString& out, std::u16string_view text)
{
    if (out.size() < kMergeCapacity - 1)
        out.append(text.substr(0, kMergeCapacity - 1 - out.size()));
}

}  // namespace

std::vector<CString> MergeBoxRunText(RecordFields& fields, std::u16string_view text, bool rightToLeft)
{
    const DataFieldTable& table = fields.Doc().fields;
    auto valueOf = [&fields](std::u16string_view name) { return fields.GetFieldValueByName(name); };
    std::vector<CString> lines(1);
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(table, rest, nullptr, valueOf);
        if (!scan.found || scan.end < scan.start) {
            AppendBounded(lines.back(), rest);
            break;
        }
        AppendBounded(lines.back(), rest.substr(0, static_cast<size_t>(scan.start)));
        if (scan.rowIndex < 0) {
            AppendBounded(lines.back(), u"$$" + scan.name + u".");
        } else {
            CString value = fields.GetFieldValue(scan.rowIndex);
            if (rightToLeft)
                std::reverse(value.begin(), value.end());
            if (BreaksAtLineFeeds(table.rows[scan.rowIndex])) {
                size_t from = 0;
                for (size_t lf = value.find(u'\n'); lf != CString::npos; lf = value.find(u'\n', from)) {
                    std::u16string_view piece(value.data() + from, lf - from);
                    if (!piece.empty() && piece.back() == u'\r')
                        piece.remove_suffix(1);
                    AppendBounded(lines.back(), piece);
                    lines.emplace_back();
                    from = lf + 1;
                }
                value.erase(0, from);
            }
            AppendBounded(lines.back(), value);
        }
        rest = rest.substr(static_cast<size_t>(scan.end) + 1);
    }
    return lines;
}

OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const CStringArray& values)
{
    OCArray<text_data_record> runs;
    for (size_t i = 0; i < values.size(); ++i) {
        text_data_record run = model;
        if (i > 0) {
            run.flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour);
            run.fontNumber = 0;
            run.colour = 0;
        }
        run.flags |= text_data_record::kHardLineEnd;
        run.text = values[i];
        run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
        run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
        runs.Add(run);
    }
    return runs;
}

bool MergeLineDataBox(RecordFields& fields, CFormDataBox& box)
{
    // Left-aligned horizontal boxes keep the blanks of the window.
    const bool trim = !(box.alignment == 5 || (box.alignment == 0 && box.direction == 0));
    const DataFileState& doc = fields.Doc();
    if (!doc.lineData || box.runCopy.GetSize() != 1 || fields.currentRecord < 0)
        return false;
    const text_data_record& model = box.runCopy[0];
    const FieldReferenceScan scan = FindNextFieldReference(doc.fields, model.text);
    if (!scan.found || scan.start != 0 || scan.end + 1 != static_cast<int>(model.text.size()))
        return false;
    // The whole area shows, whatever line the subscript names.
    const int index = doc.fields.FindDataFieldIndex(scan.name);
    if (index < 0)
        return false;
    const dataTable& row = doc.fields.rows[index];
    if (row.isVariable || row.isDataField || !IsDataAreaRow(row))
        return false;
    CStringArray values;
    fields.EvaluateFieldDefinition(values, row, 0, trim, true);
    while (!values.empty() && values.back().empty())
        values.pop_back();
    if (values.empty())
        return false;
    box.runs = FillDataBoxFromLines(model, values);
    return true;
}
