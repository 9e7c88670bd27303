#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One print job sent as raw bytes. Destroyed before Finish, it is cancelled.
class RawPrintJob {
public:
    virtual ~RawPrintJob() = default;
    // False when the spooler did not take all the bytes.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Ends the document and hands the job to the printer; false when refused.
    virtual bool Finish() = 0;
};

// What a queue says of itself: its driver, its port (device) and the
// default settings of its jobs (nothing when it has none).
struct PrinterDetails {
    std::string driver;
    std::string port;
    std::optional<std::vector<std::uint8_t>> defaultDevMode;
};

// The printer queues of the machine (CUPS in the program, a fake in tests).
class PrintSpoolerPort {
public:
    virtual ~PrintSpoolerPort() = default;
    virtual std::vector<std::string> QueueNames() = 0;
    virtual std::optional<std::string> DefaultQueue() = 0;
    // Nothing when the queue does not exist or the job cannot be created.
    virtual std::unique_ptr<RawPrintJob> StartRawJob(const std::string& queue, const std::string& title) = 0;
    // Nothing when the queue does not exist.
    virtual std::optional<PrinterDetails> Details(const std::string& queue) = 0;
};

}  // namespace platform
