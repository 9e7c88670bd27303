#include "data/DelimitedRecordSource.h"

#include "data/DataMessages.h"
#include "data/DelimitedRecords.h"
#include "data/RecordIndex.h"
#include "data/RunRecordRead.h"
#include "model/DataFileState.h"
#include "platform/text/Format.h"

namespace {

// A NUL inside a delimited field would end its text wherever it is drawn:
// it is left out, as line data leaves it out, and a run says so under the
// record.
void DropRecordNulCharacters(const DataFrameState& frame, int record, CStringArray& values)
{
    for (size_t field = 0; field < values.size(); ++field) {
        CString& value = values[field];
        if (value.find(u'\0') == CString::npos)
            continue;
        std::erase(value, u'\0');
        ReportDataRunNote(frame, platform::Format(u"Field %u of the record holds a NUL character, left out: \"%s\"",
                                                  static_cast<unsigned>(field + 1), value),
                          record);
    }
}

}  // namespace

FieldNameBuild DelimitedRecordSource::PrepareFieldNames(DataFrameState& frame, DataFileState& doc,
                                                        bool discardDefinitions) const
{
    return BuildDelimitedFieldNames(frame, doc, discardDefinitions);
}

bool DelimitedRecordSource::IndexRecords(DataFrameState& frame, DataFileState& doc, bool restart,
                                         bool withProgress) const
{
    return IndexDataRecords(frame, doc, restart, withProgress);
}

RecordReadResult DelimitedRecordSource::ReadRecord(DataFrameState& frame, DataFileState& doc, int record, uint64_t start,
                                                   CStringArray& values) const
{
    // Records read one after another (an output run's) come from the block
    // of the file read for an earlier one; in a run, only from a block the
    // run's check let in.
    doc.block.MoveTo(start, frame.UnitSize(), RunRecordReadChecking(doc));
    // A plain line holds no NUL.
    if (SplitPlainDelimitedRecord(frame, doc, record, values))
        return RunRecordReadRefused(doc) ? RecordReadResult::Missing : RecordReadResult::Read;
    // A record whose rest the file no longer gave is not the record: its
    // NULs are not named.
    if (!SplitDelimitedRecord(frame, doc, record, values) || RunRecordReadRefused(doc))
        return RecordReadResult::Missing;
    DropRecordNulCharacters(frame, record, values);
    return RecordReadResult::Read;
}

namespace {

const DelimitedRecordSource delimitedSource;
const RecordSourceRegistration delimitedRegistered{DataFileFormat::Delimited, delimitedSource};

}  // namespace
