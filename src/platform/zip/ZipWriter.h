#pragma once

#include "platform/zip/ZipResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One member of a new archive: a file stored under entryName (its file name
// when empty), or, with no source, a folder entry named entryName.
struct ZipMember {
    std::filesystem::path source;
    std::string entryName;  // UTF-8, '/' between folders
};

// Writes a new archive (replacing one of that name) with the members in order.
// Nothing is left behind when it fails or is cancelled.
ZipResult WriteZip(const std::filesystem::path& archive, const std::vector<ZipMember>& members,
                   const ZipProgress& progress = {});

}  // namespace platform
