// Trim marks of an output page: corner and intermediate marks around one
// page, or the cut, crease and perforation marks of every column and row of
// ups on an imposed sheet. Lengths are internal units (1/1000 dot).
#include <vector>

#include "core/MeasurementValues.h"
#include "job/JobNumberForms.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourValues.h"

namespace {

constexpr double kMarkPointsPerUnit = 0.24 / 1000;
constexpr uint32_t kMarkCmykBlack = 0xFF;  // packed C, M, Y, K: K only
constexpr int32_t kMarkPerforationDash = 1;
constexpr int32_t kMarkCreaseDash = 2;

struct MarkMeasures {
    int32_t length;  // L
    int32_t gap;
    int32_t v;
    int nH, nV;
};

MarkMeasures MarkMeasuresOf(const JobSheetValues& job)
{
    MarkMeasures m{};
    m.length = job.markLength * 1000;
    if (job.templateType == JobSheetValues::kTemplateVoruVod || job.templateType == JobSheetValues::kTemplateTriumph)
        m.length /= 2;
    const int32_t s = job.markOffset;
    m.gap = (35 - s) * 1000;
    m.v = job.ownOffset ? (2 * s - 35) * 1000 : (s - 30) * 1000;
    m.nH = static_cast<int>(job.horizontalMarks) - 2;
    m.nV = static_cast<int>(job.verticalMarks) - 2;
    return m;
}

// Running sums of a list of distances.
std::vector<int32_t> MarkRunningSums(OrvexDoc_struct& doc, const std::vector<value_unit>& distances)
{
    std::vector<int32_t> sums;
    int32_t sum = 0;
    for (const value_unit& d : distances) {
        sum += ResolveValueUnit(doc, d);
        sums.push_back(sum);
    }
    return sums;
}

}  // namespace

void CPDFGenerator::SetMarkLineState()
{
    SetLineWidthDots(job.markWidth);
    if (state.dashStyle != 0) {
        SetDashStyle(job.markWidth, 0);
        state.dashStyle = 0;
    }
    const uint32_t named = LookupNamedColor(job.markColour);
    if (named != 0) {
        pdf_.DPLSetLineColor(ByteFraction(named, 0), ByteFraction(named, 8), ByteFraction(named, 16));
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

void CPDFGenerator::DrawMarkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    pdf_.DPLDrawLine(x1 * kMarkPointsPerUnit, y1 * kMarkPointsPerUnit, x2 * kMarkPointsPerUnit,
                     y2 * kMarkPointsPerUnit);
}

void CPDFGenerator::DrawCropMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop, bool forced,
                                  int32_t feedEdge)
{
    SetMarkLineState();
    const bool sheetMode =
        run.multiUpOutput && !job.pageMarks && !(job.customPositions && job.customXCount > 0);
    // An up before the last leaves the sheet to be marked later; the page
    // is recorded as marked only once marks are on it.
    if (sheetMode && !forced && run.currentUp + 1 < run.upsPerSheet)
        return;
    const int32_t pageCount = pdf_.DPLPageCount();
    const bool backPage = job.duplexMode != 0 && job.duplexMode != -1 && pageCount % 2 == 0;
    const bool cutterTemplate =
        job.templateType == JobSheetValues::kTemplateVoruVod || job.templateType == JobSheetValues::kTemplateTriumph;
    const bool feedOption = cutterTemplate && !job.frontTemplateForm.empty() && feedEdge != 0 && !backPage;
    if (sheetMode)
        DrawSheetModeMarks(feedOption, backPage);
    else
        DrawPageModeMarks(origin, spread, spreadLeft, spreadTop, feedOption, backPage);
    run.lastMarkedPage = pageCount;
}

void CPDFGenerator::DrawPageModeMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop,
                                      bool feedOption, bool /*backPage*/)
{
    const MarkMeasures m = MarkMeasuresOf(job);
    int32_t widthDots = 0, heightDots = 0;
    GetPageSizeDots(*doc_, currentForm, widthDots, heightDots);
    int32_t f = origin.x * 1000, e = origin.y * 1000;
    int32_t width = widthDots * 1000, height = heightDots * 1000;
    if (spread) {
        f = spreadLeft * 1000;
        e = spreadTop * 1000;
        width *= 2;
    }
    f += job.bleed;
    e += job.bleed;
    width -= 2 * job.bleed;
    height -= 2 * job.bleed;
    const MultiUpSettings_record& record = job.sheetRecord != nullptr ? *job.sheetRecord : doc_->PageSetup;
    const bool portrait = record.IsPortrait();
    if (run.multiUpOutput && job.customPositions) {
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
    const auto left = [&](int32_t y) { DrawMarkLine(f + v - L, y, f + v - gap, y); };
    const auto right = [&](int32_t y) { DrawMarkLine(f + width + gap - v, y, f + width + L - v, y); };
    const auto above = [&](int32_t x) { DrawMarkLine(x, e + v - L, x, e + v - gap); };
    const auto below = [&](int32_t x) { DrawMarkLine(x, e + height + gap - v, x, e + height + L - v); };
    // The feed edge's marks are left out on front pages.
    const bool skipLeft = feedOption && !portrait && run.columnCounter == 0;
    const bool skipTop = feedOption && portrait && run.rowCounter == 0;

    if (m.nH >= -1 && !skipLeft)
        left(e);
    if (m.nV >= -1 && !skipTop)
        above(f);
    for (int k = 1; k <= m.nV; ++k) {
        const int32_t x = f + static_cast<int32_t>(int64_t{k} * width / (m.nV + 1));
        if (!skipTop)
            above(x);
        below(x);
    }
    if (m.nH >= -1)
        right(e);
    if (m.nV >= 0 && !skipTop)
        above(f + width);
    for (int k = 1; k <= m.nH; ++k) {
        const int32_t y = e + static_cast<int32_t>(int64_t{k} * height / (m.nH + 1));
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

void CPDFGenerator::DrawSheetModeMarks(bool feedOption, bool backPage)
{
    OrvexDoc_struct& doc = *doc_;
    const MarkMeasures m = MarkMeasuresOf(job);
    const MultiUpSettings_record& sheet = job.sheetRecord != nullptr ? *job.sheetRecord : doc.PageSetup;
    const bool portrait = sheet.IsPortrait();
    const int creaseDirection = job.directionMode == 1 ? 1 : job.directionMode == 2 ? 0 : (portrait ? 1 : 0);
    const int32_t bleed = job.bleed;
    const int columns = std::max<int>(job.columns, 1), rows = std::max<int>(job.rows, 1);

    int32_t sheetWidth = ResolveValueUnit(doc, sheet.pageWidth);
    int32_t sheetHeight = ResolveValueUnit(doc, sheet.pageHeight);
    if (sheetWidth == 0 || sheetHeight == 0) {
        int32_t w = 0, h = 0;
        GetFormPageSize(w, h);
        if (sheetWidth == 0)
            sheetWidth = w * 1000;
        if (sheetHeight == 0)
            sheetHeight = h * 1000;
    }
    int32_t upWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    int32_t upHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    // A form that keeps its size in dots only.
    if (upWidth == 0 || upHeight == 0) {
        int32_t w = 0, h = 0;
        GetPageSizeDots(doc, currentForm, w, h);
        if (upWidth == 0)
            upWidth = w * 1000;
        if (upHeight == 0)
            upHeight = h * 1000;
    }
    int32_t hGap = run.horizontalGap, vGap = run.verticalGap;
    if (hGap == 0 && job.columns > 0)
        hGap = (sheetWidth - job.rightMargin - job.leftMargin) / columns - upWidth;
    if (vGap == 0 && job.rows > 0)
        vGap = (sheetHeight - job.bottomMargin - job.topMargin) / rows - upHeight;

    int32_t C = backPage ? job.rightMargin : job.leftMargin;
    int32_t T = job.topMargin;
    int32_t U = C + upWidth + (upWidth + hGap) * (columns - 1);
    int32_t B = T + (upHeight + vGap) * (rows - 1) + upHeight;
    C += bleed;
    T += bleed;
    U -= bleed;
    B -= bleed;

    const int32_t L = m.length, v = m.v;
    const auto above = [&](int32_t x) { DrawMarkLine(x, T + v - L, x, T + v); };
    const auto below = [&](int32_t x) { DrawMarkLine(x, B - v, x, B - v + L); };
    const auto leftOf = [&](int32_t y) { DrawMarkLine(C - L + v, y, C + v, y); };
    const auto rightOf = [&](int32_t y) { DrawMarkLine(U - v, y, U - v + L, y); };
    const bool skipAbove = feedOption && portrait;
    const bool skipLeft = feedOption && !portrait;
    const int32_t foldStart = portrait ? job.leftMargin : job.topMargin;
    const std::vector<int32_t> creases = MarkRunningSums(doc, job.creases);
    const std::vector<int32_t> perforations = MarkRunningSums(doc, job.perforations);
    const auto foldDash = [&](int32_t style) {
        SetDashStyle(job.markWidth, style);
        state.dashStyle = style;
    };
    const auto solidAgain = [&] {
        SetDashStyle(job.markWidth, 0);
        state.dashStyle = 0;
    };

    int32_t X = 0, previousRight = 0;
    for (int column = 0; column < columns; ++column) {
        const int32_t leftEdge = C + X;
        if (T > 0 && m.nV >= -1 && (column == 0 || leftEdge != previousRight)) {
            if (!skipAbove)
                above(leftEdge);
            below(leftEdge);
        }
        const int32_t rightEdge = C + X + upWidth - 2 * bleed;
        if (T > 0 && m.nV >= 0) {
            if (!skipAbove)
                above(rightEdge);
            below(rightEdge);
        }
        previousRight = rightEdge;
        if (T > 0)
            for (int k = 1; k <= m.nV; ++k) {
                const int32_t x = C + X + static_cast<int32_t>(int64_t{k} * upWidth / (m.nV + 1));
                if (!skipAbove)
                    above(x);
                below(x);
            }
        const std::vector<int32_t>& folds = creaseDirection == 0 ? creases : perforations;
        if (!folds.empty()) {
            foldDash(creaseDirection == 0 ? kMarkCreaseDash : kMarkPerforationDash);
            for (const int32_t sum : folds) {
                int32_t x = 0;
                if (creaseDirection == 0) {
                    // A back page mirrors the front's crease of this column.
                    x = backPage ? sheetWidth - (X + sum) - (job.leftMargin + bleed) : C + X + sum;
                } else {
                    const int32_t p = X + foldStart + bleed + sum;
                    x = backPage ? p : sheetWidth - p;
                }
                above(x);
                below(x);
            }
            solidAgain();
        }
        X += upWidth + hGap;
    }

    int32_t Y = 0, previousBottom = 0;
    for (int row = 0; row < rows; ++row) {
        const int32_t topEdge = T + Y;
        if (m.nH >= -1 && (row == 0 || (topEdge != previousBottom && C > 0))) {
            if (!skipLeft)
                leftOf(topEdge);
            rightOf(topEdge);
        }
        const int32_t bottomEdge = T + Y + upHeight - 2 * bleed;
        if (C > 0 && m.nH >= 0) {
            if (!skipLeft)
                leftOf(bottomEdge);
            rightOf(bottomEdge);
        }
        previousBottom = bottomEdge;
        if (C > 0)
            for (int k = 1; k <= m.nH; ++k) {
                const int32_t y = T + Y + static_cast<int32_t>(int64_t{k} * upHeight / (m.nH + 1));
                if (!skipLeft)
                    leftOf(y);
                rightOf(y);
            }
        const std::vector<int32_t>& folds = creaseDirection == 1 ? creases : perforations;
        if (!folds.empty()) {
            foldDash(creaseDirection == 1 ? kMarkCreaseDash : kMarkPerforationDash);
            for (const int32_t sum : folds) {
                const int32_t y = creaseDirection == 1 ? T + Y + sum : Y + foldStart + bleed + sum;
                leftOf(y);
                rightOf(y);
            }
            solidAgain();
        }
        Y += upHeight + vGap;
    }
}
