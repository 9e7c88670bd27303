#pragma once

// The word or occurrence a dialog stands on, selected in the design view's
// editor window: the object is loaded into the editor first when it shows
// another.

class CDravikDoc;
class CFormText;
class CWnd;

// The editor's positions count two for each line end the text walk counts
// once: the line ends of the object before `position` (none with text
// columns in force).
int LineEndsBefore(const CFormText& object, int position);

// Selects walk positions first..last of the object in the editor of the
// view `viewWindow` (nothing without a design view). `loaded` is set when
// the object was loaded into the editor here. False when nothing was shown.
bool SelectInViewEditor(CWnd* viewWindow, CDravikDoc& doc, CFormText& object, int first, int last, bool& loaded);

// Ends the in-place editing of that view (after a dialog that loaded it).
void EndViewEditing(CWnd* viewWindow, CDravikDoc& doc);

// Opens the in-place editing of that view over the object again (a dialog
// that took the editor's text gives the editing back).
bool ReopenViewEditor(CWnd* viewWindow, CDravikDoc& doc, CFormText& object);
