/*
 * Carries the data settings of a document over into a job. The source's kind is settled first,
 * because it decides what the break text means; the plain values follow, and the job is marked as
 * changed at the end.
 */
#include "data/ImportedJobData.h"

#include "data/CVplJob.h"
#include "model/DocumentDataSettings.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

void TakeImportedDataIntoJob(const DocumentDataSettings& settings, CVplJob& job)
{
    const DataDefinition& from = settings.definition;
    DataDefinition& to = job.dataDefinition;
    job.dataFileName = settings.dataFileName;
    // Clears what an earlier data source left in the job: its counts, image source and PDF
    // setting.
    job.noDataCount = 0;
    to.noDataCount = 0;
    job.imageData = false;
    job.imageSourceName.clear();
    SetPdfAsData(to, false);
    SetJobLineData(job, PlacesFieldsByColumn(from));
    SetLineData(to, PlacesFieldsByColumn(from));
    if (PlacesFieldsByColumn(from)) {
        // Line data and XML exclude each other here.
        SetXmlData(to, false);
        to.breakText = from.breakText;
        to.breakOperator = from.breakOperator;
        to.breakValue = from.breakValue;
    } else {
        SetXmlData(to, GroupsFieldNames(from));
        // For XML the break text holds the record name. The break operator and value keep what the
        // job had.
        to.breakText = GroupsFieldNames(from) ? from.xmlRecordName : from.breakText;
    }
    to.prefixOn = from.prefixOn;
    to.joinLines = from.joinLines;
    to.overprint = from.overprint;
    to.textQualifier = from.textQualifier;
    to.stripSpaces = from.stripSpaces;
    to.xmlDynamicFields = from.xmlDynamicFields;
    to.lineLength = from.lineLength;
    to.linesPerPage = from.linesPerPage;
    to.recordsPerGroup = from.recordsPerGroup;
    to.prefixLength = from.prefixLength;
    to.prefixStart = from.prefixStart;
    to.tabSpacing = from.tabSpacing;
    to.delimiter = from.delimiter;
    to.breakChar = from.breakChar;
    to.breakMode = from.breakMode;
    to.breakCode = from.breakCode;
    to.vfuTable = from.vfuTable;
    job.changed = true;
}
