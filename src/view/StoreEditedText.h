#pragma once

// Services of storing edited text that other parts of the view call.

class CDravikDoc;
class CFormText;

// Deletes a text or data box (kind 4) that holds no text; a data box that
// still names its field stays. True when deleted.
bool RemoveIfEmpty(CDravikDoc& doc, CFormText& text, int kind);
// The rotation from the first run's font mode; with `apply` the font mode is
// stored and the object measured and bounded again.
void RefreshFontMode(CDravikDoc& doc, CFormText& text, bool apply);
// The whole text of the object is one field reference.
bool IsFieldReferenceText(const CDravikDoc& doc, const CFormText& text);
