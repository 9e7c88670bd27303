#pragma once

// Tabs read back into a text object's runs, split by the object's layout
// records: a dot leader, a tab record, or neither. An object with neither
// first takes one from the tab and leader settings ("Tab Type", "Use
// Leader").

class CDravikDoc;
class CFormText;

void SplitTextRunsAtTabs(CDravikDoc& doc, CFormText& text);
