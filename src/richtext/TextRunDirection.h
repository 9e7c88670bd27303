#pragma once

// Right-to-left texts and bullets on a text object's run list.

#include "richtext/TextRunOperations.h"

class CFormText;
struct OrvexDoc_struct;

// The text of a right-to-left run as it is laid out: characters reversed,
// except that ASCII words keep their spelling (each ASCII stretch keeps its
// order and takes its place in the reversed text).
CString ReverseRightToLeftText(std::u16string_view text);

// For an object with the right-to-left flag: every run's text reversed so.
// TODO(richtext): the soft line breaks of wrapping objects by the column
// width, and joining neighbouring runs of one look into one stretch.
void ReorderRunsRightToLeft(CFormText& text);

// Bullets of kinds 0-6 ("Wingdings" characters l, n, q, u, v, 0xE8, 0xFC
// and a blank) or numbers of kinds 7-10 at the start of every line. The
// kind is the object's own when set, else `frameKind`; nothing when
// neither is set (-1). True when bullets were added.
bool AddBulletsToText(OrvexDoc_struct& doc, CFormText& text, int frameKind);
