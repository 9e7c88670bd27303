#pragma once

#include "platform/printer/PrintSpoolerPort.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

enum class RawPrintStatus {
    Ok,
    NoQueue,       // the queue does not exist or refused the job
    FileError,     // the file could not be opened or read; the job is cancelled
    WriteFailed,   // the spooler did not take a block; the job is cancelled
    FinishFailed,  // the spooler refused the finished document
};

struct RawPrintResult {
    RawPrintStatus status = RawPrintStatus::Ok;
    std::uint64_t bytesWritten = 0;

    explicit operator bool() const { return status == RawPrintStatus::Ok; }
};

inline constexpr std::size_t kRawPrintBlock = 16384;

// Sends the file unchanged as one raw job (one document, blocks of
// kRawPrintBlock bytes). An empty file gives an empty job.
RawPrintResult CopyFileToQueue(PrintSpoolerPort& spooler, const std::string& queue,
                               const std::filesystem::path& file, const std::string& jobTitle);

}  // namespace platform
