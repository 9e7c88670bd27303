#pragma once

// A printer that lays each job out as a PDF file and hands the file to a
// printer queue, which converts it for its printer (the print command line
// without a display uses it with the default CUPS queue).

#include <filesystem>
#include <functional>
#include <string>

#include "platform/printer/PagePrinter.h"

namespace platform {

// Gives a finished PDF file to the queue; false when the queue refused it.
using PdfQueueSubmit = std::function<bool(const std::filesystem::path& pdf, const std::string& title)>;

// The default CUPS queue; false when there is none or it refused the file.
bool SubmitPdfToDefaultCupsQueue(const std::filesystem::path& pdf, const std::string& title);

class QueuePdfPrinter final : public PagePrinter {
public:
    explicit QueuePdfPrinter(PdfQueueSubmit submit = SubmitPdfToDefaultCupsQueue) : submit_(std::move(submit)) {}
    // The PDF is written to a private temporary file, removed once submitted
    // or abandoned.
    std::unique_ptr<PrintedDocument> StartDocument(const PrintPaper& paper, const std::string& title) override;

private:
    PdfQueueSubmit submit_;
};

}  // namespace platform
