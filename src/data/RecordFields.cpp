/*
 * Works out the text of a data field or variable for the current record, and stores values
 * assigned to variables. GetFieldValue uses LineDataValue when fields are placed by column and
 * DelimitedValue otherwise; both fall back on EvaluateOperandText, which uses ComputeFieldText for
 * values built from other fields. On the way a value may pass through extraction, trimming,
 * removal, case, time and barcode steps. The nesting functions share depth_, so a cycle of
 * references comes to an end. AssignVariableValue prepares a value and SetRunVariable stores it,
 * where GetFieldValue's paths find it before the row's own definition.
 */
#include "data/RecordFields.h"

#include <algorithm>
#include <cmath>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "workspace/RunMessageKeeper.h"
#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DataRecordReader.h"
#include "data/FieldDefinitionEvaluation.h"
#include "model/FieldReferences.h"
#include "data/FieldTransforms.h"
#include "data/MergeDataFields.h"
#include "model/SystemVariables.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "data/FormulaResult.h"
#include "fonts/WaspBarcodeFonts.h"
#include "model/OrvexDoc_struct.h"
#include "platform/barcode/BarcodeFontText.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "model/DataFileFormat.h"

namespace {

// Nested values deeper than this are a reference cycle: they read as empty.
constexpr int kMaxNesting = 16;

// Row texts are UTF-8 in arrays of fixed size, so the helpers below pass the size of the array
// along.
CString Text(const char* field, size_t capacity) { return platform::Utf8ToUtf16(RowText(field, capacity)); }
CString Contents(const dataTable& row) { return Text(row.contents, sizeof row.contents); }
CString Suffix(const dataTable& row) { return Text(row.suffix, sizeof row.suffix); }
CString Name(const dataTable& row) { return Text(row.name, sizeof row.name); }
std::string_view SourceName(const dataTable& row) { return RowText(row.sourceName, sizeof row.sourceName); }

CString Decimal(long long v) { return platform::Utf8ToUtf16(std::to_string(v)); }

// "%0*d": zero-padded to `width` digits.
CString ZeroPadded(int value, int width)
{
    // Value 42 with width 5 gives 00042; a longer number is not cut.
    return platform::Format(u"%0*d", std::clamp(width, 0, 511), value);
}

CString CounterOrTime(const dataTable& row)
{
    return (row.flags & kRowSecondsAsTime) ? FormatSecondsAsTime(row.current) : Decimal(row.current);
}

bool HasReference(const DataFieldTable& table, std::u16string_view text)
{
    return FindNextFieldReference(table, text).start >= 0;
}

bool IsCounterKind(const dataTable& row)
{
    // AssignVariableValue and SetRunVariable both ask this, so they agree on which variables keep
    // a number in current. Text form decides by itself; otherwise none of the masked bits may be
    // set.
    return (row.flags & kRowTextForm) || (row.flags & 0xCF8C00u) == 0;
}

// Gives the level back on the early returns too, which a plain decrement at the end would miss.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

RecordFields::RecordFields(DataFileState& doc, DataFrameState& frame, RunVariables& runVariables)
    : doc_(&doc), frame_(frame), runVariables_(runVariables), lastBarcodeError_(&frame.lastBarcodeError)
{
}

// Afterwards both objects point to the same stored barcode error, so an error told through one is
// not told again at once through the other.
void RecordFields::TellOnceWith(const RecordFields& other)
{
    invalidNumberReported_ = other.invalidNumberReported_;
    refusedImageNames_ = other.refusedImageNames_;
    lastBarcodeError_ = other.lastBarcodeError_;
}

// Without a data file or a current record the values read before stay in place.
void RecordFields::ReadCurrentRecord()
{
    if (currentRecord >= 0 && doc_->dataFile)
        SetValues(ReadDataRecord(frame_, *doc_, currentRecord));
}

// The callback lets the free function run this object's ApplyFieldTransforms, with its switches,
// on the values it finds.
void RecordFields::EvaluateFieldDefinition(CStringArray& values, const dataTable& row, uint32_t forceFlags, bool trim,
                                           bool transforms, bool* extracted)
{
    ::EvaluateFieldDefinition(*doc_, Values(), values, row, forceFlags, trim, transforms, extracted,
                              [this](const dataTable& r, CString& v, bool t, bool skip) {
                                  ApplyFieldTransforms(r, t, skip, false, v);
                              });
}

// Depth 0 marks a new request and allows the cycle message again. If A names B and B names A, the
// calls nest until depth_ is 16; the next one reports and returns empty, and the levels above
// carry on with that.
CString RecordFields::GetFieldValue(int index)
{
    if (depth_ == 0)
        nestingReported_ = false;
    if (depth_ >= kMaxNesting) {
        // A reference cycle: said once for the value asked for.
        if (!nestingReported_)
            ReportDataMessage(frame_, 18100);
        nestingReported_ = true;
        return {};
    }
    DepthGuard guard(depth_);
    return PlacesFieldsByColumn(*doc_) ? LineDataValue(index) : DelimitedValue(index);
}

// A shortcut for values that need no work: it returns a view into the stored record instead of a
// copy. No value means that GetFieldValue has to be asked, not that the field is empty. The tests
// match what DelimitedValue would change, so a new step there needs a test here. The view lasts as
// long as the record's values do.
std::optional<std::u16string_view> RecordFields::PlainFieldValue(int index) const
{
    const RecordValues& values = Values();
    if (depth_ != 0 || PlacesFieldsByColumn(*doc_) || index < 0 || index >= doc_->fields.Count() ||
        index >= static_cast<int>(values.size()))
        return std::nullopt;
    const uint32_t flags = doc_->fields.rows[index].flags;
    if (RowRemovalMode(flags) != 0 || (flags & kRowCaseMask) != 0 || (flags & kRowCalculation) != 0)
        return std::nullopt;
    const std::u16string_view value = values[static_cast<size_t>(index)];
    if (FieldReferenceLength(value) > 0)
        return std::nullopt;
    if (switches.rawFieldValues)
        return value;
    const size_t first = value.find_first_not_of(platform::kWhiteSpace);
    if (first == std::u16string_view::npos)
        return std::u16string_view{};
    return value.substr(first, value.find_last_not_of(platform::kWhiteSpace) + 1 - first);
}

CString RecordFields::ConcatenatedWalk(const dataTable& row)
{
    const CString contents = Contents(row);
    std::u16string_view rest = contents;
    CString out;
    while (!rest.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(doc_->fields, rest);
        // An end before the start might leave rest no shorter and the loop without an end, so the
        // remaining text is taken as it is.
        if (scan.start < 0 || scan.end < scan.start) {
            out += rest;
            break;
        }
        out += rest.substr(0, static_cast<size_t>(scan.start));
        // A name that no row has reads as empty and the walk goes on.
        out += GetFieldValue(scan.rowIndex);
        rest = rest.substr(static_cast<size_t>(scan.end) + 1);
    }
    return out;
}

// Follows run variables that name another field, keeping the first removal and case setting met on
// the way, and applies those once at the end. The row is a copy because EvaluateOperandText may
// change its flags.
CString RecordFields::LineDataValue(int index)
{
    int removal = 0;
    int caseMode = 0;
    CString value;
    for (int step = 0; step <= kMaxNesting; ++step) {
        const bool inTable = index >= 0 && index < doc_->fields.Count();
        dataTable row = inTable ? doc_->fields.rows[index] : dataTable{};
        if (removal == 0)
            removal = RowRemovalMode(row.flags);
        if (caseMode == 0)
            caseMode = static_cast<int>(row.flags & kRowCaseMask);
        if (inTable) {
            if (const auto rv = runVariables_.FindRunVariable(row)) {
                value = runVariables_.ValueAt(*rv);
                CString name;
                if (FieldReferenceLength(value) > 0 && ParseFieldReference(value, name)) {
                    const int target = doc_->fields.FindDataFieldIndex(name);
                    if (target >= 0) {
                        index = target;
                        // Cleared so that a chain that uses up the steps ends as empty, not as the
                        // text of a reference.
                        value.clear();
                        continue;
                    }
                }
                break;
            }
        }
        if (row.isVariable && (row.flags & kRowConcatenated)) {
            value = ConcatenatedWalk(row);
            break;
        }
        // False means that the row is no variable, or that its condition gave no answer; the row
        // is then read from the data.
        if (EvaluateOperandText(Name(row), row, index, value))
            break;
        if (row.isDataField) {
            CStringArray values;
            EvaluateFieldDefinition(values, row, 0, false, true);
            value = values.empty() ? CString() : values.front();
        } else if (inTable) {
            ReadCurrentRecord();
            const int first = std::max(0, row.width - 1);
            const int end = std::min(row.current, static_cast<int>(Values().size()));
            const size_t column = static_cast<size_t>(std::max(0, row.start - 1));
            const size_t count = static_cast<size_t>(std::max(0, row.increment - row.start + 1));
            for (int i = first; i < end; ++i) {
                if (i > first)
                    value += u'\n';
                const CString& line = Values()[static_cast<size_t>(i)];
                if (column < line.size())
                    value += line.substr(column, count);
            }
        }
        break;
    }
    StripFieldText(removal, value);
    ApplyCaseTransform(caseMode, value);
    if (!switches.rawFieldValues)
        value = platform::Trim(value);
    return value;
}

// An index inside the record reads the stored value. A row beyond it is a variable or an alias,
// and the loop goes from source to source until it reaches a record value, a run variable or a row
// that computes its own text.
CString RecordFields::DelimitedValue(int index)
{
    const RecordValues& values = Values();
    const int count = doc_->fields.Count();
    int removal = 0;
    int caseMode = 0;
    bool calculation = false;
    if (index >= 0 && index < count) {
        const dataTable& first = doc_->fields.rows[index];
        removal = RowRemovalMode(first.flags);
        caseMode = static_cast<int>(first.flags & kRowCaseMask);
        calculation = (first.flags & kRowCalculation) != 0;
    }
    std::vector<dataTable> pendingExtractions;  // applied last added first
    auto extractPending = [&](CString& v) {
        // The row nearest the data goes first: for V2 taken from V1 taken from a field, V1's part
        // is cut out and then V2's part from that.
        for (auto it = pendingExtractions.rbegin(); it != pendingExtractions.rend(); ++it)
            ExtractFieldPart(*it, v, true, false);
    };

    CString value;
    for (int step = 0; step <= kMaxNesting; ++step) {
        if (index >= 0 && index < static_cast<int>(values.size())) {
            value = calculation ? Contents(doc_->fields.rows[index]) : values[static_cast<size_t>(index)];
            CString name;
            // An unknown name gives index -1, which GetFieldValue reads as empty.
            if (FieldReferenceLength(value) > 0 && ParseFieldReference(value, name))
                value = GetFieldValue(doc_->fields.FindDataFieldIndex(name));
            extractPending(value);
            if (calculation)
                value = Evaluate(value, false, nullptr).text;
            StripFieldText(removal, value);
            ApplyCaseTransform(caseMode, value);
            if (switches.rawFieldValues)
                return value;
            // Trimmed in place: the value is returned without a copy.
            const size_t first = value.find_first_not_of(platform::kWhiteSpace);
            if (first == CString::npos)
                return {};
            // The tail goes first, since erasing the front would shift the positions.
            value.erase(value.find_last_not_of(platform::kWhiteSpace) + 1);
            value.erase(0, first);
            return value;
        }
        if (index < 0 || index >= count)
            return {};
        dataTable row = doc_->fields.rows[index];
        if (const auto rv = runVariables_.FindRunVariable(row)) {
            value = runVariables_.ValueAt(*rv);
            CString name;
            if (FieldReferenceLength(value) > 0 && ParseFieldReference(value, name)) {
                const int target = doc_->fields.FindDataFieldIndex(name);
                if (target >= 0) {
                    index = target;
                    continue;
                }
            }
            if (row.isVariable && (row.flags & kRowTextForm) && row.width > 0) {
                const int missing = row.width - static_cast<int>(value.size());
                // Width 6 and value 42 lack 4 characters and give 000042; a gap of 100 or more is
                // left unfilled.
                if (missing >= 1 && missing <= 99)
                    value.insert(0, static_cast<size_t>(missing), u'0');
            }
            break;
        }
        if (row.isVariable && (row.flags & kRowConcatenated)) {
            value = ConcatenatedWalk(row);
            if (row.flags & kRowCalculation)
                value = Evaluate(value, false, nullptr).text;
            break;
        }
        if (row.flags & kRowCalculation) {
            EvaluateOperandText(Name(row), row, index, value);
            break;
        }
        const int source = SourceName(row).empty() ? -1 : doc_->fields.FindDataFieldIndexA(SourceName(row));
        if (source >= 0 && source != index) {
            // The variable's own extraction is noted for later. If it has none, the source row's
            // is noted, provided the source lies in the record.
            if (row.isVariable) {
                if (row.extractMode != 0)
                    pendingExtractions.push_back(row);
                else if (source < static_cast<int>(values.size()))
                    pendingExtractions.push_back(doc_->fields.rows[source]);
            }
            // The setting nearest the requested field wins; later rows fill in what is still
            // unset.
            if (removal == 0)
                removal = RowRemovalMode(row.flags);
            if (caseMode == 0)
                caseMode = static_cast<int>(row.flags & kRowCaseMask);
            index = source;
            continue;
        }
        if (!EvaluateOperandText(Name(row), row, index, value) && systemVariables)
            value = FormatSystemVariableValue(RowName(row), *systemVariables, true);
        break;
    }
    StripFieldText(removal, value);
    ApplyCaseTransform(caseMode, value);
    // Here extraction follows removal and case, whereas record values above are extracted first.
    extractPending(value);
    return value;
}

// An unknown name comes back as the text itself. For delimited data a field in the record gives
// its stored value, trimmed, with references and case settings left alone; other rows go through
// GetFieldValue. For data placed by column, a row without any value reads as a single space.
CString RecordFields::GetFieldValueByName(std::u16string_view name)
{
    const int index = doc_->fields.FindDataFieldIndex(name);
    if (index < 0)
        return PlacesFieldsByColumn(*doc_) ? CString(name) : platform::Trim(name);
    const dataTable& stored = doc_->fields.rows[index];
    if (!PlacesFieldsByColumn(*doc_)) {
        if (index < static_cast<int>(Values().size()))
            return platform::Trim(Values()[static_cast<size_t>(index)]);
        return platform::Trim(GetFieldValue(index), u" ");
    }
    dataTable row = stored;
    CStringArray values;
    EvaluateFieldDefinition(values, row, 0, true, true);
    CString value;
    if (!values.empty())
        value = values.front();
    else if (!EvaluateOperandText(name, row, index, value))
        value = u" ";
    if (row.isDataField && !row.isVariable)
        value = platform::Trim(value, u" ");
    return value;
}

// Adds up the values of the source field, or of the field with the row's own name. Texts that are
// not numbers are passed over, and one value with a decimal character makes the result decimal.
CString RecordFields::AddColumnValue(const dataTable& row)
{
    const std::string_view sourceName = SourceName(row).empty() ? RowName(row) : SourceName(row);
    const int source = doc_->fields.FindDataFieldIndexA(sourceName);
    const dataTable& summed = source >= 0 ? doc_->fields.rows[source] : row;
    CStringArray values;
    EvaluateFieldDefinition(values, summed, row.flags, false, true);
    double sum = 0;
    bool decimal = false;
    for (const CString& v : values) {
        const CString t = platform::Trim(v, u" ");
        if (!IsNumericText(t, false))
            continue;
        const CString plain = RemoveThousandsSeparators(t);
        CString dotted = plain;
        // With a decimal comma, 1.234,50 has become 1234,50 and now becomes 1234.50, the form with
        // a point that LeadingNumber is given.
        std::replace(dotted.begin(), dotted.end(), DecimalCharacter(), u'.');
        sum += LeadingNumber(dotted);
        if (t.find(DecimalCharacter()) != CString::npos)
            decimal = true;
    }
    if (row.flags & kRowSecondsAsTime)
        return FormatSecondsAsTime(static_cast<int>(std::trunc(sum)));
    if (decimal) {
        if (sum == 0)
            return CString(u"0") + DecimalCharacter() + u"0";
        return FormatDecimal(sum, 0);
    }
    return Decimal(static_cast<long long>(std::trunc(sum)));
}

// Works out a variable from its kind bits; the first matching branch wins, so combined bits are
// tested before single ones. False means no variable, or a condition without an answer. At the
// nesting limit it returns true with an empty value, so callers do not look further.
bool RecordFields::EvaluateOperandText(std::u16string_view name, dataTable& row, int index, CString& value,
                                       int* flagsOut, bool* transformsPending)
{
    value.clear();
    if (flagsOut)
        *flagsOut = 0;
    if (transformsPending)
        *transformsPending = false;
    if (!row.isVariable)
        return false;
    if (depth_ >= kMaxNesting)
        return true;
    DepthGuard guard(depth_);

    CString plainName;
    int part = -1;
    SplitSubscript(name, plainName, part);
    const uint32_t f = row.flags;
    const int source = SourceName(row).empty() ? -1 : doc_->fields.FindDataFieldIndexA(SourceName(row));
    bool computed = false;
    bool isTime = false;
    bool counterKind = false;

    if (f & kRowConcatenated) {
        value = Contents(row);
    } else if ((f & kRowTextForm) && (f & kRowFieldBased) && source >= 0) {
        value = ComputeFieldText(false, source, index, part);
        if (row.width > 0 && row.width < 512 && static_cast<int>(value.size()) > row.width)
            value.resize(static_cast<size_t>(row.width));
        // ComputeFieldText has already applied the transforms, so they are skipped below.
        computed = true;
    } else if (f & kRowTextForm) {
        isTime = (f & kRowSecondsAsTime) != 0;
        value = isTime ? FormatSecondsAsTime(row.current) : ZeroPadded(row.current, row.width);
        counterKind = true;
    } else if (f & kRowFieldBased) {
        const auto rv = runVariables_.FindRunVariableByName(platform::Utf8ToUtf16(SourceName(row)));
        if (rv) {
            value = runVariables_.ValueAt(*rv);
        } else if (source >= 0) {
            value = ComputeFieldText(false, source, index, part);
            computed = true;
        } else {
            isTime = (f & kRowSecondsAsTime) != 0;
            value = CounterOrTime(row);
        }
    } else if (f & kRowAddColumn) {
        value = AddColumnValue(row);
        isTime = (f & kRowSecondsAsTime) != 0;
    } else if (f & kRowCalculation) {
        if (const auto rv = runVariables_.FindRunVariable(row)) {
            value = runVariables_.ValueAt(*rv);
        } else {
            const FormulaResult r = Evaluate(Contents(row), false, nullptr);
            if (r.type >= 5 && r.type <= 8) {
                // Types 5 to 8 are kept as 0 to 3 in the flags, so type 7 is stored as 2. Both the
                // caller's copy and the table row are updated, and NoteRowWritten is told of the
                // change.
                row.flags = (row.flags & ~kRowResultTypeMask) |
                            (static_cast<uint32_t>(r.type - 5) << kRowResultTypeShift);
                if (index >= 0 && index < doc_->fields.Count()) {
                    doc_->fields.rows[index].flags = row.flags;
                    NoteRowWritten(index);
                }
            }
            if ((f & kRowSecondsAsTime) && (r.type == 5 || r.type == 6)) {
                value = FormatSecondsAsTime(TextToLong(r.text));
                // isTime keeps ApplyFieldTransforms from formatting the seconds a second time.
                isTime = true;
            } else if (r.type == 7 && (r.text == u"1" || r.text == u"0")) {
                value = r.text == u"1" ? u"true" : u"false";
            } else {
                value = r.text.substr(0, 511);
            }
        }
    } else if (f & kRowConditionalVariable) {
        value.clear();
    } else if (f & kRowSetByCondition) {
        const int matched = evaluateConditionText ? evaluateConditionText(Contents(row)) : -1;
        if (matched < 0)
            return false;
        value = matched ? u"true" : u"false";
    } else if (f & kRowSystemVariable) {
        value = systemVariables ? FormatSystemVariableValue(RowName(row), *systemVariables, false) : CString(u"?");
    } else {
        isTime = (f & kRowSecondsAsTime) != 0;
        value = CounterOrTime(row);
        counterKind = true;
    }

    if (!computed) {
        // A value that still holds references cannot be transformed yet. The caller learns this
        // from flagsOut, which becomes 8 unless the row is embedded, and from transformsPending,
        // and finishes the work after merging.
        if (!HasReference(doc_->fields, value)) {
            ApplyFieldTransforms(row, false, false, isTime, value);
        } else {
            if (flagsOut && !(f & kRowEmbedded))
                *flagsOut = 8;
            const bool hasTransforms = row.extractMode != 0 || (f & (kRowCaseMask | kRowBarcodeMask |
                                                                     kRowTrimExtraction)) ||
                                       RowRemovalMode(f) != 0;
            if (transformsPending && hasTransforms)
                *transformsPending = true;
        }
    }
    // Added after the transforms, so these do not touch prefix and suffix. A text-form row with
    // contents "No. ", current 7, width 3 and suffix "/A" gives "No. 007/A".
    if (!switches.rawFieldValues && counterKind)
        value = Contents(row) + value + Suffix(row);
    if (value.size() > 4095)
        value.resize(4095);
    return true;
}

// rowIndex names the row that gives the text and transformIndex the row whose transforms apply to
// a data field; without a valid transformIndex the row serves as both. A variable taken from
// another field calls this again with the source as row and itself as transform row. done turns
// false when there is no record, row or nesting level left.
CString RecordFields::ComputeFieldText(bool trim, int rowIndex, int transformIndex, int part, bool* done)
{
    if (done)
        *done = false;
    const int count = doc_->fields.Count();
    if (currentRecord < 0 || rowIndex < 0 || rowIndex >= count || depth_ >= kMaxNesting)
        return {};
    DepthGuard guard(depth_);
    dataTable row = doc_->fields.rows[rowIndex];
    const dataTable tr = (transformIndex >= 0 && transformIndex < count) ? doc_->fields.rows[transformIndex] : row;
    CString text;
    if (done)
        *done = true;

    if (row.isVariable) {
        const uint32_t f = row.flags;
        const int source = SourceName(row).empty() ? -1 : doc_->fields.FindDataFieldIndexA(SourceName(row));
        if (f & kRowConcatenated) {
            text = Contents(row);
            ApplyFieldTransforms(tr, true, false, false, text);
            return text;
        }
        if (f & kRowTextForm) {
            // The source's text comes with this row's transforms applied.
            if ((f & kRowFieldBased) && source >= 0 && source != rowIndex)
                return ComputeFieldText(trim, source, rowIndex, part);
            text = (f & kRowFieldBased) ? ZeroPadded(row.current, row.width)
                                        : Contents(row) + ZeroPadded(row.current, row.width) + Suffix(row);
        } else if (f & kRowFieldBased) {
            if (source >= 0 && source != rowIndex)
                return ComputeFieldText(trim, source, rowIndex, part);
            text = Decimal(row.current);
        } else if (f & kRowSystemVariable) {
            const CString v = systemVariables ? FormatSystemVariableValue(RowName(row), *systemVariables, false)
                                              : CString(u"?");
            text = Contents(row) + v + Suffix(row);
            ApplyFieldTransforms(tr, trim, false, false, text);
            return text;
        } else if (f & kRowCalculation) {
            const FormulaResult r = Evaluate(Contents(row), false, nullptr);
            text = r.text;
            if (r.type >= 5 && r.type <= 8) {
                doc_->fields.rows[rowIndex].flags = (f & ~kRowResultTypeMask) |
                                                   (static_cast<uint32_t>(r.type - 5) << kRowResultTypeShift);
                NoteRowWritten(rowIndex);
            }
        } else {
            text = Contents(row) + Decimal(row.current) + Suffix(row);
        }
        // Most variable kinds use their own row's settings from here on, not those of the
        // transform row.
        if (row.flags & kRowTrimExtraction)
            text = platform::Trim(text);
        StripFieldText(RowRemovalMode(row.flags), text);
        ApplyCaseTransform(static_cast<int>(row.flags & kRowCaseMask), text);
        FillBarcodeValue(static_cast<int>((row.flags & kRowBarcodeMask) >> 3), text);
        return text;
    }

    ReadCurrentRecord();
    if (!PlacesFieldsByColumn(*doc_)) {
        if (rowIndex < static_cast<int>(Values().size())) {
            text = Values()[static_cast<size_t>(rowIndex)];
            ApplyFieldTransforms(tr, true, false, false, text);
        } else if (done) {
            *done = false;
        }
        return text;
    }
    CStringArray values;
    bool extracted = false;
    EvaluateFieldDefinition(values, row, 0, trim, false, &extracted);
    if (!values.empty())
        text = values.front();
    auto extract = [&](dataTable r, bool trimFirst) {
        // A subscript picks a part of the field: part 0 becomes field number 1. The row is passed
        // by value, so the table keeps its own extraction.
        if ((r.flags & kRowNoDelimitedExtraction) && part >= 0) {
            r.extractMode = 2;
            r.extractFieldNumber = static_cast<uint16_t>(part + 1);
            ExtractFieldPart(r, text, trimFirst, true);
        } else if (r.extractMode != 0) {
            ExtractFieldPart(r, text, trimFirst, true);
        }
    };
    // If the definition has not cut out its part yet, the row's own extraction runs first and the
    // transform row's then works on the result. A row that serves as both is applied once.
    if (!extracted) {
        extract(row, true);
        if (transformIndex != rowIndex)
            extract(tr, false);
    }
    if ((tr.flags & kRowTrimExtraction) || (tr.isDataField && !tr.isVariable && tr.extractMode == 0))
        text = platform::Trim(text);
    StripFieldText(RowRemovalMode(tr.flags), text);
    ApplyCaseTransform(static_cast<int>(tr.flags & kRowCaseMask), text);
    FillBarcodeValue(static_cast<int>((tr.flags & kRowBarcodeMask) >> 3), text);
    return text;
}

// The order is fixed: extraction, trim, removal, case, time and barcode, so the bars are made from
// the finished text. Returns 0, or the error of the barcode encoder. noTimeFormat is for values
// that are formatted as time already.
int RecordFields::ApplyFieldTransforms(const dataTable& row, bool trim, bool skipExtraction, bool noTimeFormat,
                                       CString& value)
{
    if (row.extractMode != 0 && !skipExtraction)
        ExtractFieldPart(row, value, true, PlacesFieldsByColumn(*doc_));
    if (trim || (row.flags & kRowTrimExtraction))
        value = platform::Trim(value);
    // A scan of many records outside an output run stops here, so it gives no messages about times
    // or barcodes.
    if (switches.multiRecordScan && !frame_.outputRunActive)
        return 0;
    StripFieldText(RowRemovalMode(row.flags), value);
    ApplyCaseTransform(static_cast<int>(row.flags & kRowCaseMask), value);
    if ((row.flags & kRowSecondsAsTime) && !noTimeFormat) {
        if (IsNumericText(value, false))
            value = FormatSecondsAsTime(TextToInt(value));
        else if (!switches.quietAdvance) {
            const CString name = Name(row);
            ReportDataMessage(frame_, 15266, name);
        }
    }
    const int code = static_cast<int>((row.flags & kRowBarcodeMask) >> 3);
    if (code == 0)
        return 0;
    // A barcode font of the WASP family makes its bars from the plain value.
    if (DataOutputRunActive(frame_) && (GetWorkspace()->m_Preferences.OptionWords[1] & Preferences_record::kEncodeForBarcodeFonts) == 0
        && record && mergeFontNumber > 0 && IsWaspBarcodeFont(*record, static_cast<unsigned>(mergeFontNumber)))
        return 0;
    if (!FillBarcodeValue(code, value)) {
        const CString kind = platform::LoadString(25721);
        ReportDataMessage(frame_, 15305, kind);
        return 0;
    }
    return EncodeBarcodeValue(code, value);
}

// Codes start at 1, so code 1 reads entry 0, and codes 3, 4 and 7 share counter 2. Other codes
// give -1, and EncodeBarcodeValue then counts nothing.
int BarcodeCounterOfCode(int code)
{
    // Code 128 and EAN-128 share a counter.
    static constexpr int kRecordFieldsBarcodeCounters[12] = {0, 1, 2, 2, 3, 4, 2, 5, 6, 7, 8, 9};
    return code >= 1 && code <= 12 ? kRecordFieldsBarcodeCounters[code - 1] : -1;
}

// Replaces the value by the characters that draw its bars in a barcode font. code must be 1 to 12,
// the range of kEncodings. The attempt is counted before encoding, so failures count too, while
// empty values do not.
int RecordFields::EncodeBarcodeValue(int code, CString& value)
{
    if (value.empty())
        return 0;
    if (const int counter = BarcodeCounterOfCode(code); counter >= 0)
        ++frame_.barcodeEncodings[counter];
    struct Encoding {
        int symbology;
        int flag;
        bool gs1;
    };
    static constexpr Encoding kEncodings[12] = {
        {2, 1, false}, {1, 0, false}, {11, 1, false}, {11, 1, false}, {9, 0, false},  {10, 0, false},
        {11, 1, true}, {8, 0, false}, {6, 0, false},  {2, 0, false},  {12, 0, false}, {3, 0, false},
    };
    const Encoding& e = kEncodings[code - 1];
    std::string narrow;
    bool latin1 = true;
    // The encoder takes bytes. One character of 256 or above makes the whole value a bad-character
    // error, since its low byte would stand for another character.
    for (const char16_t c : value) {
        latin1 = latin1 && c < 256;
        narrow += static_cast<char>(c & 0xFF);
    }
    platform::BarcodeFontText encoded = latin1 ? platform::EncodeBarcodeFontText(e.symbology, narrow, e.flag, e.gs1)
                                               : platform::BarcodeFontText{platform::kFontBadCharacter, {}};
    if (encoded.error == platform::kFontEncodeOk) {
        value.clear();
        // Without the unsigned step a byte such as 0xCB could be sign-extended to 0xFFCB.
        for (const char c : encoded.text)
            value += static_cast<char16_t>(static_cast<unsigned char>(c));
        return 0;
    }
    // A value the symbology cannot take prints nothing rather than a wrong
    // symbol; each error is told once in a row.
    value.clear();
    const bool quiet = record && (record->DocumentFlags & kDocQuietBarcodeEncoder) != 0;
    // A sheet drawn away from the run compares with the error it told last.
    int32_t& lastError = *lastBarcodeError_;
    const int32_t error = encoded.error;
    const CString errorKey = platform::Format(u"%d", error);
    // A text noted for this thread takes precedence over lastError in the comparison, and
    // lastError is set through the callback. Success does not reset it here, so the same error
    // after a good value stays quiet.
    const std::optional<CString> sheetsLast = LastToldOnceOnThread(&lastError);
    if ((sheetsLast ? *sheetsLast != errorKey : error != lastError) && !quiet) {
        TellOnceOnThread({&lastError, errorKey, [&lastError, error] { lastError = error; }});
        const CString text = platform::Utf8ToUtf16(platform::BarcodeFontErrorText(encoded.error));
        Workspace* mainFrame = GetWorkspace();
        if (DataOutputRunActive(frame_) && mainFrame)
            mainFrame->ReportRunError(text);
        else
            ShowOkBox(text, CString(u"Torvanis"), platform::MessageIcon::Stop);
    }
    return encoded.error;
}

// A name equal to the present one changes nothing and does not set pdfFileNameChanged. Otherwise
// fields are merged in and the part after the last slash, backslash or colon is checked: if it is
// empty or just ".pdf", the old name stays, though the change is still marked.
bool RecordFields::SetPdfFileNameFromVariable(std::u16string_view value)
{
    if (platform::EqualsNoCase(value, pdfFileName))
        return true;
    bool unresolved = false;
    const CString merged = MergeDataFieldsIntoText(*this, value, 261, true, &unresolved);
    const size_t slash = merged.find_last_of(u"/\\:");
    const std::u16string_view file = slash == CString::npos ? std::u16string_view(merged)
                                                            : std::u16string_view(merged).substr(slash + 1);
    if (!file.empty() && !platform::EqualsNoCase(file, u".pdf"))
        pdfFileName = merged;
    pdfFileNameChanged = true;
    return true;
}

// Brings the value to its final text by the kind of row, then stores it. value is rewritten in
// place, so the caller sees the result. An index outside the table does nothing.
void RecordFields::AssignVariableValue(int index, CString& value)
{
    if (index < 0 || index >= doc_->fields.Count())
        return;
    dataTable r = doc_->fields.rows[index];
    if (r.flags & kRowConcatenated) {
        // Merged now, so the stored text holds the field values of this record.
        value = MergeDataFieldsIntoText(*this, value, 1024, false, nullptr);
    } else if (r.flags & kRowCalculation) {
        bool error = false;
        const FormulaResult res = Evaluate(value, true, &error);
        const bool quoted = !value.empty() && (value[0] == u'\'' || value[0] == u'"');
        // Unquoted text that fails to evaluate is kept as given. A result of type 8 is put in
        // quotes because SetRunVariable evaluates once more: without them a text like AB would be
        // read as a formula.
        if (!error || quoted) {
            if ((r.flags & kRowSecondsAsTime) && (res.type == 5 || res.type == 6))
                value = FormatSecondsAsTime(TextToLong(res.text));
            else if (res.type == 7 && (res.text == u"1" || res.text == u"0"))
                value = res.text == u"1" ? u"true" : u"false";
            else if (res.type == 8)
                value = u"\"" + res.text + u"\"";
            else
                value = res.text;
        }
    } else if (r.isVariable) {
        if (Name(r) == u"PDFFILENAME") {
            SetPdfFileNameFromVariable(value);
        } else if (IsCounterKind(r)) {
            if (IsNumericText(value, false)) {
                // Goes into the table as well as the run variables, since counters are also read
                // from current.
                r.current = TextToInt(value);
            } else {
                bool error = false;
                r.current = TextToInt(Evaluate(value, true, &error).text);
            }
            doc_->fields.rows[index] = r;
            NoteRowWritten(index);
        }
    }
    SetRunVariable(r, value);
}

// Stores the value under the row's name together with the current record. A row with a conditional
// flag and none of the masked bits is left out entirely.
void RecordFields::SetRunVariable(dataTable& row, CString& value)
{
    if ((row.flags & (kRowConditionalField | kRowConditionalVariable)) && !(row.flags & 0x1CC00u))
        return;
    if (row.isVariable && IsCounterKind(row)) {
        // Text that is no number sets current to 0, but in the row passed in: AssignVariableValue
        // passes a copy, so its table row keeps the number. The text itself is still stored.
        row.current = IsNumericText(value, false) ? TextToInt(value) : 0;
    } else if (row.flags & kRowCalculation) {
        bool error = false;
        const FormulaResult res = Evaluate(value, true, &error);
        const bool quoted = !value.empty() && (value[0] == u'\'' || value[0] == u'"');
        if (!error || quoted) {
            if ((row.flags & kRowSecondsAsTime) && (res.type == 5 || res.type == 6))
                value = FormatSecondsAsTime(TextToLong(res.text));
            else if (res.type == 7 && (res.text == u"1" || res.text == u"0"))
                value = res.text == u"1" ? u"true" : u"false";
            else
                value = res.text;
        }
    }
    // The entry keeps 511 characters: any longer value is cut, so say so.
    if (value.size() > 511 && !switches.quietAdvance)
        ReportDataMessage(frame_, 15200);
    runVariables_.Store(Name(row), value, currentRecord);
    // When a list is attached, it receives the same name, value and record as the store.
    if (storedVariables != nullptr)
        storedVariables->push_back({Name(row), value, currentRecord});
}
