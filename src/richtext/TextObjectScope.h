#pragma once

// The objects whose text the spelling checker and find and replace walk.

class CDravikDoc;
class CFormText;

// The n-th (from 0) entry of the selection that is a text object or data box.
CFormText* FindSelectedTextObject(CDravikDoc& doc, int n);
// The n-th object of the text list followed by the data-box list; with
// skip, field boxes are passed over.
CFormText* FindTextObject(CDravikDoc& doc, int n, bool skip);
// A data box whose text is never checked.
bool IsFieldBox(const CFormText* object);
