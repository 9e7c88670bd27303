#pragma once

// A printer that writes each job to a PDF file.

#include <filesystem>

#include "platform/printer/PagePrinter.h"

namespace platform {

class PdfFilePrinter final : public PagePrinter {
public:
    explicit PdfFilePrinter(std::filesystem::path file) : file_(std::move(file)) {}
    std::unique_ptr<PrintedDocument> StartDocument(const PrintPaper& paper, const std::string& title) override;

private:
    std::filesystem::path file_;
};

}  // namespace platform
