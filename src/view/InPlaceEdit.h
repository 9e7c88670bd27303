#pragma once

// Services of in-place text editing that other parts of the view call.

class CDravikDoc;
class CFormText;

// A text turned by a quarter or three-quarter turn is measured as if
// upright, so that the editor opens with its upright extent.
void MeasureTextUnturned(CDravikDoc& doc, CFormText& text);
