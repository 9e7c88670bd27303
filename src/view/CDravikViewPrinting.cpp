#include "view/CDravikView.h"

#include <memory>

#include "core/FileNames.h"
#include "core/PaperSizes.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxDrawing.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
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
    return dots * 254 / 300;
}

}  // namespace

platform::PrintPaper CDravikView::PrintPaperFor(const MultiUpSettings_record& setup)
{
    platform::PrintPaper paper;
    paper.portrait = setup.IsPortrait();
    if (!(setup.flags & MultiUpSettings_record::kPageCodeGiven))
        return paper;
    const int code = GetPaperSizeCode(setup, false);
    if (IsMeasuredPaper(code)) {
        const int width = TenthsOfMillimetre(setup.pageWidthDots);
        const int height = TenthsOfMillimetre(setup.pageHeightDots);
        paper.widthTenthsMm = paper.portrait ? width : height;
        paper.lengthTenthsMm = paper.portrait ? height : width;
        return paper;
    }
    for (const PaperRow& row : kPrinterPapers)
        if (row.code == code)
            paper.paperCode = row.printerPaper;
    return paper;
}

bool CDravikView::PrintDirect(platform::PagePrinter& printer)
{
    CDravikDoc* doc = GetDravikDoc();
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
        OnPrint(*dc);
        printed = job->EndPage();
    }
    OnEndPrinting();
    return job->Finish() && printed;
}

void CDravikView::OnBeginPrinting()
{
    if (CDravikDoc* doc = GetDravikDoc())
        doc->Printing = 1;
}

void CDravikView::OnEndPrinting()
{
    if (CDravikDoc* doc = GetDravikDoc())
        doc->Printing = 0;
}

void CDravikView::OnPrint(CDC& dc)
{
    OnDraw(dc);
}

// TODO(view): the page renderer: planes, marks and guides, the template
// background, images, logos, data boxes, graphs, OMR fields and the sheet of
// the imposition view. Until it joins, the page's lines, boxes, circles,
// paths and texts, in list order.
void CDravikView::OnDraw(CDC& dc)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    for (const CFormBox* box : doc->Boxes.Objects())
        box->DrawOnView(dc, *doc, false, nullptr);
    for (const CFormCircle* circle : doc->Circles.Objects())
        circle->DrawOnView(dc, *doc, false, nullptr);
    for (const CFormPath* path : doc->Paths.Objects())
        path->DrawOnView(dc, *doc, false, nullptr);
    for (const CFormLine* line : doc->Lines.Objects())
        line->DrawOnView(dc, *doc, false, nullptr);
    // Barcodes and data boxes show their symbols (or placeholders), frames
    // and copies; plain texts their lines.
    // TODO(view): the merged record's values once the view hands them over.
    BarcodeFieldValues values;
    DataBoxViewState state;
    state.showsRecordData = !fieldNamesShown;
    for (CFormText* text : doc->Texts.Objects()) {
        if (text->IsBarcode())
            DrawBarcodeObject(*text, dc, *doc, nullptr, state, values);
        else
            text->DrawFrame(dc, *doc, nullptr);
    }
    for (CFormDataBox* box : doc->DataBoxes.Objects())
        DrawBarcodeObject(*box, dc, *doc, nullptr, state, values);
}
