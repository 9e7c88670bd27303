#pragma once

// Shows the grid an object keeps as the current grid: its description goes
// to the view's grid selection, which makes that grid current.

class CDravikDoc;
class CDravikView;
class CObject;

// Grid 1 stands in when there is no object or its kind keeps no grid.
void ShowObjectGrid(CDravikView& view, CDravikDoc& doc, int kind, const CObject* object);
