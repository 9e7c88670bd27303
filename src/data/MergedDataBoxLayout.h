#pragma once

// A data box laid out again after the record's values were merged into it:
// its runs wrapped to its column, its measure and its place on the page.
// The text layout does the work (richtext/MergedDataBoxLayout.cpp); the
// record walk calls it after each merge, over the record it merged into,
// which keeps the sizes the box was given for drawing the record.

class CDravikDoc;
class CFormDataBox;
class MergedRecord;

void LayOutMergedDataBox(CDravikDoc& doc, MergedRecord& merged, CFormDataBox& box);
