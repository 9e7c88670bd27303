#include "platform/files/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"

namespace platform {

std::optional<std::string> ReadFileBytes(std::u16string_view path)
{
    const UniqueFd fd(::open(ToOsPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

OsResult WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return OsResult::FromErrno();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return OsResult::Success();
}

OsResult WriteFileAtomically(std::u16string_view path, std::string_view bytes)
{
    const std::string target = ToOsPath(path);
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return OsResult::FromErrno();
    const std::string temporary(name.data());

    OsResult result = WriteAll(fd.Get(), bytes);
    struct stat existing {};
    if (result && ::stat(target.c_str(), &existing) == 0 && ::fchmod(fd.Get(), existing.st_mode & 07777) != 0)
        result = OsResult::FromErrno();
    if (result && ::fsync(fd.Get()) != 0)
        result = OsResult::FromErrno();
    if (!fd.Close() && result)
        result = OsResult::FromErrno();
    if (result && ::rename(temporary.c_str(), target.c_str()) != 0)
        result = OsResult::FromErrno();
    if (!result)
        ::unlink(temporary.c_str());
    return result;
}

}  // namespace platform
