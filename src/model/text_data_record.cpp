/*
 * Writes and reads a run field by field; both functions must keep the same order, as no tags mark
 * the fields.
 */
#include "model/text_data_record.h"

#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

void StoreTextDataRecord(CArchive& archive, const text_data_record& run)
{
    // 4 + 2 + 2 bytes here, then 14, 2 and 4, make the 28 ahead of the text.
    archive << run.flags << run.length << run.lengthPlus1;
    for (const int16_t value : run.attributes)
        archive << value;
    archive << run.fontNumber << run.colour;
    WriteArchiveString(archive, run.text);
}

text_data_record LoadTextDataRecord(CArchive& archive)
{
    text_data_record run;
    archive >> run.flags >> run.length >> run.lengthPlus1;
    for (int16_t& value : run.attributes)
        archive >> value;
    archive >> run.fontNumber >> run.colour;
    run.text = ReadArchiveString(archive);
    return run;
}
