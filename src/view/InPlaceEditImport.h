#pragma once

// A text or RTF file opened in a new in-place editor over the page's
// top-left quarter, with the new text object its content goes into when
// the edit ends.

#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormText;

// The new text (turned with the view's rotated page), or null after the
// failure was reported; a failed import leaves no object behind.
CFormText* ImportTextFileIntoEditor(CDravikView& view, CDC& dc, CDravikDoc& doc, const CString& path);
