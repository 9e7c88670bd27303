#pragma once

// The printer of the Qt host: the system's default print queue, through Qt
// PrintSupport.

#include "platform/printer/PagePrinter.h"

namespace gui {

class QtPagePrinter final : public platform::PagePrinter {
public:
    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper& paper,
                                                             const std::string& title) override;
};

}  // namespace gui
