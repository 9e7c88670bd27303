/*
 * Gathers sample texts of a field for the current record and does the text work around placing it.
 * FieldPlacementSamples decides by the row's kind whether the samples come from the row itself,
 * from its source row or from a field named in its contents, and AddValuesOf reads the latter two
 * from the record. AddColumnSampleText turns samples into one total, while SplitDelimitedParts and
 * PlacedFieldReference deal with the parts of a value and the reference to one.
 */
#include "data/FieldPlacement.h"

#include "core/NumberTexts.h"
#include "model/DataFileState.h"
#include "model/FieldReferences.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "model/DataFileFormat.h"

namespace {

constexpr size_t kLongestDelimitedPart = 4095;

CString RowUtf8Text(const char* field, size_t capacity) { return platform::Utf8ToUtf16(RowText(field, capacity)); }

void AddSample(CStringArray& samples, CString sample)
{
    if (!sample.empty())
        samples.push_back(std::move(sample));
}

// A row's values for the current record, added to the samples: the lines
// of a line-data definition, or a delimited column's value.
void AddValuesOf(RecordFields& fields, FieldPlacementSample& out, int index, uint32_t forceFlags, bool transforms,
                 bool recordHasValues, bool countsAsData)
{
    const dataTable& row = fields.Doc().fields.rows[index];
    if (countsAsData)
        out.mergeAsText = out.mergeAsText || row.isDataField;
    // Samples made from a row's own numbers or text don't come through here, so they appear even
    // when the record has no values.
    if (!recordHasValues)
        return;
    if (!PlacesFieldsByColumn(fields.Doc())) {
        AddSample(out.samples, fields.GetFieldValue(index));
        return;
    }
    CStringArray values;
    fields.EvaluateFieldDefinition(values, row, forceFlags, false, transforms);
    for (CString& value : values)
        AddSample(out.samples, std::move(value));
}

}  // namespace

FieldPlacementSample FieldPlacementSamples(RecordFields& fields, int rowIndex, bool recordHasValues)
{
    FieldPlacementSample out;
    const dataTable& row = fields.Doc().fields.rows[rowIndex];
    out.mergeAsText = (row.flags & kRowConditionalField) != 0 || row.isVariable || row.isDataField;
    const DataFieldTable& table = fields.Doc().fields;
    if (!row.isVariable) {
        AddValuesOf(fields, out, rowIndex, 0, !(row.flags & kRowNoDelimitedExtraction), recordHasValues, false);
        return out;
    }
    const int source = table.FindDataFieldIndexA(RowText(row.sourceName, sizeof row.sourceName));
    const bool sourceRow = source >= 0;
    const uint32_t kind = row.flags;
    // Tested as a pair first: a row with both marks would otherwise fall into a single-mark branch
    // below.
    if ((kind & kRowTextForm) && (kind & kRowFieldBased)) {
        if (sourceRow)
            AddValuesOf(fields, out, source, row.flags, true, recordHasValues, true);
        else
            AddSample(out.samples, platform::Format(u"%0*d", row.width, row.current));
    } else if (kind & kRowTextForm) {
        // Contents "A", current 7, width 4 and suffix "Z" give "A0007Z".
        AddSample(out.samples, RowUtf8Text(row.contents, sizeof row.contents)
                                   + platform::Format(u"%0*d", row.width, row.current)
                                   + RowUtf8Text(row.suffix, sizeof row.suffix));
    } else if (kind & kRowConcatenated) {
        const CString contents = RowUtf8Text(row.contents, sizeof row.contents);
        // Only the first reference in the contents is sampled. Contents without one are a sample
        // as they stand, unless the whole of them is a field's name, which gives none.
        const FieldReferenceScan scan = FindNextFieldReference(table, contents);
        if (scan.found) {
            const int named = table.FindDataFieldIndex(scan.name);
            if (named >= 0)
                AddValuesOf(fields, out, named, row.flags, true, recordHasValues, true);
        } else if (table.FindDataFieldIndex(contents) < 0) {
            AddSample(out.samples, contents);
        }
    } else if (kind & kRowFieldBased) {
        if (sourceRow)
            AddValuesOf(fields, out, source, row.flags, true, recordHasValues, true);
        else
            AddSample(out.samples, platform::Format(u"%d", row.current));
    } else if (kind & kRowAddColumn) {
        if (sourceRow)
            AddValuesOf(fields, out, source, row.flags, true, recordHasValues, false);
    }
    return out;
}

CString AddColumnSampleText(const CStringArray& samples)
{
    double sum = 0.0;
    for (const CString& sample : samples) {
        // Samples that aren't numeric are left out and the rest are still summed.
        const CString trimmed = platform::Trim(sample, u" ");
        if (IsNumericText(trimmed, false))
            sum += platform::ParseDecimal(trimmed, DecimalCharacter()).value_or(0.0);
    }
    // No numeric sample at all and a sum of zero look the same: "0.0" where the decimal character
    // is a point.
    if (sum == 0.0)
        return platform::Format(u"0%c0", DecimalCharacter());
    return FormatDecimal(sum, 0);
}

// "a,,b," split at "," gives "a", "" and "b": an empty part between separators is kept, but
// nothing is added after a closing one.
CStringArray SplitDelimitedParts(std::u16string_view value, std::u16string_view separator)
{
    CStringArray parts;
    if (value.empty())
        return parts;
    // Leaving here also keeps separator[matched] from reading an empty view.
    if (separator.empty())
        return {CString(value.substr(0, kLongestDelimitedPart))};
    CString part;
    size_t matched = 0;
    for (const char16_t c : value) {
        if (part.size() < kLongestDelimitedPart)
            part += c;
        if (c == separator[matched]) {
            if (++matched == separator.size()) {
                part.resize(part.size() >= matched ? part.size() - matched : 0);
                parts.push_back(std::move(part));
                // A moved-from string has an unspecified value; clearing it makes it fit for the
                // next part.
                part.clear();
                matched = 0;
            }
        } else {
            matched = 0;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

CString PlacedFieldReference(std::u16string_view name, int part)
{
    // Parts count from 1: part 2 of NAME gives "$$NAME[2].", while 0 or less gives the reference
    // without a part, "$$NAME.".
    if (part >= 1)
        return platform::Format(u"$$%s[%u].", CString(name), static_cast<unsigned>(part));
    return platform::Format(u"$$%s.", CString(name));
}
