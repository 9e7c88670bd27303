#pragma once

// The OMR fields of a page on the design view: each field's border, bands,
// bubbles and labels and its repetitions, in the screen face of its text
// font. A selected field draws in the selection colour.

class CDC;
class CDravikDoc;
struct DesignPlacement;

void DrawOmrFieldsOnView(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement);
