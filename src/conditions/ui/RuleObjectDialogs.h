#pragma once

// The design view's way into the rule-based image and text dialogs: the
// deferred work paused, an undo step taken, the dialog run on the object,
// and on OK the data display renewed and the object repainted; on Cancel
// the object's rules as they were and the drawing code told.

class CDravikDoc;
class CDravikView;
class CFormDataBox;
class CFormImage;

// IDOK or IDCANCEL. `newObject`: the object was just drawn.
int EditRuleBasedImage(CDravikView& view, CDravikDoc& doc, CFormImage& image, bool newObject);
int EditRuleBasedText(CDravikView& view, CDravikDoc& doc, CFormDataBox& box, bool newObject);

// "Edit Data-Driven Image..." on a data-driven image: after OK with a
// change, an undo step, both texts stored, the field's row bound (a name no
// row has makes the image no longer data-driven) and the image repainted.
int EditDataDrivenImage(CDravikView& view, CDravikDoc& doc, CFormImage& image);
