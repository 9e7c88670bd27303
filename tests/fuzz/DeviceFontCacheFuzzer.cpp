// The kept measures of the installed families (the user's cache folder)
// read from arbitrary bytes: never a crash, and a file it takes writes back
// to the same bytes. First byte even: the bytes are the file; odd: they are
// the entries, behind a sound head with its checksum set, so that the
// entries' own checks are reached.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files/Path.h"
#include "resources/DeviceFontCache.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = fs::temp_directory_path() / ("device-font-cache-fuzz-" + std::to_string(::getpid()));
    static const std::string key = "fuzzing key";
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::vector<device_font_entry> entries(bytes.size() / sizeof(device_font_entry));
        if (!entries.empty())
            std::memcpy(entries.data(), bytes.data(), entries.size() * sizeof(device_font_entry));
        bytes = DeviceFontCacheBytes(key, entries);
    }
    fs::create_directories(folder);
    const fs::path path = folder / "installed-fonts.cache";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const auto entries = LoadDeviceFontCache(platform::FromOsPath(path.string()), key);
    if (entries && DeviceFontCacheBytes(key, *entries) != bytes)
        std::abort();  // taken, but not what its entries write
    return 0;
}
