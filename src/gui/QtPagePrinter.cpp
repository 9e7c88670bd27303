/*
 * Readies a QPrinter for the system queue or a PDF file and hands it to the shared paged-device
 * code, which yields the document.
 */
#include "gui/QtPagePrinter.h"

#include <QPrinter>
#include <QString>

#include "platform/printer/PagedDevicePrinting.h"

namespace gui {

std::unique_ptr<platform::PrintedDocument> QtPagePrinter::StartDocument(const platform::PrintPaper& paper,
                                                                        const std::string& title)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!pdfFile_.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile_);
    }
    // Checked after the output is chosen, since validity depends on it.
    if (!printer->isValid())
        return nullptr;
    printer->setFullPage(true);
    printer->setDocName(QString::fromStdString(title));
    return platform::StartPagedDocument(std::move(printer), paper);
}

}  // namespace gui
