#pragma once

// Tabs read back into a text object's runs, split by the object's layout
// records: a dot leader, a tab record, or neither.
// TODO(richtext): making the tab or leader record from the document's tab
// and leader settings when the object has neither.

class CDravikDoc;
class CFormText;

void SplitTextRunsAtTabs(CDravikDoc& doc, CFormText& text);
