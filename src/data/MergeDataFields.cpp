/*
 * Builds a text in one left-to-right pass: literal stretches are copied, references are replaced
 * by the current record's values, and values already inserted are not scanned again. Writes to the
 * output go through one bounded append, so the capacity holds however long the values are. A
 * separate helper splits a bracketed index from a name.
 */
#include "data/MergeDataFields.h"

#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/FieldReferences.h"
#include "data/FileNameChecks.h"
#include "data/RecordFields.h"

namespace {

void AppendFieldBounded(CString& out, std::u16string_view text, size_t capacity)
{
    // Capacity 0 is tested first because capacity - 1 would wrap to a huge size. With capacity 8
    // and 5 characters held, a text of 4 adds only its first 2.
    if (capacity == 0 || out.size() >= capacity - 1)
        return;
    out.append(text.substr(0, capacity - 1 - out.size()));
}

// Removes the characters a file name may not hold (path separators among
// them, since a value names no folder); returns those removed.
CString RemoveFileNameChars(CString& value)
{
    constexpr std::u16string_view kInvalid = u"\\/:*?\"<>|";
    CString removed;
    CString kept;
    for (const char16_t c : value) {
        if (c < 32 || kInvalid.find(c) != std::u16string_view::npos)
            removed += c;
        else
            kept += c;
    }
    value = std::move(kept);
    return removed;
}

}  // namespace

CString MergeDataFieldsIntoText(RecordFields& fields, std::u16string_view text, size_t capacity, bool fileNameCheck,
                                bool* unresolved)
{
    // Sticky: an earlier unresolved reference is still reported when a later
    // one resolves.
    bool anyUnresolved = false;
    CString out;
    std::u16string_view rest = text;
    const DataFieldTable& table = fields.Doc().fields;
    auto valueOf = [&fields](std::u16string_view name) { return fields.GetFieldValueByName(name); };
    // The scan goes on after the output is full, so later references still count as unresolved and
    // removed characters are still reported.
    while (!rest.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(table, rest, nullptr, valueOf);
        if (!scan.found || scan.end < scan.start) {
            AppendFieldBounded(out, rest, capacity);
            // A reference begun and never closed, or a "$" at the very end.
            if ((scan.start >= 0 && static_cast<size_t>(scan.start) < rest.size()) || rest.back() == u'$')
                anyUnresolved = true;
            break;
        }
        AppendFieldBounded(out, rest.substr(0, static_cast<size_t>(scan.start)), capacity);
        if (scan.rowIndex < 0) {
            // An unknown field is put back as a reference, so the reader of the text sees which
            // name failed.
            AppendFieldBounded(out, u"$$" + scan.name + u".", capacity);
            anyUnresolved = true;
        } else {
            CString value = fields.GetFieldValue(scan.rowIndex);
            if (fileNameCheck) {
                const CString given = value;
                const CString removed = RemoveFileNameChars(value);
                if (!removed.empty())
                    ReportDataMessage(fields.Frame(), 15389, given, removed);
            }
            AppendFieldBounded(out, value, capacity);
        }
        // scan.end is the reference's last character, so the next pass starts one past it.
        rest = rest.substr(static_cast<size_t>(scan.end) + 1);
    }
    if (fileNameCheck) {
        // The check works on a copy; the returned text stays as merged.
        CString check = out;
        StripInvalidFileNameChars(check, true);
    }
    if (unresolved)
        *unresolved = anyUnresolved;
    return out;
}

void SplitSubscript(std::u16string_view text, CString& name, int& index)
{
    // Digits are read from the right: "a[12]" gives 2, then 12, then index 11 with name "a".
    // Without a "[" before the digits the whole text is the name.
    if (text.size() > 3 && text.back() == u']') {
        size_t i = text.size() - 1;
        int number = 0;
        int scale = 1;
        while (i > 0 && text[i - 1] >= u'0' && text[i - 1] <= u'9') {
            --i;
            number += (text[i] - u'0') * scale;
            scale *= 10;
        }
        if (number > 0)
            --number;
        if (i > 0 && text[i - 1] == u'[') {
            name = CString(text.substr(0, i - 1));
            index = number;
            return;
        }
    }
    name = CString(text);
    index = -1;
}
