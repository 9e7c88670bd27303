/*
 * Replaces a slot's column record with a fresh copy of another, built apart and moved in only when
 * complete.
 */
#include "model/ColumnTableClones.h"

#include <memory>
#include <new>

#include "model/DocumentServices.h"

namespace {

// Bits 3-7 of the flag word describe the box it came from, not the layout.
constexpr uint8_t kClonedColumnFlags =
    text_column_record::kNewRecord | text_column_record::kJustifyLastLine | text_column_record::kIndentation;

}  // namespace

bool CloneColumnTable(OwnedRecord<text_column_record>& slot, const text_column_record& source)
{
    // The old record goes before the copy is read, so `source` must not be the record in this
    // slot.
    slot.reset();
    try {
        auto copy = std::make_unique<text_column_record>();
        copy->flags = source.flags & kClonedColumnFlags;
        copy->columnCount = source.columnCount;
        copy->values[0] = source.values[0];
        copy->values[1] = source.values[1];
        copy->first = source.first;
        copy->widths = source.widths;
        copy->heights = source.heights;
        copy->indentation = source.indentation;
        // An allocation that throws earlier skips this, leaving the slot empty.
        slot = std::move(copy);
        return true;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"column table");
        return false;
    }
}
