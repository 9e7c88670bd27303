/*
 * Builds a string that identifies the loaded program or library holding a given address. dladdr
 * supplies the object's file name and load address, stat the file's size and modification time,
 * and a walk over the loaded objects' program headers the build id. The parts are joined as
 * length-prefixed fields.
 */
#include "platform/runtime/LoadedObjectIdentity.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// Passed through dl_iterate_phdr's data pointer: base goes in, id comes out and stays empty when
// the object has no build id.
struct BuildIdSearch {
    const void* base = nullptr;  // the object's load address
    std::string id;
};

// The GNU build-id note of one loaded object's note segments.
std::string BuildIdOfNotes(const dl_phdr_info& info)
{
    for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info.dlpi_addr + segment.p_vaddr);
        const unsigned char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            // Copied out, so the note's address need not be aligned for the header type.
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            // Name and descriptor are each padded to four bytes: a length of 5 takes up 8.
            const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
            // Stops at a note that would run past the segment or fail to move forward, before its
            // contents are read.
            if (next > end || next <= at)
                break;
            // The length of 4 counts the terminating zero of "GNU".
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                return std::string(reinterpret_cast<const char*>(desc), note.n_descsz);
            at = next;
        }
    }
    return {};
}

// Recognises the object by the segment that maps the start of its file at the base dladdr
// reported. Returning 1 ends the iteration, 0 moves on to the next object.
int FindBuildId(dl_phdr_info* info, size_t, void* data)
{
    auto& search = *static_cast<BuildIdSearch*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && segment.p_offset == 0 &&
            reinterpret_cast<const void*>(info->dlpi_addr + segment.p_vaddr) == search.base) {
            search.id = BuildIdOfNotes(*info);
            return 1;
        }
    }
    return 0;
}

// The length prefix keeps neighbouring fields apart: "ab", "c" gives "2:ab1:c", while "a", "bc"
// gives "1:a2:bc".
void AppendField(std::string& out, std::string_view field)
{
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// The file of the object `info` tells of.
std::optional<std::string> ObjectFile(const Dl_info& info)
{
    // The program itself is named by the path it was started with, which
    // may be relative: its own link names the file.
    std::string path = info.dli_fname;
    if (path.empty() || path[0] != '/') {
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
        // readlink cuts a long path without an error and adds no terminator, so a completely
        // filled buffer counts as failure.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
            return std::nullopt;
        path.assign(self, static_cast<size_t>(length));
    }
    return path;
}

}  // namespace

std::optional<std::string> LoadedObjectFile(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fbase == nullptr)
        return std::nullopt;
    return ObjectFile(info);
}

std::optional<std::string> LoadedObjectIdentity(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fbase == nullptr)
        return std::nullopt;
    const std::optional<std::string> file = ObjectFile(info);
    if (!file)
        return std::nullopt;
    const std::string& path = *file;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    BuildIdSearch search;
    search.base = info.dli_fbase;
    dl_iterate_phdr(FindBuildId, &search);
    std::string identity;
    AppendField(identity, path);
    AppendField(identity, std::to_string(status.st_size));
    AppendField(identity, std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec));
    // Without a build id this adds "0:", and path, size and time alone tell builds apart.
    AppendField(identity, search.id);
    return identity;
}

}  // namespace platform
