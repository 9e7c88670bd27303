/*
 * Works out each folder from an environment variable first and a fixed place under the home folder
 * or /tmp second, so most of the functions lean on HomeFolder or on one another. The documents
 * folder takes one more step: it reads user-dirs.dirs from the configuration folder, finds the
 * key's line, removes the quotes and expands $HOME. The account database supplies the login name,
 * and the home folder when HOME is unset or empty.
 */
#include "platform/files/KnownFolders.h"

#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileContents.h"
#include "platform/files/Path.h"

namespace platform {
namespace {

constexpr size_t kComputerNameLength = 15;

// An environment variable that names an absolute path; relative values are
// ignored as the XDG conventions say.
std::optional<CString> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value fails this test too, so it counts as unset.
    if (!value || value[0] != '/')
        return std::nullopt;
    return FromOsPath(value);
}

// The strings of the returned entry lie in `buffer`, so the caller must keep the buffer alive and
// unchanged while it uses them.
std::optional<struct passwd> AccountEntry(std::vector<char>& buffer)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit.
    buffer.resize(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    // An unknown user is no error for getpwuid_r: it returns 0 and leaves `found` null, hence both
    // tests.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return entry;
}

// The text between double quotes at the start of `quoted`, with '\'
// escaping the next character; nullopt when the closing quote is missing.
std::optional<std::string> Unquote(std::string_view quoted)
{
    if (!quoted.starts_with('"'))
        return std::nullopt;
    std::string value;
    for (size_t i = 1; i < quoted.size(); ++i) {
        if (quoted[i] == '"')
            return value;
        // Skipping the backslash takes the next character as it is, so an escaped quote does not
        // end the value: "a\"b" gives a"b.
        if (quoted[i] == '\\' && i + 1 < quoted.size())
            ++i;
        value += quoted[i];
    }
    return std::nullopt;
}

// A user-dirs.dirs path: "$HOME/sub", "$HOME" or an absolute path.
std::optional<CString> ExpandUserDirsPath(std::string_view path)
{
    if (path == "$HOME")
        return HomeFolder();
    // Cutting six characters removes the slash as well: "$HOME/Docs" joins "Docs" to the home
    // folder. A name such as "$HOMEX" matches no case and is refused.
    if (path.starts_with("$HOME/"))
        return JoinPath(HomeFolder(), FromOsPath(path.substr(6)));
    if (path.starts_with('/'))
        return FromOsPath(path);
    return std::nullopt;
}

// The value of `key` in a user-dirs.dirs text (lines KEY="path").
std::optional<CString> UserDirsValue(std::string_view text, std::string_view key)
{
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // The '=' must follow the key directly, so a longer key with the same beginning is passed
        // over. The second substr gives an empty view, not an error, when the line ends after the
        // key.
        if (!line.starts_with(key) || line.substr(key.size()).substr(0, 1) != "=")
            continue;
        // A line whose value cannot be unquoted or expanded is skipped and the search goes on; the
        // first usable line wins.
        if (const auto value = Unquote(line.substr(key.size() + 1))) {
            if (auto path = ExpandUserDirsPath(*value))
                return path;
        }
    }
    return std::nullopt;
}

}  // namespace

CString HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return FromOsPath(home);
    std::vector<char> buffer;
    if (const auto entry = AccountEntry(buffer); entry && entry->pw_dir)
        return FromOsPath(entry->pw_dir);
    // The root is the last resort, so callers always get a folder to join names to.
    return CString(1, kPathSeparator);
}

CString ConfigFolder()
{
    // value_or needs its argument ready, so the home folder is looked up even when the variable is
    // set.
    return AbsoluteFromEnvironment("XDG_CONFIG_HOME").value_or(JoinPath(HomeFolder(), u".config"));
}

CString DataFolder()
{
    return AbsoluteFromEnvironment("XDG_DATA_HOME").value_or(JoinPath(HomeFolder(), u".local/share"));
}

CString CacheFolder()
{
    return AbsoluteFromEnvironment("XDG_CACHE_HOME").value_or(JoinPath(HomeFolder(), u".cache"));
}

CString DocumentsFolder()
{
    if (const auto text = ReadFileBytes(JoinPath(ConfigFolder(), u"user-dirs.dirs"))) {
        if (auto documents = UserDirsValue(*text, "XDG_DOCUMENTS_DIR"))
            return *documents;
    }
    return JoinPath(HomeFolder(), u"Documents");
}

CString UserFontsFolder()
{
    return JoinPath(DataFolder(), u"fonts");
}

CString TempFolder()
{
    if (const char* value = std::getenv("TMPDIR"); value && value[0] != '\0')
        return FromOsPath(value);
    return u"/tmp";
}

CString RuntimeFolder()
{
    return AbsoluteFromEnvironment("XDG_RUNTIME_DIR").value_or(TempFolder());
}

std::optional<CString> ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::nullopt;
        // readlink cuts a long path without an error and adds no terminator. A result that fills
        // the buffer may therefore be cut, and is read again into one twice the size.
        if (static_cast<size_t>(length) < buffer.size())
            return FromOsPath(std::string_view(buffer.data(), static_cast<size_t>(length)));
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<CString> ExecutableFolder()
{
    const auto path = ExecutablePath();
    if (!path)
        return std::nullopt;
    return PathFolderPart(*path);
}

CString ComputerName()
{
    // The zeroed array and the byte held back from gethostname keep the name terminated even when
    // it is cut.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return u"PC-name";
    CString wide = FromOsPath(name);
    if (wide.size() > kComputerNameLength)
        wide.resize(kComputerNameLength);
    return wide;
}

// Asks the account database, not the environment, so changing a variable such as USER has no
// effect.
std::optional<CString> LogonUserName()
{
    std::vector<char> buffer;
    const auto entry = AccountEntry(buffer);
    if (!entry || !entry->pw_name || entry->pw_name[0] == '\0')
        return std::nullopt;
    return FromOsPath(entry->pw_name);
}

}  // namespace platform
