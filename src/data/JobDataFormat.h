#pragma once

// The data format a job names for itself (its DATATYPE statement): line
// data or not. The job's forms take it over their own data settings.

class CVplJob;
struct DataDefinition;

bool JobTakesLineData(const CVplJob& job);
void SetJobLineData(CVplJob& job, bool on);
// A form of the job reads line data when the job does; line data leaves
// no XML flag beside it.
void TakeJobDataFormat(const CVplJob& job, DataDefinition& definition);
