/*
 * Splits each template run once into literal stretches and field rows, then joins them again for a
 * record. Make builds the parts and records which table and template they belong to, IsFor checks
 * that record, and MergeInto follows the stored pointers, so it may be called only after Make has
 * returned true. The parts hold offsets into the template's text, not copies of it.
 */
#include "data/BoxRunPlan.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "data/DataBoxLines.h"
#include "data/RecordFields.h"
#include "model/DataFieldTable.h"
#include "model/dataTable.h"
#include "model/FieldReferences.h"

bool BoxRunPlan::Make(const DataFieldTable& table, const OCArray<text_data_record>& templateRuns)
{
    // Cleared before scanning, so that after a failed Make, IsFor answers false for every table.
    table_ = nullptr;
    runs_.clear();
    runs_.reserve(static_cast<size_t>(templateRuns.GetSize()));
    for (const text_data_record& run : templateRuns) {
        Run planned;
        const std::u16string_view text = run.text;
        size_t at = 0;
        while (at < text.size()) {
            FieldReferenceNesting nesting;
            const FieldReferenceScan scan = FindNextFieldReference(table, text.substr(at), &nesting);
            if (nesting.found)
                return false;
            if (!scan.found || scan.end < scan.start) {
                if (!scan.found && scan.unresolved)
                    return false;
                // No further reference: the rest of the text becomes one literal part without a
                // field row.
                planned.parts.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(text.size() - at), -1});
                break;
            }
            if (scan.rowIndex < 0 || scan.rowIndex >= table.Count() || BreaksAtLineFeeds(table.rows[scan.rowIndex]))
                return false;
            // The scan counts from `at`, and its end is the reference's last character. For a
            // reference at 2 to 6 in the first scan, the part is from 0, length 2, and the next
            // scan starts at 7.
            planned.parts.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(scan.start), scan.rowIndex});
            at += static_cast<size_t>(scan.end) + 1;
        }
        runs_.push_back(std::move(planned));
    }
    table_ = &table;
    tableRows_ = table.Count();
    template_ = &templateRuns;
    templateSize_ = templateRuns.GetSize();
    return true;
}

bool BoxRunPlan::IsFor(const DataFieldTable& table, const OCArray<text_data_record>& templateRuns) const
{
    // Only addresses and counts are compared. A change to a run's text or a row that keeps them is
    // not noticed here, so the plan must then be made again by the caller.
    return table_ == &table && tableRows_ == table.Count() && template_ == &templateRuns &&
           templateSize_ == templateRuns.GetSize();
}

void BoxRunPlan::MergeInto(RecordFields& fields, bool rightToLeft, OCArray<text_data_record>& merged) const
{
    const OCArray<text_data_record>& source = *template_;
    merged.SetSize(source.GetSize());
    // Field values are encoded for barcode fonts by the font each run is in.
    struct MergeFont {
        RecordFields& fields;
        // Runs on every way out, an exception included, so that values fetched later are not
        // encoded for the last font of this box.
        ~MergeFont() { fields.mergeFontNumber = -1; }
    } mergeFont{fields};
    CString value;
    for (int i = 0; i < source.GetSize(); ++i) {
        const text_data_record& run = source[i];
        text_data_record& out = merged[i];
        out.flags = run.flags;
        std::copy(std::begin(run.attributes), std::end(run.attributes), std::begin(out.attributes));
        out.fontNumber = run.fontNumber;
        out.colour = run.colour;
        // A run that sets no font leaves the font number of an earlier run in force.
        if (run.SetsFont())
            fields.mergeFontNumber = run.fontNumber;
        out.text.clear();
        const std::u16string_view text = run.text;
        for (const Part& part : runs_[static_cast<size_t>(i)].parts) {
            AppendMergedText(out.text, text.substr(part.from, part.length));
            if (part.row < 0)
                continue;
            // The plain value is a view that can be appended directly. Right-to-left merging
            // reverses the characters and so needs a string of its own, which GetFieldValue fills
            // below.
            if (!rightToLeft)
                if (const std::optional<std::u16string_view> plain = fields.PlainFieldValue(part.row)) {
                    AppendMergedText(out.text, *plain);
                    continue;
                }
            value = fields.GetFieldValue(part.row);
            if (rightToLeft)
                std::reverse(value.begin(), value.end());
            AppendMergedText(out.text, value);
        }
        out.length = static_cast<uint16_t>(out.text.size());
        out.lengthPlus1 = static_cast<uint16_t>(out.text.size() + 1);
    }
}
