#pragma once

// Turning every object of the page with the page, after a change of paper
// orientation.

class CDravikDoc;
class CDravikView;

// Turns every object of the page clockwise by `quarters` quarter turns
// (mod 4). The document's page size is already the turned one.
void RotatePageObjects(CDravikView& view, CDravikDoc& doc, int quarters);
