#pragma once

#include "platform/zip/ZipResult.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ZipEntryInfo {
    std::uint64_t index = 0;
    std::string name;  // as stored, UTF-8 (names in the old DOS code page are converted)
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::time_t modified = 0;
    bool isFolder = false;
};

struct ZipListing {
    ZipResult result;
    std::vector<ZipEntryInfo> entries;
};

ZipListing ListZip(const std::filesystem::path& archive);

// Extracts entries below targetFolder, keeping their folders and modification
// times and replacing files of the same name. An entry whose name would leave
// the folder (see IsSafeEntryName) or that is a symbolic link is refused with
// UnsafeName; ExtractZip then extracts nothing at all.
ZipResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetFolder,
                     const ZipProgress& progress = {});
ZipResult ExtractZipEntry(const std::filesystem::path& archive, const std::string& entryName,
                          const std::filesystem::path& targetFolder);
ZipResult ExtractZipEntry(const std::filesystem::path& archive, std::uint64_t index,
                          const std::filesystem::path& targetFolder);

}  // namespace platform
