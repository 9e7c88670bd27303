#pragma once

// Right-to-left texts and bullets on a text object's run list.

#include "richtext/TextRunOperations.h"

class CDravikDoc;
class CFormText;
struct OrvexDoc_struct;

// The text of a right-to-left run as it is laid out: characters reversed,
// except that ASCII words keep their spelling (each ASCII stretch keeps its
// order and takes its place in the reversed text).
CString ReverseRightToLeftText(std::u16string_view text);

// For an object with the right-to-left flag: `runs` (the object's list, or a
// copy of it) rebuilt with every stretch of one look reversed so. Runs of one
// look on one line become one stretch; a wrapping object's soft boundary
// where the line has grown past the column width stays a soft line break,
// and the stretches reverse between them. Every run keeps its look, tabs and
// line ends.
void ReorderRunsRightToLeft(CDravikDoc& doc, const CFormText& text, TextRuns& runs);

// Bullets of kinds 0-6 ("Wingdings" characters l, n, q, u, v, 0xE8, 0xFC
// and a blank) or numbers of kinds 7-10 at the start of every line. The
// kind is the object's own when set, else `frameKind`; nothing when
// neither is set (-1). True when bullets were added.
bool AddBulletsToText(OrvexDoc_struct& doc, CFormText& text, int frameKind);
