#pragma once

// The field engine, conditions and record walk of one form over its main
// frame: what the document's own GetFieldValue, LoadCurrentDataRecord and
// record-walking commands run on. Made for one operation; everything that
// lasts lives in the document and the frame.

#include "data/ConditionEvaluation.h"
#include "data/RecordFields.h"
#include "data/RecordWalk.h"
#include "data/SystemVariables.h"

class CDravikDoc;
class CMainFrame;

class DocumentRecord {
public:
    DocumentRecord(CDravikDoc& doc, CMainFrame& frame);
    // The current record goes back to the frame.
    ~DocumentRecord();
    DocumentRecord(const DocumentRecord&) = delete;
    DocumentRecord& operator=(const DocumentRecord&) = delete;

    RecordFields& Fields() { return fields_; }
    ConditionEvaluator& Conditions() { return conditions_; }
    RecordWalk& Walk() { return walk_; }

private:
    CMainFrame& frame_;
    SystemVariableSources systemVariables_;
    RecordFields fields_;
    ConditionEvaluator conditions_;
    RecordWalk walk_;
};
