/*
 * Keeps data-box texts in a table where a text with matching runs reuses an existing entry.
 * FindOrAddDataBoxText searches by runs and leaves the appending to CloneDataBoxTextArray. On a
 * match the passed column and underline records are not used: the entry keeps those it was stored
 * with.
 */
#include "model/DataBoxTexts.h"

#include <new>

#include "model/DocumentServices.h"
#include "model/ColumnTableClones.h"

namespace {

// Script bits count here, unlike in TextRunsEqual, while run attributes are not compared at all.
constexpr uint32_t kComparedBits = text_data_record::kHardLineEnd | text_data_record::kUnderlined
    | text_data_record::kSoftLineEnd | text_data_record::kSuperscript | text_data_record::kSubscript;

bool SameTableRun(const text_data_record& a, const text_data_record& b)
{
    if (a.SetsFont() != b.SetsFont() || (a.SetsFont() && a.fontNumber != b.fontNumber))
        return false;
    if (a.SetsColour() != b.SetsColour() || (a.SetsColour() && a.ColourSlot() != b.ColourSlot()))
        return false;
    return (a.flags & kComparedBits) == (b.flags & kComparedBits) && a.length == b.length
        && a.lengthPlus1 == b.lengthPlus1 && a.text == b.text;
}

bool SameTableRuns(const OCArray<text_data_record>& a, const OCArray<text_data_record>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (!SameTableRun(a[i], b[i]))
            return false;
    return true;
}

}  // namespace

int CloneDataBoxTextArray(DataBoxTextTable& table, const OCArray<text_data_record>& runs,
                          const text_column_record* columns, const underline_record* underline)
{
    try {
        // The entry is built aside and moved in last, so running out of memory during the copying
        // loses only this local object.
        DataBoxTextEntry entry;
        entry.runs = runs;
        // A column table that cannot be copied is reported on its own; the
        // entry goes on without it.
        if (columns)
            CloneColumnTable(entry.columns, *columns);
        // A null record pointer leaves the entry's own record unset.
        if (underline)
            entry.underline.emplace() = *underline;
        table.push_back(std::move(entry));
        return static_cast<int>(table.size() - 1);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"DataBox Text array");
        return -1;
    }
}

int FindOrAddDataBoxText(DataBoxTextTable& table, const OCArray<text_data_record>& runs,
                         const text_column_record* columns, const underline_record* underline)
{
    // A linear search from the front, so the lowest matching index wins even if
    // CloneDataBoxTextArray has appended equal runs directly.
    for (size_t i = 0; i < table.size(); ++i)
        if (SameTableRuns(table[i].runs, runs))
            return static_cast<int>(i);
    return CloneDataBoxTextArray(table, runs, columns, underline);
}
