#pragma once

#include "platform/printer/PrintSpoolerPort.h"

#include <optional>

namespace platform {

struct CupsCalls;

// The CUPS queues of the default server; raw jobs use the "raw" document format,
// which the queue passes to the printer without filtering.
class CupsSpooler final : public PrintSpoolerPort {
public:
    // The system's CUPS, loaded at the first call that needs it.
    CupsSpooler() = default;
    // These calls; null stands for a machine without CUPS.
    explicit CupsSpooler(const CupsCalls* calls) : calls_(calls) {}

    std::vector<std::string> QueueNames() override;
    std::optional<std::string> DefaultQueue() override;
    std::unique_ptr<RawPrintJob> StartRawJob(const std::string& queue, const std::string& title) override;
    std::optional<PrinterDetails> Details(const std::string& queue) override;

private:
    const CupsCalls* Cups() const;

    std::optional<const CupsCalls*> calls_;
};

}  // namespace platform
