#pragma once

// The printer of the Qt host through Qt PrintSupport: the system's default
// print queue, or a PDF file when one is named.

#include <QString>

#include "platform/printer/PagePrinter.h"

namespace gui {

class QtPagePrinter final : public platform::PagePrinter {
public:
    QtPagePrinter() = default;
    // Every job goes to this PDF file.
    explicit QtPagePrinter(QString pdfFile) : pdfFile_(std::move(pdfFile)) {}

    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper& paper,
                                                             const std::string& title) override;

private:
    QString pdfFile_;
};

}  // namespace gui
