#pragma once

// The entry of the frame's table of a job's forms that belongs to a
// document: found by the document's form key.

class CDravikDoc;
class Workspace;
struct OrvexDoc_struct;

struct JobFormEntryFound {
    int index = 0;                     // the table's count when there is none
    OrvexDoc_struct* record = nullptr; // null without an entry or a record
};

JobFormEntryFound FindJobFormEntry(const CDravikDoc& doc, const Workspace& frame);
