#pragma once

#include "platform/printer/PrintSpoolerPort.h"

namespace platform {

// The CUPS queues of the default server; raw jobs use the "raw" document format,
// which the queue passes to the printer without filtering.
class CupsSpooler final : public PrintSpoolerPort {
public:
    std::vector<std::string> QueueNames() override;
    std::optional<std::string> DefaultQueue() override;
    std::unique_ptr<RawPrintJob> StartRawJob(const std::string& queue, const std::string& title) override;
    std::optional<PrinterDetails> Details(const std::string& queue) override;
};

}  // namespace platform
