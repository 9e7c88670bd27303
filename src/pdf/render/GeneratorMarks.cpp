// Trim marks of an output page: corner and intermediate marks around one
// page, or the cut, crease and perforation marks of every column and row of
// ups on an imposed sheet. Lengths are internal units (1/1000 dot).
#include <cstdlib>
#include <vector>

#include "model/MeasurementValues.h"
#include "imposition/BackSideTurn.h"
#include "imposition/UpAxis.h"
#include "job/JobNumberForms.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourCalls.h"
#include "pdf/render/PdfColourValues.h"
#include "units/Length.h"

namespace {

// Turns 1/1000 dot straight into points, so marks are not rounded to whole dots on the way out.
constexpr double kMarkPointsPerUnit = Length::kPointsPerDot / Length::kMilliDotsPerDot;
constexpr uint32_t kMarkCmykBlack = 0xFF;  // packed C, M, Y, K: K only
constexpr int32_t kMarkPerforationDash = 1;
constexpr int32_t kMarkCreaseDash = 2;
// Cut edges of neighbouring ups closer than half a dot are one cut.
constexpr int64_t kMarkSameCut = 500;

// Mark geometry in 1/1000 dot, plus the counts of marks between the two edge marks. A count of -2
// means no marks, -1 marks the first edge alone, 0 marks both edges, and a positive count adds
// that many marks between them.
struct MarkMeasures {
    int32_t length;  // L
    int32_t gap;
    // Moves the marks toward the inside of the page when positive and outward when negative.
    int32_t v;
    int nH, nV;
};

MarkMeasures MarkMeasuresOf(const JobSheetValues& job)
{
    MarkMeasures m{};
    m.length = Length::FromDots(job.markLength).MilliDots();
    // These two templates get marks of half the set length.
    if (job.templateType == JobSheetValues::kTemplateVoruVod || job.templateType == JobSheetValues::kTemplateTriumph)
        m.length /= 2;
    const int32_t s = job.markOffset;
    // An offset of 30 dots gives a gap of 5 dots and v = 0, or v = 25 dots with ownOffset. An
    // offset of 35 closes the gap and gives v = 5 dots, or 35 with ownOffset.
    m.gap = Length::FromDots(35 - s).MilliDots();
    m.v = job.ownOffset ? Length::FromDots(2 * s - 35).MilliDots() : Length::FromDots(s - 30).MilliDots();
    m.nH = static_cast<int>(job.horizontalMarks) - 2;
    m.nV = static_cast<int>(job.verticalMarks) - 2;
    return m;
}

// Running sums of a list of distances.
std::vector<int32_t> MarkRunningSums(OrvexDoc_struct& doc, const std::vector<value_unit>& distances)
{
    // Distances of 1000, 2000 and 500 give 1000, 3000 and 3500, so each entry is a position
    // measured from the same start.
    std::vector<int32_t> sums;
    int32_t sum = 0;
    for (const value_unit& d : distances) {
        sum += ResolveValueUnit(doc, d);
        sums.push_back(sum);
    }
    return sums;
}

}  // namespace

// Prepares width, solid dash and stroke colour for marks. The colour goes to the library directly,
// so the state fields are written here as well; otherwise a later stroke could compare itself with
// an outdated colour and keep the mark colour.
void CPDFGenerator::SetMarkLineState()
{
    SetLineWidthDots(job.markWidth);
    if (state.dashStyle != 0) {
        SetDashStyle(job.markWidth, 0);
        state.dashStyle = 0;
    }
    // The name is looked up again only when the job's mark colour differs from the remembered one.
    // A lookup result of 0 is remembered too and leads to black below.
    if (!markColourFound_ || markColourFound_->first != job.markColour)
        markColourFound_.emplace(job.markColour, LookupNamedColor(job.markColour));
    const uint32_t named = markColourFound_->second;
    if (named != 0) {
        SetPdfColour(pdf_, PdfColourTarget::Stroke, named, false);
        state.strokeValue = named;
        state.strokeCmyk = false;
    } else {
        pdf_.DPLSetLineColorCMYK(0, 0, 0, 1);
        state.strokeValue = kMarkCmykBlack;
        state.strokeCmyk = true;
    }
    state.strokeTint = 0;
    state.strokeAttribute = 0;
}

// Takes 1/1000 dot in 64 bits; the conversion to points happens here, so callers do their sums in
// whole units.
void CPDFGenerator::DrawMarkLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    pdf_.DPLDrawLine(x1 * kMarkPointsPerUnit, y1 * kMarkPointsPerUnit, x2 * kMarkPointsPerUnit,
                     y2 * kMarkPointsPerUnit);
}

// Chooses between marks for the whole imposed sheet and marks round one page. With 8 ups on a
// sheet, unforced calls for ups 0 to 6 return early and the call for up 7 draws. MarkFinishedPage
// passes forced, so a sheet that was not filled still gets its marks.
void CPDFGenerator::DrawCropMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop, bool forced,
                                  int32_t feedEdge)
{
    // Marks are measured on the sheet exactly; whatever the up drawn last
    // was moved by does not move them.
    const bool sheetMode =
        run.multiUpOutput && !job.pageMarks && !(job.customPositions && job.customXCount > 0);
    // An up before the last leaves the sheet to be marked later, its line
    // state untouched (the library writes a line's state as it strokes);
    // the page is recorded as marked only once marks are on it.
    if (sheetMode && !forced && run.currentUp + 1 < run.upsPerSheet)
        return;
    const ShiftedPdfCalls::Pause unshifted(shifted_);
    SetMarkLineState();
    // The page the marks go on is the one selected, which need not be the
    // last one added: a front's last up can be finished after its back page
    // was begun, and that front was marked when it was left.
    const int32_t added = pdf_.DPLPageCount();
    const int32_t selected = pdf_.DPLSelectedPage();
    // Falls back to the page count when the library reports no selected page.
    const int32_t pageCount = selected > 0 ? selected : added;
    // Keeps an earlier page from being marked twice when it is selected again after a newer page
    // was added.
    if (sheetMode && pageCount < added && pageCount == run.lastMarkedPage)
        return;
    // In duplex output fronts have odd page numbers and backs even ones; modes 0 and -1 have no
    // backs.
    const bool backPage = job.duplexMode != 0 && job.duplexMode != -1 && pageCount % 2 == 0;
    const bool cutterTemplate =
        job.templateType == JobSheetValues::kTemplateVoruVod || job.templateType == JobSheetValues::kTemplateTriumph;
    const bool feedOption = cutterTemplate && !job.frontTemplateForm.empty() && feedEdge != 0 && !backPage;
    if (sheetMode)
        DrawSheetModeMarks(feedOption, backPage);
    else
        DrawPageModeMarks(origin, spread, spreadLeft, spreadTop, feedOption, backPage);
    // MarkFinishedPage compares the page count with this value, so a page marked here is not
    // marked again when the next one is added.
    run.lastMarkedPage = pageCount;
}

// Works out the trimmed box, with its left edge in f and its top edge in e, and draws marks
// outside it on four sides. The order of the steps matters: origin, spread, bleed, then rotation,
// each working on the result of the one before.
void CPDFGenerator::DrawPageModeMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop,
                                      bool feedOption, bool /*backPage*/)
{
    const MarkMeasures m = MarkMeasuresOf(job);
    int32_t width = 0, height = 0;
    GetPageSizeExact(*doc_, currentForm, width, height);
    int64_t f = Length::FromDots(origin.x).WideMilliDots(), e = Length::FromDots(origin.y).WideMilliDots();
    // The up composed here lies beyond its origin in dots.
    if (!spread && shifted_.AnchoredAt(origin.x, origin.y)) {
        f += shifted_.ShiftX();
        e += shifted_.ShiftY();
    }
    // A spread is measured as one box of two pages. The width is doubled before the bleed comes
    // off, so bleed is removed at the outer edges and not at the fold.
    if (spread) {
        f = Length::FromDots(spreadLeft).MilliDots();
        e = Length::FromDots(spreadTop).MilliDots();
        width *= 2;
    }
    f += job.bleed;
    e += job.bleed;
    width -= 2 * job.bleed;
    height -= 2 * job.bleed;
    const MultiUpSettings_record& record = job.sheetRecord != nullptr ? *job.sheetRecord : doc_->PageSetup;
    const bool portrait = record.IsPortrait();
    if (run.multiUpOutput && job.customPositions) {
        // The sides are swapped before the shifts, which therefore use the new values: a box of
        // 3000 by 2000 at 270 degrees has width 2000 by the time width is taken from e.
        if (run.pageRotation == 90 || run.pageRotation == 270) {
            std::swap(width, height);
            if (run.pageRotation == 90 && portrait)
                f -= height;
            if (run.pageRotation == 270)
                e -= width;
        } else if (run.pageRotation == 180) {
            e -= height;
        }
    }

    const int32_t L = m.length, gap = m.gap, v = m.v;
    // With f = 100000, L = 40000, gap = 5000 and v = 0 the left mark runs from 60000 to 95000,
    // ending 5000 short of the trim edge. The other three helpers mirror this on their own sides.
    const auto left = [&](int64_t y) { DrawMarkLine(f + v - L, y, f + v - gap, y); };
    const auto right = [&](int64_t y) { DrawMarkLine(f + width + gap - v, y, f + width + L - v, y); };
    const auto above = [&](int64_t x) { DrawMarkLine(x, e + v - L, x, e + v - gap); };
    const auto below = [&](int64_t x) { DrawMarkLine(x, e + height + gap - v, x, e + height + L - v); };
    // The feed edge's marks are left out on front pages.
    const bool skipLeft = feedOption && !portrait && run.columnCounter == 0;
    const bool skipTop = feedOption && portrait && run.rowCounter == 0;

    if (m.nH >= -1 && !skipLeft)
        left(e);
    if (m.nV >= -1 && !skipTop)
        above(f);
    // Marks between the edges split the trimmed width evenly. Multiplying before dividing keeps
    // rounding from adding up: a width of 100000 in three parts gives 33333 and 66666.
    for (int k = 1; k <= m.nV; ++k) {
        const int64_t x = f + int64_t{k} * width / (m.nV + 1);
        if (!skipTop)
            above(x);
        below(x);
    }
    if (m.nH >= -1)
        right(e);
    if (m.nV >= 0 && !skipTop)
        above(f + width);
    for (int k = 1; k <= m.nH; ++k) {
        const int64_t y = e + int64_t{k} * height / (m.nH + 1);
        if (!skipLeft)
            left(y);
        right(y);
    }
    if (m.nH >= 0)
        right(e + height);
    if (m.nV >= 0)
        below(f + width);
    if (m.nH >= 0 && !skipLeft)
        left(e + height);
    if (m.nV >= -1)
        below(f);
}

// Marks the imposed sheet in two passes. The column pass draws above and below the block of ups,
// the row pass to its left and right, so no mark falls between the ups however many there are.
// Within a pass each up gets its cut edges, the marks between them and then its folds.
void CPDFGenerator::DrawSheetModeMarks(bool feedOption, bool backPage)
{
    OrvexDoc_struct& doc = *doc_;
    const MarkMeasures m = MarkMeasuresOf(job);
    const MultiUpSettings_record& sheet = job.sheetRecord != nullptr ? *job.sheetRecord : doc.PageSetup;
    const bool portrait = sheet.IsPortrait();
    // With 1 the creases belong to the rows and the perforations to the columns; with 0 it is the
    // other way round. Direction modes 1 and 2 fix the choice, and other modes follow the sheet's
    // orientation.
    const int creaseDirection = job.directionMode == 1 ? 1 : job.directionMode == 2 ? 0 : (portrait ? 1 : 0);
    const int32_t bleed = job.bleed;
    // A count of 0 still yields one column or row, which the last-up positions below depend on.
    const int columns = std::max<int>(job.columns, 1), rows = std::max<int>(job.rows, 1);

    int32_t sheetWidth = ResolveValueUnit(doc, sheet.pageWidth);
    int32_t sheetHeight = ResolveValueUnit(doc, sheet.pageHeight);
    // A side missing from the sheet record is taken from the form page size, which comes in dots
    // and is scaled to 1/1000 dot. A side that is given stays as it is.
    if (sheetWidth == 0 || sheetHeight == 0) {
        int32_t w = 0, h = 0;
        GetFormPageSize(w, h);
        if (sheetWidth == 0)
            sheetWidth = Length::FromDots(w).MilliDots();
        if (sheetHeight == 0)
            sheetHeight = Length::FromDots(h).MilliDots();
    }
    int32_t upWidth = 0, upHeight = 0;
    GetPageSizeExact(doc, currentForm, upWidth, upHeight);
    // The ups lie where the cells put them: each column and row from the
    // exact sizes; on back pages from the margins the sheet's turn brings to
    // the left and the top.
    const bool rowsMirrored = backPage && BackSideMirrorsRows(job.duplexMode, sheetWidth, sheetHeight);
    const bool columnsMirrored = backPage && !rowsMirrored;
    const int32_t startX = columnsMirrored ? job.rightMargin : job.leftMargin;
    const int32_t endX = columnsMirrored ? job.leftMargin : job.rightMargin;
    const int32_t startY = rowsMirrored ? job.bottomMargin : job.topMargin;
    const int32_t endY = rowsMirrored ? job.topMargin : job.bottomMargin;
    const UpAxis across{sheetWidth, upWidth, startX, endX, job.gapX, bleed, columns};
    const UpAxis down{sheetHeight, upHeight, startY, endY, job.gapY, bleed, rows};

    // C and T are the trimmed left and top of the first up, U and B the trimmed right and bottom
    // of the last. The four helpers below measure from these outer lines, whichever column or row
    // is being marked.
    const int64_t C = int64_t{startX} + bleed;
    const int64_t T = int64_t{startY} + bleed;
    const int64_t U = UpAxisStart(across, columns - 1) + upWidth - bleed;
    const int64_t B = UpAxisStart(down, rows - 1) + upHeight - bleed;

    const int32_t L = m.length, v = m.v;
    // Unlike the page marks, these run their full length L up to the offset edge and do not use
    // the gap.
    const auto above = [&](int64_t x) { DrawMarkLine(x, T + v - L, x, T + v); };
    const auto below = [&](int64_t x) { DrawMarkLine(x, B - v, x, B - v + L); };
    const auto leftOf = [&](int64_t y) { DrawMarkLine(C - L + v, y, C + v, y); };
    const auto rightOf = [&](int64_t y) { DrawMarkLine(U - v, y, U - v + L, y); };
    const bool skipAbove = feedOption && portrait;
    const bool skipLeft = feedOption && !portrait;
    const int32_t foldStart = portrait ? job.leftMargin : job.topMargin;
    const std::vector<int32_t> creases = MarkRunningSums(doc, job.creases);
    const std::vector<int32_t> perforations = MarkRunningSums(doc, job.perforations);
    // Fold lines are dashed and cut marks solid. DrawMarkLine does not check the dash, so
    // solidAgain has to run before the next column or row; both helpers keep state.dashStyle in
    // step with the library.
    const auto foldDash = [&](int32_t style) {
        SetDashStyle(job.markWidth, style);
        state.dashStyle = style;
    };
    const auto solidAgain = [&] {
        SetDashStyle(job.markWidth, 0);
        state.dashStyle = 0;
    };

    int64_t previousRight = 0;
    for (int column = 0; column < columns; ++column) {
        // The column's offset from the first.
        const int64_t X = UpAxisStart(across, column) - startX;
        const int64_t leftEdge = C + X;
        // A left edge at 300400 after a right edge at 300000 is only 400 away, so it gets no
        // second mark. With T at 0 or less the column's cut marks are left out altogether.
        if (T > 0 && m.nV >= -1 && (column == 0 || std::llabs(leftEdge - previousRight) >= kMarkSameCut)) {
            if (!skipAbove)
                above(leftEdge);
            below(leftEdge);
        }
        // Both bleeds come off: an up 500000 wide with a bleed of 9000 ends 482000 after its left
        // edge.
        const int64_t rightEdge = C + X + upWidth - 2 * bleed;
        if (T > 0 && m.nV >= 0) {
            if (!skipAbove)
                above(rightEdge);
            below(rightEdge);
        }
        previousRight = rightEdge;
        if (T > 0)
            for (int k = 1; k <= m.nV; ++k) {
                const int64_t x = C + X + int64_t{k} * upWidth / (m.nV + 1);
                if (!skipAbove)
                    above(x);
                below(x);
            }
        const std::vector<int32_t>& folds = creaseDirection == 0 ? creases : perforations;
        if (!folds.empty()) {
            foldDash(creaseDirection == 0 ? kMarkCreaseDash : kMarkPerforationDash);
            // Folds are drawn on both sides, even where the feed option leaves out the cut marks
            // above.
            for (const int32_t sum : folds) {
                int64_t x = 0;
                if (creaseDirection == 0) {
                    // A back page mirrors the front's crease of this column.
                    x = columnsMirrored ? sheetWidth - (X + sum) - (job.leftMargin + bleed) : C + X + sum;
                } else {
                    // Perforations are measured from the opposite side: in a sheet 1000000 wide, p
                    // = 150000 is drawn at 850000 on a front and at 150000 on a back with mirrored
                    // columns.
                    const int64_t p = X + foldStart + bleed + sum;
                    x = columnsMirrored ? p : sheetWidth - p;
                }
                above(x);
                below(x);
            }
            solidAgain();
        }
    }

    // The row pass repeats the column logic turned by a quarter: previousBottom serves to drop a
    // top edge that falls on the cut of the row before.
    int64_t previousBottom = 0;
    for (int row = 0; row < rows; ++row) {
        const int64_t Y = UpAxisStart(down, row) - startY;
        const int64_t topEdge = T + Y;
        if (m.nH >= -1 && (row == 0 || (std::llabs(topEdge - previousBottom) >= kMarkSameCut && C > 0))) {
            if (!skipLeft)
                leftOf(topEdge);
            rightOf(topEdge);
        }
        const int64_t bottomEdge = T + Y + upHeight - 2 * bleed;
        if (C > 0 && m.nH >= 0) {
            if (!skipLeft)
                leftOf(bottomEdge);
            rightOf(bottomEdge);
        }
        previousBottom = bottomEdge;
        if (C > 0)
            for (int k = 1; k <= m.nH; ++k) {
                const int64_t y = T + Y + int64_t{k} * upHeight / (m.nH + 1);
                if (!skipLeft)
                    leftOf(y);
                rightOf(y);
            }
        // Takes the list the column pass did not use, so creases and perforations are each drawn
        // in one direction.
        const std::vector<int32_t>& folds = creaseDirection == 1 ? creases : perforations;
        if (!folds.empty()) {
            foldDash(creaseDirection == 1 ? kMarkCreaseDash : kMarkPerforationDash);
            for (const int32_t sum : folds) {
                // A back turned head over heels mirrors the front's line of this row.
                const int64_t y = creaseDirection == 1
                                      ? (rowsMirrored ? sheetHeight - (Y + sum) - (job.topMargin + bleed) : T + Y + sum)
                                      : (rowsMirrored ? sheetHeight - (Y + foldStart + bleed + sum)
                                                      : Y + foldStart + bleed + sum);
                leftOf(y);
                rightOf(y);
            }
            solidAgain();
        }
    }
}
