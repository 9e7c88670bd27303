/*
 * Makes new text runs and column records, each starting from a fully defaulted record so that a
 * reused run keeps nothing old.
 */
#include "model/TextRecordDefaults.h"

#include "model/DesignFileChecks.h"

void InitTextDataRecord(text_data_record& run, const CString& text)
{
    run = text_data_record{};
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    run.text = text;
    run.length = static_cast<uint16_t>(text.size());
    // Both lengths are 16-bit: 65534 characters is the longest text for which this one does not
    // wrap to 0.
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
}

std::unique_ptr<text_column_record> NewTextColumnRecord()
{
    auto record = std::make_unique<text_column_record>();
    record->flags = text_column_record::kNewRecord;
    record->columnCount = 1;
    InitUnitValue(record->first);
    InitUnitValue(record->indentation);
    return record;
}
