// The files of the user's cache folder that keep the installed families and
// their measures between runs, read from arbitrary bytes: never a crash, and
// a file that is taken writes back to the same bytes. The first byte picks
// the file (bit 1: the families, else the measures) and whether the bytes
// are the whole file (bit 0 clear) or what follows a sound head with its
// checksum set (bit 0 set), so that the checks behind the head are reached.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fonts/KeptInstalledFamilies.h"
#include "fonts/installed_families_cache_header.h"
#include "platform/files/Path.h"
#include "resources/DeviceFontCache.h"

namespace fs = std::filesystem;

namespace {

const std::string kFuzzKey = "fuzzing key";

std::string MeasuresFile(const std::string& bytes, bool soundHead)
{
    if (!soundHead)
        return bytes;
    std::vector<device_font_entry> entries(bytes.size() / sizeof(device_font_entry));
    if (!entries.empty())
        std::memcpy(entries.data(), bytes.data(), entries.size() * sizeof(device_font_entry));
    return DeviceFontCacheBytes(kFuzzKey, entries);
}

std::string FamiliesFile(const std::string& bytes, bool soundHead)
{
    if (!soundHead)
        return bytes;
    const std::string body = kFuzzKey + bytes;
    installed_families_cache_header head;
    head.keyBytes = kFuzzKey.size();
    head.bodyBytes = bytes.size();
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    head.checksum = hash;
    return std::string(reinterpret_cast<const char*>(&head), sizeof head) + body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = fs::temp_directory_path() / ("font-list-caches-fuzz-" + std::to_string(::getpid()));
    if (size == 0)
        return 0;
    const bool soundHead = (data[0] & 1) != 0;
    const bool families = (data[0] & 2) != 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = families ? FamiliesFile(input, soundHead) : MeasuresFile(input, soundHead);
    fs::create_directories(folder);
    const fs::path path = folder / "kept.cache";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    if (families) {
        const auto read = ReadInstalledFamilies(bytes, kFuzzKey);
        if (read && InstalledFamiliesBytes(kFuzzKey, *read) != bytes)
            std::abort();  // taken, but not what its families write
    } else {
        const auto entries = LoadDeviceFontCache(platform::FromOsPath(path.string()), kFuzzKey);
        if (entries && DeviceFontCacheBytes(kFuzzKey, *entries) != bytes)
            std::abort();  // taken, but not what its entries write
    }
    return 0;
}
