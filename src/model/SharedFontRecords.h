#pragma once

// A copy of a document takes its font table and name entries, which point
// at font records the source's lists own. The copy shares those records
// (and their family entries, and the name entries they carry), so that
// either side can end first.

struct OrvexDoc_struct;
struct font_record;

// `target` has just taken `source`'s table and names: it keeps alive every
// record they may point at that it does not own itself, beside what it
// borrowed before. When memory runs out, the report is made and the slots
// of records `target` does not hold are emptied.
void BorrowFontRecords(OrvexDoc_struct& target, const OrvexDoc_struct& source);

// Before the document's name dictionary is freed or rebuilt: every font
// record it holds keeps the entries its variants name, for the documents
// that share the record and may outlive the dictionary.
void KeepNamesWithRecords(const OrvexDoc_struct& doc);
// The same for one record that leaves the document's lists.
void KeepNamesWithRecord(font_record& record);
