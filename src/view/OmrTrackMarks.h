#pragma once

// The OMR marks a form with OMR fields prints along its page edges: the
// edge track (a 40-dot square per position) and the three pitch tracks of
// 5, 6 and 8 marks per inch (bars 45 dots thick). The page renderer draws
// the marks that are printed, solid black, through the drawing transform.

#include "model/OmrTrackMarkLayout.h"
#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
struct DesignPlacement;

// The last edge position (47, or 39 at the narrow pitch) and the last
// position of the pitch track of `perInch` marks.
int LastOmrEdgePosition(const OmrTrackMarkLayout& layout);
int LastOmrTrackPosition(const OmrTrackMarkLayout& layout, int perInch);

// Page dots of one mark.
RECT ComputeOmrEdgeMarkRect(const OmrTrackMarkLayout& layout, int position);
RECT ComputeOmrTrackMarkRect(const OmrTrackMarkLayout& layout, int position, int perInch);
void DrawOmrEdgeMark(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, int position,
                     const DesignPlacement* placement);
void DrawOmrTrackMark(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, int position, int perInch,
                      const DesignPlacement* placement);
// Every printed mark of the edge track and the three pitch tracks.
void DrawOmrTrackMarks(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, const DesignPlacement* placement);
