/*
 * Takes an exclusive lock, without waiting, on a file whose name is derived from the lock's name.
 * TryAcquireIn encodes the name, opens or creates the file and tries flock; the attempt it returns
 * holds a lock, the news that another holder has it, or an errno value. The descriptor moves into
 * the FileLock, and closing it is what releases the lock.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/runtime/Fnv1a.h"

namespace platform {
namespace {

constexpr size_t kMaxEncodedName = 200;

// '%' and '~' must stay out of this set: they mark an escape and a cut name, so keeping them could
// make two names collide.
bool KeptAsIs(char c, size_t position)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    if (c == '-' || c == '_' || c == '{' || c == '}')
        return true;
    return c == '.' && position > 0;  // a leading dot would hide the file or name ".."
}

// A short, stable digest that keeps cut names apart (FNV-1a, 64 bits).
std::string Digest(std::string_view bytes)
{
    const uint64_t hash = platform::Fnv1aOf(bytes);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

CString FileLock::LockFileName(std::u16string_view name)
{
    const std::string utf8 = Utf16ToUtf8(name);
    std::string encoded;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (KeptAsIs(c, i)) {
            encoded += c;
        } else {
            char escape[4];
            // The cast prevents sign extension where char is signed: byte 0xC3 has to give %C3,
            // not the start of FFFFFFC3.
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            encoded += escape;
        }
    }
    // A cut name has 200 + 1 + 16 characters plus 5 for ".lock", 222 in all, under the usual limit
    // of 255. The digest covers the full name, so a difference beyond the cut still counts.
    if (encoded.size() > kMaxEncodedName)
        encoded = encoded.substr(0, kMaxEncodedName) + "~" + Digest(utf8);
    return Utf8ToUtf16(encoded + ".lock");
}

FileLockAttempt FileLock::TryAcquire(std::u16string_view name)
{
    return TryAcquireIn(RuntimeFolder(), name);
}

FileLockAttempt FileLock::TryAcquireIn(std::u16string_view folder, std::u16string_view name)
{
    CString path = JoinPath(folder, LockFileName(name));
    // Close-on-exec: a program we start must not keep our lock alive.
    UniqueFd fd(::open(ToOsPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    FileLockAttempt attempt;
    if (!fd.IsOpen()) {
        attempt.error = errno;
        return attempt;
    }
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // flock belongs to the open file, so a second attempt within this same process is turned
        // away too.
        if (errno == EWOULDBLOCK)
            attempt.heldElsewhere = true;
        else
            attempt.error = errno;
        return attempt;
    }
    attempt.lock = FileLock(std::move(fd), std::move(path));
    return attempt;
}

}  // namespace platform
