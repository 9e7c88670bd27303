/*
 * Merges field values into box text in two ways. Text with references is scanned from left to
 * right, each reference replaced by its value, and split into lines where a computed value holds
 * line feeds. A box made of a single reference to a data area instead takes all lines of that
 * area: they are read, given formats by the box's conditions if there are any, and written as runs
 * by a small writer that tracks the font and colour in force. That second way gives nothing back
 * when the box does not qualify, leaving the merged record as it was.
 */
#include "data/DataBoxLines.h"

#include <algorithm>

#include "model/rcd_condition_tree.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/FieldDefinitionEvaluation.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "platform/text/Format.h"
#include "model/CFormDataBox.h"
#include "model/UnderlineTemplate.h"
#include "model/DataFileFormat.h"
#include "model/MergedRecord.h"

namespace {

constexpr size_t kMergeCapacity = 4096;

// Computed values may hold line ends of their own.

// Each line's format from the box's conditional-format tree. A format
// whose columns reach beyond the area's takes the line again over both.
std::vector<FormattedLine> FormatLines(RecordFields& fields, ConditionEvaluator& conditions, CFormDataBox& box,
                                       const dataTable& row, const CStringArray& values, bool trim)
{
    // Entry i belongs to value i throughout; a line without a holding branch keeps no format and
    // is later written plain.
    std::vector<FormattedLine> lines(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        FormattedLine& line = lines[i];
        line.text = values[i];
        line.firstColumn = row.start;
        OCArray<rcd_condition_tree>* found = nullptr;
        const int n = conditions.EvaluateRecordConditions(&box.recordConditions, &found, false, trim, false);
        if (n < 0 || !found)
            continue;
        line.format = LineFormatOf((*found)[n]);
        const LineFormat& f = *line.format;
        // A format that prints nothing of the line, or has no usable column range, needs no
        // further columns.
        if (f.emptyLine || f.removeRest || f.startColumn <= 0 || f.endColumn < f.startColumn)
            continue;
        // For an area of columns 10 to 20 and a format of 5 to 25, the line is read again over 5
        // to 25, and its first column becomes 5 so that the format's columns still fall on the
        // right characters.
        if (f.startColumn < row.start || f.endColumn > row.increment) {
            dataTable wide = row;
            wide.start = std::min<int32_t>(row.start, f.startColumn);
            wide.increment = std::max<int32_t>(row.increment, f.endColumn);
            CStringArray again;
            fields.EvaluateFieldDefinition(again, wide, 0, false, true);
            // The second reading may give fewer lines than the first; a line it lacks becomes
            // empty.
            line.text = i < again.size() ? again[i] : CString();
            line.firstColumn = wide.start;
        }
    }
    return lines;
}

// A box whose field the data no longer holds prints its reference as
// written; the output run, which shows no box, says so in its errors.
void ReportFieldNotInData(RecordFields& fields, const CString& name)
{
    ReportDataRunNote(fields.Frame(),
                      platform::Format(u"Field \"%s\" is not in the data: its box prints \"$$%s.\"", name, name));
}

// A reference naming no field is cut off only by a reference after it;
// one that ends the text comes back unfound, yet prints as written too.
void ReportTrailingFieldNotInData(RecordFields& fields, std::u16string_view text, const FieldReferenceScan& scan)
{
    if (!scan.unresolved || scan.start < 0)
        return;
    // Skips the "$$". For "$$AB." at 0 the name runs from 2 up to the dot at 4, giving "AB".
    // Without a dot, or with nothing before it, the text is no reference and nothing is reported.
    const size_t from = static_cast<size_t>(scan.start) + 2;
    const size_t stop = text.find(u'.', from);
    if (from >= text.size() || stop == std::u16string_view::npos || stop == from)
        return;
    ReportFieldNotInData(fields, CString(text.substr(from, stop - from)));
}

}  // namespace

std::vector<CString> MergeBoxRunText(RecordFields& fields, std::u16string_view text, bool rightToLeft)
{
    const DataFieldTable& table = fields.Doc().fields;
    auto valueOf = [&fields](std::u16string_view name) { return fields.GetFieldValueByName(name); };
    // Starts with one line, so lines.back() is valid from the outset and empty text still gives
    // one empty line.
    std::vector<CString> lines(1);
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(table, rest, nullptr, valueOf);
        // No further reference: what is left is copied as it stands and the scan ends.
        if (!scan.found || scan.end < scan.start) {
            AppendMergedText(lines.back(), rest);
            if (!scan.found)
                ReportTrailingFieldNotInData(fields, rest, scan);
            break;
        }
        AppendMergedText(lines.back(), rest.substr(0, static_cast<size_t>(scan.start)));
        if (scan.rowIndex < 0) {
            AppendMergedText(lines.back(), u"$$" + scan.name + u".");
            ReportFieldNotInData(fields, scan.name);
        } else {
            CString value = fields.GetFieldValue(scan.rowIndex);
            if (rightToLeft)
                std::reverse(value.begin(), value.end());
            // Only rows that BreaksAtLineFeeds accepts start new lines; line feeds in other values
            // are copied like any character.
            if (BreaksAtLineFeeds(table.rows[scan.rowIndex])) {
                size_t from = 0;
                for (size_t lf = value.find(u'\n'); lf != CString::npos; lf = value.find(u'\n', from)) {
                    std::u16string_view piece(value.data() + from, lf - from);
                    // Drops the carriage return of a CR LF pair: "a\r\nb" gives the lines "a" and
                    // "b".
                    if (!piece.empty() && piece.back() == u'\r')
                        piece.remove_suffix(1);
                    AppendMergedText(lines.back(), piece);
                    lines.emplace_back();
                    from = lf + 1;
                }
                // What follows the last line feed stays in `value` and opens the newest line,
                // where the text after the reference continues.
                value.erase(0, from);
            }
            AppendMergedText(lines.back(), value);
        }
        // `end` is the position of the closing dot, so the scan resumes one past it. Inserted
        // values are not scanned again, and `rest` shrinks on every pass.
        rest = rest.substr(static_cast<size_t>(scan.end) + 1);
    }
    return lines;
}

LineFormat LineFormatOf(const rcd_condition_tree& node)
{
    LineFormat f;
    f.font = node.font_number;
    f.keepFont = node.use_current_font != 0;
    f.emptyLine = node.do_not_print != 0;
    f.removeRest = node.end_data_area != 0;
    f.startColumn = node.format_value2;
    f.endColumn = node.format_value8;
    // Colour 0 stands for none: the writer then uses the line's own colour.
    f.colour = node.format_value3;
    f.underline = node.format_value4 != 0;
    return f;
}

// These lines have no format, so each becomes one plain run with a hard end.
OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const CStringArray& values)
{
    std::vector<FormattedLine> lines(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        lines[i].text = values[i];
    return FillDataBoxFromLines(model, lines);
}

namespace {

// Runs of the lines with the font and colour in force tracked, so that a
// run marks only what changes.
class LineRunWriter {
public:
    explicit LineRunWriter(const text_data_record& model) : model_(model)
    {
        // Without a mark in the model both values start at 0 and agree, so plain lines set no font
        // or colour.
        lineFont_ = inForceFont_ = model.SetsFont() ? model.fontNumber : 0;
        lineColour_ = inForceColour_ = model.SetsColour() ? model.colour : 0;
    }

    void Add(std::u16string_view text, int16_t font, uint16_t colour, bool underline, bool endsLine)
    {
        // Copying the model keeps its other settings; the marks that vary from run to run are
        // cleared and set anew.
        text_data_record run = model_;
        run.flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour | text_data_record::kUnderlined
                       | text_data_record::kHardLineEnd);
        run.fontNumber = 0;
        run.colour = 0;
        // The values in force already equal the model's, so the comparisons below would find no
        // change. The first run must therefore state the model's font and colour itself.
        if (first_ && model_.SetsFont()) {
            run.flags |= text_data_record::kSetsFont;
            run.fontNumber = model_.fontNumber;
        }
        if (first_ && model_.SetsColour()) {
            run.flags |= text_data_record::kSetsColour;
            run.colour = model_.colour;
        }
        // With model font 2 and a middle line in font 5, the first run sets 2, the second 5 and
        // the third 2 again. A run in the font already in force sets nothing.
        if (font != inForceFont_) {
            run.flags |= text_data_record::kSetsFont;
            run.fontNumber = font;
            inForceFont_ = font;
        }
        if (colour != inForceColour_) {
            run.flags |= text_data_record::kSetsColour;
            run.colour = colour;
            inForceColour_ = colour;
        }
        if (underline)
            run.flags |= text_data_record::kUnderlined;
        if (endsLine)
            run.flags |= text_data_record::kHardLineEnd;
        run.text = CString(text);
        run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
        run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
        runs_.Add(run);
        first_ = false;
    }

    void Plain(std::u16string_view text) { Add(text, lineFont_, lineColour_, false, true); }

    void Formatted(const FormattedLine& line, const LineFormat& format)
    {
        const std::u16string_view text = line.text;
        // Turns a column into an offset in the text, held between 0 and its length, so columns
        // outside the line cannot cut beyond it.
        const auto at = [&](int column) {
            return static_cast<size_t>(std::clamp(column - line.firstColumn, 0, static_cast<int>(text.size())));
        };
        const size_t from = at(format.startColumn);
        // With first column 10, 11 characters and a format of columns 12 to 15, `from` is 2 and
        // `to` is 6: the pieces are offsets 0 to 1, 2 to 5 and 6 to 10. The maximum keeps a
        // reversed range from giving a negative length.
        const size_t to = std::max(from, at(format.endColumn + 1));
        // Read before the leading piece is added, since that puts the line's own font back in
        // force. A kept font is thus the one in force when the line begins.
        const int16_t font = format.keepFont || format.font <= 0 ? inForceFont_ : format.font;
        const uint16_t colour = format.colour ? format.colour : lineColour_;
        if (from > 0)
            Add(text.substr(0, from), lineFont_, lineColour_, false, false);
        // Exactly one piece carries the hard end: this one if it reaches the end of the text, else
        // the rest below.
        Add(text.substr(from, to - from), font, colour, format.underline, to == text.size());
        if (to < text.size())
            Add(text.substr(to), lineFont_, lineColour_, false, true);
    }

    // Moves the runs out, so call it once, after the last line.
    OCArray<text_data_record> Take() { return std::move(runs_); }

private:
    text_data_record model_;
    OCArray<text_data_record> runs_;
    int16_t lineFont_ = 0;
    uint16_t lineColour_ = 0;
    int16_t inForceFont_ = 0;
    uint16_t inForceColour_ = 0;
    bool first_ = true;
};

}  // namespace

OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const std::vector<FormattedLine>& lines)
{
    LineRunWriter writer(model);
    for (const FormattedLine& line : lines) {
        if (!line.format) {
            writer.Plain(line.text);
            continue;
        }
        // Drops this line and all after it, and is tested first, so it wins over an empty line,
        // which still takes up its place in the box.
        if (line.format->removeRest)
            break;
        if (line.format->emptyLine)
            writer.Plain(u"");
        else
            writer.Formatted(line, *line.format);
    }
    return writer.Take();
}

bool MergeLineDataBox(RecordFields& fields, MergedRecord& merged, CFormDataBox& box, ConditionEvaluator* conditions)
{
    std::optional<OCArray<text_data_record>> lines = MergeLineDataRuns(fields, box, box.runs, conditions);
    if (!lines)
        return false;
    merged.Show(box, std::move(*lines));
    return true;
}

// Returns nothing unless fields are placed by column, a record is current and the design is one
// run naming a data area that has some text.
std::optional<OCArray<text_data_record>> MergeLineDataRuns(RecordFields& fields, CFormDataBox& box,
                                                           const OCArray<text_data_record>& design,
                                                           ConditionEvaluator* conditions)
{
    // Left-aligned horizontal boxes keep the blanks of the window.
    const bool trim = !(box.alignment == 5 || (box.alignment == 0 && box.direction == 0));
    const DataFileState& doc = fields.Doc();
    if (!PlacesFieldsByColumn(doc) || design.GetSize() != 1 || fields.currentRecord < 0)
        return std::nullopt;
    const text_data_record& model = design[0];
    const FieldReferenceScan scan = FindNextFieldReference(doc.fields, model.text);
    // The reference must fill the run: "$$AREA." has 7 characters, so start is 0 and end 6. Any
    // text around it leaves the box to other merging.
    if (!scan.found || scan.start != 0 || scan.end + 1 != static_cast<int>(model.text.size()))
        return std::nullopt;
    // The whole area shows, whatever line the subscript names.
    const int index = doc.fields.FindDataFieldIndex(scan.name);
    if (index < 0)
        return std::nullopt;
    const dataTable& row = doc.fields.rows[index];
    if (row.isVariable || row.isDataField || !IsDataAreaRow(row))
        return std::nullopt;
    CStringArray values;
    fields.EvaluateFieldDefinition(values, row, 0, trim, true);
    // Only empty lines at the end go; those between filled lines keep their place.
    while (!values.empty() && values.back().empty())
        values.pop_back();
    if (values.empty())
        return std::nullopt;
    if (!conditions || box.recordConditions.GetSize() == 0)
        return FillDataBoxFromLines(model, values);
    OCArray<text_data_record> lines = FillDataBoxFromLines(model, FormatLines(fields, *conditions, box, row, values, trim));
    // The box gets an underline record only when a run needs one and it has none yet; the first
    // underlined run settles it.
    if (fields.record && !box.underline) {
        for (const text_data_record& run : lines) {
            if (run.flags & text_data_record::kUnderlined) {
                box.underline = NewUnderlineRecord(*fields.record, underline_template{}, 0);
                break;
            }
        }
    }
    return lines;
}

bool BreaksAtLineFeeds(const dataTable& row)
{
    // Only variable rows that are concatenated or calculated qualify.
    return row.isVariable && (row.flags & (kRowConcatenated | kRowCalculation));
}

void AppendMergedText(CString& out, std::u16string_view text)
{
    // A line holds at most 4095 characters and the excess is cut: at 4090, a piece of 10 adds 5.
    // Testing the size first keeps the unsigned subtraction from wrapping.
    if (out.size() < kMergeCapacity - 1)
        out.append(text.substr(0, kMergeCapacity - 1 - out.size()));
}
