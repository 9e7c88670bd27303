/*
 * Opens a PDF writer on the stored path at the resolution of the page images and passes it to
 * StartPagedDocument, which sets the paper and draws the pages.
 */
#include "platform/printer/PdfFilePrinter.h"

#include <QPdfWriter>
#include <QString>

#include "platform/printer/PagedDevicePrinting.h"

namespace platform {

std::unique_ptr<PrintedDocument> PdfFilePrinter::StartDocument(const PrintPaper& paper, const std::string& title)
{
    auto writer = std::make_shared<QPdfWriter>(QString::fromStdString(file_.string()));
    writer->setResolution(kPrintDotsPerInch);
    writer->setTitle(QString::fromStdString(title));
    return StartPagedDocument(std::move(writer), paper);
}

}  // namespace platform
