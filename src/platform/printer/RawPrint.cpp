#include "platform/printer/RawPrint.h"

#include <fstream>
#include <vector>

namespace platform {

RawPrintResult CopyFileToQueue(PrintSpoolerPort& spooler, const std::string& queue,
                               const std::filesystem::path& file, const std::string& jobTitle) {
    // Open the file first so that a missing file starts no job at all.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {RawPrintStatus::FileError, 0};
    auto job = spooler.StartRawJob(queue, jobTitle);
    if (!job) return {RawPrintStatus::NoQueue, 0};

    RawPrintResult result;
    std::vector<std::uint8_t> block(kRawPrintBlock);
    while (in) {
        in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        if (!job->Write(std::span(block.data(), got))) return {RawPrintStatus::WriteFailed, result.bytesWritten};
        result.bytesWritten += got;
    }
    // A read error is a failed copy, never a printed part of the file.
    if (in.bad()) return {RawPrintStatus::FileError, result.bytesWritten};
    if (!job->Finish()) return {RawPrintStatus::FinishFailed, result.bytesWritten};
    return result;
}

}  // namespace platform
