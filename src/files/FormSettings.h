#pragma once

// The data-related settings of a form, moved between a document and the
// record the job keeps of them while the form is not shown.

struct DataDefinition;
struct OrvexDoc_struct;

// `intoDocument` copies the record into the document, otherwise the
// document into the record. The document keeps its open data file and its
// reader's position either way.
void CopyFormSettings(OrvexDoc_struct& doc, DataDefinition& record, bool intoDocument);
