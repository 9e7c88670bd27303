#pragma once

// A field reference typed into the view's open in-place editor, which grows
// to take it.

#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;

// The reference goes in at the caret (at the start of a selected block,
// which stays) as one undoable step; the editor then has the focus.
void InsertFieldTextIntoEditor(CDravikView& view, CDravikDoc& document, const CString& fieldName,
                               const CString& referenceText);
