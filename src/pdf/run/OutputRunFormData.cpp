// The data each job form of a run reads: its own field list over the job's
// records, or over the data file the form names when the job leaves each
// form its own; the run takes the longest of them.

#include <algorithm>
#include <memory>

#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/IndexToEndOfData.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "pdf/run/JobFormComposition.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/RecordLoopTests.h"
#include "workspace/Workspace.h"

void OutputRunDriver::PrepareJobFormData()
{
    if (options_.NoData)
        return;
    DataFrameState& frameData = frame_.m_DataState;
    DataFileState& runData = doc_.DataState;
    for (ComposedJobForm& form : jobForms_) {
        if (!form.document)
            continue;
        CDravikDoc& doc = *form.document;
        // Opening builds the form's field list; the file the frame reads
        // through stays the run document's.
        const std::shared_ptr<CFile> frameFile = frameData.currentDataFile;
        doc.OpenDataFile(false, true);
        frameData.currentDataFile = frameFile;
        DataFileState& data = doc.DataState;
        if (!data.dataFile)
            continue;
        if (form.ownData) {
            IndexToEndOfData(frameData, data);
            if (options_.ReverseDataOrder && !job_.imageData)
                ReverseRecordOrder(frameData, data);
            if (repeatTimes_ > 0) {
                JobFormRunTotals totals;
                ApplyDataRepeat(data, repeatTimes_, repeatWholeList_, totals);
            }
            recordCount_ = std::max(recordCount_, data.recordCount);
        } else if (runData.dataFile) {
            // The job's records, in the order the run walks them.
            data.dataFile = runData.dataFile;
            data.openedPath = runData.openedPath;
            data.recordStarts = runData.recordStarts;
            data.recordFlags = runData.recordFlags;
            data.recordCount = runData.recordCount;
        }
        if (LeadsWithEntireRecordRow(data))
            InsertEntireRecordField(data.fields, 0, data.recordLength, data.linesPerRecord);
    }
}

void OutputRunDriver::ReadFormData()
{
    if (!record_)
        return;
    CDravikDoc* source = &doc_;
    if (currentJobForm_ >= 0 && currentJobForm_ < static_cast<int>(jobForms_.size()) &&
        jobForms_[static_cast<size_t>(currentJobForm_)].document)
        source = jobForms_[static_cast<size_t>(currentJobForm_)].document.get();
    RecordFields& fields = record_->Fields();
    if (&fields.Doc() == &source->DataState)
        return;
    fields.BindDocument(source->DataState);
    fields.record = source;
    // The same record is read again through the new form's fields.
    lastRecordRead_ = -1;
}
