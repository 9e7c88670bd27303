/*
 * Hands the job's line-data switch, on or off, to a form's data definition, dropping the XML
 * choice only when it is on.
 */
#include "data/JobDataFormat.h"

#include "data/CVplJob.h"
#include "model/DataFileFormat.h"

bool JobTakesLineData(const CVplJob& job) { return job.lineData; }

void SetJobLineData(CVplJob& job, bool on) { job.lineData = on; }

void TakeJobDataFormat(const CVplJob& job, DataDefinition& definition)
{
    SetLineData(definition, JobTakesLineData(job));
    if (JobTakesLineData(job))
        SetXmlData(definition, false);
}
