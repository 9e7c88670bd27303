#pragma once

// A text or RTF file read through the rich-text control into a new text
// object of the document (Import Text).

#include "platform/text/CString.h"

class CDravikDoc;
class CFormText;
class CTer;

// The new text object, measured to the loaded text's extents; null after
// the failure was reported (a file that does not open or read, a damaged
// RTF).
CFormText* LoadTextFileAsText(CDravikDoc& doc, const CString& path);

// The file's content (RTF or plain text) in the editor; false after
// reporting why not (file and archive errors by cause, 15034 for a content
// the control cannot read).
bool LoadTextFileIntoEditor(CDravikDoc& doc, const CString& path, CTer& editor);
