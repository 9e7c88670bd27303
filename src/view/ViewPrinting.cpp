/*
 * Prints the form's page as a job of one page and works out the paper that job asks for.
 * PrintDirect derives the paper from the document's page setup, starts the job, and has the view
 * draw itself on the page's context. The document's Printing flag is raised once the job has
 * started and lowered after the page, whether or not the page succeeded.
 */
#include "view/CDravikView.h"

#include <memory>

#include "core/FileNames.h"
#include "model/PaperSizes.h"
#include "model/CDravikDoc.h"
#include "model/MultiUpSettings_record.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Utf.h"

namespace {

// Printer paper codes of the page's standard sizes.
struct PaperRow {
    int code;
    int printerPaper;
};
constexpr PaperRow kPrinterPapers[] = {
    {0, 1},  {19, 1}, {1, 5},  {22, 5},  {2, 8},  {14, 8},  {3, 9},  {15, 9},
    {4, 12}, {5, 13}, {6, 17}, {20, 17}, {21, 17}, {23, 17},
};

// Sizes the printer takes by their length and width.
bool IsMeasuredPaper(int code)
{
    return (code >= 7 && code <= 13) || (code >= 16 && code <= 18);
}

int TenthsOfMillimetre(int dots)
{
    // Multiplying before dividing keeps the rounding to one truncation: 2550 dots at 300 per inch
    // give 2159, or 215.9 mm.
    return dots * 254 / 300;
}

}  // namespace

platform::PrintPaper ViewPrinting::PrintPaperFor(const MultiUpSettings_record& setup)
{
    platform::PrintPaper paper;
    paper.portrait = setup.IsPortrait();
    if (!(setup.flags & MultiUpSettings_record::kPageCodeGiven))
        return paper;
    const int code = GetPaperSizeCode(setup, false);
    if (IsMeasuredPaper(code)) {
        const int width = TenthsOfMillimetre(setup.pageWidthDots);
        const int height = TenthsOfMillimetre(setup.pageHeightDots);
        // Paper is measured as held upright, so a landscape page swaps its sides: 3300 by 2550
        // dots becomes width 2159 and length 2794.
        paper.widthTenthsMm = paper.portrait ? width : height;
        paper.lengthTenthsMm = paper.portrait ? height : width;
        return paper;
    }
    // A code missing from the table leaves paperCode at its default.
    for (const PaperRow& row : kPrinterPapers)
        if (row.code == code)
            paper.paperCode = row.printerPaper;
    return paper;
}

bool ViewPrinting::PrintDirect(platform::PagePrinter& printer)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return false;
    const CString title(FileNamePart(doc->DocumentPath));
    std::unique_ptr<platform::PrintedDocument> job =
        printer.StartDocument(PrintPaperFor(doc->PageSetup), platform::Utf16ToUtf8(title));
    if (!job)
        return false;
    OnBeginPrinting();
    CDC* dc = job->StartPage();
    bool printed = dc != nullptr;
    if (dc) {
        view_.OnPrepareDC(*dc);
        OnPrint(*dc);
        printed = job->EndPage();
    }
    OnEndPrinting();
    // Finish stands first so that the job is closed even when the page failed.
    return job->Finish() && printed;
}

void ViewPrinting::OnBeginPrinting()
{
    if (CDravikDoc* doc = view_.GetDravikDoc())
        doc->Printing = 1;
}

void ViewPrinting::OnEndPrinting()
{
    if (CDravikDoc* doc = view_.GetDravikDoc())
        doc->Printing = 0;
}

void ViewPrinting::OnPrint(CDC& dc)
{
    view_.OnDraw(dc);
}
