/*
 * Empties form records, either their lists alone or the whole record.
 */
#include "job/FormRecords.h"

#include "core/FileNames.h"
#include "data/_form_record.h"

void ResetFormRecordArrays(_form_record& record)
{
    record.lines.clear();
    record.boxes.clear();
    record.circles.clear();
    record.paths.clear();
    record.texts.clear();
    record.images.clear();
    record.dataBoxes.clear();
    record.fontNames.clear();
    record.colours.clear();
}

// Neither path may point into the record's own strings, as these are cleared before the paths are
// read.
void InitFormRecord(std::u16string_view path, std::u16string_view secondPath, _form_record& record)
{
    record = _form_record{};
    ResetFormRecordArrays(record);
    record.name = CString(FileNamePart(path));
    record.secondName = CString(FileNamePart(secondPath));
}
