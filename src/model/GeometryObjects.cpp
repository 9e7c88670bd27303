/*
 * Turns lines, boxes and circles, together with their repetitions, into entries of the document's
 * geometry tables, or takes those entries out again. Each object function resolves the
 * measurements, enters the object itself if `copy` selects it, then walks the result of
 * RepeatOrigins and enters the selected repetitions. Positions stay relative to the grid until its
 * origin is added just before the entry. They come from the object's present values, so a removal
 * has to run before the object or the grid changes.
 */
#include "model/GeometryObjects.h"

#include <cstdlib>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/ScopedGrid.h"

namespace {

constexpr uint32_t kGeometryChanged = 0x20;  // document flag word

// Whether the object itself and which repetitions `copy` selects.
bool TakesObject(int copy) { return copy < 1; }
// Repetitions count from 1 in `copy` but from 0 in the list: copy 2 takes index 1, and copy 0
// matches none.
bool TakesRepeat(int copy, size_t index) { return copy < 0 || copy == static_cast<int>(index) + 1; }

}  // namespace

GeometryReportScope::GeometryReportScope(CDravikDoc& doc) : tables_(doc.Geometry)
{
    // A reporter already in place is kept and not marked as installed, so of nested scopes only
    // the outermost clears it. Otherwise the end of an inner scope would silence the rest of the
    // outer one.
    if (tables_.report)
        return;
    installed_ = true;
    tables_.report = [&doc](int severity, uint32_t id, std::u16string_view text) {
        const CString word(text);
        const platform::FormatArg args[] = {platform::FormatArg(word)};
        ReportMessageV(doc, severity, id, args);
    };
    tables_.reportNumber = [&doc](uint32_t id, int number) { ReportError(doc, id, number); };
}

GeometryReportScope::~GeometryReportScope()
{
    if (installed_) {
        tables_.report = nullptr;
        tables_.reportNumber = nullptr;
    }
}

void EnterLineSegment(CDravikDoc& doc, int direction, int32_t y, int32_t x, int32_t length, uint16_t thickness,
                      uint16_t stacking, bool remove)
{
    const GeometryReportScope reporter(doc);
    doc.DocumentFlags |= kGeometryChanged;
    doc.Geometry.EnterLineSegment(direction, y, x, length, thickness, stacking, remove);
}

void EnterLineObject(CDravikDoc& doc, const CFormLine& line, int copy, bool remove)
{
    const int32_t x = ResolveValueUnit(doc, line.x1);
    const int32_t y = ResolveValueUnit(doc, line.y1);
    // Computed once, because repetitions share length, width and stacking number and differ only
    // in position.
    const int32_t length = line.GetLength(doc, false);
    const auto enter = [&](int32_t at, int32_t down) {
        EnterLineSegment(doc, line.orientation, down + doc.GridOriginY, at + doc.GridOriginX, length,
                         static_cast<uint16_t>(line.width), line.stackingNumber, remove);
    };
    if (TakesObject(copy))
        enter(x, y);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, line.repeats, x, y);
    // RepeatOrigins may return fewer origins than the count, so a `copy` beyond its end enters
    // nothing.
    for (size_t i = 0; i < origins.size(); ++i)
        if (TakesRepeat(copy, i))
            enter(origins[i].x, origins[i].y);
}

void EnterBoxObject(CDravikDoc& doc, const CFormBox& box, int copy, bool remove)
{
    const GeometryReportScope reporter(doc);
    doc.DocumentFlags |= kGeometryChanged;
    const int32_t x = ResolveValueUnit(doc, box.x);
    const int32_t y = ResolveValueUnit(doc, box.y);
    const int32_t width = ResolveValueUnit(doc, box.width);
    const int32_t height = ResolveValueUnit(doc, box.height);
    const auto enter = [&](int32_t at, int32_t down) {
        // The tables take y before x, so the two change places here. Only the low four bits of the
        // corner mask are passed on: 0x1F goes in as 0xF.
        doc.Geometry.EnterBox(down + doc.GridOriginY, at + doc.GridOriginX, width, height, box.radius,
                              box.cornerMask & 0xF, static_cast<uint16_t>(box.borderWidth), box.stackingNumber,
                              remove);
    };
    if (TakesObject(copy))
        enter(x, y);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, box.repeats, x, y);
    for (size_t i = 0; i < origins.size(); ++i)
        if (TakesRepeat(copy, i))
            enter(origins[i].x, origins[i].y);
}

void EnterCircleObject(CDravikDoc& doc, const CFormCircle& circle, int copy, bool remove)
{
    const int32_t x = ResolveValueUnit(doc, circle.centreX);
    const int32_t y = ResolveValueUnit(doc, circle.centreY);
    const int32_t radius = ResolveValueUnit(doc, circle.radius);
    const auto enter = [&](int32_t at, int32_t down) {
        doc.Geometry.EnterCircle(down + doc.GridOriginY, at + doc.GridOriginX, radius,
                                 static_cast<uint16_t>(circle.width), circle.stackingNumber, remove);
    };
    if (TakesObject(copy))
        enter(x, y);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, circle.repeats, x, y);
    for (size_t i = 0; i < origins.size(); ++i)
        if (TakesRepeat(copy, i))
            enter(origins[i].x, origins[i].y);
}

void RebuildGeometryTables(CDravikDoc& doc)
{
    // Each table is emptied just before its kind is entered, so a repeated rebuild does not double
    // the entries. The entering itself is left to the objects' own bounds calls.
    doc.Geometry.FreeLineAndOverlapTables();
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects())
        line->NormalizeBounds(doc, true);
    doc.Geometry.FreeBoxTable();
    for (CFormBox* box : doc.ListOf<CFormBox>().Objects()) {
        box->CalcBounds(doc);
        box->NormalizeBounds(doc, true);
    }
    doc.Geometry.FreeCircleTable();
    for (CFormCircle* circle : doc.ListOf<CFormCircle>().Objects()) {
        circle->CalcBounds(doc);
        circle->NormalizeBounds(doc, true);
    }
    doc.Geometry.ClearMisses();
}

int HitTestGeometryTables(CDravikDoc& doc, int32_t& y, int32_t& x, uint16_t& stackingLimit)
{
    const GeometryReportScope reporter(doc);
    // The point goes in by reference and may come back changed, so a caller that still needs the
    // tested position keeps a copy.
    return doc.Geometry.HitTest(y, x, stackingLimit, doc.NextStackingNumber);
}
