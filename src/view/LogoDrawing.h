#pragma once

// Logos on the design view: the logo's screen bitmap in its rectangle,
// turned with the view.

class CDC;
class CDravikDoc;
class CFormLogo;
struct DesignPlacement;

// Paints the logo's bitmap over its object rectangle; a logo without a
// bitmap draws nothing. False when nothing was painted.
bool DrawLogoOnView(CDC& dc, CDravikDoc& doc, CFormLogo& logo, const DesignPlacement* placement);
