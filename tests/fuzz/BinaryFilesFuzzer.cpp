// The readers of binary files on the same arbitrary bytes: image and
// document headers (with and without the ".tga" extension that decides for
// files without a signature) and project archives, which are listed and
// extracted. None may crash, and an extraction never writes outside its
// target folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "fuzz/FuzzHost.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageHeaders.h"
#include "platform/text/Utf.h"
#include "platform/zip/ZipReader.h"

namespace fs = std::filesystem;

namespace {

void ReadArchive(const FuzzEnvironment& environment, std::span<const uint8_t> bytes)
{
    const fs::path archive = platform::ToOsPath(environment.WriteFile("project.zip", bytes));
    const fs::path out = archive.parent_path() / "out";
    const fs::path target = out / "target";
    fs::create_directories(target);
    platform::ListZip(archive);
    platform::ExtractZip(archive, target);
    platform::ExtractZipEntry(archive, std::uint64_t{0}, target);
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        if (entry.path() != target)
            std::abort();  // written outside the target folder
    std::error_code ignored;
    fs::remove_all(out, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    const std::span<const uint8_t> bytes(data, size);
    platform::ReadImageHeader(bytes, u".png");
    platform::ReadImageHeader(bytes, u".TGA");
    ReadArchive(environment, bytes);
    return 0;
}
