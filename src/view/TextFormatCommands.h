#pragma once

// The runs a removed paragraph marker or a soft break of word wrapping
// marked (bit 7) joined to the run before them again.

class CDravikDoc;
class CFormText;

// The text's column record goes (with its wrapping) unless it carries an
// indentation, which keeps it with its columns emptied; a data box joins
// its template runs too. Returns true when a run was joined.
bool RejoinMarkedRuns(CFormText& text, bool dataBox);
