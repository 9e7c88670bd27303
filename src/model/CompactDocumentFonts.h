#pragma once

// Putting the document font table back in order after objects were removed
// or fonts replaced: uses are counted, fonts of the same name merged, fonts
// without uses dropped, and the rest renumbered densely in their old order,
// every object reference rewritten with them.
// Done in fonts/; declared here because the document compacts after removals
// and the colour compaction shares the guard.

class CView;
struct OrvexDoc_struct;

// Kind 6 compacts the logos, any other kind the fonts. False when a guard
// stops it (an output run, a resource set being written), when the logo
// count is outside 1..127, or when no font keeps a number; a single font
// is left alone with true.
bool CompactDocumentFonts(CView* view, OrvexDoc_struct& doc, int kind);

// The guard both compactions share.
bool CompactionSuspended(const OrvexDoc_struct& doc);
