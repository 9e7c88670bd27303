#pragma once

// Putting an attached text or data box back into its cell after a group
// move set it loose.

class CDravikDoc;
class CFormText;

// Places the text at its position code inside its cell, anchored by its
// rotation (a hanging indent moves it right).
void RepositionTextInCell(CDravikDoc& doc, CFormText& text);

// With the text's cell origin already moved along with it: takes the text
// back into the cell there and positions it inside; false (and the text
// detached) when no cell of its kind is there any more.
bool ReattachTextObject(CDravikDoc& doc, CFormText& text, int flags);
