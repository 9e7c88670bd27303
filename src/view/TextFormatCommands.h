#pragma once

// The runs a removed paragraph marker or a soft break of word wrapping
// marked (bit 7) joined to the run before them again.

class CDravikDoc;
class CFormText;
class MergedRecord;

// The text's column record goes (with its wrapping) unless it carries an
// indentation, which keeps it with its columns emptied; a data box joins
// the runs it shows for the record (`merged`) too. Returns true when a run
// was joined.
bool RejoinMarkedRuns(MergedRecord& merged, CFormText& text, bool dataBox);

// The first run takes the default printer font ("Arial12-" and the text's
// orientation letter), defined when the document lacks it; the other runs
// lose their own font and colour and follow the first. False when the font
// could not be had (the runs are then left as they were).
bool ResetToDefaultPrinterFont(CDravikDoc& doc, CFormText& text);
// A data box newly made a barcode is sized for its data (texts have no
// data to check).
void CheckNewBarcodeDataLength(const MergedRecord& merged, CFormText& text, bool dataBox);
