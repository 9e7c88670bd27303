#pragma once

// «Names» of a word processor's mail merge in a text's runs: counted, or
// rewritten as field references "$$Name." where they name a data field.

class CDravikDoc;
class CFormText;

// With `apply` every «Name» that names a data field becomes "$$Name." (the
// field's stored spelling when found ignoring case), and a field code in
// braces in the run before it goes. `found` and `notFound` count the names.
void ReplaceGuillemetNames(bool apply, CFormText& text, CDravikDoc& doc, unsigned& found, unsigned& notFound);
