// The sheet label (a short text with the running sheet number in a corner
// of the page) and the job's stamp annotation.
#include <algorithm>
#include <array>
#include <optional>

#include "model/PrinterFontNames.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourCalls.h"
#include "pdf/render/PdfColourValues.h"
#include "pdf/render/SheetLabelText.h"
#include "pdf/render/StandardPdfFonts.h"
#include "units/Length.h"

namespace {

// Prints the running sheet label on a page and adds the job's stamp annotation. DrawSheetLabel
// builds the text, selects font and colour, measures the width, and only then picks the position,
// because centred and right-hand labels depend on that width. SelectLabelFont keeps the fonts
// already added in labelFonts, sorted by name, so a face is added to the PDF once and reused on
// later sheets. Text colour is mirrored in state, which must match what was last sent to the PDF.
constexpr int32_t kLabelFallbackFont = 4;  // Helvetica
constexpr double kLabelDefaultPoints = 10;

// Position of the label by corner code (dots from the origin), unrotated
// and for a label turned a quarter; the page's width w, height h and the
// text's width tw.
DotPoint LabelCornerPosition(int32_t corner, bool rotated, int32_t w, int32_t h, int32_t tw)
{
    // With w 2400, h 3000 and tw 200, corner 1 gives {2150, 2950} unrotated and {50, 2150}
    // rotated. The rotated form measures the run of the text along y, so tw is taken off there
    // instead of along x.
    switch (corner) {
    case 0:
        return rotated ? DotPoint{50, (w - tw) / 2} : DotPoint{(w - tw) / 2, h - 50};
    case 1:
        return rotated ? DotPoint{50, w - tw - 50} : DotPoint{w - tw - 50, h - 50};
    case 2:
        return rotated ? DotPoint{h - 100, (w - tw) / 2} : DotPoint{(w - tw) / 2, 100};
    case 3:
        return rotated ? DotPoint{h - 100, w - tw - 50} : DotPoint{w - tw - 50, 100};
    case 4:
        return rotated ? DotPoint{h - 75, 75} : DotPoint{75, 75};
    case 5:
        return rotated ? DotPoint{50, 75} : DotPoint{75, h - 50};
    default:
        return {0, 0};
    }
}

// The opposite corner, for a page turned upside down.
int32_t OppositeLabelCorner(int32_t corner)
{
    // The table pairs 0 with 2, 1 with 4 and 3 with 5, so applying it twice returns the same
    // corner. Codes outside it pass unchanged and end at the default position, the origin.
    constexpr int32_t kOpposite[6] = {2, 4, 0, 5, 1, 3};
    return corner >= 0 && corner < 6 ? kOpposite[corner] : corner;
}

}  // namespace

void CPDFGenerator::ResetTextColorToBlack()
{
    // Skips the library call when the remembered colour is already plain black.
    if (state.textValue == 0 && !state.textCmyk && state.textSeparationTint == 0)
        return;
    pdf_.DPLSetTextColor(0, 0, 0);
    state.textValue = 0;
    state.textCmyk = false;
    state.textTint = 0;
    state.textSeparationTint = 0;
}

// Returns 0 when neither kind of font can be added; SelectLabelFont then moves on to Arial.
int32_t CPDFGenerator::AddLabelTextFont(const CString& face)
{
    // An installed Type 1 face first, then the face as a TrueType font.
    bool found = true;
    CString name = face, path;
    if (const int32_t id = RegisterStandardOrType1Font(false, found, 0, name, path, &face, nullptr); id != 0)
        return id;
    return AddTrueTypeFontToPDF(face, true, true, nullptr);
}

void CPDFGenerator::SelectLabelFont(const CString& name, int32_t size)
{
    CString face = name;
    const DecodedFontName printerFont = DecodePrinterFontName(*doc_, name);
    // A decoded printer font name brings its own face and size, which override the requested ones.
    if (printerFont.decoded) {
        face = printerFont.baseName;
        size = printerFont.pointSize;
    }
    // Arial is kept out of the standard font lookup, so a real Arial is tried first and Helvetica
    // stands in for it only at the end of the chain below.
    const std::optional<int> standard =
        face != u"Arial" && !face.empty() ? IsStandardPdfFont(face) : std::optional<int>{};

    // The binary search relies on labelFonts being sorted by name, and returns end unless the name
    // matches exactly.
    const auto cached = [this](const CString& key) {
        const auto at = std::lower_bound(labelFonts.begin(), labelFonts.end(), key,
                                         [](const LabelFont& f, const CString& k) { return f.name < k; });
        return at != labelFonts.end() && at->name == key ? at : labelFonts.end();
    };
    const auto insert = [this](const CString& key, int32_t id) {
        const auto at = std::lower_bound(labelFonts.begin(), labelFonts.end(), key,
                                         [](const LabelFont& f, const CString& k) { return f.name < k; });
        labelFonts.insert(at, LabelFont{key, id, 1});
        return id;
    };

    int32_t id = 0;
    // Goes from cheapest to last resort: a cached face, a standard PDF font, an installed font, a
    // cached Arial, and finally Helvetica stored under the name Arial. A face that could not be
    // added is not cached under its own name, so it is tried again on the next call.
    if (auto hit = cached(face); hit != labelFonts.end()) {
        ++hit->uses;
        id = hit->id;
    } else if (standard && (id = pdf_.DPLAddStandardFont(*standard)) != 0) {
        insert(face, id);
    } else if (!face.empty() && (id = AddLabelTextFont(face)) != 0) {
        insert(face, id);
    } else if (auto arial = cached(u"Arial"); arial != labelFonts.end()) {
        ++arial->uses;
        id = arial->id;
    } else {
        id = insert(u"Arial", pdf_.DPLAddStandardFont(kLabelFallbackFont));
    }
    pdf_.DPLSelectFont(id);
    // Size is in hundredths of a point, so 1200 sets 12 points; 0 sets the default of 10.
    pdf_.DPLSetTextSize(size == 0 ? kLabelDefaultPoints : size / 100.0);
}

void CPDFGenerator::DrawSheetLabel(DotPoint origin)
{
    int32_t w = 0, h = 0;
    GetPageSizeDots(*doc_, currentForm, w, h);
    const CString text =
        MakeNumberFormat(job.labelText, static_cast<uint32_t>(run.sheetCounter + job.labelStart));
    // The job keeps the size in tenths of a point, so 120 is passed as 1200.
    SelectLabelFont(job.labelFont, job.labelSize * 10);
    if (job.labelColour != 0) {
        SetPdfColour(pdf_, PdfColourTarget::Text, job.labelColour, false);
        state.textValue = job.labelColour;
        state.textCmyk = false;
        state.textTint = 0;
    } else {
        ResetTextColorToBlack();
    }
    // Measured with the font and size just selected, so SelectLabelFont has to run before this.
    const int32_t tw = Length::FromPoints(pdf_.DPLGetTextWidth(text.c_str())).Dots();

    int32_t corner = job.labelCorner;
    int32_t angle = 0;
    bool rotatedPosition = false;
    // A turned multi-up page with custom positions takes precedence over the form's orientation. A
    // page rotation of 90 turns the text by 270, which counters the page's turn.
    if (run.multiUpOutput && job.customPositions && (run.pageRotation == 90 || run.pageRotation == 270)) {
        angle = 360 - run.pageRotation;
        rotatedPosition = true;
    } else if ((run.formOrientation & 3) == 2) {
        // Orientation 2 is upside down: the label moves to the opposite corner and turns by 180,
        // so it appears in the chosen corner once the sheet is turned round.
        corner = OppositeLabelCorner(corner);
        angle = 180;
    } else if ((run.formOrientation & 3) == 3) {
        angle = 270;
        rotatedPosition = true;
    }
    const DotPoint at = LabelCornerPosition(corner, rotatedPosition, w, h, tw);
    const double x = Length::FromDots(origin.x + at.x).Points(), y = Length::FromDots(origin.y + at.y).Points();
    if (angle == 0)
        pdf_.DPLDrawText(x, y, text.c_str());
    else
        pdf_.DPLDrawRotatedText(text.c_str(), angle, x, y);
}

// The stamp's position is shifted by the origin while its size is not. Colour parts from 0 to 255
// are scaled to the range 0 to 1, so 51 becomes 0.2.
int CPDFGenerator::AddStamp(DotPoint origin)
{
    return pdf_.DPLAddStampAnnotation(
        Length::FromDots(job.stampLeft + origin.x).Points(), Length::FromDots(job.stampTop + origin.y).Points(),
        Length::FromDots(job.stampWidth).Points(), Length::FromDots(job.stampHeight).Points(), job.stampType,
        job.stampTitle.c_str(), u"", job.stampColour[0] / 255.0, job.stampColour[1] / 255.0,
        job.stampColour[2] / 255.0);
}
