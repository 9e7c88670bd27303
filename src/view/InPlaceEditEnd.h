#pragma once

// What follows the end of an in-place text edit, once the editor's text is
// back in its object.

class CDravikDoc;
class CDravikView;

// A data box whose field names an image becomes that image; one whose field
// names text files shows its file; any other is merged for the current
// record. A text left in a hidden plane offers to show the plane (15682),
// also when the object went and only its rectangle is left to redraw. A
// barcode object opens its 2-D barcode page (a data box not while the
// spelling checker runs); true when it did.
bool FollowUpEndedTextEdit(CDravikView& view, CDravikDoc& doc, int editedKind, bool rectangleLeft);
