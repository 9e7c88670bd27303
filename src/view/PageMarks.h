#pragma once

// What the page carries besides its objects: the grey surround, the margin
// guide, crop marks, creases and perforations and the page-number stamp.
// Coordinates are page dots (300 dpi); lengths of the job in internal units
// are converted with MilliDotsToDots.

#include <cstdint>
#include <vector>

#include "model/DesignPlacement.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
class CVplJob;
struct MultiUpSettings_record;
class Workspace;

// The job's marks for one page, as the drawing reads them.
struct PageMarkSetup {
    int32_t pageWidth = 0;     // dots
    int32_t pageHeight = 0;
    int32_t bleed = 0;         // internal units
    bool cropMarks = false;
    bool perCell = false;
    bool showOnBackSides = true;
    bool customMarks = false;
    int32_t customLength = 0;  // dots
    int32_t customOffset = 0;  // dots
    int32_t markLength = 100;  // dots, without custom marks
    int32_t edgeOffset = 5;    // dots
    int horizontalCount = 2;
    int verticalCount = 2;
    int thickness = 2;
    COLORREF colour = 0;
    int cutterType = 0;
    // The job leaves out the marks of the sheet's feed edge (the top of an
    // upright sheet, else the left) on front sides, for the cutter form's
    // cut mark.
    bool feedEdgeMarksHidden = false;
    // Distances, each from the previous one (internal units).
    std::vector<int32_t> creases;
    std::vector<int32_t> perforations;
    // The sheet's orientation bit after the job's side setting.
    bool orientationBit = false;
    bool backSide = false;
    int32_t mirrorWidth = 0;   // dots: back-side creases mirror across it
};

// The page-number stamp of the job.
struct PageNumberStamp {
    bool on = false;
    int position = 0;          // 0..5: bottom centre, bottom right, top centre, top right, top left, bottom left
    CString format;            // '#' digits
    int32_t start = 0;
    CString fontName;
    int size = 0;              // 100 when 0
    COLORREF colour = 0;
    bool hasColour = false;
};

// The marks of `job` for the document's page; the frame's crop-mark length
// stands when the job's marks are not custom.
PageMarkSetup PageMarkSetupOf(const CVplJob& job, const CDravikDoc& doc, const Workspace* workspace);
PageNumberStamp PageNumberStampOf(const CVplJob& job);

// Grey bands between the page and the edges of the device.
void DrawPageSurround(CDC& dc, SIZE page);
// The page-setup margins as a magenta outline (margins in hundredths of a
// dot with the record's fine-margin bit).
void DrawMarginGuide(CDC& dc, const MultiUpSettings_record& setup, SIZE page, POINT offset);
// Crop marks around one page, with the crease and perforation ticks.
void DrawPageCropMarks(CDC& dc, const PageMarkSetup& setup, const DesignPlacement* placement);
// Crop marks of one cell of the sheet (trim box = the cell less the bleed),
// corner marks on the trim lines' extensions and the intermediate ones.
void DrawCellCropMarks(CDC& dc, const PageMarkSetup& setup, const RECT& cell);
// Crop marks around a grid of cells: per column above and below it, per row
// left and right of it, a trim line shared by two neighbours marked once;
// on a front side the feed edge's marks give way to a cutter's cut mark.
void DrawGridCropMarks(CDC& dc, const PageMarkSetup& setup, POINT origin, SIZE pitch, SIZE cellSize, int columns,
                       int rows);
// The sheet's margins (internal units: left, top, right, bottom) and sizes
// for its dimension labels.
struct SheetDimensionSetup {
    int32_t margins[4] = {};
    int32_t bleed = 0;
    SIZE sheet{};          // dots
    int32_t pageHeight = 0;  // dots
    bool backSide = false;
    // The gaps between the cells across and down (0 with one column or
    // row), and where the first gap of each begins (dots).
    int32_t gaps[2] = {};
    POINT firstGap{};
};
// Each margin (with the bleed) of at least 0.3 dot labelled in red with its
// measurement and an arrow near its edge; then each gap between the cells
// (with both bleeds) of at least 0.3 dot at the first gap.
void DrawSheetDimensions(CDC& dc, CDravikDoc& doc, const SheetDimensionSetup& setup);
// A custom cell's position "x,y" in red beside its corner (internal units).
void DrawCellPositionLabel(CDC& dc, CDravikDoc& doc, POINT position);
// Crease (light blue) and perforation (green, two at most) lines across the
// page, each labelled with its distance.
void DrawCreasesAndPerforations(CDC& dc, CDravikDoc& doc, const PageMarkSetup& setup);
// The stamp's text: the format's prefix, the number filled with "0" to the
// count of its '#' characters, and the suffix.
CString FormatPageNumberText(std::u16string_view format, int32_t number);
// The stamp's text at its position (turned with an active placement).
void DrawPageNumberStamp(CDC& dc, const PageNumberStamp& stamp, int32_t number, SIZE page,
                         const DesignPlacement* placement);
