/*
 * Judges an archive entry name by its text alone, without looking at the file system.
 */
#include "platform/zip/ZipEntryName.h"

namespace platform {

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size(): "a/.." is checked as "a" and "..", while "a/" ends with an empty
    // part, which passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace platform
