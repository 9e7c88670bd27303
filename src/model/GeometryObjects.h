#pragma once

// Lines, boxes and circles of a document entered in (or taken out of) its
// geometry tables, and the frame search for the editing and merge code.
// `copy`: below 0 the object and all its repetitions, 0 the object alone,
// n from 1 only repetition n.

#include <cstdint>

class CDravikDoc;
class GeometryTables;
class CFormBox;
class CFormCircle;
class CFormLine;

// While it lives, reports of the document's geometry tables go to the
// document, unless a test has put its own reporter in place.
class GeometryReportScope {
public:
    explicit GeometryReportScope(CDravikDoc& doc);
    ~GeometryReportScope();
    GeometryReportScope(const GeometryReportScope&) = delete;
    GeometryReportScope& operator=(const GeometryReportScope&) = delete;

private:
    GeometryTables& tables_;
    bool installed_ = false;
};

// Page positions come from the document's current grid, which the caller
// has made the object's own.
void EnterLineObject(CDravikDoc& doc, const CFormLine& line, int copy, bool remove);
void EnterBoxObject(CDravikDoc& doc, const CFormBox& box, int copy, bool remove);
void EnterCircleObject(CDravikDoc& doc, const CFormCircle& circle, int copy, bool remove);
void EnterLineSegment(CDravikDoc& doc, int direction, int32_t y, int32_t x, int32_t length, uint16_t thickness,
                      uint16_t stacking, bool remove);

// Frees the tables and enters every line, box and circle again.
void RebuildGeometryTables(CDravikDoc& doc);

// 0 none, 1 a line frame, 2 a rounded box (or a line frame on one), 3 a
// circle; the point becomes the frame's corner (a circle's centre).
int HitTestGeometryTables(CDravikDoc& doc, int32_t& y, int32_t& x, uint16_t& stackingLimit);
