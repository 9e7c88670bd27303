// Output pages: their sizes, adding them (the finished page gets its crop
// marks first), page numbers and the viewer's duplex preference.
#include "model/MeasurementValues.h"
#include "data/_form_record.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "units/Length.h"

namespace {

// Paper sizes at 300 dots per inch: 8.5 by 11 inches, and 210 by 297 mm below.
constexpr int32_t kLetterWidthDots = 2550, kLetterHeightDots = 3300;
constexpr int32_t kA4ShortDots = 2480, kA4LongDots = 3508;

// The paper size wins when set. Otherwise the side is the setup size plus a margin at both ends:
// 2400 dots with a margin of 7500 hundredths give 2400 + 2 * 75 = 2550. A result of 0 tells the
// caller to use its own fallback.
int32_t PageSideFromSetup(int32_t paperDots, uint16_t setupDots, int16_t margin, bool hundredths)
{
    if (paperDots != 0 || setupDots == 0)
        return paperDots;
    return setupDots + 2 * (hundredths ? margin / 100 : margin);
}

// Crop marks on the finished page, by the job's duplex mode: fronts (odd
// page counts) always, backs only when the job asks for them.
bool DuplexAllowsPageMarks(int32_t duplexMode, int32_t pageCount, bool marksOnBackPages)
{
    // Modes -1 and 0 have no back pages, so each page passes. Modes outside the cases get no
    // marks.
    switch (duplexMode) {
    case -1:
    case 0:
        return true;
    case 1:
    case 2:
        return pageCount % 2 == 1 || marksOnBackPages;
    default:
        return false;
    }
}

}  // namespace

// Each side is settled on its own: paper or setup size first, then the form's size, then Letter
// when there is no form. Width uses margins[1] and height margins[0]. The height is also the
// return value.
int32_t CPDFGenerator::GetPageSizeDots(OrvexDoc_struct& doc, const _form_record* form, int32_t& width,
                                       int32_t& height)
{
    const MultiUpSettings_record& setup = doc.PageSetup;
    const bool hundredths = (setup.options & MultiUpSettings_record::kMarginHundredths) != 0;
    width = PageSideFromSetup(ResolveValueUnitDots(doc, setup.pageWidth), setup.pageWidthDots, setup.margins[1],
                              hundredths);
    if (width == 0)
        width = form != nullptr ? form->pageWidthDots : kLetterWidthDots;
    height = PageSideFromSetup(ResolveValueUnitDots(doc, setup.pageHeight), setup.pageHeightDots, setup.margins[0],
                               hundredths);
    if (height == 0)
        height = form != nullptr ? form->pageHeightDots : kLetterHeightDots;
    return height;
}

// Same choice as GetPageSizeDots, but in 1/1000 dot, so a paper size that is not a whole number of
// dots keeps its fraction.
void CPDFGenerator::GetPageSizeExact(OrvexDoc_struct& doc, const _form_record* form, int32_t& width,
                                     int32_t& height)
{
    int32_t widthDots = 0, heightDots = 0;
    GetPageSizeDots(doc, form, widthDots, heightDots);
    const int32_t paperWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    const int32_t paperHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    // The dots come from the paper whenever it is set.
    width = paperWidth > 0 ? paperWidth : Length::FromDots(widthDots).MilliDots();
    height = paperHeight > 0 ? paperHeight : Length::FromDots(heightDots).MilliDots();
}

void CPDFGenerator::SetUpShift(int32_t x, int32_t y)
{
    // The shift is tied to the page selected at this moment, so the right page has to be selected
    // before the call.
    shifted_.SetShift(x, y, pdf_.DPLSelectedPage());
}

// A sheet record with a given page code and both sides set comes first, then the document's page
// size.
void CPDFGenerator::GetFormPageSize(int32_t& width, int32_t& height) const
{
    const MultiUpSettings_record* sheet = job.sheetRecord;
    if (sheet != nullptr && (sheet->flags & MultiUpSettings_record::kPageCodeGiven) != 0 &&
        sheet->pageWidthDots != 0 && sheet->pageHeightDots != 0) {
        width = sheet->pageWidthDots;
        height = sheet->pageHeightDots;
        return;
    }
    GetPageSizeDots(*doc_, currentForm, width, height);
    // If either side is still 0, both are replaced, so the result is a proper A4 or Letter page
    // and not a mix of two sources.
    if (width != 0 && height != 0)
        return;
    const bool metric = (doc_->UnitSwitches & kDocMetricSwitch) != 0;
    const int32_t shortSide = metric ? kA4ShortDots : kLetterWidthDots;
    const int32_t longSide = metric ? kA4LongDots : kLetterHeightDots;
    const bool portrait = (run.formOrientation & 1) != 0;
    width = portrait ? shortSide : longSide;
    height = portrait ? longSide : shortSide;
}

int32_t CPDFGenerator::AddNewPage()
{
    const int32_t page = pdf_.DPLNewPage();
    // A failed call leaves the last added page as it was.
    if (page > 0)
        run.lastAddedPage = page;
    return page;
}

// Must run before the next page is added, because it takes the page count as the number of the
// finished page. The comparison with lastMarkedPage skips a page that DrawCropMarks has already
// handled.
void CPDFGenerator::MarkFinishedPage()
{
    const int32_t finished = pdf_.DPLPageCount();
    if (job.cropMarks && !job.pageMarks && finished > 0 && finished != run.lastMarkedPage &&
        !run.suppressCropMarks && DuplexAllowsPageMarks(job.duplexMode, finished, job.marksOnBackPages))
        DrawCropMarks({run.compositionOriginX, run.compositionOriginY}, false, 0, 0, true, job.feedEdge);
}

int32_t CPDFGenerator::AddPageOfSize(int32_t width, int32_t height)
{
    return AddPageOfExactSize(Length::FromDots(width).MilliDots(), Length::FromDots(height).MilliDots());
}

// Marks the finished page first; after AddUnmarkedPage the page count would already mean the new
// one.
int32_t CPDFGenerator::AddPageOfExactSize(int32_t width, int32_t height)
{
    MarkFinishedPage();
    return AddUnmarkedPage(width, height);
}

// Adds a page without marking the one before it. The page comes first because the dimensions apply
// to the page that is current in the library.
int32_t CPDFGenerator::AddUnmarkedPage(int32_t width, int32_t height)
{
    const int32_t page = AddNewPage();
    pdf_.DPLSetPageDimensions(Length::FromMilliDots(width).Points(), Length::FromMilliDots(height).Points());
    return page;
}

int32_t CPDFGenerator::AddFormPage()
{
    int32_t width = 0, height = 0;
    GetPageSizeDots(*doc_, currentForm, width, height);
    return AddPageOfSize(width, height);
}

// Sized like AddFormPage, but goes past MarkFinishedPage, so starting a capture page puts no crop
// marks on the page before it.
int32_t CPDFGenerator::AddCapturePage()
{
    int32_t width = 0, height = 0;
    GetPageSizeDots(*doc_, currentForm, width, height);
    return AddUnmarkedPage(Length::FromDots(width).MilliDots(), Length::FromDots(height).MilliDots());
}

int32_t CPDFGenerator::GetPageNumberForNumbering() const
{
    // In mode 2 the number follows the record, counted from 1: record index 0 gives 1. Other modes
    // use the running page counter.
    return run.numberingMode == 2 ? run.currentRecordIndex + 1 : run.pageCounter;
}

// Gives 0 while page numbers are hidden; the counter itself is not changed.
int32_t CPDFGenerator::GetVisiblePageCounter() const { return run.showPageNumbers ? run.pageCounter : 0; }
